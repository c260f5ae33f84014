/*
 * Puts the content guide on the phone's stack, takes it off again and answers what its screens
 * report. Whether the guide is open is not stored but read from the stack and the drawer each
 * time, so going back by other means needs no bookkeeping. The simple interface shows the drawer
 * in the guide's place, which is why toggling and hiding look at the drawer first. Each guide made
 * here has this object as its delegate; a picked section goes to the host after its usage context,
 * and profile reports go on to the host's profile delegate when there is one.
 */
#include "TSNanoRootContentGuide.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootContentGuideHost.h"

#include "foundation/TSPreferences.h"
#include "guide/TSContentGuideDataSource.h"
#include "guide/TSSearchBar.h"
#include "model/TSSection.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

std::shared_ptr<TSNanoRootContentGuide> TSNanoRootContentGuide::create(TSNanoRootContentGuideHost& host)
{
    return std::make_shared<TSNanoRootContentGuide>(Key(), host);
}

TSNanoRootContentGuide::TSNanoRootContentGuide(Key, TSNanoRootContentGuideHost& host)
    : host_(host)
{
}

TSNanoRootContentGuide::~TSNanoRootContentGuide() = default;

// --- Showing and hiding --------------------------------------------------------------------------------

bool TSNanoRootContentGuide::isContentGuideVisible() const
{
    // Only the top screen counts: a guide with another screen pushed over it is not visible,
    // though it is still on the stack.
    const auto navigation = host_.nanoNavigationController();
    return navigation && TSNanoContentGuideViewController::isContentGuideScreen(navigation->top().get());
}

void TSNanoRootContentGuide::toggleContentGuide()
{
    // An open drawer counts as an open guide. Without that test, a second toggle in the simple
    // interface would ask for the drawer again instead of closing it.
    if (host_.isShowingTOCDrawer() || isContentGuideVisible())
        hideContentGuideAnimated(true);
    else
        showContentGuideWithPreselectedSectionIdentifierPath({}, QString());
}

std::shared_ptr<TSNanoContentGuideViewController> TSNanoRootContentGuide::newRootContentGuideViewController()
{
    auto guide = std::make_shared<TSNanoContentGuideViewController>();
    // sharedFrom(this) needs this object to be held by a shared pointer already, which create()
    // sees to. The cast picks the guide's delegate interface, one of the two this class
    // implements.
    guide->setDelegate(std::static_pointer_cast<TSNanoContentGuideViewControllerDelegate>(sharedFrom(this)));
    guide->setContentGuideDataSource(TSContentGuideDataSource::sharedDataSource());
    guide->setShowCustomNavBar(true);
    // The guide is pushed above the root's other screens, so even its first page needs a way back.
    guide->customNavBar()->setShowBackButton(true);
    guide->customNavBar()->setShowBottomLine(true);
    // Without a stack the guide is still made and returned, just with no navigation controller
    // set.
    if (const auto navigation = host_.nanoNavigationController())
        guide->setNanoNavigationController(navigation);
    return guide;
}

void TSNanoRootContentGuide::showContentGuideWithPreselectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    const auto navigation = host_.nanoNavigationController();
    // With no stack nothing is shown, so no opening is logged and no counts are fetched either.
    if (!navigation)
        return;
    // Only the first element of the path is looked at here: "notifications" opens that screen
    // whatever follows it, while another path or an empty one opens the drawer. The section to
    // scroll to is not used.
    if (TSPreferences::sharedInstance()->interfaceType() == 1) {
        // The simple interface keeps the reader's sections in the drawer; what happened around the
        // person has a screen of its own.
        if (!path.isEmpty() && path.front() == QStringLiteral("notifications"))
            host_.pushNotificationsViewController();
        else
            host_.showTOCDrawer();
    } else {
        auto guide = newRootContentGuideViewController();
        // The path may lead to a screen deeper in the guide, and that screen is then pushed
        // instead of the guide's first page. When the result is null or not a
        // TSNanoViewController, the guide itself is pushed, so a path that leads nowhere still
        // opens something.
        auto shown = guide->viewControllerToPushForSelectedSectionIdentifierPath(path);
        auto screen = std::dynamic_pointer_cast<TSNanoViewController>(shown);
        navigation->pushViewController(screen ? screen : guide, true);
        // The empty path selects nothing further; the call only names the section to scroll to.
        if (!scrollToSectionIdentifier.isEmpty())
            guide->setSelectedSectionIdentifierPath({}, scrollToSectionIdentifier);
    }
    // Both interfaces come through here, so opening the drawer or the notifications is logged as
    // opening the guide too. A logger that doesn't exist yet is not created for this, and the
    // event is dropped.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated()) {
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("contentGuide open")));
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("content_guide"));
    }
    host_.tryFetchUnreadCounts();
}

