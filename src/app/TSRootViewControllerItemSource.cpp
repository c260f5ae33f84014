// TSRootViewController: the item source's delegate, feed-loading errors and removing items from feeds.
#include "TSRootViewController.h"

#include "magazines/TSMagazineControlling.h"

#include "foundation/ErrorUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "items/TSItemNotifications.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "ui/TSAlertView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

using platform::Value;

namespace {

// Sections at index 40 and beyond in the table of contents aren't cached to disk for their
// position, though one of the later checks may still admit them.
constexpr std::size_t kCachedTOCSectionCount = 40;
// This code and the next are compared only together with TSErrorDomain, since the same number in
// another domain means something else.
constexpr std::int64_t kResetUserErrorCode = 44;
constexpr std::int64_t kReloginErrorCode = 45;

// Null never matches, not even another null. Callers rely on this to pass an unset restoreSection_
// or a missing cover section without testing it first.
bool sameSourceSection(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a && b && TSObjectsEqual(a, b);
}

bool sameIdentifier(const std::shared_ptr<TSSection>& section, const QString& identifier)
{
    return section && section->identifier() == identifier;
}

} // namespace

// A section qualifies by any one of these: an early place in the table of contents, being the
// cover stories, the selected feed's section, the section to restore, or the notifications. Null
// never qualifies.
bool TSRootViewController::shouldCacheItemsToDiskForSection(
    const std::shared_ptr<TSItemSource>&, const SectionPtr& section)
{
    if (!section)
        return false;
    const SectionList toc = TSUser::currentUser()->tocSections();
    // The smaller number bounds the loop: 12 sections give 12 and 55 give 40, so the index stays
    // inside the list.
    const std::size_t count = std::min(toc.size(), kCachedTOCSectionCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (sameSourceSection(toc[i], section))
            return true;
    }
    auto manager = environment_.sectionManager;
    if (manager && sameSourceSection(manager->coverStoriesSection(), section))
        return true;
    if (auto feed = selectedFeed(); feed && sameSourceSection(feed->section(), section))
        return true;
    if (sameSourceSection(restoreSection_, section))
        return true;
    // The manager may be absent, and the test comes first so that the call is skipped and the
    // answer is false.
    return manager && sameSourceSection(manager->allNotificationsSection(), section);
}

// Maps a cached feed's identifier back to a section, trying the table of contents before the
// restore, cover and notifications sections. Null means that none of them carries the identifier.
TSRootViewController::SectionPtr TSRootViewController::sectionForCachedFeedIdentifier(
    const std::shared_ptr<TSItemSource>&, const QString& feedIdentifier)
{
    if (auto section = TSUser::currentUser()->tocSectionForIdentifier(feedIdentifier))
        return section;
    if (sameIdentifier(restoreSection_, feedIdentifier))
        return restoreSection_;
    if (auto manager = environment_.sectionManager) {
        if (auto cover = manager->coverStoriesSection(); sameIdentifier(cover, feedIdentifier))
            return cover;
        if (auto notifications = manager->allNotificationsSection();
            sameIdentifier(notifications, feedIdentifier))
            return notifications;
    }
    return nullptr;
}

// Picks from the removed sections those still in use elsewhere: on the navigation stack, in the
// audio player, or as cover stories or notifications. The result follows the order of the removed
// list and holds no duplicates.
TSRootViewController::SectionList TSRootViewController::sectionsToKeepCachedOfRemovedTOCSections(
    const std::shared_ptr<TSItemSource>&, const SectionList& removed)
{
    SectionList keep = navigationStackSections();
    if (environment_.audioPlayerFeed) {
        if (auto feed = environment_.audioPlayerFeed(); feed && feed->section())
            keep.push_back(feed->section());
    }
    if (auto manager = environment_.sectionManager) {
        // These may be pushed as null, which does no harm because sameSourceSection rejects null
        // candidates.
        keep.push_back(manager->coverStoriesSection());
        keep.push_back(manager->allNotificationsSection());
    }
    SectionList result;
    for (const auto& section : removed) {
        const bool kept = std::any_of(keep.begin(), keep.end(),
            [&](const SectionPtr& candidate) { return sameSourceSection(candidate, section); });
        const bool already = std::any_of(result.begin(), result.end(),
            [&](const SectionPtr& candidate) { return sameSourceSection(candidate, section); });
        // With removed sections A, B, A and a keep list of A alone, the first A is added, B isn't
        // in use, and the second A is already in the result, which ends as just A.
        if (kept && !already)
            result.push_back(section);
    }
    return result;
}

