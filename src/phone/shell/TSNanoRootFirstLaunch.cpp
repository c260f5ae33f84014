#include "TSNanoRootFirstLaunch.h"

#include "TSNanoFirstLaunchCoverPage.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootFirstLaunchHost.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

std::shared_ptr<TSNanoRootFirstLaunch> TSNanoRootFirstLaunch::create(TSNanoRootFirstLaunchHost& host)
{
    return std::make_shared<TSNanoRootFirstLaunch>(Key(), host);
}

TSNanoRootFirstLaunch::TSNanoRootFirstLaunch(Key, TSNanoRootFirstLaunchHost& host)
    : host_(host)
{
}

TSNanoRootFirstLaunch::~TSNanoRootFirstLaunch() = default;

std::shared_ptr<TSNanoViewController> TSNanoRootFirstLaunch::firstLaunchStackRoot()
{
    auto preferences = TSPreferences::sharedInstance();
    if (!preferences || preferences->isFirstLaunchSetupFinished())
        return nullptr;
    // Losing the defaults must not wipe a person who set the reader up: a stored user with the own
    // account or chosen sections has finished the first launch whatever the defaults say.
    if (auto user = TSUser::currentUserIfLoaded();
        user && (user->tessaryAccount() || !user->tocSections().empty())) {
        TS_LOG_WARNING(QStringLiteral("First-launch state lost; keeping the stored user"));
        preferences->setFirstLaunchSetupFinished(true);
        return nullptr;
    }
    // Services signed in to before (a first launch left unfinished) stay: the first-launch screen
    // shows them picked and asks before signing out of one.
    if (auto user = TSUser::currentUserIfLoaded(); user && !user->accounts().empty())
        TS_LOG_INFO(QStringLiteral("First launch again; keeping the services already signed in to"));
    else
        TSUser::resetUserAndTOCSections(true);
    return makeFirstLaunchViewController();
}

std::shared_ptr<TSNanoFirstLaunchViewController> TSNanoRootFirstLaunch::makeFirstLaunchViewController()
{
    auto screen = std::make_shared<TSNanoFirstLaunchViewController>(host_.sectionManager());
    screen->setItemSource(host_.itemSource());
    screen->setCoverPageMaker([weak = weakFrom(this)](TSNanoFirstLaunchViewController& controller) {
        auto page = TSNanoFirstLaunchCoverPage::create(platform::Object::sharedFrom(&controller));
        // The cover shows the cover stories, as the reader's own cover does.
        auto self = weak.lock();
        const auto manager = self ? self->host_.sectionManager() : nullptr;
        const auto source = self ? self->host_.itemSource() : nullptr;
        if (manager && source)
            if (auto section = manager->coverStoriesSection())
                page->setFeed(source->feedForSection(section));
        return page;
    });
    return screen;
}

void TSNanoRootFirstLaunch::didCreateTessaryAccountDuringFirstLaunch()
{
    auto screen = host_.firstLaunchViewController();
    auto user = TSUser::currentUser();
    if (screen && user && !screen->sectionsToAdd().empty())
        user->addTOCSections(screen->sectionsToAdd());
    host_.addUsageEvent(TSUsageFactoryV2::firstLaunchActivatedEvent());
    finishFirstLaunchTessaryAccountStepForNewUser(true);
}

void TSNanoRootFirstLaunch::finishFirstLaunchTessaryAccountStepForNewUser(bool newUser)
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    auto self = sharedFrom(this);
    host_.setFirstLaunchSetupFinished(true);
    host_.setShouldUpdateCachedMagazines(true);
    // The simpler interfaces open on the cover stories, which greet a new account and a returning
    // one each in their own way; the tabs stand under them.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    std::shared_ptr<TSNanoViewController> first;
    std::shared_ptr<TSNanoTimelineViewController> cover;
    if (type == 1 || type == 2) {
        const auto manager = TSSectionManager::defaultManager();
        const auto coverSection = manager ? manager->coverStoriesSection() : nullptr;
        if (const auto source = host_.itemSource(); coverSection && source) {
            cover = host_.timelineViewControllerForFeed(source->feedForSection(coverSection), false);
            cover->setPresentationMode(newUser ? 1 : 2);
        }
        first = type == 2 ? std::shared_ptr<TSNanoViewController>(host_.nanoTabBarController())
                          : std::shared_ptr<TSNanoViewController>(cover);
    }
    if (!first)
        first = host_.stackRoot();
    host_.tryUpdateMagazineFeeds();
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->transmitCollectedUsageDataToBackend();
    // The reader's own bottom of the stack takes the first-launch screen's place.
    if (host_.firstLaunchViewController() && navigation->stack().size() == 1)
        navigation->replaceTopViewControllerWithViewController(first);
    else
        navigation->pushViewController(first, false);
    if (cover && cover != first)
        navigation->pushViewController(cover, false);
    host_.reloadAllSections();
}
