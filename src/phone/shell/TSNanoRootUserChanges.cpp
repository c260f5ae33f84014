// TSNanoRootViewController: the quick search over the screen on top, and the answers to changes of
// the reader's sections and accounts.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "guide/TSNanoFirstLaunchViewController.h"
#include "images/TSImageLoader.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"
#include "notifications/TSHintPresentationController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"
#include "platform/ui/View.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

namespace {

// How long the quick search takes to grow into place; the floor clips it until then.
constexpr double kPhoneQuickSearchClipTime = TSQuickSearchPresentationController::kMoveDuration
    + TSQuickSearchPresentationController::kRevealDuration;
constexpr float kPhoneQuickSearchBarHeight = 44;

std::vector<std::shared_ptr<TSSection>> phoneSectionsOf(const platform::Value& userInfo)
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

void TSNanoRootViewController::observePhoneNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    phoneObservations_.push_back(center.addObserver(
        kTSUserDidAddTOCSectionsNotification, {}, [this](const auto& n) { userDidAddSections(n); }));
    phoneObservations_.push_back(center.addObserver(
        kTSUserDidRemoveTOCSectionNotification, {}, [this](const auto& n) { userDidRemoveSections(n); }));
    phoneObservations_.push_back(
        center.addObserver(kTSUserDidReorderTOCSectionNotification, {}, [this](const auto&) {
            if (contents_)
                if (auto user = TSUser::currentUser())
                    contents_->setSections(user->tocSectionsWithCoverStories());
        }));
    phoneObservations_.push_back(center.addObserver(
        kTSUserDidSignOutAccountNotification, {}, [this](const auto& n) { didSignOutAccount(n); }));
    phoneObservations_.push_back(center.addObserver(kTSDebugImageLoaderStatusChangedNotification, {},
        [this](const auto& n) { imageLoaderStatusDidChange(n); }));
}

// --- The quick search --------------------------------------------------------------------------------

void TSNanoRootViewController::presentQuickSearchForSearchView(platform::Object* searchView, bool)
{
    if (!navigation_ || !navigation_->top())
        return;
    if (!quickSearch_) {
        quickSearch_ = std::make_shared<TSQuickSearchPresentationController>();
        quickSearch_->setDelegate(
            std::static_pointer_cast<TSSearchPresentationControllerDelegate>(sharedFrom(this)));
    }
    auto present = [weak = weakFrom(this),
                       search = std::weak_ptr<platform::Object>(
                           searchView ? platform::Object::sharedFrom(searchView) : nullptr)] {
        auto root = weak.lock();
        if (!root || !root->navigation_ || !root->navigation_->top())
            return;
        auto top = root->navigation_->top()->view();
        if (auto flip = root->topFlipViewController())
            flip->setFlipsToTop(false);
        const platform::Rect bounds = top->bounds();
        // Without a search box to grow from, the box grows from the search button's corner.
        platform::Rect from(bounds.maxX() - kPhoneQuickSearchBarHeight, bounds.origin.y,
            kPhoneQuickSearchBarHeight, kPhoneQuickSearchBarHeight);
        if (auto view = std::dynamic_pointer_cast<platform::View>(search.lock()); view && view->window())
            from = view->convertRectToView(view->bounds(), top.get());
        const platform::Rect to(bounds.origin.x, bounds.origin.y + 10, bounds.size.width, from.size.height);
        root->temporarilyClipToBoundsAndPresentQuickSearchFromFrame(from, to, top, true, true);
    };
    if (isShowingTOCDrawer())
        hideTOCDrawerAnimated(true, [present](bool) { present(); });
    else
        present();
}

void TSNanoRootViewController::temporarilyClipToBoundsAndPresentQuickSearchFromFrame(platform::Rect fromFrame,
    platform::Rect toFrame, const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText,
    bool animated)
{
    auto floor = mainFloor();
    if (!quickSearch_ || !floor)
        return;
    const bool clipped = floor->clipsToBounds();
    const bool alreadyShown = quickSearch_->isPresented();
    floor->setClipsToBounds(true);
    quickSearch_->presentQuickSearch(fromFrame, toFrame, parentView, keepOldSearchText, animated);
    // The floor clips only while the search grows. A search already shown does not grow again, and
    // its floor goes back to what it was at once.
    auto restore = [weakFloor = std::weak_ptr<platform::View>(floor), clipped] {
        if (auto floor = weakFloor.lock())
            floor->setClipsToBounds(clipped);
    };
    if (alreadyShown || !animated) {
        restore();
        return;
    }
    quickSearchClipTimer_
        = platform::RunLoop::main().scheduleTimer(kPhoneQuickSearchClipTime, false, restore);
}

