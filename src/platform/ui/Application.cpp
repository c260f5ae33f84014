/*
 * Keeps the single application object: its windows, the fingers now down, the application state
 * and the status bar's facts. Raw touch input becomes Touch objects, kept from Began until Ended
 * or Cancelled, which sendEvent hands to the windows they belong to. Keys go to the first
 * responder or else the key window, while keyPressed here turns Escape, Tab, arrows and paging
 * keys into cancelling, focus moves and page scrolls. The wheel scrolls a view, turns a page, or
 * plays a two-finger pinch through the same path as real touches. Changes of state and orientation
 * are stored before they are announced through the notification center.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"

#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/ScaledImageCache.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInputFocus.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Answers a reference to the pointer itself, so that shared() can fill it and resetForTesting()
// can empty it.
std::shared_ptr<Application>& instance()
{
    static std::shared_ptr<Application> app;
    return app;
}
} // namespace

Application::Application() = default;

Application& Application::shared()
{
    auto& app = instance();
    if (!app) {
        // make_shared needs a publicly constructible type, which this local subclass provides. The
        // object must be owned by a shared_ptr because the notifications below pass
        // sharedFrom(this).
        struct Made : Application { };
        app = std::make_shared<Made>();
    }
    return *app;
}

void Application::resetForTesting()
{
    auto& app = instance();
    if (!app)
        return;
    Keyboard::resetForTesting();
    // Keep the old object alive until the windows it held are gone.
    auto old = app;
    // The shared pointer is emptied before the windows go, so anything that calls shared() while
    // they are destroyed gets a new object, not the one being taken apart.
    app.reset();
    old->windows_.clear();
    old->touches_.clear();
}

// A copy, so a caller may add or remove windows while walking it.
std::vector<std::shared_ptr<Window>> Application::windows() const
{
    return windows_;
}

// The key window is held weakly: this is null once the window has died, and the raw pointer keeps
// nothing alive.
Window* Application::keyWindow() const
{
    return keyWindow_.lock().get();
}

// Null and already listed windows are ignored. The order of adding matters: among windows of the
// same level the later one counts as in front.
void Application::addWindow(const std::shared_ptr<Window>& window)
{
    if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end())
        return;
    windows_.push_back(window);
    window->setNeedsLayout();
}

void Application::removeWindow(const Window* window)
{
    if (keyWindow() == window)
        keyWindow_.reset();
    windows_.erase(
        std::remove_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == window; }),
        windows_.end());
}

// Makes this the key window without adding it to the list. Null, or a window not owned by a
// shared_ptr, leaves no key window.
void Application::setKeyWindow(Window* window)
{
    keyWindow_.reset();
    if (window)
        keyWindow_ = std::static_pointer_cast<Window>(window->weak_from_this().lock());
}

// Calls nest: input stays ignored until each begin has had its end.
void Application::beginIgnoringInteractionEvents()
{
    ++ignoreCount_;
}

void Application::endIgnoringInteractionEvents()
{
    // An extra end is logged and dropped, so the count cannot fall below zero and upset later
    // pairs.
    if (ignoreCount_ == 0) {
        TS_LOG_WARNING("endIgnoringInteractionEvents without a matching begin");
        return;
    }
    --ignoreCount_;
}

void Application::sendEvent(Event& event)
{
    switch (event.type()) {
    case Event::Type::Touches: {
        // Windows are gathered without duplicates first, so a window with several fingers on it
        // gets the whole event once, not once per finger.
        std::vector<Window*> windows;
        for (const auto& touch : event.allTouches()) {
            if (touch->window()
                && std::find(windows.begin(), windows.end(), touch->window()) == windows.end())
                windows.push_back(touch->window());
        }
        for (Window* window : windows) {
            // A handler may remove the window from the application; this reference keeps it alive
            // until its sendEvent returns.
            auto keep = std::static_pointer_cast<Window>(window->shared_from_this());
            window->sendEvent(event);
        }
        break;
    }
    case Event::Type::Key: {
        if (isIgnoringInteractionEvents())
            return;
        // Return answers the alert in front, never the form behind it.
        if (event.isKeyDown()
            && (event.keyText() == QString(QChar(kKeyInputReturn)) || event.keyText() == u"\n")) {
            // The list runs oldest first, so back() is the alert in front.
            const auto alerts = AlertView::visibleAlerts();
            if (!alerts.empty() && alerts.back()->performDefaultAction())
                return;
        }
        EventResponder* target = EventResponder::currentFirstResponder();
        if (!target)
            target = keyWindow();
        if (!target)
            return;
        if (event.isKeyDown())
            target->keyPressed(event);
        else
            target->keyReleased(event);
        break;
    }
    case Event::Type::RemoteControl: {
        EventResponder* target = EventResponder::currentFirstResponder();
        if (!target)
            target = keyWindow();
        // Unlike a key, a remote control event is not dropped when there is neither a first
        // responder nor a key window: the application takes it itself.
        if (!target)
            target = this;
        target->remoteControlReceived(event);
        break;
    }
    case Event::Type::Motion:
        break;
    }
}

// Updates the touches by identifier, sends one event holding all fingers now down, and then
// forgets the finished ones. A call may mention just the fingers that changed.
void Application::handleTouchInput(Window& window, const std::vector<TouchInput>& inputs)
{
    const double now = Clock::current()->mediaTime();
    // Touches not mentioned stay where they are.
    for (auto& [id, touch] : touches_) {
        touch->setPhase(TouchPhase::Stationary);
        // Moving a touch to where it already is brings its previous location level with the
        // current one, so a resting finger reports no movement left over from the last event.
        touch->moveTo(touch->locationInWindow());
    }
    for (const auto& input : inputs) {
        auto it = touches_.find(input.identifier);
        // A Began for an identifier already down does not start a second touch; it falls through
        // and is handled as a move.
        if (input.phase == TouchPhase::Began && it == touches_.end()) {
            auto touch = std::make_shared<Touch>(input.identifier, &window, input.locationInWindow, now);
            const float dx = input.locationInWindow.x - lastTap_.location.x;
            const float dy = input.locationInWindow.y - lastTap_.location.y;
            // A touch continues a run when it starts soon enough after the last finger lifted and
            // close enough to the run's place; a negative time means there is no tap to continue.
            // After a tap of count 1, such a touch gets count 2.
            const bool continues = lastTap_.time >= 0 && now - lastTap_.time <= Touch::kMultipleTapInterval
                && std::hypot(dx, dy) <= Touch::kMultipleTapDistance;
            touch->setTapCount(continues ? lastTap_.count + 1 : 1);
            touches_.emplace(input.identifier, touch);
            continue;
        }
        if (it == touches_.end())
            continue; // a phase of a touch we never saw begin
        const auto& touch = it->second;
        touch->setTimestamp(now);
        touch->moveTo(input.locationInWindow);
        switch (input.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
            touch->setPhase(touch->locationInWindow() == touch->previousLocationInWindow()
                    ? TouchPhase::Stationary
                    : TouchPhase::Moved);
            break;
        case TouchPhase::Stationary:
            touch->setPhase(TouchPhase::Stationary);
            break;
        case TouchPhase::Ended:
            touch->setPhase(TouchPhase::Ended);
            // Later taps of a run are measured from its first, as the tap recognizer does.
            lastTap_ = { touch->tapCount() > 1 ? lastTap_.location : input.locationInWindow, now,
                touch->tapCount() };
            break;
        case TouchPhase::Cancelled:
            touch->setPhase(TouchPhase::Cancelled);
            break;
        }
    }
    Event event(Event::Type::Touches, now);
    TouchSet all;
    for (const auto& [id, touch] : touches_)
        all.push_back(touch);
    event.setTouches(all);
    sendEvent(event);
    // Finished touches are dropped after delivery, so the handlers still see their Ended or
    // Cancelled phase. Afterwards the identifier is free for a new finger.
    for (auto it = touches_.begin(); it != touches_.end();) {
        const TouchPhase phase = it->second->phase();
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            it = touches_.erase(it);
        else
            ++it;
    }
}

// Takes the touches this recognizer is following away from their views. A view that had already
// received such a touch is told touchesCancelled; the recognizers keep the touch.
void Application::cancelTouchesOfRecognizer(GestureRecognizerBase& recognizer, const Event& event)
{
    for (const auto& touch : event.allTouches()) {
        // A touch is taken from its view once, even when several recognizers claim it.
        if (touch->isCancelledForView())
            continue;
        bool held = false;
        for (const auto& r : touch->gestureRecognizers())
            held = held || r.lock().get() == &recognizer;
        if (!held)
            continue;
        // Marked before the delivery check, so a touch its view has not yet received carries the
        // mark too.
        touch->setCancelledForView(true);
        if (!touch->isDeliveredToView())
            continue;
        touch->setDeliveredToView(false);
        if (auto view = touch->view()) {
            const TouchPhase phase = touch->phase();
            touch->setPhase(TouchPhase::Cancelled);
            view->touchesCancelled({ touch }, event);
            // The Cancelled phase is meant for the view alone. Left in place, it would make
            // handleTouchInput drop a finger that is still down.
            touch->setPhase(phase);
        }
    }
}

void Application::gestureRecognizerDidRecognize(GestureRecognizerBase& recognizer)
{
    if (!recognizer.cancelsTouchesInView())
        return;
    // The recognizer may fire outside the delivery of an event, so one is built here from the
    // touches now down.
    Event event(Event::Type::Touches, Clock::current()->mediaTime());
    event.setTouches(activeTouches());
    cancelTouchesOfRecognizer(recognizer, event);
}

std::vector<std::shared_ptr<Touch>> Application::activeTouches() const
{
    std::vector<std::shared_ptr<Touch>> result;
    for (const auto& [id, touch] : touches_)
        result.push_back(touch);
    return result;
}

namespace {

// The visible windows, the one drawn last first.
std::vector<Window*> windowsFrontToBack(const std::vector<std::shared_ptr<Window>>& windows)
{
    std::vector<Window*> result;
    for (const auto& window : windows) {
        if (!window->isHidden())
            result.push_back(window.get());
    }
    // Sorting upwards and then reversing puts later windows first within a level. A at level 0, B
    // at 1 and C at 0 sort to A, C, B and reverse to B, C, A; a stable downward sort would put A
    // before C.
    std::stable_sort(result.begin(), result.end(),
        [](const Window* a, const Window* b) { return a->windowLevel() < b->windowLevel(); });
    std::reverse(result.begin(), result.end());
    return result;
}

// Asks `ask` of each responder from `start` up its chain, skipping those already asked, until one
// answers yes.
template <typename Ask>
bool askUpChain(Responder* start, std::vector<const Responder*>& asked, const Ask& ask)
{
    // A null start answers false. The caller keeps the asked list between calls, so chains that
    // share their upper part do not ask the same responder twice.
    for (Responder* r = start; r; r = r->nextResponder()) {
        if (std::find(asked.begin(), asked.end(), r) != asked.end())
            continue;
        asked.push_back(r);
        auto* responder = dynamic_cast<EventResponder*>(r);
        if (responder && ask(*responder))
            return true;
    }
    return false;
}

// How much turning must add up before the wheel turns a page or pinches. Steps of 0.4 act on the
// third, at 1.2.
constexpr float kWheelNotch = 1;

} // namespace

// Windows that take no interaction are passed over, so the point reaches the window behind them.
Window* Application::windowAtScreenPoint(Point point) const
{
    for (Window* window : windowsFrontToBack(windows_)) {
        if (window->isUserInteractionEnabled() && window->frame().contains(point))
            return window;
    }
    return nullptr;
}

// Offers the escape to alerts, then action sheets, then the first responder's chain, then each
// visible window from the front, and stops at the first that takes it.
bool Application::performEscape()
{
    if (isIgnoringInteractionEvents())
        return false;
    // Modal panels first, the newest of each kind in front.
    const auto alerts = AlertView::visibleAlerts();
    // The list is a copy that holds its alerts, so one that goes away while answering does not
    // disturb the loop.
    for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
        if ((*it)->accessibilityPerformEscape())
            return true;
    }
    const auto sheets = ActionSheet::visibleSheets();
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
        if ((*it)->accessibilityPerformEscape())
            return true;
    }
    std::vector<const Responder*> asked;
    const auto escape = [](EventResponder& responder) { return responder.accessibilityPerformEscape(); };
    if (askUpChain(EventResponder::currentFirstResponder(), asked, escape))
        return true;
    for (Window* window : windowsFrontToBack(windows_)) {
        const Rect b = window->bounds();
        // No pointer position comes with a key, so the view in the middle of the window stands for
        // what the user is looking at.
        if (askUpChain(window->hitTest(Point(b.midX(), b.midY()), nullptr), asked, escape))
            return true;
        auto controller = window->rootViewController();
        if (!controller)
            continue;
        // Goes to the last controller in the chain of presentations, so that what is presented is
        // asked before what presented it.
        while (auto presented = controller->presentedViewController())
            controller = presented;
        if (askUpChain(controller.get(), asked, escape))
            return true;
    }
    return false;
}

// Asks the view at the point, or in the middle of the key window when no point is given, and then
// its responder chain, to scroll by a page. Answers whether one did.
bool Application::performPageScroll(AccessibilityScrollDirection direction, std::optional<Point> screenPoint)
{
    if (isIgnoringInteractionEvents())
        return false;
    Window* window = screenPoint ? windowAtScreenPoint(*screenPoint) : keyWindow();
    if (!window)
        return false;
    const Rect b = window->bounds();
    const Point at = screenPoint ? window->convertPointFromScreen(*screenPoint) : Point(b.midX(), b.midY());
    View* start = window->hitTest(at, nullptr);
    const auto scroll = [](AccessibilityScrollDirection d) {
        return [d](EventResponder& responder) { return responder.accessibilityScroll(std::int32_t(d)); };
    };
    std::vector<const Responder*> asked;
    if (askUpChain(start, asked, scroll(direction)))
        return true;
    // The responders that refused the first direction must be asked again for the second: Next
    // falls back to Left and Previous to Right, for those that page sideways. Other directions
    // have no fallback.
    asked.clear();
    if (direction == AccessibilityScrollDirection::Next)
        return askUpChain(start, asked, scroll(AccessibilityScrollDirection::Left));
    if (direction == AccessibilityScrollDirection::Previous)
        return askUpChain(start, asked, scroll(AccessibilityScrollDirection::Right));
    return false;
}

void Application::handleWheel(Point screenPoint, Point delta, Point notches)
{
    if (isIgnoringInteractionEvents())
        return;
    Window* window = windowAtScreenPoint(screenPoint);
    if (!window)
        return;
    // A scroll view under the pointer that can move this way takes the wheel.
    for (View* v = window->hitTest(window->convertPointFromScreen(screenPoint), nullptr); v;
         v = v->superview()) {
        auto* scrollView = dynamic_cast<ScrollView*>(v);
        if (!scrollView || !scrollView->isScrollEnabled())
            continue;
        const Point low = scrollView->minimumContentOffset();
        const Point high = scrollView->maximumContentOffset();
        const Point offset = scrollView->contentOffset();
        // When the content is smaller than the view, high may lie below low; the inner max then
        // pins the value to low. With low 0 and high -50 the result is 0.
        const auto clamp = [](float value, float low, float high) {
            return std::max(low, std::min(value, std::max(low, high)));
        };
        const Point moved(clamp(offset.x - delta.x, low.x, high.x), clamp(offset.y - delta.y, low.y, high.y));
        // A scroll view already at its limit does not move, and the search goes on to the one
        // around it. With offset 100, delta -30 and a limit of 120 it moves to 120; the next such
        // turn passes outwards.
        if (moved != offset) {
            scrollView->setContentOffset(moved);
            // Notches gathered earlier are dropped, so that they do not add to a page turn after
            // this scroll.
            wheelNotches_ = Point();
            return;
        }
    }
    wheelNotches_ = Point(wheelNotches_.x + notches.x, wheelNotches_.y + notches.y);
    // The larger axis turns; turning the wheel towards oneself (down) or to the right reads on.
    float& along = std::abs(wheelNotches_.y) >= std::abs(wheelNotches_.x) ? wheelNotches_.y : wheelNotches_.x;
    if (std::abs(along) < kWheelNotch)
        return;
    // Read before the reset below, because along refers into wheelNotches_ and would then be zero.
    const bool next = along < 0;
    wheelNotches_ = Point();
    performPageScroll(
        next ? AccessibilityScrollDirection::Next : AccessibilityScrollDirection::Previous, screenPoint);
}

// Plays a pinch as two made-up fingers around the pointer, so that pinch recognizers need no
// separate wheel handling. Ignored while touches are down, since the extra fingers would mix with
// them.
void Application::handleWheelPinch(Point screenPoint, float notches)
{
    if (isIgnoringInteractionEvents() || !touches_.empty())
        return;
    pinchNotches_ += notches;
    if (std::abs(pinchNotches_) < kWheelNotch)
        return;
    // Rounds towards zero to whole notches, and the fraction is dropped: 2.6 gives 2 and -1.5
    // gives -1.
    const float turned = pinchNotches_ > 0 ? std::floor(pinchNotches_) : std::ceil(pinchNotches_);
    pinchNotches_ = 0;
    Window* window = windowAtScreenPoint(screenPoint);
    if (!window)
        return;
    // The fingers start kWheelPinchSpan apart, wide enough that a notch's change passes the pinch's
    // hysteresis and close enough to land on the view under the pointer.
    constexpr float kWheelPinchSpan = 60;
    // Identifiers from the very top of the range keep clear of ordinary touches. The -1 leaves
    // room for the second finger without overflow.
    constexpr std::int64_t kFirstFinger = std::numeric_limits<std::int64_t>::max() - 1;
    const Point at = window->convertPointFromScreen(screenPoint);
    // Half the final distance between the fingers. Each positive notch multiplies the distance by
    // kWheelPinchScale and each negative one divides by it.
    const float spread = kWheelPinchSpan * std::pow(kWheelPinchScale, turned) / 2;
    const auto fingers = [&](float half, TouchPhase phase) {
        return std::vector<TouchInput> { { kFirstFinger, phase, Point(at.x - half, at.y) },
            { kFirstFinger + 1, phase, Point(at.x + half, at.y) } };
    };
    // The two lifting fingers would be recorded as the last tap. Restoring it keeps the pinch out
    // of the user's tap counts.
    const LastTap tap = lastTap_;
    // Each phase needs its own call, since a call sends one event and a touch has one phase in it.
    // The fingers end where they moved to, so lifting adds no change.
    handleTouchInput(*window, fingers(kWheelPinchSpan / 2, TouchPhase::Began));
    handleTouchInput(*window, fingers(spread, TouchPhase::Moved));
    handleTouchInput(*window, fingers(spread, TouchPhase::Ended));
    lastTap_ = tap;
}

void Application::keyPressed(const Event& event)
{
    const QString& text = event.keyText();
    if (text.size() != 1)
        return;
    const std::uint32_t modifiers = event.modifierFlags();
    const char16_t key = text.at(0).unicode();
    // Tested before the modifier check below, which would otherwise swallow Alternate with the
    // left arrow. Escape works with any modifiers, the arrow with Alternate alone.
    if (key == kKeyInputEscape || (key == kKeyInputLeftArrow && modifiers == KeyModifierAlternate)) {
        performEscape();
        return;
    }
    // Shortcuts with Control or Command belong to whoever defines them.
    if (modifiers & (KeyModifierControl | KeyModifierCommand | KeyModifierAlternate))
        return;
    switch (key) {
    case kKeyInputTab:
        moveTextInputFocus((modifiers & KeyModifierShift) != 0);
        break;
    case kKeyInputRightArrow:
    case kKeyInputDownArrow:
    case kKeyInputPageDown:
        performPageScroll(AccessibilityScrollDirection::Next);
        break;
    case kKeyInputLeftArrow:
    case kKeyInputUpArrow:
    case kKeyInputPageUp:
        performPageScroll(AccessibilityScrollDirection::Previous);
        break;
    case kKeyInputHome:
        performPageScroll(AccessibilityScrollDirection::First);
        break;
    case kKeyInputEnd:
        performPageScroll(AccessibilityScrollDirection::Last);
        break;
    default:
        break;
    }
}

// Passes the URL to the installed handler and gives back its answer; without a handler nothing is
// opened and the answer is false.
bool Application::openURL(const URL& url)
{
    if (!openURL_)
        return false;
    return openURL_(url);
}

bool Application::canOpenURL(const URL& url) const
{
    if (canOpenURL_)
        return canOpenURL_(url);
    return false;
}

void Application::setStatusBarHidden(bool hidden, bool /*animated*/)
{
    // the bar is not drawn by us; only its facts change
    statusBarHidden_ = hidden;
}

