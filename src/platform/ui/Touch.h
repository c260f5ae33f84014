#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizerBase;
class View;
class Window;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen from the moment it lands to the moment it lifts (or the touch is
// cancelled). The same object is reported in every event of its life with its phase, locations and
// timestamp updated.
//
// view() is the view the touch landed on (the hit-test result when it began) and stays so while the
// finger moves; gestureRecognizers() are the recognizers that were attached to that view and its
// ancestors when the touch began and that accepted it, in delivery order (the hit view's own first,
// then each ancestor's).
class Touch : public Object {
public:
    Touch(std::int64_t identifier, Window* window, Point locationInWindow, double timestamp);
    ~Touch() override;

    // Taps make one run (a double tap, a triple tap) when each lands within this many seconds of
    // the previous one lifting and this many points from the first of the run. tapCount() and the
    // tap recognizer count by the same rule, so a view and a recognizer agree on a double tap.
    static constexpr double kMultipleTapInterval = 0.35;
    static constexpr float kMultipleTapDistance = 45;

    // The input's own number (a finger or the mouse), stable over the touch's life.
    std::int64_t identifier() const { return identifier_; }
    TouchPhase phase() const { return phase_; }
    // The media time of the last change.
    double timestamp() const { return timestamp_; }
    // How many taps in quick succession at about the same place this touch belongs to (1 for the
    // first).
    std::int32_t tapCount() const { return tapCount_; }

    std::shared_ptr<View> view() const { return view_.lock(); }
    // Null once the window is gone.
    Window* window() const { return window_.lock().get(); }
    // The location in a view's coordinates (the window's when view is null).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point locationInWindow() const { return location_; }
    Point previousLocationInWindow() const { return previousLocation_; }

    const std::vector<std::weak_ptr<GestureRecognizerBase>>& gestureRecognizers() const
    {
        return recognizers_;
    }

    // For the application and for tests that build events by hand.
    void setPhase(TouchPhase phase) { phase_ = phase; }
    void setTimestamp(double t) { timestamp_ = t; }
    void setTapCount(std::int32_t count) { tapCount_ = count; }
    void setView(const std::shared_ptr<View>& view) { view_ = view; }
    void setWindow(Window* window);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(Point locationInWindow);
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizerBase>& recognizer);
    void removeGestureRecognizer(const GestureRecognizerBase* recognizer);

    // Whether the view was sent touchesBegan for this touch and has not yet had it end or cancel;
    // kept by the application.
    bool isDeliveredToView() const { return deliveredToView_; }
    void setDeliveredToView(bool on) { deliveredToView_ = on; }
    // Set once a recognizer took the touch from the view: the view gets no further phases.
    bool isCancelledForView() const { return cancelledForView_; }
    void setCancelledForView(bool on) { cancelledForView_ = on; }

    QString description() const override;

private:
    std::int64_t identifier_;
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_;
    std::int32_t tapCount_ = 1;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
    Point location_;
    Point previousLocation_;
    std::vector<std::weak_ptr<GestureRecognizerBase>> recognizers_;
    bool deliveredToView_ = false;
    bool cancelledForView_ = false;
};

} // namespace platform
