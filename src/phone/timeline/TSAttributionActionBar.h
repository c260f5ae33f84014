#pragma once

#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Color.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSAttributionActionBarDelegate;
class TSButton;
class TSFeed;
class TSItem;
class TSSectionLink;
class TSTopicButton;

// The row of actions under a timeline item: the flip button (with the item's flip count on the own
// service), the small social buttons, and at the right the item's topic. A tap elsewhere on the row
// asks for the item's social card. The owner sets the item, feed and style, sizes the bar to fit its
// width and puts it at its bottom edge. The delegate is held weakly. Main thread.
class TSAttributionActionBar : public TSView, public TSNanoMiniSocialButtonsHolder {
public:
    TSAttributionActionBar();
    ~TSAttributionActionBar() override;

    QString className() const override { return QStringLiteral("TSAttributionActionBar"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    // An equal item changes nothing.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    bool isTranslucent() const { return translucent_; }
    // Read at the next layout.
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    std::shared_ptr<TSAttributionActionBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAttributionActionBarDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    std::shared_ptr<TSItem> sourceItem() const;
    std::shared_ptr<TSItem> authorItem() const { return sourceItem(); }
    // Asked of the delegate once per item.
    std::shared_ptr<TSSectionLink> topicSectionLink() const;

    // --- What shows ---
    bool shouldShowDividerLine() const { return false; }
    bool shouldShowFlipButton() const;
    QString flipButtonTitle() const;
    bool shouldShowLikeButton() const;
    bool shouldShowCommentButton() const;
    bool shouldShowShareButton() const { return false; }
    bool shouldShowSendButton() const { return true; }
    bool shouldShowSocialButtonsView() const;
    bool shouldShowTopicButton() const { return topicSectionLink() != nullptr; }
    platform::Color dividerLineColor() const;
    static constexpr float kRowHeight = 32;
    static constexpr float kDividerLineBottomMargin = 10;

    platform::Rect contentFrame() const;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    // A tap of the owner's that landed on the bar outside its buttons.
    void handleTap();
    void forceRelayoutAndResnapshot();
    void deferredForceRelayoutAndResnapshot();

    TSButton* flipButton() const { return flipButton_.get(); }
    TSNanoMiniSocialButtons* socialButtonsView() const { return socialButtonsView_.get(); }
    TSTopicButton* topicButton() const { return topicButton_.get(); }

    // TSNanoMiniSocialButtonsDelegate.
    void miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniSocialButtonsShoppingButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;

protected:
    platform::Responder* miniSocialButtonsResponder() override { return this; }

private:
    void observeAuthorItem();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSAttributionActionBarDelegate> delegate_;
    bool translucent_ = false;
    platform::EdgeInsets insets_ { 12, 12, 12, 12 };
    TSNanoDeferredRelayout deferredRelayout_;

    mutable std::shared_ptr<TSItem> sourceItem_;
    mutable std::shared_ptr<TSSectionLink> topicSectionLink_;
    mutable bool topicSectionLinkKnown_ = false;

    std::shared_ptr<platform::View> dividerLine_;
    std::shared_ptr<TSButton> flipButton_;
    std::shared_ptr<TSNanoMiniSocialButtons> socialButtonsView_;
    std::shared_ptr<TSTopicButton> topicButton_;
    std::vector<platform::ObservationToken> observations_;
};
