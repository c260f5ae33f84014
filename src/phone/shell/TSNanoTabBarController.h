#pragma once

#include "TSNanoTabBarDelegate.h"

#include "ui/TSNanoViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSNanoTabBar;

// Shows one of several phone screens at a time beside a tab bar of their icons: each screen's
// tab is the item it carries (nanoTabBarItem). The bar sits at the bottom (or at the top) and is 50
// points high; the screen shown fills the rest and is the one child controller. Tapping another tab
// shows its screen; tapping the shown tab again scrolls that screen to its top. Style 0 is the dark
// bar of the phone's main screens, style 1 the light one. Main thread only.
class TSNanoTabBarController : public TSNanoViewController, public TSNanoTabBarDelegate {
public:
    using Controllers = std::vector<std::shared_ptr<TSNanoViewController>>;

    explicit TSNanoTabBarController(Controllers controllers = {});
    ~TSNanoTabBarController() override;
    QString className() const override { return QStringLiteral("TSNanoTabBarController"); }

    // The tab bar controller that shows the screen as one of its tabs, or null.
    static TSNanoTabBarController* nanoTabBarControllerOf(const platform::ViewController& controller);

    const Controllers& viewControllers() const { return viewControllers_; }
    void setViewControllers(Controllers controllers) { viewControllers_ = std::move(controllers); }
    std::uint32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::uint32_t index) { setSelectedIndex(index, false); }
    void setSelectedIndex(std::uint32_t index, bool animated);
    const std::shared_ptr<TSNanoViewController>& selectedViewController() const { return selected_; }
    const std::shared_ptr<TSNanoTabBar>& nanoTabBar() const { return tabBar_; }

    std::uint32_t tabStyle() const { return tabStyle_; }
    void setTabStyle(std::uint32_t style);
    bool tabBarIsTopAligned() const { return topAligned_; }
    void setTabBarIsTopAligned(bool top);
    bool tabBarShowsBottomDividerLine() const { return showsDivider_; }
    void setTabBarShowsBottomDividerLine(bool show);
    bool tabBarShowsSelectedTabUnderlineView() const { return showsUnderline_; }
    void setTabBarShowsSelectedTabUnderlineView(bool show);
    std::int8_t tabBarHorizontalEdgeInset() const { return edgeInset_; }
    // Takes effect at the bar's next layout.
    void setTabBarHorizontalEdgeInset(std::int8_t inset) { edgeInset_ = inset; }
    std::int8_t tabBarDividerLineToTabHorizontalInset() const { return dividerInset_; }
    void setTabBarDividerLineToTabHorizontalInset(std::int8_t inset);

    void layoutTabBar();
    void updateBackgroundColorToMatchTabStyle();
    void displayViewControllerAtIndex(std::uint32_t index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const override
    {
        return false;
    }
    bool prefersStatusBarHidden() const override;
    platform::StatusBarStyle preferredStatusBarStyle() const override;
    bool canShowInHistoryStack() const override { return true; }
    bool canRecognizeAppNavigationGestures() const override;

    void tabBarDidSelectItemAtIndex(TSNanoTabBar& tabBar, std::uint32_t index) override;

private:
    Controllers viewControllers_;
    std::uint32_t selectedIndex_ = 0;
    std::shared_ptr<TSNanoViewController> selected_;
    std::shared_ptr<TSNanoTabBar> tabBar_;
    std::uint32_t tabStyle_ = 0;
    bool topAligned_ = false;
    bool showsDivider_ = false;
    bool showsUnderline_ = false;
    std::int8_t edgeInset_ = 0;
    std::int8_t dividerInset_ = 0;
    bool visible_ = false;
};