void TSNanoRootViewController::temporarilyClipToBoundsAndDismissQuickSearchAnimated(bool animated)
{
    auto floor = mainFloor();
    if (!quickSearch_ || !floor)
        return;
    const bool clipped = floor->clipsToBounds();
    floor->setClipsToBounds(true);
    quickSearchClipTimer_.reset();
    quickSearch_->dismissQuickSearchAnimated(animated, [weak = weakFrom(this), clipped] {
        auto root = weak.lock();
        if (!root)
            return;
        if (auto flip = root->topFlipViewController())
            flip->setFlipsToTop(true);
        if (auto floor = root->mainFloor())
            floor->setClipsToBounds(clipped);
        root->tryShowPostFollowHint();
    });
}

void TSNanoRootViewController::searchPresentationControllerDidSelectSection(
    TSQuickSearchPresentationController&, const SectionPtr& section, const QString& searchTerm,
    const QString& usageExitPath)
{
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("search"), selectedSection(), selectedItem()));
    if (!searchTerm.isEmpty())
        context.set(QStringLiteral("searchTerm"), searchTerm);
    if (!usageExitPath.isEmpty())
        context.set(QStringLiteral("exitPath"), usageExitPath);
    usageFromContextDictionary_ = std::move(context).build();
    temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
    // The term opens this one timeline with it; timelines opened later know nothing of it.
    didSelectSection(section, searchTerm);
}

void TSNanoRootViewController::searchPresentationControllerDidFinishSearching(
    TSQuickSearchPresentationController&)
{
    temporarilyClipToBoundsAndDismissQuickSearchAnimated(true);
}

// --- Changes of the reader's sections and accounts -----------------------------------------------------

void TSNanoRootViewController::addPhoneUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (environment().addUsageEvent)
        environment().addUsageEvent(event);
    else if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

void TSNanoRootViewController::userDidAddSections(const platform::Notification& notification)
{
    const auto sections = phoneSectionsOf(notification.userInfo());
    if (topTimelineViewController())
        addSectionEventTriggeredBy_ = QStringLiteral("layoutView");
    for (const auto& section : sections) {
        if (!section)
            continue;
        auto event = TSUsageFactoryV1::sectionAddEventWithSectionIdentifier(section->identifier());
        // What triggered this add names this add only.
        if (!addSectionEventTriggeredBy_.isEmpty())
            event->setInteractionDataValue(addSectionEventTriggeredBy_, QStringLiteral("from"));
        addPhoneUsageEvent(event);
    }
    addSectionEventTriggeredBy_.clear();
    if (contents_)
        if (auto user = TSUser::currentUser())
            contents_->setSections(user->tocSectionsWithCoverStories());
    if (!sections.empty())
        tryShowSectionAddedToastNotificationForAddedSection(sections.front());
}

void TSNanoRootViewController::userDidRemoveSections(const platform::Notification& notification)
{
    if (isContentGuideVisible())
        removeSectionEventTriggeredBy_ = QStringLiteral("drawer");
    else if (navigation_ && navigation_->top() == contents_)
        removeSectionEventTriggeredBy_ = QStringLiteral("tocView");
    for (const auto& section : phoneSectionsOf(notification.userInfo())) {
        if (!section)
            continue;
        auto event = TSUsageFactoryV1::sectionRemoveEventWithSectionIdentifier(section->identifier());
        if (!removeSectionEventTriggeredBy_.isEmpty())
            event->setInteractionDataValue(removeSectionEventTriggeredBy_, QStringLiteral("from"));
        addPhoneUsageEvent(event);
    }
    removeSectionEventTriggeredBy_.clear();
    if (contents_)
        if (auto user = TSUser::currentUser())
            contents_->setSections(user->tocSectionsWithCoverStories());
}

