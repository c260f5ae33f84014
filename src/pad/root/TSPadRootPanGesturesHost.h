#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

namespace platform {
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class SwipeGestureRecognizer;
class View;
} // namespace platform
class TSItemView;

// What the tablet root's own gestures need of the root: its views, what is open over the pages, and
// the root's fold, which a pan starts, follows and queues. Main thread only.
class TSPadRootPanGesturesHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootPanGesturesHost() = default;

    // --- Views --------------------------------------------------------------------------------------
    // The root's own view (the compose swipe).
    virtual std::shared_ptr<platform::View> view() const = 0;

    // --- What keeps the gestures away ---------------------------------------------------------------
    // A table-of-contents tile is being dragged (the root's dragSectionButton is set).
    virtual bool hasDragSectionButton() const = 0;
    // Whether the table-of-contents tile at or above the touched view may be lifted or removed;
    // NO where there is no tile.
    virtual bool canDragSectionButton(platform::View* touchedView) const = 0;
    virtual bool canRemoveSectionButton(platform::View* touchedView) const = 0;
    virtual bool hasComposeView() const = 0;

    // --- The root's fold ----------------------------------------------------------------------------
    // Whether the running fold follows the finger.
    virtual bool isFlipViewPanning() const = 0;
    virtual void updateFlipViewWithPanRecognizer(platform::PanGestureRecognizer& recognizer) = 0;
    virtual void flipViewPanEnded() = 0;
    virtual std::shared_ptr<platform::View> previousViewForFlipping() = 0;
    virtual std::shared_ptr<platform::View> nextViewForFlipping() = 0;
    // Direction 1 flips forward to the next page, 0 back to the previous one.
    virtual void beginFlipToView(
        const std::shared_ptr<platform::View>& view, platform::Point panStartLocation, std::int32_t direction)
        = 0;
    virtual void addPendingFlipFromDirection(std::int32_t direction) = 0;
    virtual void tryPerformPendingFlipIgnoringTimeInterval(bool ignoreTimeInterval) = 0;

    // --- Handlers that other parts of the root carry out --------------------------------------------
    virtual void handleLongPress(platform::LongPressGestureRecognizer& recognizer) = 0;
    virtual void handleOneFingerSwipeDown(platform::SwipeGestureRecognizer& recognizer) = 0;
};
