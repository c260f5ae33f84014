#pragma once

#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSButton;
class TSSignInPromptView;
namespace platform {
class Label;
}

// Told what the person did with a partner's sign-in prompt; both are optional.
class TSSignInPromptViewDelegate {
public:
    virtual ~TSSignInPromptViewDelegate() = default;
    virtual void signInPromptViewDidTapSignInButton(TSSignInPromptView& /*prompt*/, TSButton& /*button*/) { }
    virtual void signInPromptViewDidTapURL(TSSignInPromptView& /*prompt*/, const platform::URL& /*url*/) { }
};

// A partner publisher's invitation to sign in, under an article's excerpt: a line saying that the
// partner's subscribers read the whole article, the partner's sign-in button and, when the partner
// names one, a link to subscribe (only a web address is offered). The style chooses the look (2, the
// detail's, is a light band with a filled button; others a plain line and an outlined button); the
// text context chooses the words (0 an article, 1 a section). sizeToFit keeps the width and takes the
// height the texts need inside the insets. Main thread.
class TSSignInPromptView : public TSView {
public:
    static constexpr float kButtonWidth = 110;
    static constexpr float kButtonHeight = 34;
    static constexpr float kGap = 12;

    explicit TSSignInPromptView(const platform::Rect& frame = platform::Rect());
    ~TSSignInPromptView() override;
    QString className() const override { return QStringLiteral("TSSignInPromptView"); }

    const QString& subscriptionServiceIdentifier() const { return subscriptionServiceIdentifier_; }
    void setSubscriptionServiceIdentifier(const QString& identifier);
    void setDelegate(const std::weak_ptr<TSSignInPromptViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<TSSignInPromptViewDelegate> delegate() const { return delegate_.lock(); }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    std::int32_t textContext() const { return textContext_; }
    void setTextContext(std::int32_t context);
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets);

    platform::Label* messageLabel() const { return messageLabel_.get(); }
    TSButton* signInButton() const { return signInButton_.get(); }
    // Null when the partner names no web address to subscribe at.
    TSButton* subscribeButton() const { return subscribeButton_.get(); }
    const platform::URL& subscribeURL() const { return subscribeURL_; }

    void signInButtonTapped();
    void subscribeButtonTapped();

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    void updateContents();
    float textWidthForWidth(float width) const;

    QString subscriptionServiceIdentifier_;
    std::weak_ptr<TSSignInPromptViewDelegate> delegate_;
    std::int32_t style_ = 2;
    std::int32_t textContext_ = 0;
    platform::EdgeInsets insets_;
    platform::URL subscribeURL_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<TSButton> signInButton_;
    std::shared_ptr<TSButton> subscribeButton_;
};
