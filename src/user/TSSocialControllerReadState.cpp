// TSSocialController: read marks, marking a section read, and unread counts.

#include "user/TSSocialController.h"

#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "model/TSFeed.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "net/TSSectionManager.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

using platform::Value;

namespace {

const QString kSocialControllerReadStateGoogleReader = QStringLiteral("googlereader");

// Compares addresses, so two objects describing the same story count as different items.
bool contains(const std::vector<const TSItem*>& list, const TSItem* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps the order of first discovery. The check is needed because collectItemsToMarkRead adds a
// parent group without marking it visited, and may reach the same group again later.
void appendOnce(std::vector<std::shared_ptr<TSItem>>& list, const std::shared_ptr<TSItem>& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// False if either section is missing, so two null sections don't count as the same one.
bool sameSection(const std::shared_ptr<TSSection>& one, const std::shared_ptr<TSSection>& other)
{
    return one && other && one->isEqual(*other);
}

} // namespace

// Already read items are excluded, which also means that undoReadMarks can't unmark something the
// user had read earlier. Null gives false, and callers rely on that.
bool TSSocialController::shouldMarkItemRead(const ItemPtr& item) const
{
    return item && !item->isRead() && (item->canMarkAsRead() || item->canMarkURLAsRead());
}

bool TSSocialController::shouldMarkItemUnread(const ItemPtr& item) const
{
    return item && item->isRead() && item->canMarkAsUnread();
}

void TSSocialController::collectItemsToMarkRead(
    const ItemPtr& item, std::vector<ItemPtr>& result, std::vector<const TSItem*>& visited) const
{
    // Items refer to each other in circles (a cross post lists its original, a group its members and
    // a member its group): every item is walked once.
    if (!item || contains(visited, item.get()))
        return;
    // Recorded before the recursion below; otherwise two items referring to each other would call
    // back and forth without end.
    visited.push_back(item.get());
    if (shouldMarkItemRead(item))
        appendOnce(result, item);
    // The walk goes on even when the item itself isn't collected, so an item that is already read
    // can still lead to unread cross posts or members.
    for (const auto& referring : item->referredByItems())
        collectItemsToMarkRead(referring, result, visited);
    for (const auto& crossPost : item->crossPosts())
        collectItemsToMarkRead(crossPost, result, visited);
    if (const auto group = std::dynamic_pointer_cast<TSGroup>(item))
        for (const auto& member : group->items())
            collectItemsToMarkRead(member, result, visited);
    // The parent group is added but not walked, so its other members aren't reached this way. For
    // a group G with members A and B and no other references, reading A collects A and G, while
    // reading G collects G, A and B.
    if (const auto parent = item->parentGroup(); shouldMarkItemRead(parent))
        appendOnce(result, parent);
    for (const auto& notification : item->notifications())
        collectItemsToMarkRead(notification, result, visited);
}

std::vector<TSSocialController::ItemPtr> TSSocialController::itemsToMarkReadForItem(const ItemPtr& item) const
{
    std::vector<ItemPtr> result;
    std::vector<const TSItem*> visited;
    collectItemsToMarkRead(item, result, visited);
    return result;
}

std::vector<TSSocialController::ItemPtr> TSSocialController::itemsToMarkReadForItems(
    const std::vector<ItemPtr>& items) const
{
    std::vector<ItemPtr> result;
    // One visited list serves all the items, so something reachable from several of them is walked
    // and collected once.
    std::vector<const TSItem*> visited;
    for (const auto& item : items)
        collectItemsToMarkRead(item, result, visited);
    return result;
}

// Read marks are sent for the cover stories, for the section with all notifications, and for
// Google Reader sections while the user is logged in there and "GoogleReaderDisabled" isn't set.
bool TSSocialController::canMarkItemsReadInSection(const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return false;
    if (const auto manager = TSSectionManaging::shared();
        manager && sameSection(manager->coverStoriesSection(), section))
        return true;
    if (sameSection(TSSectionManager::defaultManager()->allNotificationsSection(), section))
        return true;
    return section->serviceName() == kSocialControllerReadStateGoogleReader
        && TSUser::currentUser()->isLoggedIntoServiceNamed(kSocialControllerReadStateGoogleReader)
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled"));
}

void TSSocialController::markItemsReadIfNeeded(
    const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!feed || !canMarkItemsReadInSection(feed->section()))
        return;
    // Collected before any mark is set, because shouldMarkItemRead looks at isRead(): after the
    // loop below the same call would skip the items just marked.
    const auto marked = itemsToMarkReadForItems(items);
    if (marked.empty())
        return;
    for (const auto& item : marked)
        item->setIsRead(true, true, delayVisualUpdate);
    auto request = TSSocialRequest::readRequestForItems(marked, feed);
    if (!request)
        return;
    // The marks travel with the request, so that a failure can take them back.
    Value::Array list;
    // Stored as plain objects in the context; undoReadMarks reads this same list back and casts
    // each entry to TSItem.
    for (const auto& item : marked)
        list.append(Value(std::static_pointer_cast<platform::Object>(item)));
    request->setContext(list.build());
    // Kept for a later try when the device is offline; otherwise a failure undoes the marks.
    startRequest(request, true, true);
}

// Takes back just the marks set for this request, using the list that markItemsReadIfNeeded put in
// its context. The last argument is false, so the visual update isn't delayed.
void TSSocialController::undoReadMarks(const RequestPtr& request)
{
    for (const auto& value : request->context().elements())
        if (const auto item = value.objectAs<TSItem>())
            item->setIsRead(false, true, false);
}

void TSSocialController::markAllItemsReadInFeed(const FeedPtr& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!feed || !feed->section())
        return;
    // Without an item there is no "read up to here": the server would mark read what the user never
    // saw.
    const auto items = feed->items();
    if (items.empty())
        return;
    // The first item of the feed serves as the "read up to here" point.
    auto request = TSSocialRequest::readAllRequestForFeed(feed, items.front());
    if (!request)
        return;
    // Posted only once a request exists, so the early returns above don't announce a start that
    // has no finish. It precedes startRequest so that observers hear of the beginning before the
    // end.
    platform::NotificationCenter::defaultCenter().post(
        kTSSectionMarkAllUnreadRequestWillBeginNotification, feed->section());
    startRequest(request, false, true);
}

