/*
 * Runs a controller's life around its view: loading on demand, stepping through appearance states,
 * keeping child links, presenting modally and rotating a window. Parents own children and
 * presenters own what they present through shared pointers, while the links back are weak, so
 * neither pair forms a cycle. Presenting and dismissing each start the appearance steps, animate
 * if allowed, then meet in finishPresentation or finishDismissal, which close those steps and run
 * the completion. Rotation starts at the window's root and walks the same child and presented
 * links. Methods that call out to overridable callbacks first take a strong reference to the
 * controller, because a callback may drop the last other one.
 */
#include "platform/ui/ViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include "platform/base/Logger.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

namespace {

const Color kSheetDimming = Color::white(0, 0.4f);
constexpr Size kFormSheetSize { 540, 620 };

// A caller's wish to animate counts only while animations are enabled globally; otherwise the
// transitions take their immediate path.
bool shouldAnimate(bool animated)
{
    return animated && View::areAnimationsEnabled();
}

} // namespace

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // The view may be held elsewhere and outlive the controller, so its link back is cut here.
    if (view_)
        view_->clearViewController();
    if (presentationContainer_)
        presentationContainer_->removeFromSuperview();
}

// The view ---------------------------------------------------------------------------------------

std::shared_ptr<View> ViewController::view()
{
    // An override of loadView must call setView before it reads view(): until view_ is set, each
    // call lands here and starts loading again. By the time viewDidLoad runs view_ is set, so it
    // may use view() freely. An override that sets nothing still gets a plain view.
    if (!view_) {
        auto keep = self();
        loadView();
        if (!view_)
            setView(View::create(Screen::mainScreen().applicationFrame()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (view_ == view)
        return;
    // The old view loses its link before the new one gains it, so two views never name this
    // controller at once. Passing null unloads the view, and the next view() loads afresh and
    // calls viewDidLoad again.
    if (view_)
        view_->clearViewController();
    view_ = std::move(view);
    if (view_)
        view_->setViewController(self());
}

void ViewController::loadView()
{
    auto view = View::create(Screen::mainScreen().applicationFrame());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(view);
}

void ViewController::setEditing(bool editing, bool /*animated*/)
{
    editing_ = editing;
    if (editButtonItem_) {
        editButtonItem_->setTitle(editing ? QStringLiteral("Done") : QStringLiteral("Edit"));
        editButtonItem_->setStyle(editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered);
    }
}

void ViewController::setTitle(const QString& title)
{
    title_ = title;
    // An item that does not exist yet needs no update, since navigationItem() builds it from
    // title_.
    if (navigationItem_)
        navigationItem_->setTitle(title);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = std::make_shared<NavigationItem>(title_);
    return navigationItem_;
}

const std::shared_ptr<BarButtonItem>& ViewController::editButtonItem()
{
    if (!editButtonItem_) {
        static constexpr ControlAction kToggleEditing { "toggleEditing:" };
        editButtonItem_ = BarButtonItem::withSystemItem(BarButtonSystemItem::Edit);
        // The item already exists at this point, so this call gives it the title and style of the
        // current state, which may already be editing. It is virtual, so overrides run here too,
        // with an unchanged value.
        setEditing(editing_, false);
        handle(kToggleEditing, [this](Control*) { setEditing(!editing_, true); });
        editButtonItem_->setTarget(sharedFrom(this));
        editButtonItem_->setAction(kToggleEditing);
    }
    return editButtonItem_;
}

Responder* ViewController::nextResponder() const
{
    // The presenter is asked first because a presented view does have a superview, its
    // presentation container, and the next test would otherwise send events there. The pointer
    // returned owns nothing.
    if (auto presenting = presenting_.lock())
        return presenting.get();
    if (view_ && view_->superview())
        return view_->superview();
    // A child whose view is not in place yet (a screen being pushed) goes on to its parent.
    return parent_.lock().get();
}

// Appearance -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const
{
    // The result is a fresh list of strong references, so callbacks may add or remove children
    // while a caller loops over it.
    std::vector<std::shared_ptr<ViewController>> shown;
    for (const auto& child : children_) {
        if (view_ && child->view_ && child->view_->isDescendantOfView(view_.get()))
            shown.push_back(child);
    }
    return shown;
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    auto keep = self();
    if (isAppearing) {
        // Asking for the direction already under way does nothing, but the opposite one is
        // accepted midway: Appearing followed by begin(false) becomes Disappearing, and
        // viewDidAppear is then skipped for that round.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
            return;
        // Loading comes before the state changes, so viewDidLoad precedes viewWillAppear. The
        // state in turn is set before the callback, so a repeated begin from inside it is ignored.
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)
            return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        // The list is taken after this controller's own callback, so a child whose view was put in
        // place during viewWillAppear is included.
        for (const auto& child : childrenForAppearance())
            child->beginAppearanceTransition(isAppearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    auto keep = self();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Without a matching begin there is nothing to end, and the children are not told either.
        // A reversed transition therefore tolerates two ends: the first completes the newer
        // direction and the second stops here.
        return;
    }
    // Cleared only after the did-callback, so that an override can still ask whether the
    // controller is moving to or from a parent.
    movingToParent_ = false;
    movingFromParent_ = false;
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        for (const auto& child : childrenForAppearance())
            child->endAppearanceTransition();
    }
}

// Children ---------------------------------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this || child->parentViewController() == this)
        return;
    // Leaving the old parent comes first, so the child hears didMove with null before willMove
    // with the new parent, and is never listed under two parents.
    if (child->parentViewController())
        child->removeFromParentViewController();
    child->movingToParent_ = true;
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    // The parent link is set after willMoveToParentViewController, so during that callback
    // parentViewController() still answers null.
    child->parent_ = self();
}

void ViewController::removeFromParentViewController()
{
    auto parent = parent_.lock();
    if (!parent)
        return;
    // The parent's list may hold the last reference to this controller, and erasing it would
    // destroy the object in the middle of this method. The view is left where it is; taking it out
    // is up to the caller.
    auto keep = self();
    std::erase_if(parent->children_, [this](const auto& c) { return c.get() == this; });
    parent_.reset();
    movingFromParent_ = true;
    didMoveToParentViewController(nullptr);
}

ViewController* ViewController::parentViewController() const
{
    return parent_.lock().get();
}

NavigationController* ViewController::navigationController() const
{
    // The search starts at the receiver, so a navigation controller answers itself. Only parent
    // links are followed, not presenting ones.
    for (const ViewController* c = this; c; c = c->parentViewController()) {
        if (auto* nav = dynamic_cast<const NavigationController*>(c))
            return const_cast<NavigationController*>(nav);
    }
    return nullptr;
}

ViewController* ViewController::topAncestor()
{
    // Stops at the top of the parent chain and does not cross to a presenter, so a presented
    // controller without a parent is its own top.
    ViewController* top = this;
    while (ViewController* parent = top->parentViewController())
        top = parent;
    return top;
}

// Presentation -----------------------------------------------------------------------------------

ViewController* ViewController::presentingViewController() const
{
    return presenting_.lock().get();
}

Rect ViewController::presentedFrame(ModalPresentationStyle style, const Rect& container)
{
    switch (style) {
    case ModalPresentationStyle::FullScreen:
        return container;
    case ModalPresentationStyle::PageSheet: {
        // The shorter side is the portrait width in either orientation. A 1024 × 768 container
        // gives a sheet 768 wide at x = 512 - 384 = 128; a 768 × 1024 one gives x = 0 and the
        // whole container.
        const float width = std::min(container.size.width, container.size.height);
        return Rect(container.midX() - width / 2, container.minY(), width, container.size.height);
    }
    case ModalPresentationStyle::FormSheet:
        // One side too small is enough to fall back to the full container. In 1024 × 768 the sheet
        // fits and lands at x = 512 - 270 = 242, y = 384 - 310 = 74.
        if (container.size.width < kFormSheetSize.width || container.size.height < kFormSheetSize.height)
            return container;
        return Rect(container.midX() - kFormSheetSize.width / 2, container.midY() - kFormSheetSize.height / 2,
            kFormSheetSize.width, kFormSheetSize.height);
    }
    return container;
}

void ViewController::placePresentations(Window& window)
{
    auto root = window.rootView();
    // Follows the chain of presentations from the window's root, so stacked ones are all placed; a
    // link without a container is skipped but the walk goes on past it.
    for (auto c = window.rootViewController(); c; c = c->presented_) {
        auto presented = c->presented_;
        if (!presented || !presented->presentationContainer_)
            continue;
        const auto& container = presented->presentationContainer_;
        if (root) {
            // The container copies the root view's transform, bounds size and centre so that it
            // turns with it. Bounds and centre are used rather than the frame, which under a
            // rotation is only the enclosing box. Presented frames are then worked out in the
            // container's own, unrotated coordinates.
            container->setTransform(root->transform());
            container->setBounds(Rect(Point(), root->bounds().size));
            container->setCenter(root->center());
        } else {
            container->setFrame(window.bounds());
        }
        // The view may not be loaded yet when a presentation is just starting;
        // presentViewController sets its frame afterwards.
        if (presented->view_)
            presented->view_->setFrame(presentedFrame(presented->presentationStyle_, container->bounds()));
    }
}

void ViewController::presentViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion)
{
    // Whichever child is asked, the top of its parent chain presents. All refusals below return
    // before any state changes, and without running the completion.
    ViewController* presenter = topAncestor();
    if (!controller || controller.get() == presenter || controller->presentingViewController()
        || controller->parentViewController()) {
        TS_LOG_WARNING("Refusing to present a controller that is missing, already presented or a child");
        return;
    }
    if (presenter->presented_) {
        TS_LOG_WARNING("Refusing to present a controller from one that is already presenting");
        return;
    }
    Window* window = presenter->view_ ? presenter->view_->window() : nullptr;
    if (!window) {
        TS_LOG_WARNING("Refusing to present from a controller whose view is not in a window");
        return;
    }
    auto presenterRef = presenter->self();
    // Both links must be in place before placePresentations, which finds the new container by
    // walking presented_.
    presenter->presented_ = controller;
    controller->presenting_ = presenterRef;

    auto container = View::create(window->bounds());
    container->setBackgroundColor(Color::clear());
    controller->presentationContainer_ = container;
    View::performWithoutAnimation([&] {
        window->addSubview(container);
        placePresentations(*window);
    });
    const Rect frame = presentedFrame(controller->presentationStyle_, container->bounds());
    auto presentedView = controller->view();
    // Decided by the resulting frame, not by the style: a page sheet in a portrait window fills it
    // and counts as covering. The answer is stored because the dismissal must undo the same steps,
    // even if the window has turned since.
    controller->coversPresenter_ = frame == container->bounds();
    const bool sheet = !controller->coversPresenter_;
    View::performWithoutAnimation([&] {
        presentedView->setFrame(frame);
        container->addSubview(presentedView);
    });
    // Set before the callbacks so they can read it; until finishPresentation clears it,
    // dismissViewController ignores calls for this controller.
    controller->beingPresented_ = true;

    // A presenter still visible around a sheet stays appeared, so it gets no appearance steps.
    if (controller->coversPresenter_)
        presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);

    if (!shouldAnimate(animated)) {
        if (sheet)
            container->setBackgroundColor(kSheetDimming);
        presenter->finishPresentation(controller, std::move(completion));
        return;
    }
    // The starting position is set without animation, just below the container: a form sheet at y
    // = 74 in a height of 768 moves down by 694, to y = 768. Every style except CrossDissolve
    // slides this way.
    View::performWithoutAnimation([&] {
        if (controller->transitionStyle_ == ModalTransitionStyle::CrossDissolve)
            presentedView->setAlpha(0);
        else
            presentedView->setFrame(frame.offsetBy(0, container->bounds().maxY() - frame.minY()));
    });
    // Paired with the end call in the completion block; if that block did not run, interaction
    // would stay off. The block owns both controllers, so they live until the transition ends.
    Application::shared().beginIgnoringInteractionEvents();
    View::animate(
        kPresentationDuration, 0, ViewAnimationOptionCurveEaseInOut,
        [&] {
            presentedView->setAlpha(1);
            presentedView->setFrame(frame);
            if (sheet)
                container->setBackgroundColor(kSheetDimming);
        },
        [presenterRef, controller, completion = std::move(completion)](bool) mutable {
            Application::shared().endIgnoringInteractionEvents();
            presenterRef->finishPresentation(controller, std::move(completion));
        });
}

