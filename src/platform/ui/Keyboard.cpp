/*
 * Runs the one on-screen keyboard: its window, its visibility and the notifications about it.
 * Requests to show, hide, lift or turn it, and a change of physical keyboard, become a target
 * frame from frameFor, which moveTo carries out. moveTo updates the state, posts the "will"
 * notifications, moves the window and posts the "did" ones when the move ends. The keyboard can
 * count as visible without keys, with a frame of zero height, while a physical keyboard is in use.
 * Typed keys go to whichever text input is first responder at that moment.
 */
#include "platform/ui/Keyboard.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/KeyboardView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Gives out the owning pointer itself, so that shared can fill it, resetForTesting can empty it
// and a late animation ending can tell whether its keyboard still exists.
std::unique_ptr<Keyboard>& keyboardInstance()
{
    static std::unique_ptr<Keyboard> keyboard;
    return keyboard;
}

// Above the normal windows, below alerts and the status bar.
constexpr float kKeyboardWindowLevel = 500;

Rect rounded(const Rect& r)
{
    return Rect(
        std::round(r.origin.x), std::round(r.origin.y), std::round(r.size.width), std::round(r.size.height));
}

} // namespace

Keyboard::Keyboard()
{
    orientationToken_ = NotificationCenter::defaultCenter().addObserver(
        kApplicationDidChangeStatusBarOrientationNotification, {},
        [this](const Notification&) { orientationChanged(); });
}

Keyboard::~Keyboard() = default;

Keyboard& Keyboard::shared()
{
    TS_ASSERT_MAIN_THREAD();
    auto& keyboard = keyboardInstance();
    if (!keyboard) {
        // A local derived class can use a constructor that is not public, which std::make_unique
        // could not reach by itself.
        struct Made : Keyboard { };
        keyboard = std::make_unique<Made>();
    }
    return *keyboard;
}

void Keyboard::resetForTesting()
{
    auto& keyboard = keyboardInstance();
    if (!keyboard)
        return;
    // The application is told to drop the window before the keyboard that owns it goes.
    if (keyboard->window_)
        Application::shared().removeWindow(keyboard->window_.get());
    keyboard.reset();
}

float Keyboard::dockedHeight(bool landscape)
{
    if (DeviceInfo::current()->isPhone())
        return landscape ? 162 : 216;
    return landscape ? 352 : 264;
}

// The window is kept for reuse after hiding, so it is reported just while the application lists
// it.
std::shared_ptr<Window> Keyboard::window() const
{
    if (!window_)
        return nullptr;
    const auto windows = Application::shared().windows();
    return std::find(windows.begin(), windows.end(), window_) != windows.end() ? window_ : nullptr;
}

std::shared_ptr<View> Keyboard::keyboardView() const
{
    return view_;
}

// Works in upright interface coordinates, then turns the result into the portrait-fixed screen. On
// a 320 by 480 phone in portrait, docked, y is 480 - 216 = 264, giving (0, 264, 320, 216); a lift
// of 50 makes y 214. In landscape the interface is 480 by 320 and the 162-high keyboard ends up
// 162 wide and 480 tall on the screen. Hidden, it starts right at the bottom edge. Without keys
// the height is 0 and the lift is ignored.
Rect Keyboard::frameFor(bool shown, float lift, bool keys) const
{
    const InterfaceOrientation orientation = Application::shared().statusBarOrientation();
    const bool landscape = isLandscape(orientation);
    const Rect screen = Screen::mainScreen().bounds();
    const Size interface = landscape ? Size(screen.size.height, screen.size.width) : screen.size;
    const float height = keys ? dockedHeight(landscape) : 0;
    const float y = shown ? interface.height - height - (keys ? lift : 0) : interface.height;
    // Into the screen's coordinates: about the centres, through the interface's rotation.
    const Rect inInterface(-interface.width / 2, y - interface.height / 2, interface.width, height);
    const Rect turned = transformForInterfaceOrientation(orientation).apply(inInterface);
    return rounded(turned.offsetBy(screen.midX(), screen.midY()));
}