void TSNanoRootViewController::didSignOutAccount(const platform::Notification& notification)
{
    const platform::Value info = notification.userInfo();
    const auto account = info.value(QStringLiteral("account")).objectAs<TSAccount>();
    if (!account)
        return;
    const QString serviceName = account->serviceName();
    const auto services = TSServiceManager::defaultManager();
    const auto service = services ? services->service(serviceName) : nullptr;
    if (service) {
        // Matched at a dot boundary: "example.com" never takes the cookies of "badexample.com".
        for (const QString& domain : service->authenticationDomainURLStrings())
            clearCookiesForDomain(platform::CookieStorage::sharedHTTPCookieStorage(), domain);
    }
    const bool subscription = service && service->isSubscriptionService();
    if (subscription && itemSource()) {
        SectionList ofService;
        if (auto user = TSUser::currentUser())
            for (const auto& section : user->tocSections())
                if (section && section->serviceName() == serviceName)
                    ofService.push_back(section);
        itemSource()->uncacheFeedsForSections(ofService);
    }
    auto event = TSUsageFactoryV1::configureEventForServiceNamed(
        serviceName, QStringLiteral("remove"), QStringLiteral("logout"));
    addPhoneUsageEvent(event);
    if (info.value(QStringLiteral("shouldRemoveServerAuthToken")).toBool()) {
        const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
            TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/removeService")),
            platform::Value::Dictionary { { QStringLiteral("service"), serviceName } }.build());
        request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
            auto root = weak.lock();
            if (root && finished && finished->error())
                root->flows().signIn().removeServiceRequestDidFail(finished->error());
        });
    }
    closeTimelinesOfService(serviceName);
}

void TSNanoRootViewController::closeTimelinesOfService(const QString& serviceName)
{
    // The signed-out service's private timelines leave the screen: the stack goes back to below the
    // lowest of them.
    if (!navigation_)
        return;
    const auto services = TSServiceManager::defaultManager();
    const auto service = services ? services->service(serviceName) : nullptr;
    const bool subscription = service && service->isSubscriptionService();
    const auto stack = navigation_->stack();
    for (std::size_t i = 1; i < stack.size(); ++i) {
        auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(stack[i]);
        auto section = timeline && timeline->selectedFeed() ? timeline->selectedFeed()->section() : nullptr;
        if (section && section->serviceName() == serviceName && (section->isPrivate() || subscription)) {
            if (lastPoppedTimeline_ && lastPoppedTimeline_->selectedFeed()
                && lastPoppedTimeline_->selectedFeed()->section()
                && lastPoppedTimeline_->selectedFeed()->section()->serviceName() == serviceName)
                lastPoppedTimeline_.reset();
            navigation_->popToViewController(stack[i - 1], true);
            return;
        }
    }
}

void TSNanoRootViewController::didResetUser(const platform::Notification& notification)
{
    TSRootViewController::didResetUser(notification);
    if (quickSearch_) {
        if (quickSearch_->isPresented())
            temporarilyClipToBoundsAndDismissQuickSearchAnimated(true);
        quickSearch_->uncacheResults();
    }
    setMostRecentNotificationIdentifier(QString());
    lastPoppedTimeline_.reset();
    const auto user = TSUser::currentUser();
    if (user && user->tessaryAccount()) {
        setShouldUpdateCachedMagazines(true);
        if (contents_) {
            contents_->setSections(user->tocSectionsWithCoverStories());
            contents_->setIdentifier(QStringLiteral("favorites"));
        }
        tryUpdateMagazineFeeds();
        hideContentGuideAnimated(false);
        return;
    }
    resetStackForAnonymousUser();
}

void TSNanoRootViewController::resetStackForAnonymousUser()
{
    if (auto popover = popoverController())
        popover->tryDismissPopover(false);
    TSHintPresentationController::sharedPresentationController()->cancelPresentedHints();
    setFirstLaunchSetupFinished(false);
    if (!navigation_)
        return;
    const bool animated = !presentedViewController();
    if (TSPreferences::sharedInstance()->shouldAllowFirstLaunchSetup()) {
        // The first launch again: it flips in under the screen on top, which leaves.
        if (auto top = navigation_->top())
            top->setTransitionStyle(1);
        auto controllers = navigation_->stack();
        controllers.insert(controllers.begin(), makeFirstLaunchViewController());
        navigation_->setViewControllers(std::move(controllers));
        if (isShowingTOCDrawer())
            hideTOCDrawerAnimated(animated, {});
        navigation_->popToRootViewControllerAnimated(animated);
        dropStackRoots();
        return;
    }
    const bool contentsOnTop
        = std::dynamic_pointer_cast<TSNanoTOCViewController>(navigation_->top()) != nullptr;
    if (isShowingTOCDrawer())
        hideTOCDrawerAnimated(false, {});
    addInitialFirstLaunchSectionsWithoutPicker();
    rebuildStackRootForInterfaceType(!contentsOnTop);
}
