#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Responder.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>

namespace platform {
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class SwipeGestureRecognizer;
class View;
} // namespace platform
class TSPadRootPanGesturesHost;

// The tablet root's own gestures: the one-finger pan that turns the pages of an item open in detail
// through the root's fold, the long press that lifts a table-of-contents tile, and the downward swipe
// that closes the compose panel. The heart of it is the decision whether a pan is a flip or belongs
// to the scroll views under the finger (article text, zoomable pictures, carousels). The flip
// engine's own pan turns the pages while no item is open, so the two never compete. Main thread only.
class TSPadRootPanGestures : public platform::Responder, public platform::GestureRecognizerDelegate {
    using Key = platform::ConstructionKey<TSPadRootPanGestures>;

public:
    // Flip directions of the root's fold.
    static constexpr std::int32_t kFlipDirectionBackward = 0;
    static constexpr std::int32_t kFlipDirectionForward = 1;

    // The long press lifts a tile after this long (the table of contents shortens it while editing).
    static constexpr double kLongPressDuration = 0.8;
    // A pan that has not become a flip this long after it began is handed to the content.
    static constexpr double kPanGiveUpInterval = 0.7;
    // A pan in progress flips once it moved this far sideways (when nothing under it scrolls).
    static constexpr float kPanningFlipDistance = 3;
    // A finished pan (a flick while the fold animates) flips when it went this far or this fast.
    static constexpr float kPendingFlipDistance = 40;
    static constexpr float kPendingFlipSpeed = 300;
    // Over content that scrolls vertically or zooms: the zone along the pulled edge where a short,
    // steeper pan flips, and the travel and slope needed inside and outside it.
    static constexpr float kEdgeZone = 88;
    static constexpr float kZoomableEdgeZone = 44;
    static constexpr float kEdgeFlipDistance = 20;
    static constexpr float kEdgeFlipSlope = 0.8f;
    static constexpr float kInteriorFlipDistance = 50;
    static constexpr float kInteriorFlipSlope = 0.3f;

    static std::shared_ptr<TSPadRootPanGestures> create(TSPadRootPanGesturesHost& host);
    TSPadRootPanGestures(Key, TSPadRootPanGesturesHost& host);
    ~TSPadRootPanGestures() override;

    QString className() const override { return QStringLiteral("TSPadRootPanGestures"); }

    // Makes the three recognizers and attaches them: pan and long press to the container view, the
    // swipe to the root's view. Once, after the flip engine's view is in the container.
    void prepareGestureRecognizers();
    // The compose swipe works exactly while a compose view exists.
    void updateComposeGestureRecognizers();

    const std::shared_ptr<platform::PanGestureRecognizer>& panRecognizer() const { return panRecognizer_; }
    const std::shared_ptr<platform::LongPressGestureRecognizer>& longPressRecognizer() const
    {
        return longPressRecognizer_;
    }
    const std::shared_ptr<platform::SwipeGestureRecognizer>& oneFingerSwipeDownRecognizer() const
    {
        return oneFingerSwipeDownRecognizer_;
    }

    // GestureRecognizerDelegate
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    // Whether a pan (in progress, or finished for a queued flip) turns the page: its location,
    // translation and velocity in the container's coordinates, and the view hit where it began.
    bool shouldBeginFlip(platform::Point location, platform::Point translation, platform::Point velocity,
        platform::View* atopView, const platform::View& containerView, bool isPendingFlip) const;
    void handlePan(platform::PanGestureRecognizer& recognizer);

    // The state of the pan under way, taken when it began.
    const std::shared_ptr<platform::View>& panStartHitView() const { return panStartHitView_; }
    void setPanStartHitView(std::shared_ptr<platform::View> view) { panStartHitView_ = std::move(view); }
    double panStartTimeInterval() const { return panStartTimeInterval_; }
    bool panStartCanScrollLeft() const { return panStartCanScrollLeft_; }
    bool panStartCanScrollRight() const { return panStartCanScrollRight_; }
    // Takes the start state of a pan that begins over the view: it, now, and what the scroll views
    // around it can still do sideways.
    void recordPanStartAtView(std::shared_ptr<platform::View> hitView);

private:
    TSPadRootPanGesturesHost& host_;
    std::shared_ptr<platform::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer_;
    std::shared_ptr<platform::SwipeGestureRecognizer> oneFingerSwipeDownRecognizer_;
    std::shared_ptr<platform::View> panStartHitView_;
    double panStartTimeInterval_ = 0;
    bool panStartCanScrollLeft_ = false;
    bool panStartCanScrollRight_ = false;
};
