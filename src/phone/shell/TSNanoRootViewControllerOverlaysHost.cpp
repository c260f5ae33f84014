/*
 * Answers what the drawers, the quick search, the lightboxes and the other layers around the stack
 * ask of the root. A call comes in through one of the host interfaces, goes on through root_ to
 * the root or to the part in charge, and the result goes straight back. Parts are looked up anew
 * on each call and not cached, so a part that the root replaces is picked up by the next call.
 * Work of its own is limited to placing child controllers and finding the search tab.
 */
#include "TSNanoRootViewControllerOverlaysHost.h"

#include "TSNanoLightboxes.h"
#include "TSNanoProfileScreens.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootStack.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootViewController.h"
#include "TSNanoTabBarController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "phone/guide/TSNanoSearchViewController.h"
#include "phone/shell/TSNanoRootAccounts.h"
#include "platform/ui/View.h"

// The same root goes to the state host base and to root_. The base is built first, and root_ is
// bound but not used here.
TSNanoRootViewControllerOverlaysHost::TSNanoRootViewControllerOverlaysHost(TSNanoRootViewController& root)
    : TSNanoRootViewControllerStateHost(root)
    , root_(root)
{
}

// --- Children of the root ------------------------------------------------------------------------------

void TSNanoRootViewControllerOverlaysHost::insertChildViewControllerUnderStack(
    const std::shared_ptr<platform::ViewController>& child)
{
    // A child that already belongs to the root is not added a second time, so the call can also
    // put the view of a present child back at the bottom. A child with another parent, or with
    // none, is added first.
    if (child->parentViewController() != &root_)
        root_.addChildViewController(child);
    // Index 0 is the bottom of the container's subviews, so the container's other views lie over
    // the child. With views A and B there before, the order becomes child, A, B.
    root_.containerView()->insertSubview(child->view(), 0);
    // Comes last, when both the parent and the view are in place. It runs even if the add above
    // was skipped.
    child->didMoveToParentViewController(&root_);
}

// Adds without asking for the present parent, so it expects a child that is not yet the root's.
// The view goes on top of the root's own view, not to the bottom of its container, and covers the
// subviews that are there already.
void TSNanoRootViewControllerOverlaysHost::presentChildViewController(
    const std::shared_ptr<platform::ViewController>& child)
{
    root_.addChildViewController(child);
    root_.view()->addSubview(child->view());
    child->didMoveToParentViewController(&root_);
}

// --- The layers over the stack -----------------------------------------------------------------------------

void TSNanoRootViewControllerOverlaysHost::showTOCDrawer()
{
    root_.drawers()->showTOCDrawer();
}

void TSNanoRootViewControllerOverlaysHost::pushNotificationsViewController()
{
    root_.tabBar()->pushNotificationsViewController();
}

void TSNanoRootViewControllerOverlaysHost::hideTOCDrawerAnimated(
    bool animated, std::function<void(bool)> completion)
{
    // The completion is moved on to the drawers, and nothing here calls it.
    root_.drawers()->hideTOCDrawerAnimated(animated, std::move(completion));
}

void TSNanoRootViewControllerOverlaysHost::dismissQuickSearchAnimated(bool animated)
{
    root_.quickSearch()->removeSearchOverlayAnimated(animated);
}

std::shared_ptr<TSNanoTimelineViewController>
TSNanoRootViewControllerOverlaysHost::lastPoppedTimelineViewController() const
{
    return root_.stack()->lastPoppedTimelineViewController();
}

void TSNanoRootViewControllerOverlaysHost::showSearchDrawerAnimated(
    bool animated, std::function<void(bool)> completion)
{
    root_.drawers()->showSearchDrawerAnimated(animated, std::move(completion));
}

void TSNanoRootViewControllerOverlaysHost::hideSearchDrawer()
{
    root_.drawers()->hideSearchDrawer();
}

void TSNanoRootViewControllerOverlaysHost::presentQuickSearchInDrawerView(
    const std::shared_ptr<platform::View>& view)
{
    root_.quickSearch()->presentInDrawerView(view);
}

void TSNanoRootViewControllerOverlaysHost::dismissQuickSearchKeyboard()
{
    root_.quickSearch()->dismissKeyboard();
}

std::shared_ptr<TSNotificationListViewController>
TSNanoRootViewControllerOverlaysHost::topNotificationViewController() const
{
    // The tab bar part can be absent, and then the answer is the same null as when it has no
    // notification list to give.
    return root_.tabBar() ? root_.tabBar()->notificationListViewController() : nullptr;
}

void TSNanoRootViewControllerOverlaysHost::presentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    root_.quickSearch()->presentQuickSearchForSearchView(searchView, presentKeyboard);
}

void TSNanoRootViewControllerOverlaysHost::dismissPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}

bool TSNanoRootViewControllerOverlaysHost::isQuickSearchPresentedOverStack() const
{
    return root_.quickSearch()->isPresentedOverStack();
}

