/*
 * Shows a panel over a dimmed background in a window of its own and takes that window away again.
 * Presenting hides the backdrops now visible and remembers them, then creates the window with this
 * view as its root, lays out the panel and fades in. Dismissing fades out, then runs one closing
 * step that removes the window, shows the remembered backdrops again and calls the completion.
 * Taps that end outside the panel go to a callback, which decides whether to dismiss.
 */
#include "platform/ui/ModalDimmingView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {

ModalDimmingView::ModalDimmingView(std::shared_ptr<View> panel)
    : panel_(std::move(panel))
{
    setBackgroundColor(Color::white(0, 0.4f));
    addSubview(panel_);
    // The default placement centres the panel at its own size on whole points: a 270 by 131 panel
    // in 320 by 480 bounds goes to (25, 175), the 174.5 being rounded up.
    placement_ = [](const Rect& bounds, const View& panel) {
        const Size size = panel.frame().size;
        return Rect(std::round(bounds.midX() - size.width / 2), std::round(bounds.midY() - size.height / 2),
            size.width, size.height);
    };
}

ModalDimmingView::~ModalDimmingView() = default;

void ModalDimmingView::setPlacement(std::function<Rect(const Rect& bounds, const View& panel)> placement)
{
    placement_ = std::move(placement);
    setNeedsLayout();
}

void ModalDimmingView::layoutSubviews()
{
    if (placement_)
        panel_->setFrame(placement_(bounds(), *panel_));
}

void ModalDimmingView::present(bool animated, std::function<void()> completion)
{
    Application& app = Application::shared();
    for (const auto& other : app.windows()) {
        // Backdrops already hidden are passed over, so each is shown again by the one that hid it.
        // With A, B and C stacked, C remembers B alone, and dismissing C leaves A hidden.
        if (!other->isHidden() && std::dynamic_pointer_cast<ModalDimmingView>(other->rootView())) {
            other->setHidden(true);
            covered_.push_back(other);
        }
    }
    auto window = Window::create(Screen::mainScreen().bounds());
    // Kept as a weak reference because the window holds this view as its root; a strong one would
    // make a cycle.
    window_ = window;
    window->setWindowLevel(Window::kLevelAlert);
    window->setRootView(std::static_pointer_cast<View>(sharedFrom(this)));
    window->setInterfaceOrientation(app.statusBarOrientation());
    app.addWindow(window);
    // The panel gets its place before the fade starts, so that placing it is not part of the
    // animation.
    layoutIfNeeded();
    if (!animated) {
        if (completion)
            completion();
        return;
    }
    window->setAlpha(0);
    View::animate(
        kFadeDuration, [window] { window->setAlpha(1); },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

void ModalDimmingView::dismiss(bool animated, std::function<void()> completion)
{
    auto window = window_.lock();
    // The completion holds neither the window nor this view, so that nothing outlives the fade
    // through the animation that keeps it.
    auto finish = [weakWindow = window_, weakSelf = std::weak_ptr<View>(sharedFrom(this)), covered = covered_,
                      completion = std::move(completion)](bool) {
        if (auto window = weakWindow.lock())
            Application::shared().removeWindow(window.get());
        for (const auto& weakCovered : covered) {
            if (auto coveredWindow = weakCovered.lock())
                coveredWindow->setHidden(false);
        }
        if (auto self = std::static_pointer_cast<ModalDimmingView>(weakSelf.lock()))
            self->panel_.reset();
        if (completion)
            completion();
    };
    // With no animation, or when the window is already gone, the closing step runs at once, before
    // this call returns.
    if (!animated || !window) {
        finish(true);
        return;
    }
    View::animate(
        kFadeDuration, [window] { window->setAlpha(0); }, finish);
}

void ModalDimmingView::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/)
{
}
void ModalDimmingView::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/)
{
}
void ModalDimmingView::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

void ModalDimmingView::touchesEnded(const TouchSet& touches, const Event& /*event*/)
{
    if (touches.empty() || panel_->frame().contains(touches.front()->locationInView(this)))
        return;
    if (tapOutside_) {
        // Keeps this view alive through the callback, which may dismiss it and drop the last other
        // reference.
        auto self = sharedFrom(this);
        tapOutside_();
    }
}

} // namespace platform
