// TSRootViewController: the link-shortening overlay, compose targets, memory warnings, the rate-this-app
// prompt and the reactions to changed settings.
#include "TSRootViewController.h"

#include "app/TSURLShortening.h"
#include "foundation/ApplicationUtility.h"
#include "foundation/CollectionUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/SystemInformation.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Notification.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSAlertView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

using platform::Value;

namespace {

// The request types choose the branch in composeAccountsForItem. The rating states are written to
// TSPreferences and compared with what is read back on later calls, so a changed number would give
// an already stored answer another meaning.
constexpr std::int32_t kSocialRequestTypeReply = 3;
constexpr std::int32_t kSocialRequestTypeCompose = 7;
constexpr std::int32_t kRatingStateRate = 1;
constexpr std::int32_t kRatingStateDeclined = 2;
constexpr std::int32_t kRatingStateLater = 3;

} // namespace

// At most one overlay exists at a time. A second start while one is up does nothing, and starts
// are not counted, so a single stop ends the overlay however many starts came before it.
void TSRootViewController::tryStartShowingURLShorteningProgressView()
{
    if (urlShorteningProgressView_)
        return;
    urlShorteningProgressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    urlShorteningProgressView_->startShowingInFullscreenOverlayView();
}

void TSRootViewController::stopShowingURLShorteningProgressView()
{
    stopShowingURLShorteningProgressViewWithFeedbackText(QString());
}

void TSRootViewController::stopShowingURLShorteningProgressViewWithFeedbackText(const QString& text)
{
    // Moving the pointer out empties the member before the overlay is told to stop, so a start
    // that comes during the stop creates a fresh overlay. With nothing showing, the method
    // returns, which makes an extra stop harmless.
    auto overlay = std::move(urlShorteningProgressView_);
    if (!overlay)
        return;
    if (!text.isEmpty())
        overlay->stopShowingWithResult(1, text);
    else
        overlay->stopShowing();
}

void TSRootViewController::showURLShorteningAlertViewForError(const platform::ErrorPtr&)
{
    // Offline is told by the network's state now, not by the error.
    const bool reachable = !environment_.isNetworkReachable || environment_.isNetworkReachable();
    // When the environment has no reachability check, the network counts as reachable and the
    // generic text is used. The offline text appears only when the check exists and answers false.
    TSAlertView::create(TSLocString(QStringLiteral("SHARE_ERROR_TITLE")),
        TSLocString(
            reachable ? QStringLiteral("SHARE_ERROR_GENERIC") : QStringLiteral("SHARE_ERROR_OFFLINE")),
        TSLocString(QStringLiteral("OK_BUTTON")))
        ->show();
}

// True means the request was taken: the caller should stop, and retry runs later if the shortening
// succeeds. False means nothing was started and retry will not be called, so the caller goes on by
// itself.
bool TSRootViewController::tryShortenURLOfSectionItemFirst(const ItemPtr& item, std::function<void()> retry)
{
    // The cast comes first because it also turns away a null item before the item is used.
    // Shortening is needed only for a section item with neither a short nor a source address; one
    // that already has either gives false.
    if (!std::dynamic_pointer_cast<TSSectionItem>(item) || !item->shortURLString().isEmpty()
        || !item->sourceURLString().isEmpty() || !urlShortener_)
        return false;
    const bool taken = urlShortener_->tryShortenURLForItem(
        item, [weak = weakFrom(this), retry = std::move(retry)](const platform::ErrorPtr& error) {
            // The callback holds the root weakly, so a pending request does not keep it alive. If
            // the root is gone, the overlay, the alert and retry are all skipped.
            const auto root = weak.lock();
            if (!root)
                return;
            // The overlay goes away first on both outcomes, so that neither the error alert nor
            // whatever retry shows has to share the screen with it.
            root->stopShowingURLShorteningProgressView();
            if (error)
                root->showURLShorteningAlertViewForError(error);
            else if (retry)
                retry();
        });
    if (taken)
        tryStartShowingURLShorteningProgressView();
    return taken;
}

// A reply can only come from the service the item belongs to, so it gets that service's accounts,
// or none without an item. Any other request type ignores the item and starts from all of the
// person's accounts.
std::vector<std::shared_ptr<TSAccount>> TSRootViewController::composeAccountsForItem(
    const ItemPtr& item, std::int32_t socialRequestType) const
{
    auto user = TSUser::currentUser();
    if (socialRequestType == kSocialRequestTypeReply)
        return item ? user->accountsForServiceID(item->socialServiceName())
                    : std::vector<std::shared_ptr<TSAccount>>();
    // Accounts are left out by collecting those of services that cannot compose, not by collecting
    // the ones that can. Without a service manager the list stays empty and every account is
    // offered.
    std::vector<std::shared_ptr<TSAccount>> excluded;
    if (auto services = TSServiceManager::defaultManager()) {
        for (const auto& service : services->allServices()) {
            if (service && !service->canCompose()) {
                const auto accounts = user->accountsForServiceID(service->identifier());
                excluded.insert(excluded.end(), accounts.begin(), accounts.end());
            }
        }
    }
    std::vector<std::shared_ptr<TSAccount>> result;
    for (const auto& account : user->orderedAccounts()) {
        // The comparison is between pointers, so it relies on accountsForServiceID and
        // orderedAccounts handing out the same account objects. The order of orderedAccounts is
        // kept.
        if (std::find(excluded.begin(), excluded.end(), account) == excluded.end())
            result.push_back(account);
    }
    return result;
}

