#include "TSNanoRootViewControllerTimelinesHost.h"

#include "TSNanoNavigationController.h"
#include "TSNanoProfileScreens.h"
#include "TSNanoRootContentGuide.h"
#include "TSNanoRootDetail.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootFeedLoading.h"
#include "TSNanoRootItemActions.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootSocial.h"
#include "TSNanoRootStack.h"
#include "TSNanoRootSubsections.h"
#include "TSNanoRootTOC.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootUserChanges.h"
#include "TSNanoRootViewController.h"
#include "TSNanoRootWeb.h"
#include "TSNanoTOCViewController.h"
#include "app/TSRootMagazineScreens.h"
#include "user/TSSocialRequest.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "profiles/TSProfileViewController.h"
#include "user/TSSocialController.h"

TSNanoRootViewControllerTimelinesHost::TSNanoRootViewControllerTimelinesHost(TSNanoRootViewController& root)
    : TSNanoRootViewControllerStateHost(root)
    , root_(root)
{
}

// --- Sections -------------------------------------------------------------------------------------------

void TSNanoRootViewControllerTimelinesHost::showFeed(const std::shared_ptr<TSFeed>& feed, bool animated)
{
    root_.sections()->showFeed(feed, animated);
}

void TSNanoRootViewControllerTimelinesHost::showFeedForSection(
    const std::shared_ptr<TSSection>& section, bool animated, const platform::Value& fromContext)
{
    root_.sections()->showFeedForSection(section, animated, fromContext);
}

void TSNanoRootViewControllerTimelinesHost::showSectionForItem(const std::shared_ptr<TSItem>& item)
{
    root_.sections()->showSectionForItem(item);
}

void TSNanoRootViewControllerTimelinesHost::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView)
{
    root_.sections()->showSectionForLink(link, fromView);
}

void TSNanoRootViewControllerTimelinesHost::replaceCurrentTimelineWithFeed(
    const std::shared_ptr<TSFeed>& feed)
{
    root_.sections()->replaceCurrentTimelineWithFeed(feed);
}

void TSNanoRootViewControllerTimelinesHost::didSelectSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    root_.sections()->didSelectSection(section, searchQuery);
}

void TSNanoRootViewControllerTimelinesHost::setUsageFromContextDictionary(const platform::Value& context)
{
    root_.sections()->setUsageFromContextDictionary(context);
}

void TSNanoRootViewControllerTimelinesHost::addUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    root_.addUsageEvent(event);
}

void TSNanoRootViewControllerTimelinesHost::uncacheSectionsExceptSelectedAndFavoritesAndAudio()
{
    root_.feedLoading()->uncacheSectionsExceptSelectedAndFavoritesAndAudio();
}

void TSNanoRootViewControllerTimelinesHost::setAddSectionEventTriggeredByString(const QString& from)
{
    root_.userChanges()->setAddSectionEventTriggeredByString(from);
}

void TSNanoRootViewControllerTimelinesHost::forgetLastPoppedTimelineViewController()
{
    root_.stack()->forgetLastPoppedTimelineViewController();
}

void TSNanoRootViewControllerTimelinesHost::reloadAllSections()
{
    root_.reloadAllSections(nullptr);
}

// --- The sub-section drawer
// ---------------------------------------------------------------------------------

bool TSNanoRootViewControllerTimelinesHost::shouldEnableTimelineHeaderViewTitleButtonForFeed(
    const std::shared_ptr<TSFeed>& feed) const
{
    return root_.subsections()->shouldEnableTimelineHeaderViewTitleButtonForFeed(feed);
}

void TSNanoRootViewControllerTimelinesHost::openSubsectionDrawerForTimeline(
    TSNanoTimelineViewController& timeline)
{
    root_.subsections()->openDrawerForTimeline(timeline);
}

void TSNanoRootViewControllerTimelinesHost::subsectionDrawerDidShow(platform::View* contentView)
{
    root_.subsections()->timelineDidShowDrawer(contentView);
}

void TSNanoRootViewControllerTimelinesHost::subsectionDrawerDidClose(platform::View* contentView)
{
    root_.subsections()->timelineDidCloseDrawer(contentView);
}

void TSNanoRootViewControllerTimelinesHost::selectSectionInSubsectionDrawer(
    const std::shared_ptr<TSSection>& section)
{
    root_.subsections()->selectSection(section);
}

void TSNanoRootViewControllerTimelinesHost::tryFetchUnreadCounts()
{
    root_.flows().readMarks().tryFetchUnreadCounts();
}

void TSNanoRootViewControllerTimelinesHost::markAllItemsReadInSection(
    const std::shared_ptr<TSSection>& section)
{
    const auto source = root_.itemSource();
    const auto social = root_.socialController();
    if (!section || !source || !social)
        return;
    if (const auto feed = source->feedForSection(section, section->identifier()))
        social->markAllItemsReadInFeed(feed);
}

bool TSNanoRootViewControllerTimelinesHost::shouldPreserveFSSWhenNavigatingFromSection(
    const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const
{
    return root_.flows().signIn().shouldPreserveFSSWhenNavigatingFromSection(from, to);
}

// --- What the headers and the contents open
// -------------------------------------------------------------------

void TSNanoRootViewControllerTimelinesHost::showTOCDrawer()
{
    root_.drawers()->showTOCDrawer();
}

void TSNanoRootViewControllerTimelinesHost::hideTOCDrawer()
{
    root_.drawers()->hideTOCDrawer();
}

std::shared_ptr<TSNanoDrawerNavigationController>
TSNanoRootViewControllerTimelinesHost::tocDrawerNavigationController() const
{
    return root_.drawers()->tocDrawerNavigationController();
}

void TSNanoRootViewControllerTimelinesHost::showContentGuide()
{
    root_.showContentGuide(std::shared_ptr<platform::Object>());
}

void TSNanoRootViewControllerTimelinesHost::showContentGuideWithPreselectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    root_.contentGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        path, scrollToSectionIdentifier);
}