// Windows are told even when the orientation is unchanged, but the notifications go out on a real
// change. They carry the old orientation; observers can read the new one here, as it is already
// stored.
void Application::setStatusBarOrientation(InterfaceOrientation orientation)
{
    const InterfaceOrientation old = statusBarOrientation_;
    statusBarOrientation_ = orientation;
    // A copy, since a window reacting to the turn may add or remove windows.
    const auto windows = windows_;
    for (const auto& window : windows)
        window->setInterfaceOrientation(orientation);
    if (old == orientation)
        return;
    Value::Dictionary info;
    info.set(QStringLiteral("orientation"), Value(std::int64_t(old)));
    const Value userInfo = std::move(info).build();
    auto self = sharedFrom(this);
    NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification, self, userInfo);
    NotificationCenter::defaultCenter().post(
        kApplicationDidChangeStatusBarOrientationNotification, self, userInfo);
}

bool Application::statusBarTapped()
{
    if (!statusBarTap_)
        return false;
    // Runs a copy, so the handler may replace or clear statusBarTap_ while it is running.
    auto handler = statusBarTap_;
    handler();
    return true;
}

// The screen's bounds are not turned with the orientation, so in landscape the bar is a strip down
// one side. On a 320 by 480 screen with a bar of 20, LandscapeRight gives (300, 0, 20, 480). Zero
// while the bar is hidden.
Rect Application::statusBarFrame() const
{
    if (statusBarHidden_)
        return Rect::zero();
    const Rect screen = Screen::mainScreen().bounds();
    const float h = Screen::kStatusBarHeight;
    switch (statusBarOrientation_) {
    case InterfaceOrientation::LandscapeLeft:
        return Rect(0, 0, h, screen.size.height);
    case InterfaceOrientation::LandscapeRight:
        return Rect(screen.size.width - h, 0, h, screen.size.height);
    case InterfaceOrientation::PortraitUpsideDown:
        return Rect(0, screen.size.height - h, screen.size.width, h);
    default:
        return Rect(0, 0, screen.size.width, h);
    }
}