void TSRootViewController::itemSourceDidRemoveCachedFeeds(const std::shared_ptr<TSItemSource>&)
{
    // Nothing is reopened from a cache that is gone.
    restoreSection_ = nullptr;
    // The page index belongs to the section cleared above, so the two are reset together.
    restoreContentPageIndex_ = 0;
}

void TSRootViewController::willBeginLoadingFeeds(
    const std::shared_ptr<TSItemSource>&, const std::vector<FeedPtr>&)
{
    // Rearms the alert that handleLoadingError switches off after showing it once.
    canShowUnderConstructionAlert_ = true;
}

// The cases are tried in order, and the first three return whether or not the feed is on screen,
// because they concern the service or the account. The feed may be null.
void TSRootViewController::handleLoadingError(const platform::ErrorPtr& error, const FeedPtr& feed)
{
    if (!error)
        return;
    if (isTessaryServiceUnderConstructionError(error)) {
        // One alert per load cycle, however many feeds fail.
        if (!canShowUnderConstructionAlert_)
            return;
        auto alert = TSAlertView::create(TSLocString(QStringLiteral("UNDER_CONSTRUCTION_TITLE")),
            TSLocString(QStringLiteral("UNDER_CONSTRUCTION_MSG")), TSLocString(QStringLiteral("OK_BUTTON")),
            { TSLocString(QStringLiteral("HELP_BUTTON")) });
        // The alert can outlive the root, so the block holds it weakly and does nothing once it
        // has gone. A close that isn't a cancel is taken as the help button.
        alert->showWithCompletionBlock([weak = weakFrom(this)](const QString&, bool cancelled) {
            auto self = std::static_pointer_cast<TSRootViewController>(weak.lock());
            if (!cancelled && self && self->environment_.showSupportFAQs)
                self->environment_.showSupportFAQs();
        });
        canShowUnderConstructionAlert_ = false;
        return;
    }
    if (error->domain() == TSErrorDomain && error->code() == kReloginErrorCode) {
        // Without a feed or section the name is empty, and the relogin alert is still requested.
        const QString service = feed && feed->section() ? feed->section()->serviceName() : QString();
        showReloginAlertForServiceNamed(service);
        return;
    }
    if (error->domain() == TSErrorDomain && error->code() == kResetUserErrorCode) {
        auto user = TSUser::currentUser();
        auto ownAccount = user->tessaryAccount();
        if (TSPreferences::sharedInstance()->isInternalTesting()) {
            TSAlertView::create(QStringLiteral("Server Account Reset"),
                QStringLiteral(
                    "Your current account is being reset because of a server-side reset command. If "
                    "this is not expected, report bug. This message is internal only."),
                TSLocString(QStringLiteral("OK_BUTTON")))
                ->show();
        }
        // Identifiers only: the user and account records carry names and tokens that stay out of logs.
        TS_LOG(platform::LogFlagViewing,
            platform::format("Will reset current user due to server 'resetUser' %u, tessary account %@",
                user->userId(), ownAccount ? ownAccount->userID() : QStringLiteral("(none)")));
        const Value services = error->userInfo()[QStringLiteral("resetServices")];
        // A non-empty list limits the reset to the named services. An empty or missing one goes to
        // the branch below, which acts on the user's own account.
        if (services.isArray() && services.size() > 0) {
            for (std::size_t i = 0; i < services.size(); ++i) {
                // Names without an account, or with one that isn't a TSAccount, are skipped. Given
                // two names of which one has an account, that one is signed out and the loop
                // carries on.
                if (auto account
                    = std::dynamic_pointer_cast<TSAccount>(user->accountWithName(services.at(i).toString())))
                    user->signOutAccount(account);
            }
        } else if (user->userId() != 0) {
            // A user with an own account loses that account; one without has the user and table of
            // contents reset instead. A user ID of 0 reaches neither.
            if (ownAccount)
                user->removeAccount(ownAccount);
            else
                TSUser::resetUserAndTOCSections(false);
        }
        return;
    }
    // Other failures are reported only for the feed on screen, and never for being offline.
    if (feed && feed == selectedFeed() && !isOfflineError(error)) {
        const QString text = logFriendlyErrorMessageInClass(
            error, className(), QStringLiteral("handleLoadingError:forFeed:"));
        if (environment_.addUsageEvent)
            environment_.addUsageEvent(TSUsageFactoryV1::errorEventWithDescription(text));
    }
}

