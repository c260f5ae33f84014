/*
 * Packs the keyboard's frames, animation duration and curve into a notification's user info and
 * reads them back. toUserInfo writes the same four keys that from reads, with each rectangle boxed
 * in a RectObject. A receiver calls from, then animationOptions to move its own views along with
 * the keyboard.
 */
#include "platform/ui/KeyboardNotificationInfo.h"

#include "platform/base/Format.h"
#include "platform/base/Notification.h"
#include "platform/ui/Keyboard.h"

namespace platform {

QString RectObject::description() const
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(rect_.origin.x)
        .arg(rect_.origin.y)
        .arg(rect_.size.width)
        .arg(rect_.size.height);
}

KeyboardNotificationInfo KeyboardNotificationInfo::from(const Notification& notification)
{
    KeyboardNotificationInfo info;
    const Value& userInfo = notification.userInfo();
    if (auto begin = userInfo.value(kKeyboardFrameBeginUserInfoKey).objectAs<RectObject>())
        info.beginFrame = begin->rect();
    if (auto end = userInfo.value(kKeyboardFrameEndUserInfoKey).objectAs<RectObject>()) {
        info.endFrame = end->rect();
        // Set by the entry being there, not by its value, so a zero end rect still counts as a
        // frame.
        info.hasEndFrame = true;
    }
    info.duration = userInfo.value(kKeyboardAnimationDurationUserInfoKey).toDouble();
    const std::int32_t curve = userInfo.value(kKeyboardAnimationCurveUserInfoKey).toInt32();
    // A number outside 0 to 3 is dropped and the default stays: 7 leaves EaseInOut.
    if (curve >= 0 && curve <= 3)
        info.curve = static_cast<ViewAnimationCurve>(curve);
    return info;
}

Value KeyboardNotificationInfo::toUserInfo() const
{
    Value::Dictionary dictionary;
    dictionary.set(kKeyboardFrameBeginUserInfoKey, Value(std::make_shared<RectObject>(beginFrame)));
    dictionary.set(kKeyboardFrameEndUserInfoKey, Value(std::make_shared<RectObject>(endFrame)));
    dictionary.set(kKeyboardAnimationDurationUserInfoKey, Value(duration));
    dictionary.set(kKeyboardAnimationCurveUserInfoKey, Value(static_cast<std::int32_t>(curve)));
    return std::move(dictionary).build();
}

ViewAnimationOptions KeyboardNotificationInfo::animationOptions() const
{
    // The options hold the curve number from bit 16 up: curve 3 becomes 0x30000.
    return ViewAnimationOptions::fromInt(static_cast<std::uint32_t>(curve) << 16)
        | ViewAnimationOptionBeginFromCurrentState;
}

} // namespace platform
