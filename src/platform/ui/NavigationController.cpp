#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include "platform/base/Logger.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

std::shared_ptr<NavigationController> NavigationController::create(
    const std::shared_ptr<ViewController>& root)
{
    auto navigation = std::make_shared<NavigationController>();
    if (root) {
        navigation->addChildViewController(root);
        root->didMoveToParentViewController(navigation.get());
    }
    return navigation;
}

NavigationController::NavigationController() = default;

NavigationController::~NavigationController() = default;

void NavigationController::loadView()
{
    auto view = View::create(Screen::mainScreen().applicationFrame());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    bar_ = std::make_shared<NavigationBar>(Rect(0, 0, view->bounds().size.width, kBarHeight));
    bar_->setAutoresizingMask(AutoresizingFlexibleWidth);
    bar_->setHidden(barHidden_);
    bar_->setBackHandler([weak = std::weak_ptr<ViewController>(self())] {
        if (auto navigation = std::static_pointer_cast<NavigationController>(weak.lock()))
            navigation->popViewControllerAnimated(true);
    });
    view->addSubview(bar_);
    updateBar();
    setView(view);
    if (auto top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(contentFrame());
        topView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        view->insertSubviewBelow(topView, bar_.get());
    }
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar()
{
    view();
    return bar_;
}

void NavigationController::updateBar()
{
    if (!bar_)
        return;
    const auto& stack = childViewControllers();
    std::shared_ptr<NavigationItem> top;
    std::shared_ptr<NavigationItem> back;
    if (!stack.empty())
        top = stack.back()->navigationItem();
    if (stack.size() > 1)
        back = stack[stack.size() - 2]->navigationItem();
    bar_->setItemsOwner(stack.empty() ? std::weak_ptr<Responder>() : std::weak_ptr<Responder>(stack.back()));
    bar_->setItems(top, back);
}

Rect NavigationController::contentFrame() const
{
    const Rect b = view_ ? view_->bounds() : Rect();
    const float top = barHidden_ ? 0 : kBarHeight;
    return Rect(b.minX(), b.minY() + top, b.size.width, std::max(0.0f, b.size.height - top));
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    if (auto presented = presentedViewController())
        return presented;
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const
{
    auto top = topViewController();
    if (top && top->isViewLoaded() && view_ && top->view_->isDescendantOfView(view_.get()))
        return { top };
    return {};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (barHidden_ == hidden)
        return;
    barHidden_ = hidden;
    if (!isViewLoaded())
        return;
    auto top = topViewController();
    auto apply = [this, top] {
        if (top && top->isViewLoaded())
            top->view_->setFrame(contentFrame());
    };
    bar_->setHidden(hidden);
    if (animated)
        View::animate(0.2, apply);
    else
        View::performWithoutAnimation(apply);
}

void NavigationController::detach(const std::shared_ptr<ViewController>& controller)
{
    if (controller->view_ && view_ && controller->view_->superview() == view_.get())
        controller->view_->removeFromSuperview();
    controller->parent_.reset();
    controller->didMoveToParentViewController(nullptr);
}

void NavigationController::pushViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller || controller.get() == this || controller->parentViewController()
        || controller->presentingViewController()) {
        TS_LOG_WARNING("Refusing to push a controller that is missing, on a stack, a child or presented");
        return;
    }
    auto from = topViewController();
    addChildViewController(controller);
    if (!isViewLoaded()) {
        controller->didMoveToParentViewController(this);
        return;
    }
    transition(from, controller, animated, true, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    const auto& stack = childViewControllers();
    if (stack.size() <= 1)
        return nullptr;
    auto popped = popToViewController(stack[stack.size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated)
{
    if (childViewControllers().empty())
        return {};
    return popToViewController(childViewControllers().front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* controller, bool animated)
{
    auto it = std::find_if(
        children_.begin(), children_.end(), [controller](const auto& c) { return c.get() == controller; });
    if (it == children_.end() || it + 1 == children_.end())
        return {};
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, children_.end());
    children_.erase(it + 1, children_.end());
    for (const auto& c : popped) {
        c->movingFromParent_ = true;
        c->willMoveToParentViewController(nullptr);
    }
    if (!isViewLoaded()) {
        for (const auto& c : popped)
            detach(c);
        return popped;
    }
    transition(from, topViewController(), animated, false, popped);
    return popped;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated)
{
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto& c : children_) {
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) {
            c->willMoveToParentViewController(nullptr);
            removed.push_back(c);
        }
    }
    std::vector<std::shared_ptr<ViewController>> added;
    for (const auto& c : controllers) {
        if (c && c->parentViewController() != this) {
            if (c->parentViewController())
                c->removeFromParentViewController();
            c->willMoveToParentViewController(this);
            c->parent_ = sharedFrom(this);
            added.push_back(c);
        }
    }
    children_.clear();
    for (const auto& c : controllers) {
        if (c)
            children_.push_back(c);
    }
    auto to = topViewController();
    const bool toAdded = std::find(added.begin(), added.end(), to) != added.end();
    const bool transitioning = isViewLoaded() && to && to != from;
    if (transitioning) {
        transition(from, to, animated, toAdded, removed);
    } else {
        for (const auto& c : removed)
            detach(c);
    }
    for (const auto& c : added) {
        if (!(transitioning && c == to))
            c->didMoveToParentViewController(this);
    }
    // The item below the top one may have changed without a transition.
    updateBar();
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
    const std::shared_ptr<ViewController>& to, bool animated, bool forward,
    std::vector<std::shared_ptr<ViewController>> removed)
{
    auto keep = self();
    updateBar();
    const bool appeared = appearance() == Appearance::Appeared;
    auto toView = to->view();
    const Rect frame = contentFrame();
    View::performWithoutAnimation([&] {
        toView->setFrame(frame);
        toView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        view_->insertSubviewBelow(toView, bar_.get());
    });
    if (!appeared) {
        finishTransition(from, to, false, forward, false, removed);
        return;
    }
    if (auto d = delegate())
        d->willShowViewController(*this, *to, animated);
    if (from)
        from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
    if (!animated || !View::areAnimationsEnabled()) {
        finishTransition(from, to, animated, forward, true, removed);
        return;
    }
    const float width = frame.size.width;
    auto fromView = from ? from->view_ : nullptr;
    View::performWithoutAnimation([&] { toView->setFrame(frame.offsetBy(forward ? width : -width, 0)); });
    ++transitioning_;
    Application::shared().beginIgnoringInteractionEvents();
    auto self = sharedFrom(this);
    View::animate(
        kTransitionDuration, 0, ViewAnimationOptionCurveEaseInOut,
        [&] {
            toView->setFrame(frame);
            if (fromView)
                fromView->setFrame(frame.offsetBy(forward ? -width : width, 0));
        },
        [self, from, to, animated, forward, removed](bool) {
            --self->transitioning_;
            Application::shared().endIgnoringInteractionEvents();
            self->finishTransition(from, to, animated, forward, true, removed);
        });
}

void NavigationController::finishTransition(const std::shared_ptr<ViewController>& from,
    const std::shared_ptr<ViewController>& to, bool animated, bool forward, bool appeared,
    const std::vector<std::shared_ptr<ViewController>>& removed)
{
    auto keep = self();
    // The controller that left keeps its place on the stack (after a push) but not its view on screen.
    if (from && from != topViewController() && from->view_ && from->view_->superview() == view_.get()) {
        from->view_->removeFromSuperview();
        View::performWithoutAnimation([&] { from->view_->setFrame(contentFrame()); });
    }
    if (appeared) {
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
    for (const auto& c : removed)
        detach(c);
    // forward: the coming controller is new on the stack.
    if (forward && to->parentViewController() == this)
        to->didMoveToParentViewController(this);
    if (appeared) {
        if (auto d = delegate())
            d->didShowViewController(*this, *to, animated);
    }
}

} // namespace platform