void ViewController::finishPresentation(
    const std::shared_ptr<ViewController>& presented, std::function<void()> completion)
{
    auto keep = self();
    // Cleared before the did-callbacks, so viewDidAppear may already dismiss the controller.
    presented->beingPresented_ = false;
    if (presented->coversPresenter_)
        endAppearanceTransition();
    presented->endAppearanceTransition();
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    std::shared_ptr<ViewController> presenter;
    // What the receiver itself presents takes precedence. Otherwise the search goes to the
    // presenter of its topmost ancestor, so a child deep inside a presented navigation controller
    // can dismiss the whole of it.
    if (presented_) {
        presenter = self();
    } else {
        presenter = topAncestor()->presenting_.lock();
    }
    if (!presenter || !presenter->presented_) {
        TS_LOG_WARNING("Nothing to dismiss: the controller neither presents nor is presented");
        return;
    }
    auto presented = presenter->presented_;
    // A call during a running transition is dropped, and its completion with it.
    if (presented->beingDismissed_ || presented->beingPresented_)
        return;
    // Whatever the dismissed controller presents goes with it, without callbacks of its own.
    for (auto inner = presented->presented_; inner; inner = inner->presented_) {
        if (inner->presentationContainer_)
            inner->presentationContainer_->removeFromSuperview();
        inner->presentationContainer_.reset();
        inner->presenting_.reset();
    }
    presented->presented_.reset();

    presented->beingDismissed_ = true;
    presented->beginAppearanceTransition(false, animated);
    // The presenter comes back only if presenting made it go; behind a sheet it never left.
    if (presented->coversPresenter_)
        presenter->beginAppearanceTransition(true, animated);

    auto container = presented->presentationContainer_;
    auto presentedView = presented->view_;
    // Without a container or a loaded view there is nothing to move, so the dismissal finishes at
    // once.
    if (!shouldAnimate(animated) || !container || !presentedView) {
        presenter->finishDismissal(presented, std::move(completion));
        return;
    }
    Application::shared().beginIgnoringInteractionEvents();
    View::animate(
        kPresentationDuration, 0, ViewAnimationOptionCurveEaseInOut,
        [&] {
            if (presented->transitionStyle_ == ModalTransitionStyle::CrossDissolve)
                presentedView->setAlpha(0);
            else
                presentedView->setFrame(presentedView->frame().offsetBy(
                    0, container->bounds().maxY() - presentedView->frame().minY()));
            container->setBackgroundColor(Color::clear());
        },
        [presenter, presented, completion = std::move(completion)](bool) mutable {
            Application::shared().endIgnoringInteractionEvents();
            presenter->finishDismissal(presented, std::move(completion));
        });
}