void TSRootViewController::logUsageEvent(
    const std::shared_ptr<TSUsageEventV1>& event, bool success, std::uint32_t itemCount)
{
    if (!event)
        return;
    event->finish();
    // Success is stored as the text "true" or "false", whereas the item count below is stored as a
    // number.
    event->setInteractionDataValue(
        Value(success ? QStringLiteral("true") : QStringLiteral("false")), QStringLiteral("success"));
    event->setInteractionDataValue(
        Value(static_cast<std::uint64_t>(itemCount)), QStringLiteral("itemReceivedCount"));
    if (environment_.addUsageEvent)
        environment_.addUsageEvent(event);
}

// The last parameter is unused. A null item or feed ends the call before anything is deleted or
// announced.
void TSRootViewController::removeItemFromFeed(const ItemPtr& item, const FeedPtr& feed, const QString&)
{
    if (!item || !feed)
        return;
    QString target;
    auto section = feed->section();
    // The feed's own magazine takes precedence as the target. The item's social action target is
    // consulted when that yields nothing, and if both are missing an empty target is passed on.
    if (section && section->isUserMagazine()) {
        if (auto magazine = TSUser::currentUser()->magazineForSection(section))
            target = magazine->magazineTarget();
    }
    if (target.isEmpty()) {
        if (auto socialItem = item->socialActionItem(); socialItem && !socialItem->magazineTarget().isEmpty())
            target = socialItem->magazineTarget();
    }
    if (magazineController_)
        magazineController_->deleteItem(item, target);
    // Taken away at once; the server call and its retry are the magazine client's.
    if (auto selected = selectedFeed())
        selected->removeItem(item);
    Value::Dictionary info;
    // The casts to platform::Object select the object form of Value, so observers receive the item
    // and feed themselves and have to cast them back.
    info.set(QStringLiteral("item"), Value(std::static_pointer_cast<platform::Object>(item)));
    info.set(QStringLiteral("feed"), Value(std::static_pointer_cast<platform::Object>(feed)));
    platform::NotificationCenter::defaultCenter().post(kTSItemRemovedFromFeedNotification, {}, Value(info));
}

// True when the section's identifier is that of a known service the current user isn't logged
// into. Once the user logs in, the same section stops being a placeholder.
bool TSRootViewController::isPlaceholderSection(const SectionPtr& section) const
{
    if (!section)
        return false;
    auto services = TSServiceManager::defaultManager();
    return services && services->serviceWithId(section->identifier())
        && !TSUser::currentUser()->isLoggedIntoServiceNamed(section->identifier());
}

void TSRootViewController::uncacheAllSections()
{
    if (environment_.itemSource)
        environment_.itemSource->uncacheFeedsForSections(environment_.itemSource->knownSections());
}

void TSRootViewController::uncacheAndReloadAllSections()
{
    // The cached feeds are dropped first. In the reverse order, the reload could pick up old feeds
    // or have its new ones discarded.
    uncacheAllSections();
    reloadAllSections(nullptr);
}
