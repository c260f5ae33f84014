#pragma once

#include "phone/timeline/TSNanoTimelineFooterView.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSRemoteImage;
class TSSection;
class TSNanoTimelineItemViewDelegate;
namespace platform {
class TapGestureRecognizer;
}

// The base of every view that shows one item on a timeline page: the item, the feed it is shown in,
// the page that holds it, and the questions the page asks about its look.
class TSNanoTimelineItemView : public TSView, public TSNanoTimelineFooterViewDelegate {
public:
    TSNanoTimelineItemView();
    ~TSNanoTimelineItemView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineItemView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    virtual void setItem(std::shared_ptr<TSItem> item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    virtual void setFeed(std::shared_ptr<TSFeed> feed);
    // The notification the item is shown for, or null.
    const std::shared_ptr<TSItem>& notificationItem() const { return notificationItem_; }
    void setNotificationItem(std::shared_ptr<TSItem> item) { notificationItem_ = std::move(item); }
    std::shared_ptr<TSNanoTimelineItemViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoTimelineItemViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    bool isFullPage() const { return fullPage_; }
    void setFullPage(bool fullPage);
    std::int32_t enumerationIndex() const { return enumerationIndex_; }
    void setEnumerationIndex(std::int32_t index);
    bool isZoomed() const { return zoomed_; }
    void setZoomed(bool zoomed) { zoomed_ = zoomed; }
    virtual void setShouldHideTopGradient(bool /*hide*/) { }

    virtual platform::Color preferredBackgroundColor() const;
    virtual bool shouldUseFullBleedStyleForHeaderAndFooter() const { return false; }
    virtual bool shouldShowHeaderDividerLine() const { return true; }
    virtual bool shouldShowHeaderTitleButton() const { return true; }

    // Whether an image may run under the page's header in a frame of that size.
    static bool shouldShowImageFullBleed(const std::shared_ptr<TSRemoteImage>& image,
        const platform::Rect& rect, const std::shared_ptr<TSSection>& section);

    // The part of the view below the page's header.
    float headerOverlapHeight() const;
    void handleTap();
    // A tap at a point of the view; the plain view tells its page.
    virtual void handleTapAt(platform::Point location);
    void footerViewDidTapAuthorView(TSNanoTimelineFooterView& footer, TSAvatarView* avatarView,
        const std::shared_ptr<TSItem>& authorItem) override;
    void footerViewDidTapToShowSocialCardForItem(
        TSNanoTimelineFooterView& footer, const std::shared_ptr<TSItem>& item) override;
    void didMoveToSuperview() override;

protected:
    void forceSetNeedsLayout();
    platform::Size lastLayoutSize_;

private:
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> notificationItem_;
    std::weak_ptr<TSNanoTimelineItemViewDelegate> delegate_;
    bool fullPage_ = false;
    bool zoomed_ = false;
    std::int32_t enumerationIndex_ = 0;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
};
