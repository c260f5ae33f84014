/*
 * Answers changes to the person's sections and accounts. observe() subscribes to added, removed,
 * reordered and followed sections and to sign-outs, while sign-in and user reset are called from
 * outside. Adds and removals are logged with their trigger, then the contents are refilled from
 * the current user. A sign-out clears cookies and stale feeds first and, unless accounts are being
 * swapped, goes on to the log, the server and the open screens. A reset refreshes the contents for
 * a signed-in user, or rebuilds the bottom of the stack for an anonymous one.
 */
#include "TSNanoRootUserChanges.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootUserChangesHost.h"
#include "TSNanoTOCViewController.h"

#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "guide/TSSectionPickerViewController.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"
#include "notifications/TSHintPresentationController.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/NotificationCenter.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "user/TSUser.h"

namespace {

// Keeps the order of the list and drops elements that are not sections, so section, string,
// section gives two entries. A missing list, or a value that is not an array, gives an empty
// vector.
std::vector<std::shared_ptr<TSSection>> userChangesSectionsOf(const platform::Value& userInfo)
{
    std::vector<std::shared_ptr<TSSection>> sections;
    const platform::Value list = userInfo.value(QStringLiteral("sections"));
    if (!list.isArray())
        return sections;
    for (const platform::Value& element : list.elements())
        if (auto section = element.objectAs<TSSection>())
            sections.push_back(std::move(section));
    return sections;
}

} // namespace

std::shared_ptr<TSNanoRootUserChanges> TSNanoRootUserChanges::create(TSNanoRootUserChangesHost& host)
{
    return std::make_shared<TSNanoRootUserChanges>(Key(), host);
}

TSNanoRootUserChanges::TSNanoRootUserChanges(Key, TSNanoRootUserChangesHost& host)
    : host_(host)
{
}

TSNanoRootUserChanges::~TSNanoRootUserChanges() = default;

void TSNanoRootUserChanges::observe()
{
    // The handlers capture a bare this, so their tokens are kept in the object itself. Call this
    // once: a second call would add the same five observers again, and one added section would be
    // logged twice.
    auto& center = platform::NotificationCenter::defaultCenter();
    observations_.push_back(center.addObserver(
        kTSUserDidAddTOCSectionsNotification, {}, [this](const auto& n) { userDidAddSections(n); }));
    observations_.push_back(center.addObserver(
        kTSUserDidRemoveTOCSectionNotification, {}, [this](const auto& n) { userDidRemoveSections(n); }));
    observations_.push_back(center.addObserver(
        kTSUserDidReorderTOCSectionNotification, {}, [this](const auto&) { userDidReorderTOCSection(); }));
    observations_.push_back(center.addObserver(kTSUserDidFollowSectionsOnServerNotification, {},
        [this](const auto& n) { userDidFollowSectionOnServer(n); }));
    observations_.push_back(center.addObserver(
        kTSUserDidSignOutAccountNotification, {}, [this](const auto& n) { didSignOutAccount(n); }));
}

void TSNanoRootUserChanges::updateContentsSections()
{
    // The whole list is taken from the user again rather than patched, so additions, removals and
    // a new order all arrive the same way. Without contents or a user nothing changes.
    if (const auto contents = host_.contentsViewController())
        if (auto user = TSUser::currentUser())
            contents->setSections(user->tocSectionsWithCoverStories());
}

// Picks the sections whose adding or removal the host hears of through a call of its own, besides
// the usage event. Null gives false.
bool TSNanoRootUserChanges::isFollowedMagazine(const std::shared_ptr<TSSection>& section)
{
    // A magazine, or the profile of another person on the own service.
    return section && (section->isMagazine() || TSUser::isTessaryProfileSectionForOtherUser(section));
}