void ViewController::finishDismissal(
    const std::shared_ptr<ViewController>& presented, std::function<void()> completion)
{
    auto keep = self();
    if (presented->presentationContainer_)
        presented->presentationContainer_->removeFromSuperview();
    presented->presentationContainer_.reset();
    // The view may be shown again later, so the zero alpha left by a cross dissolve is undone.
    if (presented->view_) {
        presented->view_->removeFromSuperview();
        presented->view_->setAlpha(1);
    }
    presented->beingDismissed_ = false;
    presented->endAppearanceTransition();
    if (presented->coversPresenter_)
        endAppearanceTransition();
    // The link is dropped after the callbacks, which can therefore still see who was presented.
    // The argument must not refer to presented_ itself, since this reset would empty it; callers
    // pass their own copy.
    if (presented_ == presented)
        presented_.reset();
    presented->presenting_.reset();
    if (completion)
        completion();
}

// Rotation ---------------------------------------------------------------------------------------

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const
{
    // Each orientation's numeric value is its bit position in the mask: value 3 tests 1 << 3,
    // which is 8.
    return shouldAutorotate() && (supportedInterfaceOrientations() & (1u << std::uint32_t(orientation))) != 0;
}

void ViewController::willRotateToInterfaceOrientation(
    InterfaceOrientation /*orientation*/, double /*duration*/)
{
}

