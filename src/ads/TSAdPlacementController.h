#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <memory>
#include <optional>

class TSAdPlacementControllerDelegate;

// The ad bookkeeping of one sequence of pages (a section's content pages, or an open item's pages):
// which pages were viewed, the furthest content page read, and where the next ad may go. It is kept
// with the section in its back-button frame. Indexes are into the watched sequence; none is
// std::nullopt. Main thread.
class TSAdPlacementController : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSAdPlacementController"); }

    std::shared_ptr<TSAdPlacementControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSAdPlacementControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }

    // The page after the furthest one viewed, when the ad manager says an ad is due and the person
    // is at the furthest content page read; else none.
    std::optional<std::int32_t> nextAdPageIndex() const;
    // Records a page on screen: reports the ads viewed and those flipped over unseen, moves the
    // maxima and tells the delegate.
    void didViewPageAtIndex(std::int32_t index);
    // Moves the furthest content page read up to the last page viewed when that is content now.
    void tryUpdateMaxViewedContentPageIndex();
    // The person left the pages watched: the page last viewed no longer is on screen.
    void didNavigateAway() { lastViewedPageIndex_.reset(); }
    // The watched pages were loaded anew: every index is forgotten and no ad has been fetched.
    void didReloadSection();

    std::optional<std::int32_t> lastViewedPageIndex() const { return lastViewedPageIndex_; }
    std::optional<std::int32_t> maxViewedPageIndex() const { return maxViewedPageIndex_; }
    std::optional<std::int32_t> maxViewedContentPageIndex() const { return maxViewedContentPageIndex_; }
    bool hasFetchedNextAdSuccessfullyAtLeastOnce() const { return hasFetchedNextAdSuccessfullyAtLeastOnce_; }
    void setHasFetchedNextAdSuccessfullyAtLeastOnce(bool v) { hasFetchedNextAdSuccessfullyAtLeastOnce_ = v; }

private:
    std::weak_ptr<TSAdPlacementControllerDelegate> delegate_;
    std::optional<std::int32_t> lastViewedPageIndex_;
    std::optional<std::int32_t> maxViewedPageIndex_;
    std::optional<std::int32_t> maxViewedContentPageIndex_;
    bool hasFetchedNextAdSuccessfullyAtLeastOnce_ = false;
};
