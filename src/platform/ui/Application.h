#pragma once

#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Event;
class GestureRecognizerBase;
class Window;

enum class ApplicationState : std::int32_t { Active = 0, Inactive = 1, Background = 2 };

// Posted (sender: the application) when the status-bar orientation changes, device first, then
// the interface's, both after the windows have turned. User info "orientation": the old one's number.
inline const QString kDeviceOrientationDidChangeNotification
    = QStringLiteral("DeviceOrientationDidChangeNotification");
inline const QString kApplicationDidChangeStatusBarOrientationNotification
    = QStringLiteral("ApplicationDidChangeStatusBarOrientationNotification");
enum class StatusBarStyle : std::int32_t { Default = 0, LightContent = 1 };

// The running application: its windows, the dispatch of input events, the interaction counter,
// the status bar's facts, its run state and the open-URL hook. One per process, made on first use.
//
// Touch dispatch (sendEvent) delivers each event's touches to the recognizers recorded on them and
// then to their views, as GestureRecognizerBase describes. While interaction events are ignored
// (the nested counter is above 0) touch and key events are dropped, except that touches already on
// the screen still end or cancel, so views never keep a touch that will not finish.
class Application : public EventResponder {
public:
    static Application& shared();
    // Forgets windows, the counter, state, hooks and touches; for tests.
    static void resetForTesting();

    // Windows that were made visible, in the order shown; the key window is one of them.
    std::vector<std::shared_ptr<Window>> windows() const;
    Window* keyWindow() const;
    void addWindow(const std::shared_ptr<Window>& window);
    void removeWindow(const Window* window);
    void setKeyWindow(Window* window);

    // The nested counter: events are ignored while more begins than ends have been made.
    void beginIgnoringInteractionEvents();
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoreCount_ > 0; }
    int ignoreInteractionEventsCount() const { return ignoreCount_; }

    // Delivers an event: touches through recognizers to views, keys to the first responder (else
    // the key window).
    void sendEvent(Event& event);
    // The host's input in one call: sets the listed touches (by identifier) to their phases at the
    // given window locations, makes the event of all touches on the screen and sends it. A touch
    // that begins is hit-tested in the window; its tap count grows when it lands near the last tap
    // soon after it.
    struct TouchInput {
        std::int64_t identifier;
        TouchPhase phase;
        Point locationInWindow;
    };
    void handleTouchInput(Window& window, const std::vector<TouchInput>& inputs);
    // Called by a recognizer that recognized outside event delivery (on a timer): the touches it
    // holds are taken from their views when it cancels touches in view.
    void gestureRecognizerDidRecognize(GestureRecognizerBase& recognizer);
    // The touches on the screen now.
    std::vector<std::shared_ptr<Touch>> activeTouches() const;
    // The topmost visible window that takes touches at a screen point, or null.
    Window* windowAtScreenPoint(Point point) const;

    // The desktop's own input beside touches, as the gestures it stands for. Escape and the back
    // gesture ask the responders in front to step back, nearest first: a visible alert, then sheet,
    // the first responder and its chain, then each window from the front (the view at its middle and
    // its chain, its root controller's front-most presented controller and their chain). Answers
    // whether one did.
    bool performEscape();
    // A page turn from the wheel or a key: the responders from the view at the screen point (else at
    // the middle of the key window) up are asked to scroll; Next and Previous fall back to the swipe
    // of the same sense (Left shows the next page). Answers whether one turned a page.
    bool performPageScroll(AccessibilityScrollDirection direction, std::optional<Point> screenPoint = {});
    // The mouse wheel at a screen point, `delta` in points (positive: towards the start, as the
    // desktop's wheel reports it) and `notches` in wheel steps: a scroll view under the pointer that can
    // move that way scrolls; otherwise each whole notch turns a page.
    void handleWheel(Point screenPoint, Point delta, Point notches);
    // The wheel turned with Ctrl held: each whole notch is a pinch about the screen point, two fingers
    // landing either side of it and moving apart by kWheelPinchScale (the wheel turned away from
    // oneself, positive) or together, then lifting, so whatever a pinch zooms there zooms. Nothing
    // happens while a finger or the mouse is down. The pinch's fingers count as no tap.
    static constexpr float kWheelPinchScale = 1.25F;
    void handleWheelPinch(Point screenPoint, float notches);
    // Keys no responder took: Escape and Alt+Left step back; the arrow and page keys turn pages; Tab
    // and Shift+Tab move between text inputs (TextInputFocus). Return over an alert answers the alert
    // (its default button) before any responder sees it.
    void keyPressed(const Event& event) override;

    // Opening URLs: the hook decides (the program routes its own scheme back into itself); without
    // one, nothing opens.
    using OpenURLHandler = std::function<bool(const URL& url)>;
    void setOpenURLHandler(OpenURLHandler handler) { openURL_ = std::move(handler); }
    bool openURL(const URL& url);
    using CanOpenURLHandler = std::function<bool(const URL& url)>;
    void setCanOpenURLHandler(CanOpenURLHandler handler) { canOpenURL_ = std::move(handler); }
    bool canOpenURL(const URL& url) const;

    // The status bar: 20 points high along the top of the interface; its frame is in the screen's
    // (portrait) coordinates, so in landscape it is 20 points wide.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    // Also turns every window's root view.
    void setStatusBarOrientation(InterfaceOrientation orientation);
    Rect statusBarFrame() const;
    // A tap on the status bar (the host sends it instead of a touch when a press lands in the
    // bar's frame); what it does, scrolling to the top, belongs to whoever sets the handler.
    void setStatusBarTapHandler(std::function<void()> handler) { statusBarTap_ = std::move(handler); }
    // Answers whether a handler took the tap.
    bool statusBarTapped();
    std::int32_t applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(std::int32_t n) { badgeNumber_ = n; }

    // The run state. Changing it posts the platform's notifications, in the platform's order:
    // Active → Inactive: will-resign-active; Inactive → Background: did-enter-background;
    // Background → Inactive: will-enter-foreground; Inactive → Active: did-become-active. A jump
    // passes through Inactive.
    ApplicationState applicationState() const { return state_; }
    void setApplicationState(ApplicationState state);
    // The end of the launch: the program, inactive while it launched, becomes active, and
    // did-become-active is posted once (the delegate counts that first activation as the launch).
    void finishLaunching();
    void postMemoryWarning();
    void terminate();

    Responder* nextResponder() const override { return nullptr; }
    bool isApplicationResponder() const override { return true; }

protected:
    Application();

private:
    friend class View;
    friend class Window;
    void deliverTouches(Event& event);
    void cancelTouchesOfRecognizer(GestureRecognizerBase& recognizer, const Event& event);
    void postState(ApplicationState from, ApplicationState to);

    std::vector<std::shared_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    int ignoreCount_ = 0;
    std::map<std::int64_t, std::shared_ptr<Touch>> touches_;
    struct LastTap {
        Point location; // where the first tap of the run lifted
        double time = -1;
        std::int32_t count = 0;
    };
    LastTap lastTap_;
    Point wheelNotches_; // the part of a notch the wheel has turned since the last page turn
    float pinchNotches_ = 0; // the part of a notch the wheel has turned with Ctrl since the last pinch
    OpenURLHandler openURL_;
    CanOpenURLHandler canOpenURL_;
    std::function<void()> statusBarTap_;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    std::int32_t badgeNumber_ = 0;
    ApplicationState state_ = ApplicationState::Active;
    EventResponder* firstResponder_ = nullptr;
    std::weak_ptr<Object> firstResponderAlive_;

    friend class EventResponder;
};

} // namespace platform