void Keyboard::ensureWindow()
{
    if (window_)
        return;
    window_ = Window::create(frameFor(false, 0));
    window_->setWindowLevel(kKeyboardWindowLevel);
    view_ = std::make_shared<KeyboardView>();
    window_->setRootView(view_);
}

// Null when nothing is first responder or when the responder takes no text; callers must check.
TextInput* Keyboard::currentInput() const
{
    return dynamic_cast<TextInput*>(EventResponder::currentFirstResponder());
}

// Moving between inputs while the keyboard is up just changes its traits and goes back to letters,
// with no move and no notifications. Before the view exists the traits wait in traits_ until
// moveTo hands them over.
void Keyboard::textInputDidBecomeFirstResponder(TextInput& input)
{
    traits_ = input.textInputTraits();
    if (view_) {
        view_->setTraits(traits_);
        view_->showLetters();
    }
    if (!visible_)
        showForTextInput();
}

void Keyboard::textInputDidResignFirstResponder(TextInput& /*input*/)
{
    // While handingOver_ is set, a resigning input leaves the keyboard up.
    if (handingOver_ || !visible_)
        return;
    hide();
}

void Keyboard::show(bool animated)
{
    // Remembers an explicit request, which brings the keys up even with a physical keyboard in
    // use. It lasts until hide or a change of physical keyboard.
    asked_ = true;
    showWithKeys(true, animated);
}

void Keyboard::showForTextInput(bool animated)
{
    showWithKeys(!physical_ || asked_, animated);
}

void Keyboard::showWithKeys(bool keys, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Already visible, the keyboard may gain keys but does not lose them here, and since it is not
    // newly shown no show notifications go out.
    if (visible_) {
        if (keys && !showsKeys())
            moveTo(frameFor(true, lift_), false, false, animated);
        return;
    }
    moveTo(frameFor(true, lift_, keys), true, false, animated);
}

void Keyboard::setPhysicalKeyboardInUse(bool inUse)
{
    TS_ASSERT_MAIN_THREAD();
    if (physical_ == inUse)
        return;
    physical_ = inUse;
    asked_ = false;
    if (visible_)
        moveTo(frameFor(true, lift_, !physical_), false, false, true);
}

void Keyboard::hide(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Cleared even when nothing is visible, so an old request cannot bring the keys up later.
    // lift_ stays, and the next show returns to the same height.
    asked_ = false;
    if (!visible_)
        return;
    moveTo(frameFor(false, 0, showsKeys()), false, true, animated);
}

void Keyboard::undock(float lift, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Negative lifts count as docked. While hidden, the lift is just stored for the next show.
    lift_ = std::max(0.0f, lift);
    docked_ = lift_ == 0;
    if (!visible_)
        return;
    moveTo(frameFor(true, lift_, showsKeys()), false, false, animated);
}

void Keyboard::orientationChanged()
{
    if (!visible_)
        return;
    // The keyboard turns with the interface at once, as the rotation itself moves everything.
    moveTo(frameFor(true, lift_, showsKeys()), false, false, false);
}

