/*
 * Turns drag, snapshot and touch state into the look and behaviour of a contents tile. The drag
 * setter and the two notification observers each record a flag and request a layout, and the next
 * layout pass draws the drag shadow and has the base class place the highlight overlay, which
 * shouldShowHighlightView vetoes while either flag is set. Touch tracking is separate: it stores
 * where a press began and measures later positions against that point.
 */
#include "toc/TSTOCButton.h"

#include "foundation/SnapshotUtility.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Path.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace {

// Whether the snapshot a notification announces covers the view: its sender is the view or one of
// its ancestors.
bool isInsideSnapshot(const platform::View* view, const platform::Notification& notification)
{
    // The walk begins at the view itself, so a snapshot of the tile alone matches as well as one
    // of its page.
    for (const platform::View* v = view; v; v = v->superview()) {
        if (platform::SenderIdentity(static_cast<const platform::Object*>(v))
            == notification.senderIdentity())
            return true;
    }
    return false;
}

} // namespace

TSTOCButton::TSTOCButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setUseHighlightView(true);
    auto& center = platform::NotificationCenter::defaultCenter();
    // A tile can move to another superview after construction, so the sender is matched against
    // its ancestors when a notification arrives, not here.
    willSnapshotToken_ = center.addObserver(kTSViewWillSnapshotNotification, {},
        [this](const platform::Notification& n) { snapshotStateChanged(n, true); });
    didSnapshotToken_ = center.addObserver(kTSViewDidSnapshotNotification, {},
        [this](const platform::Notification& n) { snapshotStateChanged(n, false); });
}

TSTOCButton::~TSTOCButton() = default;

void TSTOCButton::setDragging(bool dragging)
{
    TS_ASSERT_MAIN_THREAD();
    if (dragging_ == dragging)
        return;
    dragging_ = dragging;
    setNeedsLayout();
}

void TSTOCButton::snapshotStateChanged(const platform::Notification& notification, bool snapshotting)
{
    if (!isInsideSnapshot(this, notification))
        return;
    snapshotting_ = snapshotting;
    setNeedsLayout();
}

platform::Size TSTOCButton::sizeThatFits(platform::Size) const
{
    return platform::Size(250, 250);
}

bool TSTOCButton::shouldShowHighlightView() const
{
    return TSButton::shouldShowHighlightView() && !dragging_ && !snapshotting_;
}

void TSTOCButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const auto& l = layer();
    l->setShadowOpacity(dragging_ ? 0.3f : 0);
    l->setShadowRadius(dragging_ ? 5 : 0);
    l->setShadowPath(platform::Path::rect(bounds()));
    // The shadow sits one point lower at rest and directly behind the tile while pressed; it is
    // visible only during a drag, when the opacity above is not 0.
    l->setShadowOffset(isHighlighted() ? platform::Size(0, 0) : platform::Size(0, 1));
    layoutHighlightView();
}

bool TSTOCButton::beginTracking(const platform::Touch& touch, const platform::Event* event)
{
    beginTrackingLocation_ = touch.locationInView(this);
    return TSButton::beginTracking(touch, event);
}

bool TSTOCButton::continueTracking(const platform::Touch& touch, const platform::Event* event)
{
    const platform::Point p = touch.locationInView(this);
    // This is the straight distance from the start, not the length of the path: 18 across and 24
    // down gives exactly 30 and still tracks, while 24 and 32 gives 40 and cancels.
    const float distance = std::hypot(p.x - beginTrackingLocation_.x, p.y - beginTrackingLocation_.y);
    if (distance > kTrackingSlop) {
        cancelTracking(event);
        return false;
    }
    return TSButton::continueTracking(touch, event);
}
