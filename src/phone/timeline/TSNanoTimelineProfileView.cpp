/*
 * Splits a page into a 240-point profile head and a grid of sections below it. Each layout pass
 * creates whichever of the two is still absent, the head once there is a feed and the grid once
 * the item is a profile, then sets their frames from the current bounds. Taps in the grid come
 * back here and are passed on to the item view's delegate.
 */
#include "TSNanoTimelineProfileView.h"

#include "TSNanoTimelineItemViewDelegate.h"

#include "model/TSProfile.h"
#include "platform/base/DeviceInfo.h"
#include "profiles/TSProfileView.h"

namespace {

bool nanoProfileOnTallPhone()
{
    // Without a device this is false, so the grid gets one column: 3 tiles instead of 6.
    const auto device = platform::DeviceInfo::current();
    return device && device->screenSize().height() >= 568;
}

} // namespace

TSNanoTimelineProfileView::TSNanoTimelineProfileView() = default;

TSNanoTimelineProfileView::~TSNanoTimelineProfileView() = default;

std::shared_ptr<TSProfile> TSNanoTimelineProfileView::profile() const
{
    return std::dynamic_pointer_cast<TSProfile>(item());
}

platform::Rect TSNanoTimelineProfileView::profileViewBounds() const
{
    platform::Rect rect = bounds();
    rect.size.height = kProfileViewHeight;
    return rect;
}

platform::Rect TSNanoTimelineProfileView::magazineGridPageboxViewBounds() const
{
    platform::Rect rect = bounds();
    // Under the profile, above the flip indicator.
    rect.origin.y += kProfileViewHeight;
    // With bounds 568 high and a 20-point indicator, the grid gets 568 - 240 - 20 = 308. Bounds
    // too short for both give 0, not a negative height.
    rect.size.height = std::max(0.0f, rect.size.height - kProfileViewHeight - flipIndicatorHeight());
    return rect;
}

platform::Rect TSNanoTimelineProfileView::itemContentFrame() const
{
    // The base frame is cut to the head's area, then loses 8 points at the bottom. A base frame
    // running from 60 to past 240 becomes 180 high, then 172.
    platform::Rect rect = TSNanoTimelineItemView::itemContentFrame().intersection(profileViewBounds());
    rect.size.height = std::max(0.0f, rect.size.height - 8);
    return rect;
}

void TSNanoTimelineProfileView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    if (feed()) {
        if (!profileView_) {
            profileView_ = TSProfileView::createWithFeed(feed());
            addSubview(profileView_);
        }
        profileView_->setContentFrame(itemContentFrame());
        profileView_->setFrame(profileViewBounds());
    }
    if (const auto shown = profile()) {
        if (!magazineGridPageboxView_) {
            magazineGridPageboxView_ = std::make_shared<TSPageboxView>();
            magazineGridPageboxView_->setDelegate(
                std::dynamic_pointer_cast<TSPageboxViewDelegate>(sharedFrom(this)));
            magazineGridPageboxView_->setSectionGroup(shown->sectionGroup());
            magazineGridPageboxView_->setPortraitTileRowCount(3);
            magazineGridPageboxView_->setPortraitTileColumnCount(nanoProfileOnTallPhone() ? 2 : 1);
            magazineGridPageboxView_->setContentInset(8);
            addSubview(magazineGridPageboxView_);
        }
        magazineGridPageboxView_->setFrame(magazineGridPageboxViewBounds());
    }
}

void TSNanoTimelineProfileView::didTapShowSection(TSPageboxView&, const std::shared_ptr<TSSection>& section)
{
    // Keeps this view alive through the delegate call, even if the handler drops the page.
    auto self = sharedFrom(this);
    if (auto d = delegate(); d && section)
        d->timelineItemViewDidTapSection(*this, section);
}

void TSNanoTimelineProfileView::didTapMoreButton(TSPageboxView&)
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTapPageboxMoreButton(*this);
}
