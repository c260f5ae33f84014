#pragma once

#include "pad/items/TSItemSummaryView.h"
#include "ui/TSView.h"

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSPageSummaryView;

class TSPageSummaryViewDelegate {
public:
    virtual ~TSPageSummaryViewDelegate() = default;
    // Show the social card of the item's person, anchored on the tapped view.
    virtual void pageSummaryViewDidTapSocialAttributionView(
        TSPageSummaryView& summary, platform::View& tappedView, const std::shared_ptr<TSItem>& item)
        = 0;
};

// The column of a page template's "pageSummary" box: every item of the page as a short summary,
// lettered A, B, C… in page order, with thin separators between them. Its line limits and avatar
// placement follow the box's height, its width the box's shape.
//
// The summaries are made at the first layout after the column is given its items; given other
// items or another feed (the grid reuses its views for another page), it makes them again. Main
// thread.
class TSPageSummaryView : public TSView, public TSItemSummaryViewDelegate {
public:
    explicit TSPageSummaryView(const platform::Rect& frame = platform::Rect());
    ~TSPageSummaryView() override;

    static platform::Color summarySeparatorColor();
    static constexpr float kTallColumnHeight = 600;

    const std::vector<std::shared_ptr<TSItem>>& pageItems() const { return pageItems_; }
    void setPageItems(const std::vector<std::shared_ptr<TSItem>>& items);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    bool shouldBottomAlign() const { return shouldBottomAlign_; }
    void setShouldBottomAlign(bool bottom);
    std::shared_ptr<TSPageSummaryViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSPageSummaryViewDelegate>& delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<TSItemSummaryView>>& itemSummaryViews() const
    {
        return itemSummaryViews_;
    }
    const std::vector<std::shared_ptr<platform::View>>& summarySeparatorViews() const
    {
        return summarySeparatorViews_;
    }

    // The bounds moved 4 right, 8 narrower and 10 shorter.
    platform::Rect contentFrame() const;
    void layoutSubviews() override;

    void itemSummaryViewDidTapSocialAttributionView(
        TSItemSummaryView& summary, platform::View& tappedView, const std::shared_ptr<TSItem>& item) override;

private:
    void dropSummaries();

    std::vector<std::shared_ptr<TSItem>> pageItems_;
    std::shared_ptr<TSFeed> feed_;
    bool shouldBottomAlign_ = false;
    std::weak_ptr<TSPageSummaryViewDelegate> delegate_;
    bool built_ = false;
    std::vector<std::shared_ptr<TSItemSummaryView>> itemSummaryViews_;
    std::vector<std::shared_ptr<platform::View>> summarySeparatorViews_;
};
