#pragma once

#include "TSHistoryViewController.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSNanoViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSNanoNavigationControllerDelegate;
class TSNanoNavigationFlipTransition;

namespace platform {
class PanGestureRecognizer;
class SwipeGestureRecognizer;
class View;
} // namespace platform

// The phone's own navigation stack. One container view shows the view of the screen on top; the
// screens are not child controllers: the stack sets their back-reference, moves their views in and
// out and forwards appearance to them itself. It slides a new screen in from the right over a
// dimming overlay while the old one recedes, lets its owner drag the top screen away (or a new
// one in) with a pan the owner routes to it, and reports every step to one delegate. The screens
// that belong to the history can be shown as a fanned stack of cards to go back to.
//
// Every transition is prepared (interaction ignored, snapshot preloading held back) and then
// finished exactly once, which releases both again. Main thread only; made with std::make_shared.
class TSNanoNavigationController : public TSViewController,
                                   public TSNanoNavigationStack,
                                   public platform::GestureRecognizerDelegate,
                                   public TSHistoryViewControllerDataSource,
                                   public TSHistoryViewControllerDelegate {
public:
    using Controller = std::shared_ptr<TSNanoViewController>;
    using ControllerList = std::vector<Controller>;

    // The dimming of the screen underneath at the end of a slide, and the steps' durations.
    static constexpr float kOverlayAlpha = 0.75f;
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kPanFinishDuration = 0.2625;
    static constexpr double kPanSpringBackDuration = 0.225;

    // A flick this fast, or a drag this far, early in a pan finishes it at once; beyond the decision
    // speed the direction of the release decides, not the position. The drawers' pans share them.
    static constexpr float kAutocompleteVelocity = 1000;
    static constexpr float kAutocompleteDistance = 100;
    static constexpr double kAutocompleteTime = 0.2;
    static constexpr float kDecisionVelocity = 200;
    // Ends a recognizer's gesture at once (disabled and enabled again), when it is enabled.
    static void cancelGesture(platform::GestureRecognizer& recognizer);

    TSNanoNavigationController();
    ~TSNanoNavigationController() override;
    QString className() const override { return QStringLiteral("TSNanoNavigationController"); }

    std::shared_ptr<TSNanoNavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoNavigationControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // --- The stack ---------------------------------------------------------------------------------
    const ControllerList& stack() const { return viewControllers_; }
    Controller top() const { return viewControllers_.empty() ? nullptr : viewControllers_.back(); }
    const Controller& disappearingViewController() const { return disappearingViewController_; }
    bool isTransitioning() const { return disappearingViewController_ != nullptr; }

    void pushViewController(const Controller& controller, bool animated) override;
    std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool animated) override;
    Controller popViewController(bool animated, bool allowRootPop = false);
    // The controllers taken off, the old top last; empty when nothing changed.
    ControllerList popToViewController(const Controller& target, bool animated);
    ControllerList popToRootViewControllerAnimated(bool animated);
    // A complete pop (the root too) and then a complete push, neither animated.
    void replaceTopViewControllerWithViewController(const Controller& controller);
    // Takes a controller below the top out of the stack, without moving any view.
    void removeViewController(const Controller& controller);
    // Puts the stack in place without moving a view or telling anyone.
    void setViewControllers(ControllerList controllers);
    std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const override;
    std::shared_ptr<platform::ViewController> topViewController() const override { return top(); }

    // The transform of the screen underneath a moving one, `progress` 0 (at rest) to 1 (covered).
    // Whether it also shrinks is settled by the interface in use when first asked, once per process.
    platform::AffineTransform transformForDisappearingViewWithProgress(float progress);
    // Lets the next question settle the receding style again; for tests.
    static void resetRecedingStyleForTesting();

    // --- Pans routed by the owner ------------------------------------------------------------------
    void beginTrackingTopViewControllerForPan(platform::PanGestureRecognizer& pan);
    void trackTopViewControllerForPan(platform::PanGestureRecognizer& pan);
    void endTrackingTopViewControllerForPan(platform::PanGestureRecognizer& pan);
    bool shouldAutocompleteSwipeForPan(platform::PanGestureRecognizer& pan);
    bool shouldPopAfterPan(platform::PanGestureRecognizer& pan);
    bool shouldPushAfterPan(platform::PanGestureRecognizer& pan);
    // 0 none, 1 dragging the top away, 2 dragging a new screen in.
    std::uint32_t panAction() const { return panAction_; }
    const std::shared_ptr<platform::View>& grayOverlayView() const { return grayOverlayView_; }
    // The fold flip running, during a flip transition only.
    const std::shared_ptr<TSNanoNavigationFlipTransition>& flipTransition() const { return flipTransition_; }

    // --- Swipes --------------------------------------------------------------------------------------
    const std::shared_ptr<platform::SwipeGestureRecognizer>& swipeRightGestureRecognizer() const
    {
        return swipeRightGestureRecognizer_;
    }
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool accessibilityScrollRight();

    // --- History ----------------------------------------------------------------------------------
    ControllerList historyStackViewControllers() const;
    bool shouldPopViewControllerWithHistory() const { return historyStackViewControllers().size() >= 2; }
    void popViewControllerWithHistoryAnimated(bool animated) override;
    void showHistoryViewController();
    const std::shared_ptr<TSHistoryViewController>& historyViewController() const
    {
        return historyViewController_;
    }
    std::int32_t historyViewControllerNumberOfViews(TSHistoryViewController& history) override;
    std::shared_ptr<platform::View> historyViewControllerViewForIndex(
        TSHistoryViewController& history, std::int32_t index) override;
    void historyViewControllerPoppedToView(TSHistoryViewController& history,
        const std::shared_ptr<platform::View>& view, std::int32_t index) override;

    // --- Life cycle ---------------------------------------------------------------------------------
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    // The drawers' stacks let a swipe that starts on a control through.
    virtual bool swipeMayStartOnControls() const { return false; }

