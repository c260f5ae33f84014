#pragma once

#include "platform/base/Object.h"
#include "platform/ui/Application.h"
#include "ui/TSNanoTabBarItem.h"
#include "ui/TSViewController.h"

#include <memory>

class TSNanoViewController;

// What the UI kit asks of the phone's own navigation stack (which the phone shell provides): push,
// pop and the screens on it, bottom first.
class TSNanoNavigationStack {
public:
    virtual ~TSNanoNavigationStack() = default;
    // Ignores a null screen and one already on the stack.
    virtual void pushViewController(const std::shared_ptr<TSNanoViewController>& controller, bool animated)
        = 0;
    virtual std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool animated) = 0;
    // Pops to the screen the person picks from the history of screens, or simply pops.
    virtual void popViewControllerWithHistoryAnimated(bool animated) = 0;
    virtual std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const = 0;
    virtual std::shared_ptr<platform::ViewController> topViewController() const = 0;
};

// The base of every screen that can live on the phone's own navigation stack: the answers the phone
// shell asks of each screen, each with a default that subclasses override.
class TSNanoViewController : public TSViewController {
public:
    TSNanoViewController();
    ~TSNanoViewController() override;

    // Whether the shell's drawer and swipe-back pans may take a touch over this screen.
    virtual bool canRecognizeAppNavigationGestures() const { return true; }
    virtual bool canShowInHistoryStack() const { return false; }
    virtual void willShowInHistoryStack() { showingInHistoryStack_ = true; }
    virtual void didShowInHistoryStack() { showingInHistoryStack_ = false; }
    // Scrolls the first scroll view found breadth first (the root view first) to its top.
    virtual void tryScrollToTop();
    bool prefersStatusBarHidden() const override { return false; }
    // 1, light content; the custom-nav screens answer 0.
    virtual platform::StatusBarStyle preferredStatusBarStyle() const
    {
        return platform::StatusBarStyle::LightContent;
    }

    bool isShowingInHistoryStack() const { return showingInHistoryStack_; }
    void setShowingInHistoryStack(bool on) { showingInHistoryStack_ = on; }
    // The phone stack that holds the screen; set by the stack, never kept alive by the screen.
    std::shared_ptr<TSNanoNavigationStack> nanoNavigationController() const
    {
        return nanoNavigationController_.lock();
    }
    void setNanoNavigationController(const std::shared_ptr<TSNanoNavigationStack>& controller)
    {
        nanoNavigationController_ = controller;
    }
    // 0 slides, 1 flips.
    std::int32_t transitionStyle() const { return transitionStyle_; }
    void setTransitionStyle(std::int32_t style) { transitionStyle_ = style; }
    // The screen as a tab of a phone tab bar; an empty item is made on first use.
    const std::shared_ptr<TSNanoTabBarItem>& nanoTabBarItem();
    void setNanoTabBarItem(std::shared_ptr<TSNanoTabBarItem> item) { nanoTabBarItem_ = std::move(item); }
    const std::shared_ptr<platform::Object>& context() const { return context_; }
    void setContext(std::shared_ptr<platform::Object> context) { context_ = std::move(context); }

private:
    bool showingInHistoryStack_ = false;
    std::weak_ptr<TSNanoNavigationStack> nanoNavigationController_;
    std::int32_t transitionStyle_ = 0;
    std::shared_ptr<platform::Object> context_;
    std::shared_ptr<TSNanoTabBarItem> nanoTabBarItem_;
};