// Lists the preferred services first, then those of the compose accounts, each once. With a stored
// preference of just twitter and accounts on facebook and twitter, the result is twitter,
// facebook. The preferred ones are added whether or not the person has an account there.
std::vector<std::shared_ptr<TSServiceDescription>> TSRootViewController::composeServicesForItem(
    const ItemPtr& item) const
{
    auto services = TSServiceManager::defaultManager();
    std::vector<std::shared_ptr<TSServiceDescription>> result;
    // Drops null services, such as an unknown identifier may give, and repeats. Repeats are found
    // by pointer, so the first place a service gets is the one it keeps.
    auto add = [&result](const std::shared_ptr<TSServiceDescription>& service) {
        if (service && std::find(result.begin(), result.end(), service) == result.end())
            result.push_back(service);
    };
    QStringList preferred;
    const Value stored
        = platform::UserDefaults::standard()->objectForKey(QStringLiteral("GridActionSheetDefaultServices"));
    // A stored array replaces the built-in defaults completely. Even an empty one does, which
    // leaves just the services of the accounts; a value that is not an array falls back to the
    // defaults.
    if (stored.isArray()) {
        for (std::size_t i = 0; i < stored.size(); ++i)
            preferred << stored.at(i).toString();
    } else if (appVariantIsChina()) {
        preferred = { QStringLiteral("weibo"), QStringLiteral("renren") };
    } else {
        preferred = { QStringLiteral("facebook"), QStringLiteral("twitter"), QStringLiteral("googleplus") };
    }
    if (services) {
        for (const QString& identifier : preferred)
            add(services->service(identifier));
    }
    for (const auto& account : composeAccountsForItem(item, kSocialRequestTypeCompose))
        add(account ? account->serviceDescriptor() : nullptr);
    return result;
}

void TSRootViewController::didReceiveMemoryWarning()
{
    const bool zombies = areZombiesEnabled();
    // The on-screen message is a debugging aid, shown when the preference is set or zombies are
    // enabled. The trimming below does not depend on it.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("ShowMemoryWarnings")) || zombies) {
        const Value stats = TSMemoryStatistics(true);
        QString text = platform::format("Memory warning (%@ used, %@ available)",
            stringFromNumberOfBytes(static_cast<std::uint64_t>(stats[QStringLiteral("RSIZE")].toDouble())),
            stringFromNumberOfBytes(static_cast<std::uint64_t>(stats[QStringLiteral("Free")].toDouble())));
        if (zombies)
            text += QStringLiteral(" WATCH OUT FOR ZOMBIES!");
        showUserFeedbackText(text, 1.0);
    }
    if (!environment_.itemSource)
        return;
    // The feed the audio player is using is put on the keep list, so trimming does not take items
    // from under the playback.
    std::vector<FeedPtr> keepFeeds;
    if (environment_.audioPlayerFeed) {
        if (auto feed = environment_.audioPlayerFeed())
            keepFeeds.push_back(feed);
    }
    // Memory class 1 gets a limit of 10 items and every other class 60. The sections on the
    // navigation stack are passed along as well, so the item source knows what the person is in
    // the middle of.
    environment_.itemSource->trimFeedItemsToCount(
        TSDeviceMemoryClass() == 1 ? 10 : 60, keepFeeds, navigationStackSections());
}

void TSRootViewController::reloadNavigationStackSections()
{
    if (!environment_.itemSource)
        return;
    std::vector<FeedPtr> feeds;
    for (const auto& section : navigationStackSections()) {
        auto feed = environment_.itemSource->feedForSection(section);
        // Sections without a feed are skipped, and so are feeds that are already loading, which
        // would otherwise be asked to reload in the middle of a load.
        if (feed && !feed->isLoading())
            feeds.push_back(feed);
    }
    // Two sections on the stack may lead to the same feed, so repeats are removed before the
    // reload begins.
    environment_.itemSource->beginReloadingFeeds(dedupedArray(feeds));
}

