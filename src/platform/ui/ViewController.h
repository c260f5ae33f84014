#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/InterfaceOrientation.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class View;
class Window;

// The platform's numbering.
enum class ModalPresentationStyle : std::int32_t { FullScreen = 0, PageSheet = 1, FormSheet = 2 };
enum class ModalTransitionStyle : std::int32_t { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2 };

// Manages one screen's view: loads it on first access (loadView, then viewDidLoad), hears when it
// appears and disappears and when it lays out, holds child controllers, presents other controllers
// modally and answers the rotation questions.
//
// Appearance: each controller moves disappeared → appearing → appeared → disappearing →
// disappeared; beginAppearanceTransition/endAppearanceTransition drive it (repeats are ignored), and
// a controller that forwards automatically passes each step on to the children whose views are in
// its view, after its own callback. Containers (the navigation controller, presentation, windows
// through setRootViewController) drive these steps; with several controllers changing at once the
// order is: the one leaving will-disappear, the one coming will-appear, (the animation), the one
// leaving did-disappear, the one coming did-appear, then the completion.
//
// Controllers are made with std::make_shared and used on the main thread.
class ViewController : public EventResponder {
public:
    ViewController();
    ~ViewController() override;

    // The view. view() loads it when needed: loadView (a plain view of the screen's application
    // frame unless overridden) then viewDidLoad, once.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    virtual void loadView();
    virtual void viewDidLoad() { }

    QString title() const { return title_; }
    // Also the navigation item's title.
    virtual void setTitle(const QString& title);

    // What a navigation bar shows for this screen; made on first use with the controller's title.
    const std::shared_ptr<NavigationItem>& navigationItem();
    // The standard Edit item: it toggles setEditing (animated) and reads "Edit" in the Bordered
    // style, or "Done" in the Done style while editing. Made on first use.
    const std::shared_ptr<BarButtonItem>& editButtonItem();

    // Appearance and layout callbacks.
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    // Called around the layout pass of the controller's view.
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }

    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    // Whether appearance steps and rotation callbacks go on to the children by themselves.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const
    {
        return automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers();
    }
    virtual bool shouldAutomaticallyForwardRotationMethods() const
    {
        return automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers();
    }
    // The older single switch for both; the two answers above default to it.
    virtual bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const
    {
        return true;
    }

    // Children.
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Calls child->willMoveToParentViewController(this) (and takes it from an earlier parent); the
    // caller adds the child's view and then calls child->didMoveToParentViewController(this).
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // The caller calls willMoveToParentViewController(nullptr) first; this calls
    // didMoveToParentViewController(nullptr).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) { }
    virtual void didMoveToParentViewController(ViewController* /*parent*/) { }
    ViewController* parentViewController() const;
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    // The nearest navigation controller among this controller and its ancestors.
    NavigationController* navigationController() const;

    // Modal presentation. The presenting controller is the topmost ancestor of the receiver; it holds
    // the presented one until it is dismissed. Full screen covers the window; page sheet takes the
    // portrait width (all of it in portrait) and the full height; form sheet is 540 × 620, centred,
    // or full screen where that does not fit. Sheets dim what they cover. Touches are ignored while a
    // transition animates. Completions run after the last callback, also without animation.
    virtual void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
        std::function<void()> completion = {});
    // Dismisses what this controller presents, or else this controller (or its presented ancestor).
    virtual void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    // The frame a presented controller's view gets in a container of the given bounds.
    static Rect presentedFrame(ModalPresentationStyle style, const Rect& containerBounds);
    static constexpr double kPresentationDuration = 0.3;

    // The size this controller wants inside a popover (zero: no preference).
    Size contentSizeForViewInPopover() const { return contentSizeForViewInPopover_; }
    void setContentSizeForViewInPopover(Size size) { contentSizeForViewInPopover_ = size; }

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    // Rotation.
    virtual bool shouldAutorotate() const { return true; }
    virtual std::uint32_t supportedInterfaceOrientations() const { return kInterfaceOrientationMaskAll; }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation);
    // The window's orientation while the view is in one, else portrait.
    InterfaceOrientation interfaceOrientation() const;
    // Turns a window to an orientation when its root controller (or the controller it presents)
    // allows it: will-rotate, then the turn inside an animation of `duration` with
    // will-animate-rotation, then did-rotate when it ends. Answers whether it turned.
    static bool rotateWindow(Window& window, InterfaceOrientation orientation, double duration);

    // Status bar wishes.
    virtual bool prefersStatusBarHidden() const { return false; }

    // Makes the controller the window's root and, when the window is visible, lets it appear: the
    // same as Window::setRootViewController, which does the appearance callbacks.
    static void installAsRoot(Window& window, const std::shared_ptr<ViewController>& controller);

    // The chain: the view's superview, else the controller that presents this one.
    Responder* nextResponder() const override;

protected:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return appearance_; }
    // The children that take part in this controller's appearance (those whose views are loaded
    // and inside its view); containers narrow it to the child they show.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;

private:
    friend class NavigationController;

    std::shared_ptr<ViewController> self() { return sharedFrom(this); }
    ViewController* topAncestor();
    static void forEachForRotation(
        ViewController& controller, const std::function<void(ViewController&)>& call);
    static void placePresentations(Window& window);
    void finishPresentation(
        const std::shared_ptr<ViewController>& presented, std::function<void()> completion);
    void finishDismissal(const std::shared_ptr<ViewController>& presented, std::function<void()> completion);

    std::shared_ptr<View> view_;
    QString title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<BarButtonItem> editButtonItem_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> parent_;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;

    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    std::shared_ptr<View> presentationContainer_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool coversPresenter_ = false;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    Size contentSizeForViewInPopover_;
    bool editing_ = false;
};

} // namespace platform