void ViewController::willAnimateRotationToInterfaceOrientation(
    InterfaceOrientation /*orientation*/, double /*duration*/)
{
}

void ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation /*fromOrientation*/)
{
}

InterfaceOrientation ViewController::interfaceOrientation() const
{
    Window* window = view_ ? view_->window() : nullptr;
    return window ? window->interfaceOrientation() : InterfaceOrientation::Portrait;
}

void ViewController::forEachForRotation(
    ViewController& controller, const std::function<void(ViewController&)>& call)
{
    auto keep = controller.self();
    call(controller);
    if (controller.shouldAutomaticallyForwardRotationMethods()) {
        // Iterates over a copy, as a callback may change the children. Order is the controller,
        // its children with loaded views, then what it presents.
        const auto children = controller.children_;
        for (const auto& child : children) {
            if (child->isViewLoaded())
                forEachForRotation(*child, call);
        }
    }
    if (auto presented = controller.presented_)
        forEachForRotation(*presented, call);
}

bool ViewController::rotateWindow(Window& window, InterfaceOrientation orientation, double duration)
{
    auto root = window.rootViewController();
    if (window.interfaceOrientation() == orientation)
        return false;
    if (root) {
        auto decider = root;
        // The topmost controller that covers everything decides. A sheet leaves the question to
        // the controller visible behind it, and a window without a root turns unasked.
        while (decider->presented_ && decider->presented_->coversPresenter_)
            decider = decider->presented_;
        if (!decider->shouldAutorotateToInterfaceOrientation(orientation))
            return false;
    }
    // Read before the turn, because did-rotate reports the orientation that was left.
    const InterfaceOrientation old = window.interfaceOrientation();
    if (root)
        forEachForRotation(
            *root, [&](ViewController& c) { c.willRotateToInterfaceOrientation(orientation, duration); });
    Application::shared().setStatusBarOrientation(orientation);
    auto turn = [&window, root, orientation, duration] {
        window.setInterfaceOrientation(orientation);
        // Follows the orientation change within the same block, so the containers pick up the root
        // view's new geometry and move along with the turn.
        placePresentations(window);
        if (root)
            forEachForRotation(*root, [&](ViewController& c) {
                c.willAnimateRotationToInterfaceOrientation(orientation, duration);
            });
    };
    auto done = [root, old] {
        if (root)
            forEachForRotation(*root, [&](ViewController& c) { c.didRotateFromInterfaceOrientation(old); });
    };
    if (duration <= 0 || !View::areAnimationsEnabled()) {
        View::performWithoutAnimation(turn);
        done();
        return true;
    }
    // The root is captured by value in both blocks, so the controllers told of the start are still
    // alive to hear the end.
    View::animate(duration, 0, ViewAnimationOptionCurveEaseInOut, turn, [done](bool) { done(); });
    return true;
}

void ViewController::installAsRoot(Window& window, const std::shared_ptr<ViewController>& controller)
{
    window.setRootViewController(controller);
}

} // namespace platform