private:
    std::shared_ptr<TSNanoNavigationStack> selfAsStack();
    platform::Rect containerBounds();
    void sendWillPushCallbacksAnimated(bool animated);
    void sendWillPopCallbacksAnimated(bool animated);
    void prepareViewsForPushTransition(bool flipAllowed);
    void prepareViewsForPopTransition(bool flipAllowed);
    void layoutViewsForFinishingSlidingPush();
    void layoutViewsForFinishingSlidingPop();
    void finishPushOrPopAnimated(bool animated, bool didPush);
    void beginTransition();
    std::shared_ptr<platform::View> makeGrayOverlay();
    void cancelPan(platform::PanGestureRecognizer& pan);
    template <typename Callback> void tell(Callback&& callback);

    ControllerList viewControllers_;
    std::weak_ptr<TSNanoNavigationControllerDelegate> delegate_;
    Controller disappearingViewController_;
    std::shared_ptr<platform::View> grayOverlayView_;
    // The fold flip of the transition running, when its screen asks for one.
    std::shared_ptr<TSNanoNavigationFlipTransition> flipTransition_;
    std::uint32_t panAction_ = 0;
    double panningStartTimeInterval_ = 0;
    float panningFrameOriginX_ = 0;
    std::shared_ptr<TSHistoryViewController> historyViewController_;
    std::shared_ptr<platform::SwipeGestureRecognizer> swipeRightGestureRecognizer_;
    // How many transitions were prepared and not yet finished (0 or 1).
    int openTransitions_ = 0;
};

// The stack of a side drawer: a swipe that starts on a button is still a swipe.
class TSNanoDrawerNavigationController : public TSNanoNavigationController {
public:
    QString className() const override { return QStringLiteral("TSNanoDrawerNavigationController"); }

protected:
    bool swipeMayStartOnControls() const override { return true; }
};
