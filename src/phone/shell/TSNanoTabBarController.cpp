/*
 * Swaps child screens in and out beside one tab bar, and passes appearance calls to the shown
 * screen by hand because the class turns automatic forwarding off. An index set before the view is
 * loaded is only stored, and viewDidLoad applies it. Taps come back through
 * tabBarDidSelectItemAtIndex, which selects another screen or scrolls the shown one to its top.
 * visible_, set in viewDidAppear and cleared in viewDidDisappear, decides whether a swap sends the
 * screens appearance calls of its own.
 */
#include "TSNanoTabBarController.h"

#include "TSNanoTabBar.h"
#include "TSNanoTabBarItemView.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

TSNanoTabBarController::TSNanoTabBarController(Controllers controllers)
    : viewControllers_(std::move(controllers))
{
}

TSNanoTabBarController::~TSNanoTabBarController()
{
    // The bar is shared through nanoTabBar() and can outlive the controller, so it is left without
    // a delegate.
    if (tabBar_)
        tabBar_->setDelegate({});
}

TSNanoTabBarController* TSNanoTabBarController::nanoTabBarControllerOf(
    const platform::ViewController& controller)
{
    // Looks at the direct parent only: a screen nested deeper inside a tab gets null.
    return dynamic_cast<TSNanoTabBarController*>(controller.parentViewController());
}

void TSNanoTabBarController::viewDidLoad()
{
    TSNanoViewController::viewDidLoad();
    tabBar_ = std::make_shared<TSNanoTabBar>();
    // sharedFrom needs the controller to be owned by a shared pointer already. The bar keeps only
    // a weak one, so the two don't hold each other alive.
    tabBar_->setDelegate(std::static_pointer_cast<TSNanoTabBarDelegate>(sharedFrom(this)));
    view()->addSubview(tabBar_);
    // Needs tabBar_ to be set, since without a bar it would ask for the view that is being loaded.
    // It also comes before the first screen is shown, whose frame depends on the bar's height.
    layoutTabBar();
    std::vector<std::shared_ptr<TSNanoTabBarItem>> items;
    // An empty slot still gets a blank item, so tab positions keep matching viewControllers_.
    for (const auto& controller : viewControllers_)
        items.push_back(controller ? controller->nanoTabBarItem() : std::make_shared<TSNanoTabBarItem>());
    tabBar_->setTabBarItems(std::move(items));
    tabBar_->setSelectedIndex(selectedIndex_);
    displayViewControllerAtIndex(selectedIndex_);
}

void TSNanoTabBarController::updateBackgroundColorToMatchTabStyle()
{
    const platform::Color background = TSNanoTabBarItemView::backgroundColorForStyle(tabStyle_);
    view()->setBackgroundColor(background);
    if (tabBar_)
        tabBar_->setBackgroundColor(background);
}

void TSNanoTabBarController::layoutTabBar()
{
    TS_ASSERT_MAIN_THREAD();
    if (!tabBar_) {
        // Loading the view makes the bar and lays it out.
        (void)view();
        return;
    }
    updateBackgroundColorToMatchTabStyle();
    tabBar_->setTabStyle(tabStyle_);
    tabBar_->setShowBottomDividerLine(showsDivider_);
    tabBar_->setShowSelectedTabUnderlineView(showsUnderline_);
    tabBar_->setDividerLineToTabHorizontalInset(float(dividerInset_));
    const platform::Rect b = view()->bounds();
    // The edge inset is taken from both sides: with 320 points and an inset of 10, the bar starts
    // at 10 and is 300 wide.
    const float x = b.minX() + float(edgeInset_);
    const float width = b.maxX() - float(edgeInset_) - x;
    tabBar_->setFrame(platform::Rect(x, tabBar_->frame().origin.y, width, tabBar_->frame().size.height));
    sizeToFitInWidth(tabBar_.get(), width);
    platform::Rect frame = tabBar_->frame();
    // The flexible margin is on the side away from the bar, so the bar keeps to its edge when the
    // view changes height. At the bottom of a view 568 high, a bar of 50 sits at 518.
    if (topAligned_) {
        frame.origin.y = 0;
        tabBar_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
    } else {
        frame.origin.y = b.maxY() - frame.size.height;
        tabBar_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    }
    tabBar_->setFrame(frame);
}

// Like the setters below, ignores an unchanged value and otherwise lays the bar out at once, which
// loads the view if it isn't loaded yet.
void TSNanoTabBarController::setTabStyle(std::uint32_t style)
{
    if (style == tabStyle_)
        return;
    tabStyle_ = style;
    layoutTabBar();
}

void TSNanoTabBarController::setTabBarIsTopAligned(bool top)
{
    if (top == topAligned_)
        return;
    topAligned_ = top;
    layoutTabBar();
}

void TSNanoTabBarController::setTabBarShowsBottomDividerLine(bool show)
{
    if (show == showsDivider_)
        return;
    showsDivider_ = show;
    layoutTabBar();
}