void Keyboard::moveTo(const Rect& endFrame, bool showing, bool hiding, bool animated)
{
    ensureWindow();
    Application& app = Application::shared();
    const auto windows = app.windows();
    const bool listed = std::find(windows.begin(), windows.end(), window_) != windows.end();
    // The keys are drawn while the move starts or ends with some height; a move to the zero-height
    // frame takes the window away when it ends.
    const bool keysAtEnd = endFrame.size.height > 0;
    KeyboardNotificationInfo info;
    // Must be worked out before visible_ and frame_ change below. A keyboard visible without keys
    // may have no listed window, so its last frame_ is used.
    info.beginFrame = !visible_ ? frameFor(false, 0, keysAtEnd) : listed ? window_->frame() : frame_;
    info.endFrame = endFrame;
    info.duration = animated ? kAnimationDuration : 0;
    info.curve = kAnimationCurve;
    if (showing)
        visible_ = true;
    if (hiding)
        visible_ = false;
    frame_ = endFrame;
    // Marks this move as the latest, so that the ending of an earlier one still running is
    // ignored.
    const int generation = ++generation_;

    if (!listed && keysAtEnd) {
        // Coming from the keyless state the start has no height, so the window starts below the
        // bottom edge and slides in.
        window_->setFrame(info.beginFrame.size.height > 0 ? info.beginFrame : frameFor(false, 0));
        app.addWindow(window_);
    }
    window_->setInterfaceOrientation(app.statusBarOrientation());
    view_->setTraits(traits_);

    const Value userInfo = info.toUserInfo();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Posted before the window moves to its end, with the state already updated, so observers see
    // the new visibility.
    center.post(kKeyboardWillChangeFrameNotification, {}, userInfo);
    if (showing)
        center.post(kKeyboardWillShowNotification, {}, userInfo);
    if (hiding)
        center.post(kKeyboardWillHideNotification, {}, userInfo);

    auto finish = [this, generation, showing, hiding, keysAtEnd, userInfo](bool) {
        auto& current = keyboardInstance();
        // The instance is compared first, because after a reset generation_ would belong to a
        // destroyed object. If a show interrupts a hide, the hide's ending stops here: it neither
        // removes the window now in use nor posts its "did" notifications.
        if (current.get() != this || generation != generation_)
            return;
        if ((hiding || !keysAtEnd) && window_)
            Application::shared().removeWindow(window_.get());
        NotificationCenter& center = NotificationCenter::defaultCenter();
        center.post(kKeyboardDidChangeFrameNotification, {}, userInfo);
        if (showing)
            center.post(kKeyboardDidShowNotification, {}, userInfo);
        if (hiding)
            center.post(kKeyboardDidHideNotification, {}, userInfo);
    };
    // Keys going away slide off the bottom edge rather than shrinking.
    const Rect windowEnd = keysAtEnd ? endFrame : frameFor(false, 0);
    auto move = [this, windowEnd] {
        window_->setFrame(windowEnd);
        // Layout is forced inside the block so that the keyboard's contents move together with the
        // window.
        window_->layoutIfNeeded();
    };
    if (animated) {
        // The curve goes into the options from bit 16 up. Beginning from the current state lets an
        // interrupted move carry on from where it is.
        View::animate(info.duration, 0,
            ViewAnimationOptions::fromInt(static_cast<std::uint32_t>(info.curve) << 16)
                | ViewAnimationOptionBeginFromCurrentState,
            move, finish);
    } else {
        View::performWithoutAnimation(move);
        // Without animation the "did" notifications go out before moveTo returns.
        finish(true);
    }
}

void Keyboard::typeText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    // One key at a time, as fingers type: a surrogate pair is one key.
    for (qsizetype i = 0; i < text.size();) {
        // Looked up again for each key, since inserting text may change the first responder; the
        // rest goes to the new input, or is dropped if there is none.
        TextInput* input = currentInput();
        if (!input)
            return;
        // For a letter and then an emoji of two units, i runs 0, 1, 3. A high surrogate at the
        // very end goes alone, which keeps the slice inside the text.
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        input->insertText(text.mid(i, n));
        i += n;
    }
}

void Keyboard::pressReturn()
{
    TextInput* input = currentInput();
    if (!input)
        return;
    // The return key is off while an input that asks for it holds no text.
    if (input->textInputTraits().enablesReturnKeyAutomatically && !input->hasText())
        return;
    // Return arrives as ordinary inserted text, so its effect is up to the input.
    input->insertText(QStringLiteral("\n"));
}

void Keyboard::pressBackspace()
{
    if (TextInput* input = currentInput())
        input->deleteBackward();
}

} // namespace platform