void TSNanoRootContentGuide::hideContentGuideAnimated(bool animated)
{
    // An open drawer is all that is closed: the stack below it stays as it is, even if a guide is
    // on it.
    if (host_.isShowingTOCDrawer()) {
        host_.hideTOCDrawerAnimated(animated, {});
        return;
    }
    const auto navigation = host_.nanoNavigationController();
    // The stack's first screen is read next, which needs at least one screen to be there.
    if (!navigation || navigation->stack().empty())
        return;
    // Down to the first screen that is not the guide's; all the guide's, the bottom one.
    const auto& stack = navigation->stack();
    // Starts as the bottom screen, the answer when the loop finds nothing but guide screens. It is
    // a shared pointer of its own, so it stays valid while the pop changes the stack.
    std::shared_ptr<TSNanoViewController> target = stack.front();
    // Searched from the top down. With home, article, guide, guide page from bottom to top, the
    // target is the article and two screens go. With an article pushed over a guide, the article
    // is the target at once and nothing is popped.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!TSNanoContentGuideViewController::isContentGuideScreen(it->get())) {
            target = *it;
            break;
        }
    // The target is already the top when no guide is showing, or when a guide is the only screen;
    // there is nothing to pop then.
    if (target != navigation->top())
        navigation->popToViewController(target, animated);
}

// --- What the guide reports ----------------------------------------------------------------------------

void TSNanoRootContentGuide::contentGuideViewControllerDidPickSection(TSNanoContentGuideViewController& guide,
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    if (!section)
        return;
    // Built before the section is opened, while the host's selected section and item are still the
    // ones the person is coming from. Afterwards they could name the place just reached.
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        TSNanoContentGuideViewController::kUsageContext, host_.selectedSection(), host_.selectedItem()));
    context.set(QStringLiteral("rootGroupIdentifier"), guide.selectionPathRootGroupIdentifier());
    // Must come before didSelectSection, so that the context is in place when the section opens.
    host_.setUsageFromContextDictionary(std::move(context).build());
    host_.didSelectSection(section, searchQuery);
}

void TSNanoRootContentGuide::contentGuideViewControllerDidTryPickingDisabledSection(
    TSNanoContentGuideViewController&, const std::shared_ptr<TSSection>& section)
{
    // A missing section gives an empty service name. When the manager has no subscription
    // controller for the name, the tap goes unanswered.
    const QString service = section ? section->serviceName() : QString();
    if (const auto controller
        = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(service))
        controller->tryShowFSSLimitedAccessWarning();
}

std::shared_ptr<platform::ViewController>
TSNanoRootContentGuide::contentGuideViewControllerSignInViewControllerForServiceNamed(
    TSNanoContentGuideViewController&, const QString& serviceName, const QString& usageOrigin,
    const QString& facebookStatusText)
{
    // The screen is handed back for the guide to push, not presented from here; a null from the
    // host reaches the guide unchanged.
    return host_.serviceSignInViewControllerToPush(serviceName, usageOrigin, facebookStatusText);
}

void TSNanoRootContentGuide::contentGuideViewControllerDidTapSearchView(
    TSNanoContentGuideViewController&, TSSearchBar& bar)
{
    host_.presentQuickSearchForSearchView(&bar, true);
}

// --- The guide's profile screen: reported as the root's own profile screens would be ---------------

void TSNanoRootContentGuide::profileViewControllerDidPickSection(
    TSProfileViewController& screen, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    // The delegate is asked for at each report and not kept, so the one the host has at that
    // moment is used; with none, the report is dropped. The guide's own screen is passed along, so
    // the receiver acts on the screen that was touched. The reports below work the same way.
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidPickSection(screen, section, searchQuery);
}

void TSNanoRootContentGuide::profileViewControllerDidReorderSection(
    TSProfileViewController& screen, const std::shared_ptr<TSSection>& section)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidReorderSection(screen, section);
}

void TSNanoRootContentGuide::profileViewControllerDidPressSignIn(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidPressSignIn(screen);
}

void TSNanoRootContentGuide::profileViewControllerDidPressCreate(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidPressCreate(screen);
}

void TSNanoRootContentGuide::profileViewControllerDidTapCompose(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidTapCompose(screen);
}

void TSNanoRootContentGuide::profileViewControllerDidTapShowSearch(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidTapShowSearch(screen);
}

void TSNanoRootContentGuide::profileViewControllerDidTapCreateMagazine(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidTapCreateMagazine(screen);
}

void TSNanoRootContentGuide::profileViewControllerDidTapShowNotifications(TSProfileViewController& screen)
{
    if (const auto profiles = host_.profileViewControllerDelegate())
        profiles->profileViewControllerDidTapShowNotifications(screen);
}

TSProfileViewControllerDelegate::MagazineList TSNanoRootContentGuide::profileViewControllerMakeMagazineList(
    TSProfileViewController& screen)
{
    // The one profile call that must give an answer: without a delegate it returns a default-made
    // list, so the caller still gets a value.
    const auto profiles = host_.profileViewControllerDelegate();
    return profiles ? profiles->profileViewControllerMakeMagazineList(screen) : MagazineList {};
}