void TSNanoRootUserChanges::userDidAddSections(const platform::Notification& notification)
{
    const auto sections = userChangesSectionsOf(notification.userInfo());
    // A section put back by a state restore, or added while client and server are being
    // reconciled, is still logged, but the host is not told of a newly added magazine.
    const bool fromStateRestore
        = notification.userInfo().value(QStringLiteral("isFromStateRestore")).toBool();
    const bool resolving = host_.isResolvingClientServerConflicts();
    // A timeline on top overrides a trigger set earlier through the setter; without one, the set
    // value is used.
    if (host_.topTimelineViewController())
        addSectionEventTriggeredBy_ = QStringLiteral("layoutView");
    for (const auto& section : sections) {
        if (!section)
            continue;
        auto event = TSUsageFactoryV1::sectionAddEventWithSectionIdentifier(section->identifier());
        // The trigger stays from an earlier add when none is known now.
        if (!addSectionEventTriggeredBy_.isEmpty())
            event->setInteractionDataValue(addSectionEventTriggeredBy_, QStringLiteral("from"));
        host_.addUsageEvent(event);
        if (!fromStateRestore && !resolving && isFollowedMagazine(section))
            host_.userAddedMagazine(section);
    }
    // Done once after the loop, however many sections were added, and also when the notification
    // carried none.
    updateContentsSections();
    // Three sections added together lead to one toast request, for the first of them.
    if (!sections.empty())
        host_.tryShowSectionAddedToastNotificationForAddedSection(sections.front());
}

void TSNanoRootUserChanges::userDidReorderTOCSection()
{
    updateContentsSections();
}

void TSNanoRootUserChanges::userDidFollowSectionOnServer(const platform::Notification& notification)
{
    // A follow made elsewhere (another device, the web) gets the same word as one made here.
    const auto sections = userChangesSectionsOf(notification.userInfo());
    // Only the toast is asked for here; logging and refilling the contents belong to the add
    // notification.
    if (!sections.empty() && sections.front())
        host_.tryShowSectionAddedToastNotificationForAddedSection(sections.front());
}

void TSNanoRootUserChanges::userDidRemoveSections(const platform::Notification& notification)
{
    const auto navigation = host_.nanoNavigationController();
    const auto contents = host_.contentsViewController();
    // The guide is asked first, so with it visible the trigger is "drawer" even when the contents
    // are on top of the stack. With neither, the earlier trigger stays.
    if (host_.isContentGuideVisible())
        removeSectionEventTriggeredBy_ = QStringLiteral("drawer");
    else if (navigation && navigation->top() == contents)
        removeSectionEventTriggeredBy_ = QStringLiteral("tocView");
    // A state restore does not keep the magazine service from hearing of a removal.
    const bool resolving = host_.isResolvingClientServerConflicts();
    for (const auto& section : userChangesSectionsOf(notification.userInfo())) {
        if (!section)
            continue;
        auto event = TSUsageFactoryV1::sectionRemoveEventWithSectionIdentifier(section->identifier());
        if (!removeSectionEventTriggeredBy_.isEmpty())
            event->setInteractionDataValue(removeSectionEventTriggeredBy_, QStringLiteral("from"));
        host_.addUsageEvent(event);
        if (!resolving && isFollowedMagazine(section))
            host_.userRemovedMagazine(section);
    }
    // Runs after the events are logged, and also when no section was named.
    updateContentsSections();
}

void TSNanoRootUserChanges::reloadSectionsForAccount(const std::shared_ptr<TSAccount>& account)
{
    if (!account)
        return;
    const QString service = account->serviceName();
    // Gathered from two places: the user's own section whose identifier is the service name, and
    // the sections the item source knows for that service.
    std::vector<std::shared_ptr<TSSection>> sections;
    if (const auto user = TSUser::currentUser())
        if (auto own = user->tocSectionForIdentifier(service))
            sections.push_back(own);
    const auto source = host_.itemSource();
    if (source)
        for (const auto& known : source->knownSections())
            if (known && known->serviceName() == service)
                sections.push_back(known);
    // Has to come before the contents load below, which could otherwise find the old feeds still
    // cached and fetch nothing.
    if (source)
        source->uncacheFeedsForSections(sections);
    if (const auto contents = host_.contentsViewController())
        contents->loadSectionsIfNeededForSelectedAndAdjacentPages();
}