// Each check can only end the attempt, and the alert appears once all have passed. True means that
// it was shown, not that the person agreed to rate.
bool TSRootViewController::tryShowRateThisAppAlert()
{
    auto preferences = TSPreferences::sharedInstance();
    // A missing reachability check does not block the prompt; only a definite answer of
    // unreachable does.
    if (environment_.isNetworkReachable && !environment_.isNetworkReachable())
        return false;
    const auto downloadURL = preferences->appDownloadURL();
    if (!downloadURL || downloadURL->absoluteString().isEmpty())
        return false;
    const double now = platform::Clock::current()->now();
    // Keeps the prompt away for a while after a crash. With a crash at 1000 and a delay of 300, a
    // call at 1299 returns false and one at 1300 goes on.
    if (now - preferences->unixTimeOfLastCrash() < preferences->appCrashRatingDelay())
        return false;
    // Having agreed or declined is final: either state ends the attempt here on later calls.
    const std::int32_t state = preferences->appRatingState();
    if (state == kRatingStateDeclined || state == kRatingStateRate)
        return false;
    if (preferences->appRatingLaunchCount() < preferences->minLaunchesToDisplayRateMe())
        return false;
    if (!(now - preferences->unixTimeOfFirstLaunch() > preferences->minTimeToDisplayRateMe()))
        return false;
    // The later state adds its own wait to the one since first launch. The comparison is strict:
    // with the choice made at 1000 and a wait of 500, 1500 still returns false and 1501 goes on.
    if (state == kRatingStateLater
        && !(now - preferences->unixTimeUserSelectsRateMeLater()
            > preferences->minTimeToDisplayRateMeAfterRateLater()))
        return false;

    const QString no = TSLocString(QStringLiteral("RATE_THIS_APP_NO"));
    const QString yes = TSLocString(QStringLiteral("RATE_THIS_APP_YES"));
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("RATE_THIS_APP_TITLE")),
        TSLocString(QStringLiteral("RATE_THIS_APP_MSG")), QString(), { no, yes });
    // The button is recognised by its title, so the translated yes and no texts must differ.
    // Closing the alert with any other title leaves the rating state unchanged.
    alert->showWithCompletionBlock([weak = weakFrom(this), yes, no](const QString& title, bool) {
        auto preferences = TSPreferences::sharedInstance();
        if (title == yes) {
            // The answer is recorded before the root is looked up, so it is kept even if the root
            // has gone; only opening the store needs the root.
            preferences->setAppRatingState(kRatingStateRate);
            if (auto self = std::static_pointer_cast<TSRootViewController>(weak.lock()))
                self->openAppStore();
        } else if (title == no) {
            preferences->setAppRatingState(kRatingStateDeclined);
        }
    });
    return true;
}

// Reads the address again instead of taking it from the prompt, and does nothing if there is no
// address or the environment cannot open URLs.
void TSRootViewController::openAppStore()
{
    const auto downloadURL = TSPreferences::sharedInstance()->appDownloadURL();
    if (downloadURL && environment_.openURL)
        environment_.openURL(*downloadURL);
}

// Maps the name of a changed setting to the parts of the interface that depend on it. The new
// value is not taken from the notification but read from UserDefaults, so it must be stored before
// this runs. Names not listed have no effect.
void TSRootViewController::settingDidChange(const platform::Notification& notification)
{
    const QString name = notification.userInfo()[QStringLiteral("settingName")].toString();
    auto store = platform::UserDefaults::standard();
    if (name == QLatin1String("ShowStatusUpdates")
        || name == QLatin1String("GoogleReaderShowOnlyUnreadItems")) {
        uncacheAndReloadAllSections();
    } else if (name == QLatin1String("UserUseLegacyCoverStories")) {
        if (environment_.itemSource && environment_.sectionManager) {
            auto cover = environment_.sectionManager->coverStoriesSection();
            // The feed is fetched before its section is uncached, since the reload needs that same
            // feed object and a lookup afterwards could not be relied on to return it.
            auto feed = environment_.itemSource->feedForSection(cover);
            environment_.itemSource->uncacheFeedsForSections({ cover });
            if (feed)
                environment_.itemSource->beginReloadingFeeds({ feed });
        }
        // Usage is recorded only when the setting was switched on; switching it off still reloads
        // the cover but adds no event.
        if (store->boolForKey(name) && environment_.addUsageEvent)
            environment_.addUsageEvent(TSUsageFactoryV1::genericEventWithIdentifier(
                QStringLiteral("UserEnabledLegacyCoverStories")));
    } else if (name == QLatin1String("ShowSystemUsage")) {
        updateDebugViews();
    } else if (name == QLatin1String("UserDisablePasteboardFlipping")) {
        if (store->boolForKey(name) && environment_.addUsageEvent)
            environment_.addUsageEvent(TSUsageFactoryV1::genericEventWithIdentifier(
                QStringLiteral("UserDisabledPasteboardFlipping")));
    } else if (name == QLatin1String("DebugShowUpcomingAdOverlay")) {
        updateUpcomingAdOverlayView();
    }
}

void TSRootViewController::settingsViewControllerDidFinish()
{
    dismissNestedModalViewControllerAnimated(true);
}

void TSRootViewController::settingsViewControllerDidRequestTessaryAccountLogOut()
{
    // Settings close only after a sign-out that was not cancelled; after a cancel the person stays
    // where they were. The weak reference means an open alert does not keep the root alive.
    showSignOutAlertForAccount(
        TSUser::currentUser()->tessaryAccount(), [weak = weakFrom(this)](bool cancelled) {
            auto self = std::static_pointer_cast<TSRootViewController>(weak.lock());
            if (!cancelled && self)
                self->dismissNestedModalViewControllerAnimated(true);
        });
}
