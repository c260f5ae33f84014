#pragma once

#include "ui/TSView.h"

#include <memory>

class TSButton;
class TSItem;
class TSLikeButton;
class TSShareButton;
class TSSocialCardToolbar;

class TSSocialCardToolbarDelegate {
public:
    virtual ~TSSocialCardToolbarDelegate() = default;
    virtual void didTapCloseButtonInToolbar(TSSocialCardToolbar& toolbar) = 0;
};

// The slim bar over the social card (40 points): a back button on the left and the item's like and
// share buttons on the right (their taps go up the responder chain like every social button's), over
// a hairline. It stands in for the phone's detail toolbar, which lives above this layer. Main thread.
class TSSocialCardToolbar : public TSView {
public:
    static constexpr float kHeight = 40;

    TSSocialCardToolbar();
    ~TSSocialCardToolbar() override;
    QString className() const override { return QStringLiteral("TSSocialCardToolbar"); }

    void setItem(const std::shared_ptr<TSItem>& item);
    void setDelegate(std::weak_ptr<TSSocialCardToolbarDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showBackButton() const { return showBackButton_; }
    void setShowBackButton(bool show);
    bool showSocialButtonView() const { return showSocialButtonView_; }
    void setShowSocialButtonView(bool show);
    void setUseTranslucentToolbar(bool on);
    void setHideCommentaryButton(bool) { }
    void tryShowHint() { }
    void closeButtonTapped();

    const std::shared_ptr<TSButton>& backButton() const { return backButton_; }
    const std::shared_ptr<TSLikeButton>& likeButton() const { return likeButton_; }
    const std::shared_ptr<TSShareButton>& shareButton() const { return shareButton_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::weak_ptr<TSSocialCardToolbarDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    bool showBackButton_ = true;
    bool showSocialButtonView_ = true;
    std::shared_ptr<TSButton> backButton_;
    std::shared_ptr<TSLikeButton> likeButton_;
    std::shared_ptr<TSShareButton> shareButton_;
    std::shared_ptr<platform::View> divider_;
};
