#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

class KeyboardView;
class TextInput;
class Window;

// Posted by the keyboard (no sender) around each change of its frame, in this order: will-change-
// frame, will-show or will-hide, (the animation), did-change-frame, did-show or did-hide. Moving a
// keyboard that stays up (undocking, splitting, rotating) posts only the frame-change pair. The user
// info holds the frames before and after (in the screen's portrait coordinates, as windows are; the
// keyboard of a landscape interface lies along a long side), the animation's duration in seconds and
// its curve (a ViewAnimationCurve number); KeyboardNotificationInfo reads them.
inline const QString kKeyboardWillShowNotification = QStringLiteral("KeyboardWillShowNotification");
inline const QString kKeyboardDidShowNotification = QStringLiteral("KeyboardDidShowNotification");
inline const QString kKeyboardWillHideNotification = QStringLiteral("KeyboardWillHideNotification");
inline const QString kKeyboardDidHideNotification = QStringLiteral("KeyboardDidHideNotification");
inline const QString kKeyboardWillChangeFrameNotification
    = QStringLiteral("KeyboardWillChangeFrameNotification");
inline const QString kKeyboardDidChangeFrameNotification
    = QStringLiteral("KeyboardDidChangeFrameNotification");
inline const QString kKeyboardFrameBeginUserInfoKey = QStringLiteral("KeyboardFrameBeginUserInfoKey");
inline const QString kKeyboardFrameEndUserInfoKey = QStringLiteral("KeyboardFrameEndUserInfoKey");
inline const QString kKeyboardAnimationDurationUserInfoKey
    = QStringLiteral("KeyboardAnimationDurationUserInfoKey");
inline const QString kKeyboardAnimationCurveUserInfoKey = QStringLiteral("KeyboardAnimationCurveUserInfoKey");

// The on-screen keyboard, in place of the device's. It comes up when a text input becomes the first
// responder and goes down when the last one resigns (focus passing from one text input to another
// keeps it up, without notifications). It lives in a window of its own above the normal windows,
// along the bottom edge of the interface (turned with the status bar's orientation), slides in and
// out over kAnimationDuration on the run loop's clock, and posts the notifications above. Its keys
// type into the first responder; tests type through typeText, pressReturn and pressBackspace, or
// through key events.
//
// While a physical keyboard is in use (the desktop window reports its keys) a focused text input
// brings up no keys: the keyboard still "shows", posting every notification as usual, with a frame of
// zero height along the bottom edge, so that layouts make room for nothing. Touch-screen input turns
// the on-screen keys back on, and show() asked for directly brings them up whatever is in use.
//
// One per process, made on first use; main thread only.
class Keyboard {
public:
    static Keyboard& shared();
    // Takes the keyboard down at once without notifications and forgets its state; for tests.
    static void resetForTesting();

    static constexpr double kAnimationDuration = 0.25;
    static constexpr ViewAnimationCurve kAnimationCurve = ViewAnimationCurve::EaseInOut;
    // The height of the docked keyboard for the device and interface orientation: 264 (portrait)
    // and 352 (landscape) on a tablet, 216 and 162 on a phone.
    static float dockedHeight(bool landscape);

    // Whether the keyboard is up or coming up.
    bool isVisible() const { return visible_; }
    bool isDocked() const { return docked_; }
    // The frame it has or is moving to, in screen coordinates; the zero rect while down.
    Rect frame() const { return visible_ ? frame_ : Rect(); }
    // The window that holds the keyboard while it is on screen, else null; the view that draws it.
    std::shared_ptr<Window> window() const;
    std::shared_ptr<View> keyboardView() const;

    // Called by the text inputs as they become and stop being the first responder.
    void textInputDidBecomeFirstResponder(TextInput& input);
    void textInputDidResignFirstResponder(TextInput& input);
    // While set, a resigning text input does not take the keyboard down (another takes its place).
    void setHandingOver(bool on) { handingOver_ = on; }

    // Whether a physical keyboard is in use: set by the host window as keys arrive, cleared by
    // touch-screen input. Changing it while the keyboard is up moves it between the docked frame and
    // the zero-height one, posting the frame-change pair.
    bool isPhysicalKeyboardInUse() const { return physical_; }
    void setPhysicalKeyboardInUse(bool inUse);
    // Whether the keys are drawn: up, with a frame of some height.
    bool showsKeys() const { return visible_ && frame_.size.height > 0; }

    // Shows or hides it directly. A direct show brings up the keys even with a physical keyboard in
    // use; the text inputs call showForTextInput.
    void show(bool animated = true);
    void showForTextInput(bool animated = true);
    void hide(bool animated = true);
    // Undocking: moves the keyboard up by `lift` points from the bottom of the interface (0 docks
    // it again), posting only the frame-change notifications.
    void undock(float lift, bool animated = true);

    // Typing, as a tap on the keys does: into the first responder when it is a text input.
    void typeText(const QString& text);
    void pressReturn();
    void pressBackspace();
    // The traits of the input the keys type into (the layout shown: e-mail keys, the return key's
    // title).
    const TextInputTraits& traits() const { return traits_; }

protected:
    Keyboard();

public:
    ~Keyboard();

private:
    TextInput* currentInput() const;
    Rect frameFor(bool shown, float lift, bool keys = true) const;
    void showWithKeys(bool keys, bool animated);
    void ensureWindow();
    void moveTo(const Rect& endFrame, bool showing, bool hiding, bool animated);
    void orientationChanged();

    std::shared_ptr<Window> window_;
    std::shared_ptr<KeyboardView> view_;
    ObservationToken orientationToken_;
    TextInputTraits traits_;
    Rect frame_;
    bool visible_ = false;
    bool docked_ = true;
    float lift_ = 0;
    bool handingOver_ = false;
    bool physical_ = false;
    // Whether the keys were asked for directly while a physical keyboard is in use.
    bool asked_ = false;
    // Bumped by every move, so that the completion of an overtaken move posts nothing.
    int generation_ = 0;
};

} // namespace platform