void TSNanoRootUserChanges::didSignInAccount(const std::shared_ptr<TSAccount>& account)
{
    // Stands before the null check, so sub-section navigation is dropped even when no account is
    // passed.
    host_.dropSubsectionNavigation();
    if (!account)
        return;
    // The own service's account skips the reload; accounts of other services may now see more than
    // their cached feeds hold.
    if (!account->isTessaryAccount())
        reloadSectionsForAccount(account);
    // While client and server are being reconciled the feeds are still reloaded, but no warning is
    // shown.
    if (host_.isResolvingClientServerConflicts())
        return;
    // A service without a subscription controller gives null here and has no warning to show.
    if (const auto services = TSServiceManager::defaultManager())
        if (const auto partner = services->subscriptionServiceControllerWithId(account->serviceName()))
            partner->tryShowLoginLimitedAccessWarning();
}

void TSNanoRootUserChanges::didSignOutAccount(const platform::Notification& notification)
{
    const platform::Value info = notification.userInfo();
    const auto account = info.value(QStringLiteral("account")).objectAs<TSAccount>();
    if (!account)
        return;
    const QString serviceName = account->serviceName();
    const auto services = TSServiceManager::defaultManager();
    // An unknown service gives null: no cookies are cleared and it does not count as a
    // subscription, but the rest of the sign-out still runs.
    const auto service = services ? services->service(serviceName) : nullptr;
    if (service) {
        // Matched at a dot boundary: "example.com" never takes the cookies of "badexample.com".
        for (const QString& domain : service->authenticationDomainURLStrings())
            clearCookiesForDomain(platform::CookieStorage::sharedHTTPCookieStorage(), domain);
    }
    const bool subscription = service && service->isSubscriptionService();
    // For a subscription, the user's sections of this service lose their cached feeds, which were
    // fetched while signed in. Feeds of other kinds of service are left cached here.
    if (const auto source = host_.itemSource(); subscription && source) {
        std::vector<std::shared_ptr<TSSection>> ofService;
        if (auto user = TSUser::currentUser())
            for (const auto& section : user->tocSections())
                if (section && section->serviceName() == serviceName)
                    ofService.push_back(section);
        source->uncacheFeedsForSections(ofService);
    }
    host_.uncacheAndReloadCoverStories();
    // An account signed in again as someone else is replaced, not given up.
    if (swappingAccounts_)
        return;
    // From here on the service counts as given up. A swap has returned by now, with its cookies
    // and cover stories already dealt with but no removal logged and no screen closed.
    auto event = TSUsageFactoryV1::configureEventForServiceNamed(
        serviceName, QStringLiteral("remove"), QStringLiteral("logout"));
    host_.addUsageEvent(event);
    // The server is told only when the notification asks for it.
    if (info.value(QStringLiteral("shouldRemoveServerAuthToken")).toBool()) {
        const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
            TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/removeService")),
            platform::Value::Dictionary { { QStringLiteral("service"), serviceName } }.build());
        // The answer can come after this object is gone, so it holds a weak pointer and touches
        // the host only if the lock succeeds. Success needs no action; an error is passed on.
        request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
            auto self = weak.lock();
            if (self && finished && finished->error())
                self->host_.removeServiceRequestDidFail(finished->error());
        });
    }
    // Does not wait for the server's answer, so the screens go even if the request fails later.
    leaveScreensOfService(serviceName);
}