// Announces the end after a failure too, with "success" false, so that observers waiting since the
// begin notification can stop. The count drops to zero only on success; after a failure the
// section keeps its old one.
void TSSocialController::handleReadAllFinished(const RequestPtr& request, bool success)
{
    const auto section = request->context().objectAs<TSSection>();
    platform::NotificationCenter::defaultCenter().post(kTSSectionMarkAllUnreadRequestDidFinishNotification,
        section, Value::Dictionary { { QStringLiteral("success"), success } }.build());
    if (success && section)
        section->setUnreadCount(0);
}

void TSSocialController::markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldMarkItemUnread(item))
        return;
    // The item turns unread locally before the server is asked, and stays so if no request can be
    // made.
    item->setIsRead(false);
    if (auto request = TSSocialRequest::unreadRequestForItem(item, feed))
        startRequest(request, false, true);
}

// Returns the started request, or null if none could be built. Without an account a null service
// is passed on.
TSSocialController::RequestPtr TSSocialController::fetchAllUnreadCountsForAccount(
    const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    auto request = TSSocialRequest::unreadCountRequestForService(account ? account->service() : nullptr);
    if (request)
        startRequest(request, false, false);
    return request;
}

void TSSocialController::handleUnreadCountSuccess(const RequestPtr& request)
{
    const Value counts = request->result().value(QStringLiteral("unreadcounts"));
    // Without a dictionary under "unreadcounts" no notification goes out, so observers aren't
    // handed an empty set in place of real counts.
    if (!counts.isDictionary()) {
        TS_ASSERT(false,
            platform::format("Unread counts dictionary not present: %@ (%@)",
                request->result().debugDescription(), ts_loggingSafeURL(request->url()).absoluteString()));
        return;
    }
    // Only counts: an entry of another kind is left out.
    Value::Dictionary checked;
    // A reply of { "a": 3, "b": "x", "": 5 } is passed on as { "a": 3 }: "b" has no number and the
    // last entry names no section.
    for (const auto& [identifier, count] : counts.entries())
        if (count.isNumber() && !identifier.isEmpty())
            checked.set(identifier, count);
    platform::NotificationCenter::defaultCenter().post(kTSSectionUnreadCountsDidChangeNotification, {},
        Value::Dictionary { { QStringLiteral("unreadCountsForSectionIdentifiers"), checked.build() } }
            .build());
}

// Needs a Google Reader item outside the cover stories, a login to that service and the preference
// to show read state; if one is missing, there is no indicator.
bool TSSocialController::shouldShowUnreadIndicatorForItem(const ItemPtr& item, const FeedPtr& feed)
{
    return item && feed && !feed->isCoverStoriesFeed()
        && item->serviceName() == kSocialControllerReadStateGoogleReader
        && TSUser::currentUser()->isLoggedIntoServiceNamed(kSocialControllerReadStateGoogleReader)
        && TSPreferences::sharedInstance()->shouldShowReadUnreadStateForGoogleReader();
}
