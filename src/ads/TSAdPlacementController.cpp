/*
 * Turns page views into skip, view and content reports for the ad manager, and derives from them
 * where the next ad may go. Each view reports ads against the old furthest page, then moves the
 * indexes, and last lets the manager fetch.
 */
#include "ads/TSAdPlacementController.h"

#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementControllerDelegate.h"
#include "platform/base/ThreadCheck.h"

std::optional<std::int32_t> TSAdPlacementController::nextAdPageIndex() const
{
    const auto manager = TSAdManaging::shared();
    if (!manager || !maxViewedPageIndex_ || !maxViewedContentPageIndex_)
        return std::nullopt;
    if (manager->contentPagesUntilNextAd() >= 1 || lastViewedPageIndex_ != maxViewedContentPageIndex_)
        return std::nullopt;
    // With content page 4 read, an ad viewed at 5 and the person back on 4, the next due ad goes
    // to 6, not 5.
    return *maxViewedPageIndex_ + 1;
}

void TSAdPlacementController::didViewPageAtIndex(std::int32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    const auto owner = delegate();
    const auto manager = TSAdManaging::shared();
    if (owner && manager) {
        // Ads between the furthest page and this one were flipped over without being seen.
        const std::int32_t from = maxViewedPageIndex_ ? *maxViewedPageIndex_ + 1 : 0;
        for (std::int32_t skipped = from; skipped < index; ++skipped) {
            if (const auto ad = owner->adOrNilAtPageIndex(*this, skipped))
                manager->didSkipAd(ad);
        }
        if (const auto ad = owner->adOrNilAtPageIndex(*this, index))
            manager->didViewAd(ad);
    }
    const bool changed = lastViewedPageIndex_ != index;
    lastViewedPageIndex_ = index;
    if (!maxViewedPageIndex_ || index > *maxViewedPageIndex_)
        maxViewedPageIndex_ = index;
    tryUpdateMaxViewedContentPageIndex();
    if (manager)
        manager->fetchNextAdIfNeeded();
    if (changed && owner)
        owner->didUpdateLastViewedPageIndexToIndex(*this, index);
}

void TSAdPlacementController::tryUpdateMaxViewedContentPageIndex()
{
    TS_ASSERT_MAIN_THREAD();
    if (!lastViewedPageIndex_)
        return;
    const std::int32_t index = *lastViewedPageIndex_;
    // Only progress past the furthest content page counts, so rereading a page does not bring the
    // next ad nearer.
    if (maxViewedContentPageIndex_ && index <= *maxViewedContentPageIndex_)
        return;
    auto self = sharedFrom(this);
    const auto owner = delegate();
    if (!owner || !owner->canUpdateMaxViewedContentPagedIndexToIndex(*this, index))
        return;
    maxViewedContentPageIndex_ = index;
    if (owner->canLogContentImpressionForPageAtIndex(*this, index)) {
        if (const auto manager = TSAdManaging::shared())
            manager->didViewContentPage();
    }
    owner->didUpdateMaxViewedContentPagedIndexToIndex(*this, index);
}

void TSAdPlacementController::didReloadSection()
{
    // Clears only this sequence's indexes; the ad manager has its own didReloadSection.
    lastViewedPageIndex_.reset();
    maxViewedPageIndex_.reset();
    maxViewedContentPageIndex_.reset();
    hasFetchedNextAdSuccessfullyAtLeastOnce_ = false;
}
