#pragma once

#include "layout/TSPageEntry.h"
#include "platform/base/Value.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;

// What the page and item summary views tell their page: a tap on a social attribution.
class TSGridSummaryDelegate {
public:
    virtual ~TSGridSummaryDelegate();
    virtual void summaryViewDidTapSocialAttributionView(
        platform::View& /*attributionView*/, const std::shared_ptr<TSItem>& /*item*/)
    {
    }
};

// The summary of a whole page (numbered titles of its items) in the box a template reserves for
// it. Made by the summary views' own library through TSGridAccessoryViews.
class TSGridPageSummary : public TSView {
public:
    using TSView::TSView;
    void setDelegate(std::weak_ptr<TSGridSummaryDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TSGridSummaryDelegate> delegate() const { return delegate_.lock(); }
    virtual void setPageItems(const TSItemList&) { }
    virtual void setFeed(const std::shared_ptr<TSFeed>&) { }
    virtual void setShouldBottomAlign(bool) { }

private:
    std::weak_ptr<TSGridSummaryDelegate> delegate_;
};

// The summary of one item in an item summary box.
class TSGridItemSummary : public TSView {
public:
    using TSView::TSView;
    void setDelegate(std::weak_ptr<TSGridSummaryDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TSGridSummaryDelegate> delegate() const { return delegate_.lock(); }
    virtual void setItem(const std::shared_ptr<TSItem>&) { }
    virtual void setFeed(const std::shared_ptr<TSFeed>&) { }
    // 0 left, 2 right.
    virtual void setAlignment(int) { }
    virtual void setAvatarPosition(int) { }
    virtual void setItemTitleMaxNumberOfLines(std::uint32_t) { }
    virtual void setSharedByLabelMaxNumberOfLines(std::uint32_t) { }
    virtual void setSubtitleLabelMaxNumberOfLines(std::uint32_t) { }
    virtual void setFlippedByLabelMaxNumberOfLines(std::uint32_t) { }

private:
    std::weak_ptr<TSGridSummaryDelegate> delegate_;
};
