#pragma once

#include "pad/root/TSPadComposeViewDelegate.h"

#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class ImageView;
class Label;
class TextView;
} // namespace platform
class TSAccount;
class TSActivityIndicatorView;
class TSButton;
class TSItem;
class TSSection;

// The panel a post, a reply or a share with a comment is written in: a heading, the text, a cancel
// and a send button, and a spinner while the message is sent. The tablet root lays it over its pages
// on the keyboard (TSPadComposeOverlay); a richer composer can take its place by subclassing.
class TSPadComposeView : public TSView {
public:
    explicit TSPadComposeView(const platform::Rect& frame = platform::Rect());
    ~TSPadComposeView() override;

    enum DismissStyle : std::int32_t { DismissStyleCancelled = 0, DismissStyleSent = 1 };

    void setDelegate(std::weak_ptr<TSPadComposeViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TSPadComposeViewDelegate> delegate() const { return delegate_.lock(); }

    const std::shared_ptr<TSItem>& socialRequestItem() const { return item_; }
    void setSocialRequestItem(std::shared_ptr<TSItem> item) { item_ = std::move(item); }
    const std::shared_ptr<TSSection>& socialRequestSection() const { return section_; }
    void setSocialRequestSection(std::shared_ptr<TSSection> section) { section_ = std::move(section); }
    std::int32_t socialRequestType() const { return type_; }
    void setSocialRequestType(std::int32_t type) { type_ = type; }
    // The account the message goes out from; the delegate's default until one is set.
    std::shared_ptr<TSAccount> account() const;
    void setAccount(std::shared_ptr<TSAccount> account) { account_ = std::move(account); }
    QString text() const;
    void setText(const QString& text);
    const QString& linkURLString() const { return linkURLString_; }
    void setLinkURLString(const QString& url) { linkURLString_ = url; }
    std::int32_t dismissStyle() const { return dismissStyle_; }
    void setDismissStyle(std::int32_t style) { dismissStyle_ = style; }
    // The attached pictures, each under the short link reserved for it on the service (the link is in
    // the text); a view that shows no picture stands for one that was taken away. The plain panel
    // attaches none; a composer with attachments answers its own.
    using ImageViewsForURLStrings = std::vector<std::pair<QString, std::shared_ptr<platform::ImageView>>>;
    virtual ImageViewsForURLStrings imageViewForURLStrings() const { return {}; }

    bool showsSendingSpinny() const { return showsSendingSpinny_; }
    void setShowsSendingSpinny(bool shows);
    bool isEditing() const;

    // Brings up the keyboard on the text (filled with the default text the first time), or takes it down.
    virtual void beginEditing();
    virtual void endEditing();
    // The panel is about to rise or to go.
    virtual void willShow();
    virtual void willHide();

    // The buttons' actions.
    void cancelButtonTapped();
    void sendButtonTapped();

    platform::TextView* textView() const { return textView_.get(); }
    TSButton* sendButton() const { return sendButton_.get(); }
    TSButton* cancelButton() const { return cancelButton_.get(); }

    void layoutSubviews() override;

private:
    std::weak_ptr<TSPadComposeViewDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSSection> section_;
    std::int32_t type_ = 0;
    mutable std::shared_ptr<TSAccount> account_;
    QString linkURLString_;
    std::int32_t dismissStyle_ = DismissStyleCancelled;
    bool showsSendingSpinny_ = false;
    bool filledDefaultText_ = false;
    std::shared_ptr<platform::Label> headingLabel_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<TSButton> cancelButton_;
    std::shared_ptr<TSButton> sendButton_;
    std::shared_ptr<TSActivityIndicatorView> spinner_;
};
