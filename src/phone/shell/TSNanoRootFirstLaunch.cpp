// TSNanoRootViewController: the first launch at the bottom of the stack, its requests for sign-in
// and sign-up, and its end.
#include "TSNanoRootViewController.h"

#include "TSNanoFirstLaunchCoverPage.h"
#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSPreferences.h"
#include "guide/TSNanoFirstLaunchActions.h"
#include "guide/TSNanoFirstLaunchViewController.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

namespace {

inline const QString kPhoneFirstLaunchTileOrigin
    = QStringLiteral("usageSocialLoginOriginFirstLaunchPlaceholderTile");

} // namespace

TSNanoRootViewController::Controller TSNanoRootViewController::firstLaunchStackRoot()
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

std::shared_ptr<TSNanoFirstLaunchViewController> TSNanoRootViewController::makeFirstLaunchViewController()
{
    auto screen = std::make_shared<TSNanoFirstLaunchViewController>(environment().sectionManager);
    screen->setItemSource(itemSource());
    screen->setCoverPageMaker([weak = weakFrom(this)](TSNanoFirstLaunchViewController& controller) {
        auto page = TSNanoFirstLaunchCoverPage::create(platform::Object::sharedFrom(&controller));
        // The cover shows the cover stories, as the reader's own cover does.
        auto self = weak.lock();
        const auto manager = self ? self->environment().sectionManager : nullptr;
        if (self && manager && self->itemSource())
            if (auto section = manager->coverStoriesSection())
                page->setFeed(self->itemSource()->feedForSection(section));
        return page;
    });
    return screen;
}

std::shared_ptr<TSNanoFirstLaunchViewController> TSNanoRootViewController::firstLaunchViewController() const
{
    return navigation_ ? std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(navigation_->top())
                       : nullptr;
}

void TSNanoRootViewController::didCreateTessaryAccountDuringFirstLaunch()
{
    auto screen = firstLaunchViewController();
    auto user = TSUser::currentUser();
    if (screen && user && !screen->sectionsToAdd().empty())
        user->addTOCSections(screen->sectionsToAdd());
    addPhoneUsageEvent(TSUsageFactoryV2::firstLaunchActivatedEvent());
    finishFirstLaunchTessaryAccountStepForNewUser(true);
}

void TSNanoRootViewController::finishFirstLaunchTessaryAccountStepForNewUser(bool newUser)
{
    if (!navigation_)
        return;
    auto self = sharedFrom(this);
    setFirstLaunchSetupFinished(true);
    setShouldUpdateCachedMagazines(true);
    // The simpler interfaces open on the cover stories, which greet a new account and a returning
    // one each in their own way; the tabs stand under them.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    Controller first;
    TimelinePtr cover;
    if (type == 1 || type == 2) {
        const auto manager = TSSectionManager::defaultManager();
        const auto coverSection = manager ? manager->coverStoriesSection() : nullptr;
        if (coverSection && itemSource()) {
            cover = timelineViewControllerForFeed(itemSource()->feedForSection(coverSection), false);
            cover->setPresentationMode(newUser ? 1 : 2);
        }
        first = type == 2 ? Controller(nanoTabBarController()) : Controller(cover);
    }
    if (!first)
        first = stackRoot();
    tryUpdateMagazineFeeds();
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->transmitCollectedUsageDataToBackend();
    // The reader's own bottom of the stack takes the first-launch screen's place.
    if (firstLaunchViewController() && navigation_->stack().size() == 1)
        navigation_->replaceTopViewControllerWithViewController(first);
    else
        navigation_->pushViewController(first, false);
    if (cover && cover != first)
        navigation_->pushViewController(cover, false);
    reloadAllSections(nullptr);
}
