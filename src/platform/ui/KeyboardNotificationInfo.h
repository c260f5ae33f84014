#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

namespace platform {

class Notification;

// A rectangle carried in a notification's user info (the platform boxes geometry the same way).
class RectObject : public Object {
public:
    explicit RectObject(const Rect& rect)
        : rect_(rect)
    {
    }
    const Rect& rect() const { return rect_; }
    QString description() const override;

private:
    Rect rect_;
};

// What a keyboard notification says, read from its user info: the frames in screen coordinates
// before and after, and the animation the keyboard moves with.
struct KeyboardNotificationInfo {
    Rect beginFrame;
    Rect endFrame;
    double duration = 0;
    ViewAnimationCurve curve = ViewAnimationCurve::EaseInOut;
    // Whether the user info carried an end frame at all.
    bool hasEndFrame = false;

    static KeyboardNotificationInfo from(const Notification& notification);
    Value toUserInfo() const;
    // The options of a block animation that follows the keyboard.
    ViewAnimationOptions animationOptions() const;
};

} // namespace platform