void TSNanoRootViewControllerTimelinesHost::hideContentGuideAnimated(bool animated)
{
    root_.contentGuide()->hideContentGuideAnimated(animated);
}

void TSNanoRootViewControllerTimelinesHost::presentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    root_.quickSearch()->presentQuickSearchForSearchView(searchView, presentKeyboard);
}

void TSNanoRootViewControllerTimelinesHost::presentQuickSearchForContents(
    TSNanoTOCViewController& contents, platform::View* searchView)
{
    root_.quickSearch()->presentQuickSearchForContents(contents, searchView);
}

void TSNanoRootViewControllerTimelinesHost::setStatusBarHidden(bool hidden)
{
    root_.setStatusBarHidden(hidden, root_.preferredStatusBarUpdateAnimation());
}

void TSNanoRootViewControllerTimelinesHost::showSettings()
{
    root_.showSettings();
}

std::shared_ptr<TSNanoTOCViewController> TSNanoRootViewControllerTimelinesHost::tocViewController()
{
    return root_.toc()->tocViewController();
}

void TSNanoRootViewControllerTimelinesHost::showComposeForNewPost()
{
    root_.showComposeForItem(nullptr, TSSocialRequestTypeCompose);
}

void TSNanoRootViewControllerTimelinesHost::showSearchWithTerm(const QString& term)
{
    root_.showSearchWithTerm(term);
}

void TSNanoRootViewControllerTimelinesHost::showCreateMagazineView()
{
    root_.flows().magazineScreens().showCreateMagazineView();
}

void TSNanoRootViewControllerTimelinesHost::showNotificationList()
{
    // Asked from a profile, which may be the contents drawer's: the list takes the screen behind it.
    root_.tabBar()->showNotificationList();
    if (isShowingTOCDrawer())
        root_.drawers()->hideTOCDrawer();
}

bool TSNanoRootViewControllerTimelinesHost::isTabOfTabBar(const platform::ViewController* screen) const
{
    return root_.tabBar()->isTabOfTabBar(screen);
}

// --- Where items lead
// -------------------------------------------------------------------------------------------

void TSNanoRootViewControllerTimelinesHost::didSelectItemInTimeline(
    TSNanoTimelineViewController& timeline, const std::shared_ptr<TSItem>& item)
{
    root_.detail()->didSelectItemInTimeline(timeline, item);
}

void TSNanoRootViewControllerTimelinesHost::showSocialCardForItem(const std::shared_ptr<TSItem>& item)
{
    root_.social()->showSocialCardForItem(item);
}

void TSNanoRootViewControllerTimelinesHost::showLikes(const std::shared_ptr<TSItem>& item)
{
    root_.social()->showLikes(item);
}

void TSNanoRootViewControllerTimelinesHost::showFindFriendsViewController()
{
    root_.profileScreens()->showFindFriendsViewController();
}

std::shared_ptr<TSProfileViewController> TSNanoRootViewControllerTimelinesHost::makeProfileViewController(
    const std::shared_ptr<TSSection>& section)
{
    return root_.profileScreens()->makeProfileViewController(section);
}

void TSNanoRootViewControllerTimelinesHost::displayWebViewWithURL(const platform::URL& url)
{
    root_.displayWebViewWithURL(url);
}

void TSNanoRootViewControllerTimelinesHost::openURLFromInside(const platform::URL& url)
{
    root_.openURLFromInside(url);
}

void TSNanoRootViewControllerTimelinesHost::presentInAppMailComposeForItem(
    const std::shared_ptr<TSItem>& item, const QStringList& emailAddresses, const QString& bodyText,
    const QString& fromContext)
{
    root_.presentInAppMailComposeForItem(item, emailAddresses, bodyText, fromContext);
}

void TSNanoRootViewControllerTimelinesHost::showComposeForItemWithService(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
{
    root_.showComposeForItemWithService(item, service);
}

void TSNanoRootViewControllerTimelinesHost::presentNestedModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    root_.presentNestedModalViewController(controller, animated);
}

void TSNanoRootViewControllerTimelinesHost::actionButtonTapped(platform::Control* sender)
{
    root_.itemActions()->actionButtonTapped(sender);
}

void TSNanoRootViewControllerTimelinesHost::webViewPickButtonTapped(const platform::URL& displayedURL)
{
    root_.flows().magazines().webViewPickButtonTapped(displayedURL);
}

std::shared_ptr<TSNanoWebContainerViewControllerDelegate>
TSNanoRootViewControllerTimelinesHost::webContainerDelegate()
{
    return root_.web();
}

// --- Sign-in
// -------------------------------------------------------------------------------------------------------

void TSNanoRootViewControllerTimelinesHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount,
    std::uint32_t facebookSettings, const QString& fromContext, const QString& lightboxIdentifier)
{
    root_.presentAccountSetupControllerWithServiceNamed(
        serviceName, reloginAccount, facebookSettings, fromContext, lightboxIdentifier);
}

void TSNanoRootViewControllerTimelinesHost::presentTessaryAccountLoginViewWithContextString(
    const QString& context)
{
    root_.presentTessaryAccountLoginViewWithContextString(context);
}

void TSNanoRootViewControllerTimelinesHost::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    root_.presentTessaryAccountSetupViewWithContextString(context, lightboxIdentifier);
}
