#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

// A stack of controllers of which the top one shows, under a bar of kBarHeight points that can be
// hidden. Pushing slides the new controller in from the right over kTransitionDuration, popping
// slides it back out; without animation the change is immediate. While the navigation controller
// has appeared, each change gives the leaving and the coming controller their appearance
// callbacks (in the order ViewController describes) and tells the delegate will-show before and
// did-show after. The stack is childViewControllers(); a pushed controller gets
// willMove/didMoveToParentViewController(this), a popped one willMove/didMove(nullptr).
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(
        const std::shared_ptr<ViewController>& root = nullptr);
    NavigationController();
    ~NavigationController() override;

    static constexpr float kBarHeight = 44;
    static constexpr double kTransitionDuration = 0.35;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const
    {
        return childViewControllers();
    }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Null when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom first; empty when the controller is not on the stack or on top.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const ViewController* controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The bar across the top: it shows the top controller's navigation item, with a back button
    // (which pops) titled by the item below it.
    std::shared_ptr<NavigationBar> navigationBar();

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // Whether a push or pop is animating.
    bool isTransitioning() const { return transitioning_ > 0; }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    Rect contentFrame() const;
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
        bool animated, bool forward, std::vector<std::shared_ptr<ViewController>> removed);
    void finishTransition(const std::shared_ptr<ViewController>& from,
        const std::shared_ptr<ViewController>& to, bool animated, bool forward, bool appeared,
        const std::vector<std::shared_ptr<ViewController>>& removed);
    void detach(const std::shared_ptr<ViewController>& controller);

    // Shows the top controller's item; called whenever the stack changes.
    void updateBar();

    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    int transitioning_ = 0;
};

} // namespace platform