void TSNanoTabBarController::setTabBarShowsSelectedTabUnderlineView(bool show)
{
    if (show == showsUnderline_)
        return;
    showsUnderline_ = show;
    layoutTabBar();
}

void TSNanoTabBarController::setTabBarDividerLineToTabHorizontalInset(std::int8_t inset)
{
    if (inset == dividerInset_)
        return;
    dividerInset_ = inset;
    layoutTabBar();
}

void TSNanoTabBarController::tabBarDidSelectItemAtIndex(TSNanoTabBar&, std::uint32_t index)
{
    if (index != selectedIndex_)
        setSelectedIndex(index, true);
    else if (selected_)
        selected_->tryScrollToTop();
}

void TSNanoTabBarController::setSelectedIndex(std::uint32_t index, bool animated)
{
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    // Without a view there is no bar to update either; viewDidLoad reads the stored index later.
    if (!isViewLoaded())
        return;
    tabBar_->setSelectedIndex(index, animated);
    displayViewControllerAtIndex(index);
    // Sent after the swap, because the status bar answers below come from the screen in selected_.
    ts_onResponderChain(view().get(), kTSUpdateStatusBarAppearance, false);
}

void TSNanoTabBarController::displayViewControllerAtIndex(std::uint32_t index)
{
    // The local copy keeps the old screen alive through its removal. The order is that of view
    // controller containment: will-disappear and the move to a null parent come before the view is
    // taken out, did-disappear after.
    if (auto old = selected_) {
        if (visible_)
            old->viewWillDisappear(false);
        old->willMoveToParentViewController(nullptr);
        old->view()->removeFromSuperview();
        old->removeFromParentViewController();
        if (visible_)
            old->viewDidDisappear(false);
        selected_.reset();
    }
    // By now the old screen is gone, so a bad index or an empty slot leaves selected_ null and
    // only the bar showing.
    if (index >= viewControllers_.size() || !viewControllers_[index]) {
        TS_ASSERT(false, QStringLiteral("Tab bar selected index out of bounds"));
        return;
    }
    auto controller = viewControllers_[index];
    // Handed over before controller->view() is first asked for, so the stack is in place if that
    // call loads the view.
    if (auto stack = nanoNavigationController())
        controller->setNanoNavigationController(stack);
    const platform::Rect b = view()->bounds();
    const float barHeight = tabBar_ ? tabBar_->frame().size.height : TSNanoTabBar::kHeight;
    // In a 320 by 568 view with a bar of 50, the screen is 518 high and starts at 0 with the bar
    // at the bottom, or at 50 with the bar on top.
    controller->view()->setFrame(platform::Rect(b.origin.x, topAligned_ ? b.origin.y + barHeight : b.origin.y,
        b.size.width, b.size.height - barHeight));
    controller->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    addChildViewController(controller);
    if (visible_)
        controller->viewWillAppear(false);
    // Goes in beneath the bar, so the bar stays in front of whichever screen is shown.
    view()->insertSubviewBelow(controller->view(), tabBar_.get());
    controller->didMoveToParentViewController(this);
    selected_ = controller;
    if (visible_)
        controller->viewDidAppear(false);
}

void TSNanoTabBarController::viewWillAppear(bool animated)
{
    TSNanoViewController::viewWillAppear(animated);
    // The stack may have been set after the tabs were made.
    if (selected_ && nanoNavigationController())
        selected_->setNanoNavigationController(nanoNavigationController());
    if (selected_)
        selected_->viewWillAppear(animated);
}

void TSNanoTabBarController::viewDidAppear(bool animated)
{
    TSNanoViewController::viewDidAppear(animated);
    // Set before the call is passed on, so a tab change made from inside it already counts as
    // visible.
    visible_ = true;
    if (selected_)
        selected_->viewDidAppear(animated);
}

void TSNanoTabBarController::viewWillDisappear(bool animated)
{
    TSNanoViewController::viewWillDisappear(animated);
    if (selected_)
        selected_->viewWillDisappear(animated);
}

void TSNanoTabBarController::viewDidDisappear(bool animated)
{
    TSNanoViewController::viewDidDisappear(animated);
    visible_ = false;
    if (selected_)
        selected_->viewDidDisappear(animated);
}

bool TSNanoTabBarController::prefersStatusBarHidden() const
{
    // The shown screen decides, and the base class answers only while there is none; the style
    // below works the same way.
    return selected_ ? selected_->prefersStatusBarHidden() : TSNanoViewController::prefersStatusBarHidden();
}

platform::StatusBarStyle TSNanoTabBarController::preferredStatusBarStyle() const
{
    return selected_ ? selected_->preferredStatusBarStyle() : TSNanoViewController::preferredStatusBarStyle();
}

bool TSNanoTabBarController::canRecognizeAppNavigationGestures() const
{
    // With no screen shown, nothing objects and the gestures are allowed.
    return !selected_ || selected_->canRecognizeAppNavigationGestures();
}
