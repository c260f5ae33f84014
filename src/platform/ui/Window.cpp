/*
 * Keeps a window's root view in place and routes touches into its view tree. Installing a root,
 * turning the orientation and laying out all go through placeRootView, which derives the geometry
 * from the window's bounds and the stored orientation. sendEvent works in three passes over one
 * set of touches: new touches get a view and recognizers, then the recognizers run, then
 * deliverToViews calls the views. That order lets a recognizer claim a touch before the views hear
 * of it.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Window> Window::create(const Rect& frame)
{
    return std::make_shared<Window>(frame);
}

// A frame equal to Rect() counts as not given, and the window then takes the main screen's bounds.
Window::Window(const Rect& frame)
    : View(frame == Rect() ? Screen::mainScreen().bounds() : frame)
{
    window_ = this;
}

Window::~Window() = default;

void Window::makeKeyAndVisible()
{
    Application::shared().addWindow(sharedFrom(this));
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow()
{
    Application::shared().setKeyWindow(this);
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow() == this;
}

void Window::installRootViewController(std::shared_ptr<ViewController> controller, std::shared_ptr<View> view)
{
    // This copy keeps the leaving controller alive after the member is overwritten, so that its
    // closing callback can still run at the end.
    auto old = rootViewController_;
    // A controller set again stays where it is in its appearance.
    const bool callbacks = !isHidden() && old != controller;
    if (old && callbacks)
        old->beginAppearanceTransition(false, false);
    if (controller && callbacks)
        controller->beginAppearanceTransition(true, false);
    if (controller)
        view = controller->view();
    // The old root view is taken out only while it is still this window's direct child; one that
    // has since moved to another parent stays there.
    if (rootView_ && rootView_ != view && rootView_->superview() == this)
        rootView_->removeFromSuperview();
    rootViewController_ = controller;
    rootView_ = std::move(view);
    if (rootView_) {
        // Placed before it is added, so the view enters the tree with its final geometry. A view
        // that is already a child is placed again but not added twice.
        placeRootView();
        if (rootView_->superview() != this)
            addSubview(rootView_);
    }
    if (old && callbacks)
        old->endAppearanceTransition();
    if (controller && callbacks)
        controller->endAppearanceTransition();
}

void Window::setInterfaceOrientation(InterfaceOrientation orientation)
{
    orientation_ = orientation;
    placeRootView();
}

void Window::placeRootView()
{
    if (!rootView_)
        return;
    const Rect b = bounds();
    // In landscape the sides are swapped before the rotation: a 320 by 480 window gives the root
    // view bounds of 480 by 320, which, turned a quarter about the centre (160, 240), cover the
    // 320 by 480 again.
    Size size = b.size;
    if (isLandscape(orientation_))
        size = Size(size.height, size.width);
    rootView_->setTransform(transformForInterfaceOrientation(orientation_));
    // Only the size changes; the root view's own bounds origin is kept.
    rootView_->setBounds(Rect(rootView_->bounds().origin, size));
    rootView_->setCenter(Point(b.midX(), b.midY()));
}

void Window::layoutSubviews()
{
    placeRootView();
}

Point Window::convertPointToScreen(Point point) const
{
    // The conversion is a plain shift by the frame's origin: in a window at (0, 20), the point
    // (10, 5) is (10, 25) on the screen. convertPointFromScreen subtracts the same origin.
    const Point origin = frame().origin;
    return Point(point.x + origin.x, point.y + origin.y);
}

Rect Window::convertRectToScreen(const Rect& rect) const
{
    const Point origin = frame().origin;
    return Rect(rect.origin.x + origin.x, rect.origin.y + origin.y, rect.size.width, rect.size.height);
}

Point Window::convertPointFromScreen(Point point) const
{
    const Point origin = frame().origin;
    return Point(point.x - origin.x, point.y - origin.y);
}

Responder* Window::nextResponder() const
{
    // The responder chain goes from the window straight to the application.
    return &Application::shared();
}

View* Window::hitTest(Point point, const Event* event)
{
    return View::hitTest(point, event);
}

namespace {

// Touches of one view and one phase, in event order, for one call of the view's method; the
// phases in the order a touch lives them, so that a new touch begins before others move.
void deliverToViews(const TouchSet& touches, const Event& event)
{
    for (TouchPhase phase :
        { TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled }) {
        // Strong references keep the views alive while the handlers below run, even if one of them
        // takes a view out of the tree.
        std::vector<std::shared_ptr<View>> views;
        for (const auto& touch : touches) {
            auto view = touch->view();
            if (!view || touch->isCancelledForView() || touch->phase() != phase)
                continue;
            // Later phases go only to a view that was given the touch's beginning, so no view gets
            // a move or an end without a begin.
            if (phase != TouchPhase::Began && !touch->isDeliveredToView())
                continue;
            if (std::find(views.begin(), views.end(), view) == views.end())
                views.push_back(view);
        }
        for (const auto& view : views) {
            // The set is gathered anew right before each call, because a handler that ran earlier
            // in this loop may have cancelled a touch or changed its view. That is also why it can
            // turn out empty.
            TouchSet set;
            for (const auto& touch : touches) {
                if (touch->view() == view && touch->phase() == phase && !touch->isCancelledForView()
                    && (phase == TouchPhase::Began || touch->isDeliveredToView()))
                    set.push_back(touch);
            }
            if (set.empty())
                continue;
            switch (phase) {
            case TouchPhase::Began:
                // The delivered mark changes before the handler is called, here and in the ending
                // phases, so code run from inside the handler already sees the new state.
                for (const auto& t : set)
                    t->setDeliveredToView(true);
                view->touchesBegan(set, event);
                break;
            case TouchPhase::Moved:
                view->touchesMoved(set, event);
                break;
            case TouchPhase::Ended:
                for (const auto& t : set)
                    t->setDeliveredToView(false);
                view->touchesEnded(set, event);
                break;
            default:
                for (const auto& t : set)
                    t->setDeliveredToView(false);
                view->touchesCancelled(set, event);
                break;
            }
        }
    }
}

} // namespace

void Window::sendEvent(const Event& event)
{
    if (event.type() != Event::Type::Touches)
        return;
    Application& app = Application::shared();
    const TouchSet touches = event.touchesForWindow(this);

    // 1. New touches find their view and the recognizers that will see them.
    for (const auto& touch : touches) {
        if (touch->phase() != TouchPhase::Began || touch->view())
            continue;
        if (app.isIgnoringInteractionEvents())
            continue; // dropped: no view, no recognizers, so none of its phases goes anywhere
        View* hit = hitTest(touch->locationInWindow(), &event);
        if (!hit)
            continue;
        // An exclusive-touch view tracking a touch keeps every other view from new touches, and
        // one that is hit waits until the touches elsewhere are gone.
        bool blocked = false;
        bool viewHasTouch = false;
        for (const auto& other : touches) {
            auto otherView = other->view();
            if (other == touch || !otherView || other->phase() == TouchPhase::Ended
                || other->phase() == TouchPhase::Cancelled)
                continue;
            // Exclusivity counts between different views only. If A is exclusive and holds a
            // moving touch, a new touch on B is blocked, and so is one on A while B holds a touch;
            // a second touch on A itself is left to the multiple-touch check below.
            if (otherView.get() != hit && (otherView->isExclusiveTouch() || hit->isExclusiveTouch()))
                blocked = true;
            if (otherView.get() == hit)
                viewHasTouch = true;
        }
        // A blocked touch gets neither view nor recognizers, and once its phase is past Began this
        // pass no longer looks at it.
        if (blocked)
            continue;
        touch->setView(sharedFrom(hit));
        // A view without multiple touch sees only its first touch; its recognizers see them all.
        if (viewHasTouch && !hit->isMultipleTouchEnabled())
            touch->setCancelledForView(true);
        // The walk goes from the hit view up through its ancestors, so a recognizer on a container
        // also sees touches that land on its subviews.
        for (View* v = hit; v; v = v->superview()) {
            const auto recognizers = v->gestureRecognizers();
            for (const auto& recognizer : recognizers) {
                if (recognizer->acceptsTouch(*touch, event))
                    touch->addGestureRecognizer(recognizer);
            }
        }
    }

    // 2. Recognizers first, each with the touches it holds.
    std::vector<std::shared_ptr<GestureRecognizerBase>> recognizers;
    // Each recognizer is listed once however many touches it holds: two fingers of one pinch make
    // one call with both touches. Recognizers that no longer exist are dropped as their weak
    // reference fails to lock.
    for (const auto& touch : touches) {
        for (const auto& weak : touch->gestureRecognizers()) {
            auto r = weak.lock();
            if (r && std::find(recognizers.begin(), recognizers.end(), r) == recognizers.end())
                recognizers.push_back(r);
        }
    }
    for (const auto& recognizer : recognizers) {
        // A recognizer may have lost its view since it took the touch. wantsTouches is asked again
        // before each later phase, because the handler just called may have changed the answer.
        if (!recognizer->view() || !recognizer->wantsTouches())
            continue;
        const TouchSet held = event.touchesForGestureRecognizer(recognizer.get());
        auto phase = [&](TouchPhase p) {
            TouchSet set;
            for (const auto& t : held) {
                if (t->phase() == p)
                    set.push_back(t);
            }
            return set;
        };
        if (auto set = phase(TouchPhase::Began); !set.empty())
            recognizer->touchesBegan(set, event);
        if (auto set = phase(TouchPhase::Moved); !set.empty() && recognizer->wantsTouches())
            recognizer->touchesMoved(set, event);
        if (auto set = phase(TouchPhase::Ended); !set.empty() && recognizer->wantsTouches())
            recognizer->touchesEnded(set, event);
        if (auto set = phase(TouchPhase::Cancelled); !set.empty() && recognizer->wantsTouches())
            recognizer->touchesCancelled(set, event);
        // This runs before the third pass, so touches marked as cancelled for their view here are
        // left out by deliverToViews.
        if (recognizer->hasRecognized() && recognizer->cancelsTouchesInView())
            app.cancelTouchesOfRecognizer(*recognizer, event);
    }

    // 3. Then the views.
    deliverToViews(touches, event);
}

} // namespace platform