bool TSNanoRootViewControllerOverlaysHost::hasLightbox() const
{
    // Asks for the presented controller itself, so no separate flag has to be kept in step with
    // it.
    return root_.lightboxes()->presentedLightboxViewController() != nullptr;
}

void TSNanoRootViewControllerOverlaysHost::dismissLightboxAnimated(bool animated)
{
    root_.lightboxes()->dismissLightboxViewControllerAnimated(animated);
}

void TSNanoRootViewControllerOverlaysHost::hideSearchDrawerAnimated(
    bool animated, std::function<void(bool)> completion)
{
    root_.drawers()->hideSearchDrawerAnimated(animated, std::move(completion));
}

void TSNanoRootViewControllerOverlaysHost::replaceNavStackWithCoverStoriesTimeline()
{
    root_.sections()->replaceNavStackWithCoverStoriesTimeline();
}

bool TSNanoRootViewControllerOverlaysHost::hasPresentedViewController() const
{
    return root_.presentedViewController() != nullptr;
}

void TSNanoRootViewControllerOverlaysHost::dismissNestedModalViewControllerAnimated(bool animated)
{
    root_.dismissNestedModalViewControllerAnimated(animated);
}

void TSNanoRootViewControllerOverlaysHost::escapeToTopNavigationView()
{
    root_.escapeToTopNavigationView();
}

// Finds the search screen by its class and not by a fixed position, so the tabs can be reordered
// without a change here. With the search screen third of five tabs, the casts at 0 and 1 give null
// and index 2 is selected. A search screen nested inside another controller is not found, since
// the tabs themselves are cast.
std::shared_ptr<TSNanoSearchViewController> TSNanoRootViewControllerOverlaysHost::selectSearchTab()
{
    const auto bar = root_.tabBar() ? root_.tabBar()->nanoTabBarController() : nullptr;
    // Covers both a missing tab bar part and a part that has no tab bar controller. The selection
    // is left alone in either case.
    if (!bar)
        return nullptr;
    const auto& tabs = bar->viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index)
        if (auto search = std::dynamic_pointer_cast<TSNanoSearchViewController>(tabs[index])) {
            // Selects before returning, so the caller gets a screen whose tab is already chosen.
            // The first match ends the search.
            bar->setSelectedIndex(static_cast<std::uint32_t>(index));
            return search;
        }
    return nullptr;
}

// --- What a pick opens
// --------------------------------------------------------------------------------------

void TSNanoRootViewControllerOverlaysHost::setUsageFromContextDictionary(const platform::Value& context)
{
    root_.sections()->setUsageFromContextDictionary(context);
}

void TSNanoRootViewControllerOverlaysHost::didSelectSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    root_.sections()->didSelectSection(section, searchQuery);
}

std::shared_ptr<platform::ViewController>
TSNanoRootViewControllerOverlaysHost::serviceSignInViewControllerToPush(
    const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
{
    return root_.accounts()->serviceSignInViewControllerToPush(serviceName, usageOrigin, facebookStatusText);
}

std::shared_ptr<TSProfileViewControllerDelegate>
TSNanoRootViewControllerOverlaysHost::profileViewControllerDelegate()
{
    // The root's profile screens serve as the delegate themselves; no adapter is made here.
    return root_.profileScreens();
}

void TSNanoRootViewControllerOverlaysHost::tryShowPostFollowHint()
{
    root_.tryShowPostFollowHint();
}

void TSNanoRootViewControllerOverlaysHost::tryFetchUnreadCounts()
{
    root_.flows().readMarks().tryFetchUnreadCounts();
}

void TSNanoRootViewControllerOverlaysHost::reloadAllSections()
{
    // This interface takes no argument, so null is passed for the one that the root's method
    // expects.
    root_.reloadAllSections(nullptr);
}

// --- Lightboxes, hints and the status bar
// --------------------------------------------------------------------

bool TSNanoRootViewControllerOverlaysHost::shouldShowWelcomeLightbox() const
{
    return root_.shouldShowWelcomeLightbox();
}

void TSNanoRootViewControllerOverlaysHost::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    root_.presentTessaryAccountSetupViewWithContextString(context, lightboxIdentifier);
}

bool TSNanoRootViewControllerOverlaysHost::shouldShowFirstFlipMagazinesHint() const
{
    return root_.shouldShowFirstFlipMagazinesHint();
}

void TSNanoRootViewControllerOverlaysHost::setShouldShowFirstFlipMagazinesHint(bool show)
{
    root_.setShouldShowFirstFlipMagazinesHint(show);
}

std::shared_ptr<TSNanoTabBarController> TSNanoRootViewControllerOverlaysHost::existingTabBarController() const
{
    return root_.tabBar()->existingTabBarController();
}

bool TSNanoRootViewControllerOverlaysHost::commonRootPrefersStatusBarHidden() const
{
    // Naming the base class turns off virtual dispatch, which gives the common root's answer. A
    // plain call would reach the phone root's own override where there is one, and that could lead
    // back to this host.
    return root_.TSRootViewController::prefersStatusBarHidden();
}
