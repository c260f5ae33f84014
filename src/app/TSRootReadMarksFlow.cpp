/*
 * Marks items read through the host's social actions and keeps unread counts for the reader
 * account up to date. A finished mark-all-read request updates the local items, sets the stale
 * flag and starts a count fetch; the fetch finishing clears the flag. The held request lets a
 * newer fetch, or destruction, cancel the one under way.
 */
#include "app/TSRootReadMarksFlow.h"

#include "app/TSRootFlowHost.h"
#include "app/TSSocialActions.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"

#include <unordered_set>

namespace {

// Null both when the account is absent and when it is not a TSAccount, so callers need a single
// check.
std::shared_ptr<TSAccount> readerAccount()
{
    return std::dynamic_pointer_cast<TSAccount>(
        TSUser::currentUser()->accountWithName(QStringLiteral("googlereader")));
}

} // namespace

TSRootReadMarksFlow::TSRootReadMarksFlow(TSRootFlowHost& host)
    : host_(host)
{
}

TSRootReadMarksFlow::~TSRootReadMarksFlow()
{
    if (unreadCountRequest_)
        unreadCountRequest_->cancel();
}

// The currently selected feed is passed as the items' feed. Without social actions the call does
// nothing.
void TSRootReadMarksFlow::markItemsReadIfNeeded(const std::vector<ItemPtr>& items, bool delayVisualUpdate)
{
    TS_ASSERT_MAIN_THREAD();
    if (const auto actions = host_.socialActions())
        actions->markItemsReadIfNeeded(items, delayVisualUpdate, host_.selectedFeed());
}

void TSRootReadMarksFlow::markItemReadIfNeeded(const ItemPtr& item)
{
    markItemsReadIfNeeded(item ? std::vector<ItemPtr> { item } : std::vector<ItemPtr> {});
}

// A loaded subsection list is required as well as an account, and the stored GoogleReaderDisabled
// setting overrides both.
bool TSRootReadMarksFlow::shouldFetchGooglReaderUnreadCounts() const
{
    const auto account = readerAccount();
    return account && account->subsectionList() && unreadCountsNeedUpdate_
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled"));
}

void TSRootReadMarksFlow::tryFetchUnreadCounts()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetchGooglReaderUnreadCounts())
        return;
    const auto actions = host_.socialActions();
    if (!actions)
        return;
    // The earlier fetch is cancelled before its handle is overwritten, since afterwards nothing
    // here could reach it.
    if (unreadCountRequest_)
        actions->cancelRequest(unreadCountRequest_);
    unreadCountRequest_ = actions->fetchAllUnreadCountsForAccount(readerAccount());
}

void TSRootReadMarksFlow::markAllReadRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    TS_ASSERT_MAIN_THREAD();
    const auto section = request ? request->context().objectAs<TSSection>() : nullptr;
    const auto source = host_.itemSource();
    if (section && source) {
        std::unordered_set<const TSItem*> seen;
        // A section can have a second feed holding its unread items, and both are updated. An
        // empty identifier or absent feed is skipped without stopping the other.
        for (const QString& identifier : { section->identifier(), section->unreadFeedIdentifier() }) {
            if (identifier.isEmpty())
                continue;
            const auto feed = source->feedForSection(section, identifier);
            if (!feed)
                continue;
            // Only items that change tell their views, and an item in both feeds tells them once.
            for (const auto& item : feed->items())
                if (item && seen.insert(item.get()).second && !item->isRead())
                    item->setIsRead(true, true);
        }
    }
    // The flag must be set first, because tryFetchUnreadCounts() returns early while it is false.
    // This runs even if no section or source was found.
    unreadCountsNeedUpdate_ = true;
    tryFetchUnreadCounts();
}

void TSRootReadMarksFlow::unreadCountRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    // Only the held request is released, so an older one finishing late leaves the newer handle in
    // place for cancelling.
    if (request == unreadCountRequest_)
        unreadCountRequest_.reset();
    unreadCountsNeedUpdate_ = false;
}

void TSRootReadMarksFlow::markNotificationsAsReadIfNeeded()
{
    TS_ASSERT_MAIN_THREAD();
    if (!host_.shouldUpdateNotifications())
        return;
    const auto section = TSSectionManager::defaultManager()->allNotificationsSection();
    const auto source = host_.itemSource();
    if (!section || !source)
        return;
    const auto feed = source->feedForSection(section);
    if (const auto actions = host_.socialActions(); actions && feed)
        actions->markItemsReadIfNeeded(feed->items(), false, feed);
    // The section's count and the icon badge are zeroed even when the feed or social actions are
    // absent; only a missing section or source stops this.
    section->setUnreadCount(0, true);
    platform::Application::shared().setApplicationIconBadgeNumber(0);
}