void Application::postState(ApplicationState from, ApplicationState to)
{
    auto& center = NotificationCenter::defaultCenter();
    auto self = sharedFrom(this);
    // Set before posting, so observers that ask for the state see the new one. A pair of states
    // not listed below changes it without a notification.
    state_ = to;
    if (from == ApplicationState::Active && to == ApplicationState::Inactive)
        center.post(kApplicationWillResignActiveNotification, self);
    else if (from == ApplicationState::Inactive && to == ApplicationState::Background)
        center.post(kApplicationDidEnterBackgroundNotification, self);
    else if (from == ApplicationState::Background && to == ApplicationState::Inactive)
        center.post(kApplicationWillEnterForegroundNotification, self);
    else if (from == ApplicationState::Inactive && to == ApplicationState::Active)
        center.post(kApplicationDidBecomeActiveNotification, self);
}

void Application::setApplicationState(ApplicationState state)
{
    if (state == state_)
        return;
    // Active and Background are not neighbours, so the change goes through Inactive. From Active
    // to Background, observers hear will-resign-active and then did-enter-background; postState
    // has set state_ to Inactive by the second call.
    if (state_ != ApplicationState::Inactive && state != ApplicationState::Inactive)
        postState(state_, ApplicationState::Inactive);
    postState(state_, state);
}

// Names Inactive as the starting state instead of reading state_, so did-become-active is posted
// whatever state was held.
void Application::finishLaunching()
{
    postState(ApplicationState::Inactive, ApplicationState::Active);
}

void Application::postMemoryWarning()
{
    // The cache is emptied first, so its memory is already given up when observers respond.
    ScaledImageCache::shared().removeAll();
    NotificationCenter::defaultCenter().post(
        kApplicationDidReceiveMemoryWarningNotification, sharedFrom(this));
}

// Announces the end to observers; it does not itself stop the process.
void Application::terminate()
{
    NotificationCenter::defaultCenter().post(kApplicationWillTerminateNotification, sharedFrom(this));
}

} // namespace platform