void TSNanoRootUserChanges::leaveScreensOfService(const QString& serviceName)
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    const auto services = TSServiceManager::defaultManager();
    const auto service = services ? services->service(serviceName) : nullptr;
    const bool subscription = service && service->isSubscriptionService();
    // A timeline of the service's private (or paid) sections on the stack: the guide the person
    // signed out from closes, once however many such timelines there are.
    for (const auto& screen : navigation->stack()) {
        auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(screen);
        auto section = timeline && timeline->selectedFeed() ? timeline->selectedFeed()->section() : nullptr;
        // For a subscription any section of the service counts; for other services only a private
        // one does. A timeline on a public section of an ordinary service therefore leaves the
        // guide open.
        if (section && section->serviceName() == serviceName && (section->isPrivate() || subscription)) {
            host_.hideContentGuideAnimated(true);
            break;
        }
    }
    // A picker of the service's lists on top goes: it lists what the person can no longer see.
    const auto top = navigation->top();
    // The picker can be the top controller itself or sit inside a picker screen, so both forms are
    // tried before its service is compared.
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(top);
    if (auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(top))
        picker = screen->sectionPicker();
    // Just the top screen is looked at, so at most one screen is popped.
    if (picker && picker->serviceName() == serviceName)
        navigation->popViewControllerAnimated(true);
}

void TSNanoRootUserChanges::didResetUser()
{
    // These three belong to the previous user and are cleared whichever way the reset goes on.
    host_.resetQuickSearch();
    host_.setMostRecentNotificationIdentifier(QString());
    host_.forgetLastPoppedTimelineViewController();
    const auto user = TSUser::currentUser();
    // A missing user takes the same way as one without an account: both end in
    // resetStackForAnonymousUser.
    if (user && user->tessaryAccount()) {
        host_.setShouldUpdateCachedMagazines(true);
        if (const auto contents = host_.contentsViewController()) {
            // The contents get the new user's sections before the magazine feeds are updated and
            // the guide closes over them.
            contents->setSections(user->tocSectionsWithCoverStories());
            contents->setIdentifier(QStringLiteral("favorites"));
        }
        host_.tryUpdateMagazineFeeds();
        host_.hideContentGuideAnimated(false);
        return;
    }
    resetStackForAnonymousUser();
}

void TSNanoRootUserChanges::resetStackForAnonymousUser()
{
    // Popover and hints lie over the stack, so they go first, even when there is no navigation
    // controller to rebuild.
    host_.dismissPopoverImmediately();
    TSHintPresentationController::sharedPresentationController()->cancelPresentedHints();
    host_.setFirstLaunchSetupFinished(false);
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    // With another controller presented over the stack, the change beneath it is made without
    // animation.
    const bool animated = !host_.hasPresentedViewController();
    if (TSPreferences::sharedInstance()->shouldAllowFirstLaunchSetup()) {
        // The first launch again: it flips in under the screen on top, which leaves.
        if (auto top = navigation->top())
            top->setTransitionStyle(1);
        // The new screen goes in at the bottom and everything above it is popped afterwards:
        // contents, timeline becomes first launch, contents, timeline, and then just first launch.
        // Popping without the insert would end on the old bottom screen.
        auto controllers = navigation->stack();
        controllers.insert(controllers.begin(), host_.makeFirstLaunchViewController());
        navigation->setViewControllers(std::move(controllers));
        if (host_.isShowingTOCDrawer())
            host_.hideTOCDrawerAnimated(animated, {});
        navigation->popToRootViewControllerAnimated(animated);
        // Comes after the pop, once the old screens have left the stack.
        host_.dropStackRoots();
        return;
    }
    // Read before the drawer is hidden and the stack rebuilt, since either could change what is on
    // top.
    const bool contentsOnTop
        = std::dynamic_pointer_cast<TSNanoTOCViewController>(navigation->top()) != nullptr;
    if (host_.isShowingTOCDrawer())
        host_.hideTOCDrawerAnimated(false, {});
    // The default sections are added before the new bottom screen is built, so that they are there
    // for it to show.
    host_.addInitialFirstLaunchSectionsWithoutPicker();
    // Contents on top pass false; any other top screen, or none, passes true.
    host_.rebuildStackRootForInterfaceType(!contentsOnTop);
}
