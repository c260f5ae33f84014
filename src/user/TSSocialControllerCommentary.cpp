// TSSocialController: commentary, social activity, pages of likes, comments and shares, people lists.

#include "user/TSSocialController.h"

#include "user/TSSocialFormatting.h"
#include "user/TSUser.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSStatusUpdate.h"

#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>
#include <limits>

using platform::Value;

namespace {

// Compared with the item's serviceName() after a commentary answer; on a match the user's own
// shown comments that the answer lacks are put back.
const QString kSocialControllerCommentaryTwitter = QStringLiteral("twitter");
// The longest an answer may keep activity counts fresh: a day.
constexpr double kMaximumActivityTTL = 86400.0;

// A count of the reply: a number, never below 0 nor beyond what a count holds.
std::uint32_t boundedCount(const Value& value)
{
    // A missing key or a string such as "12" counts as 0; text is not parsed.
    if (!value.isNumber())
        return 0;
    const double number = value.toDouble();
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // ends up as 0 together with zero and negative numbers.
    if (!(number > 0))
        return 0;
    // Converting a double beyond the target's range to an integer is undefined behaviour, so large
    // values are capped first: 5000000000 becomes 4294967295. What passes is cut to its whole
    // part, so 3.7 gives 3.
    if (number >= double(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(number);
}

// Adds two counts without wrapping round, for an answer that spreads one item's counts over
// several entries.
std::uint32_t saturatingAdd(std::uint32_t sum, std::uint32_t count)
{
    // The room left is compared instead of the sum, because the sum itself could wrap. With sum
    // 4294967290 and count 10 the room is 5, so the result is 4294967295; with 3 and 4 it is
    // plainly 7.
    return count > std::numeric_limits<std::uint32_t>::max() - sum ? std::numeric_limits<std::uint32_t>::max()
                                                                   : sum + count;
}

// Anything but a string becomes a null QString, which Qt treats as empty and as equal to "".
// Callers rely on this: a page key absent from the reply clears the stored one.
QString stringOrNull(const Value& value)
{
    return value.isString() ? value.toString() : QString();
}

// The entries of the reply's "items" that are about the identifier (dictionaries only).
std::vector<Value> entriesForIdentifier(const Value& reply, const QString& identifier)
{
    std::vector<Value> entries;
    // The empty identifier has to be turned away here: an entry without an id reads as a null
    // string, which equals an empty one, so every such entry would match an item that has no
    // social ID.
    if (!reply.isDictionary() || identifier.isEmpty())
        return entries;
    const Value items = reply.value(QStringLiteral("items"));
    if (!items.isArray())
        return entries;
    // Several entries may carry the same id and are all returned in reply order; callers add up
    // their counts and join their lists.
    for (const auto& entry : items.elements())
        if (entry.isDictionary() && stringOrNull(entry.value(QStringLiteral("id"))) == identifier)
            entries.push_back(entry);
    return entries;
}

// The items the factory can build from a list of item dictionaries.
std::vector<std::shared_ptr<TSItem>> itemsFromList(const Value& list)
{
    // Entries that cannot be built are skipped one by one, so a single unknown kind doesn't lose
    // the rest. The result holds no null pointers, which lets callers dereference the items
    // unchecked.
    std::vector<std::shared_ptr<TSItem>> items;
    if (!list.isArray())
        return items;
    for (const auto& dictionary : list.elements()) {
        // The factory is first asked whether it has a class for the dictionary; only then is it
        // asked to build the item, and that may still give null.
        if (!dictionary.isDictionary() || !TSItemFactory::itemClassForFeedDictionary(dictionary))
            continue;
        if (auto item = TSItemFactory::itemFromFeedDictionary(dictionary))
            items.push_back(std::move(item));
    }
    return items;
}

// Compares by isEqual() and not by pointer, since items built from a reply are new objects even
// when they stand for one already shown. Null entries in the list are passed over, but the item
// itself must not be null.
bool containsEqualItem(const std::vector<std::shared_ptr<TSItem>>& list, const std::shared_ptr<TSItem>& item)
{
    return std::any_of(
        list.begin(), list.end(), [&](const auto& entry) { return entry && entry->isEqual(*item); });
}

} // namespace

bool TSSocialController::shouldFetchCommentaryForItem(const ItemPtr& item) const
{
    if (!item)
        return false;
    const auto actionItem = item->socialActionItem();
    // A section cover qualifies whatever its action item says about commentary, because its answer
    // also feeds the metrics and contributors of the section behind it.
    return (actionItem && actionItem->canFetchCommentary())
        || std::dynamic_pointer_cast<TSSectionCover>(item);
}

// Returns null when the item doesn't qualify or no request could be made, so callers must expect
// null. The answer is taken in by handleCommentarySuccessWithRequest.
TSSocialController::RequestPtr TSSocialController::fetchCommentaryForItemIfNeeded(
    const ItemPtr& item, const FeedPtr& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetchCommentaryForItem(item))
        return nullptr;
    auto request = TSSocialRequest::commentaryRequestForItem(item, feed);
    if (!request)
        return nullptr;
    // The two flags are canQueueForRetry and track. Commentary is neither kept for a later try nor
    // tracked by the controller.
    startRequest(request, false, false);
    // The state is set on the request's own action item, which need not be the item passed in. An
    // answer with an entry for that item moves it on to 4; one without an entry calls
    // revertSocialStateToPreviousState().
    request->socialActionItem()->setSocialState(3);
    return request;
}

// Whether anything needs fetching is decided by the request factory; its null is passed on to the
// caller. The request's context maps identifiers to items and sections, and
// handleActivitySuccessWithRequest uses it to find where each entry belongs.
TSSocialController::RequestPtr TSSocialController::fetchActivityForFeedIfNeeded(
    const FeedPtr& feed, const QStringList& excludeSocialIDs)
{
    TS_ASSERT_MAIN_THREAD();
    auto request = TSSocialRequest::activityRequestForFeedIfNeeded(feed, excludeSocialIDs);
    if (request)
        startRequest(request, false, false);
    return request;
}

bool TSSocialController::shouldFetchLikesForItem(const ItemPtr& item, const QString& pageKey) const
{
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    // Without a page key only an empty list is worth fetching; with one, a further page is wanted
    // even though likes are present. An item with 20 likes gives false for an empty key and true
    // for any other.
    return actionItem && (actionItem->likes().empty() || !pageKey.isEmpty());
}

bool TSSocialController::shouldFetchCommentsForItem(const ItemPtr& item, const QString& pageKey) const
{
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    return actionItem && (actionItem->comments().empty() || !pageKey.isEmpty());
}

bool TSSocialController::shouldFetchSharesForItem(const ItemPtr& item, const QString& pageKey) const
{
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    return actionItem && (actionItem->shares().empty() || !pageKey.isEmpty());
}

// Unlike the commentary fetch, the page fetches for likes, comments and shares ask startRequest to
// track them. Their answers are merged by handleCommentarySubsetSuccessWithRequest.
TSSocialController::RequestPtr TSSocialController::tryFetchLikesForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    if (!shouldFetchLikesForItem(item, pageKey))
        return nullptr;
    auto request = TSSocialRequest::likesRequestForItem(item, feed, pageKey);
    if (request)
        startRequest(request, false, true);
    return request;
}

TSSocialController::RequestPtr TSSocialController::tryFetchCommentsForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    if (!shouldFetchCommentsForItem(item, pageKey))
        return nullptr;
    auto request = TSSocialRequest::commentsRequestForItem(item, feed, pageKey);
    if (request)
        startRequest(request, false, true);
    return request;
}

TSSocialController::RequestPtr TSSocialController::tryFetchSharesForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    if (!shouldFetchSharesForItem(item, pageKey))
        return nullptr;
    auto request = TSSocialRequest::sharesRequestForItem(item, feed, pageKey);
    if (request)
        startRequest(request, false, true);
    return request;
}

// The people lists have no "should fetch" test: each call starts a request unless the factory
// returns null. They are not tied to an item, and they are neither tracked nor kept for retry.
TSSocialController::RequestPtr TSSocialController::tryFetchFollowingListForUserId(
    const QString& userId, const QString& pageKey, std::int32_t limit)
{
    auto request = TSSocialRequest::followingRequestForUserId(userId, pageKey, limit);
    if (request)
        startRequest(request, false, false);
    return request;
}

TSSocialController::RequestPtr TSSocialController::tryFetchFollowersListForUserId(
    const QString& userId, const QString& pageKey, std::int32_t limit)
{
    auto request = TSSocialRequest::followersRequestForUserId(userId, pageKey, limit);
    if (request)
        startRequest(request, false, false);
    return request;
}

TSSocialController::RequestPtr TSSocialController::tryFetchFollowingRecommendationsListForUserId(
    const QString& userId, const QString& pageKey, std::int32_t limit, const QString& serviceName,
    bool showStaffPicks)
{
    auto request = TSSocialRequest::followingRecommendationsRequestForUserId(
        userId, pageKey, limit, serviceName, showStaffPicks);
    if (request)
        startRequest(request, false, false);
    return request;
}

TSSocialController::RequestPtr TSSocialController::tryFetchFollowingRecommendationsFromEmails(
    const QStringList& emails, const QString& userId)
{
    auto request = TSSocialRequest::followingRecommendationsFromEmailRequestForEmails(emails, userId);
    if (request)
        startRequest(request, false, false);
    return request;
}

// Rebuilds the item's social state from the answer: it remembers what was shown, clears it, fills
// in the summed entries and then restores the user's local changes that the service doesn't know
// of yet. The order matters, since each later step compares with what the earlier ones left on the
// item.
void TSSocialController::handleCommentarySuccessWithRequest(const RequestPtr& request)
{
    const auto& item = request->socialActionItem();
    const Value reply = request->result();
    if (!item || !reply.isDictionary())
        return;
    const auto entries = entriesForIdentifier(reply, item->socialID());
    if (entries.empty()) {
        // Nothing about this item: what it shows stays as it was.
        item->revertSocialStateToPreviousState();
    } else {
        const auto user = TSUser::currentUser();
        // The like and the shown comments must be read before resetLikeCommentShareGenerics(),
        // because the steps at the end compare the refilled item with them.
        const bool wasLiked = item->isLikedByUser(user);
        const auto shownComments = TSSocialFormatting::shared()->displayedCommentsForSocialActionItem(item);
        item->resetLikeCommentShareGenerics();

        std::vector<std::shared_ptr<TSItem>> commentary;
        std::vector<std::shared_ptr<TSItem>> replyChain;
        std::uint32_t likes = 0, sharedWith = 0, comments = 0, shares = 0, generics = 0;
        // Counts add up over the entries, so likeCount 3 and 4 give 7, and the totals are set once
        // after the loop. Page keys are written on each pass instead, so those of the last entry
        // stay, and an entry without a key clears it.
        for (const auto& entry : entries) {
            for (auto& built : itemsFromList(entry.value(QStringLiteral("commentary"))))
                commentary.push_back(std::move(built));
            for (auto& built : itemsFromList(entry.value(QStringLiteral("inReplyToChain"))))
                replyChain.push_back(std::move(built));
            likes = saturatingAdd(likes, boundedCount(entry.value(QStringLiteral("likeCount"))));
            sharedWith
                = saturatingAdd(sharedWith, boundedCount(entry.value(QStringLiteral("sharedwithCount"))));
            comments = saturatingAdd(comments, boundedCount(entry.value(QStringLiteral("commentCount"))));
            shares = saturatingAdd(shares, boundedCount(entry.value(QStringLiteral("shareCount"))));
            generics = saturatingAdd(generics, boundedCount(entry.value(QStringLiteral("genericCount"))));
            item->setLikesPageKey(stringOrNull(entry.value(QStringLiteral("likesPageKey"))));
            item->setCommentsPageKey(stringOrNull(entry.value(QStringLiteral("commentsPageKey"))));
            item->setSharesPageKey(stringOrNull(entry.value(QStringLiteral("sharesPageKey"))));
            // Only a bool or a number changes the follow mark; an entry that says nothing about it
            // leaves the author as is instead of reading as "not followed".
            const Value following = entry.value(QStringLiteral("isFollowingAuthor"));
            if (item->author() && (following.isBool() || following.isNumber()))
                item->author()->setFollowedByCurrentUser(following.toBool());
        }
        item->setLikeCount(likes);
        item->setOriginallySharedWithCount(sharedWith);
        item->setCommentCount(comments);
        item->setShareCount(shares);
        item->setGenericCount(generics);
        // The reply chain is replaced for status updates even when the answer has none, so an old
        // chain doesn't linger; for other kinds of item it is dropped.
        if (const auto update = std::dynamic_pointer_cast<TSStatusUpdate>(item))
            update->setInReplyToStatusUpdates(replyChain);
        item->addReferredByItems(commentary);

        // The service lists a fresh reply of the user on Twitter only after a while: it stays shown
        // until the service lists one with the same text.
        if (item->serviceName() == kSocialControllerCommentaryTwitter) {
            for (const auto& comment : shownComments) {
                // Only the user's own comments are candidates. Comments of others that the answer
                // no longer lists disappear with the reset.
                if (!comment || !user->isAuthorOfItem(*comment))
                    continue;
                const QString text = comment->contentText();
                // Fetched anew on each pass, because the previous pass may have added a comment to
                // the item.
                const auto& referring = item->referredByItems();
                // A match needs the same text and the user as author, since someone else may have
                // written the same words. A comment with empty text can't be matched this way and
                // counts as not listed, so it is kept.
                const bool listed = !text.isEmpty()
                    && std::any_of(referring.begin(), referring.end(), [&](const auto& other) {
                           return other && other->contentText() == text && user->isAuthorOfItem(*other);
                       });
                if (!listed)
                    item->addReferredByItem(comment);
            }
        }

        // A like or unlike made while the request was under way wins over the answer.
        if (item->localLikeChangeTimestamp() > request->beginUnixTimeInterval()) {
            // Read again after the merge, so that it reflects the answer. Only a difference from
            // wasLiked is acted on, which avoids adding a second like when the service already
            // lists the user's.
            const bool liked = item->isLikedByUser(user);
            if (wasLiked && !liked)
                item->addLikeItemWithUser(user);
            else if (!wasLiked && liked)
                item->unlikeWithUser(user);
        }
        item->setSocialState(4);
        // After full commentary the counts have no set end of freshness, in contrast to activity
        // answers, which expire after their ttl.
        item->setSocialActivityExpiresDate(platform::Date::distantFuture());
    }

    // Reached on both branches above, so a cover is handled even when no entry matched the item;
    // the cover handler makes its own check of the identifier.
    auto root = item->rootItem();
    if (const auto cover = std::dynamic_pointer_cast<TSSectionCover>(root))
        handleSectionCoverCommentarySuccessWithRequest(request, cover);
}

// Copies the metrics and contributors of a cover's answer to its section, and to the other
// instances with the same identifier. It does nothing without a cover, a section, an action item
// or at least one entry.
void TSSocialController::handleSectionCoverCommentarySuccessWithRequest(
    const RequestPtr& request, const ItemPtr& sectionCover)
{
    const auto cover = std::dynamic_pointer_cast<TSSectionCover>(sectionCover);
    const auto& item = request->socialActionItem();
    const Value items = request->result().value(QStringLiteral("items"));
    if (!cover || !cover->section() || !item || !items.isArray() || items.isEmpty())
        return;
    // Only the first entry counts here, unlike the item's own counts, which are gathered from
    // every entry with its identifier.
    const Value entry = items.at(0);
    const QString identifier = stringOrNull(entry.value(QStringLiteral("id")));
    if (!entry.isDictionary() || identifier != item->socialID()) {
        // Another magazine's metrics are not this one's.
        TS_LOG_WARNING(platform::format(
            "Requested section cover commentary for %@ but recieved commentary for %@ instead.",
            item->socialID(), identifier));
        return;
    }
    // A key enters the update only if the reply has a value of the right type for it. An absent
    // "metrics" therefore isn't passed on at all, whereas an empty array is passed on as an empty
    // list.
    Value::Dictionary update;
    const Value metrics = entry.value(QStringLiteral("metrics"));
    if (metrics.isArray()) {
        Value::Array texts;
        for (const auto& metric : metrics.elements())
            if (metric.isString())
                texts.append(metric);
        update.set(QStringLiteral("magazineMetricStrings"), texts.build());
    }
    const Value commentary = entry.value(QStringLiteral("commentary"));
    if (commentary.isArray()) {
        Value::Array contributors;
        // Commentary mixes several types; of each "contributor" entry only the first section link
        // is taken, and entries whose first link isn't a dictionary are left out.
        for (const auto& dictionary : commentary.elements()) {
            if (!dictionary.isDictionary()
                || stringOrNull(dictionary.value(QStringLiteral("type"))) != QStringLiteral("contributor"))
                continue;
            const Value links = dictionary.value(QStringLiteral("sectionLinks"));
            if (links.isArray() && links.at(0).isDictionary())
                contributors.append(links.at(0));
        }
        update.set(QStringLiteral("magazineContributors"), contributors.build());
    }
    const Value count = entry.value(QStringLiteral("contributorCount"));
    if (count.isNumber())
        update.set(QStringLiteral("magazineContributorCount"), boundedCount(count));
    const auto section = cover->section();
    // Goes by identifier because several TSSection objects can stand for the same section. The
    // update comes before the notification so that observers read the new values; the sender is
    // the cover's own instance.
    TSSection::updateAllInstancesOfSectionWithIdentifier(section->identifier(), update.build());
    platform::NotificationCenter::defaultCenter().post(kTSSectionActivityDidChangeNotification, section);
}

// Spreads one answer over many objects: each entry's id is looked up in the request's context, and
// the object found there decides whether the entry is read as item counts or as section metrics.
// Entries with an unknown id are skipped.
void TSSocialController::handleActivitySuccessWithRequest(const RequestPtr& request)
{
    const Value items = request->result().value(QStringLiteral("items"));
    const Value& map = request->context();
    if (!items.isArray() || !map.isDictionary())
        return;
    for (const auto& entry : items.elements()) {
        if (!entry.isDictionary())
            continue;
        const QString identifier = stringOrNull(entry.value(QStringLiteral("id")));
        if (identifier.isEmpty())
            continue;
        const auto object = map.value(identifier).toObject();
        if (const auto item = std::dynamic_pointer_cast<TSItem>(object)) {
            // The four counts are overwritten, not added to, and one missing from the entry
            // becomes 0.
            item->setLikeCount(boundedCount(entry.value(QStringLiteral("likeCount"))));
            item->setCommentCount(boundedCount(entry.value(QStringLiteral("commentCount"))));
            item->setShareCount(boundedCount(entry.value(QStringLiteral("shareCount"))));
            item->setGenericCount(boundedCount(entry.value(QStringLiteral("genericCount"))));
            const Value ttl = entry.value(QStringLiteral("ttl"));
            // The ttl is in seconds and is held between 0 and a day: 600 keeps the counts fresh
            // for ten minutes, 200000 is cut to 86400, and -5 or a missing ttl makes them expire
            // at once.
            const double seconds
                = ttl.isNumber() ? std::clamp(ttl.toDouble(), 0.0, kMaximumActivityTTL) : 0.0;
            item->setSocialActivityExpiresDate(platform::Date::fromTimeIntervalSince1970(
                platform::Date::now().timeIntervalSince1970() + seconds));
            // The item keeps the commentary it has, so new entries are checked against that list
            // and also against those collected here; otherwise an entry repeated within one reply
            // would be added twice.
            std::vector<std::shared_ptr<TSItem>> added;
            for (auto& built : itemsFromList(entry.value(QStringLiteral("commentary"))))
                if (!containsEqualItem(item->referredByItems(), built) && !containsEqualItem(added, built))
                    added.push_back(std::move(built));
            if (!added.empty())
                item->addReferredByItems(added);
        } else if (const auto section = std::dynamic_pointer_cast<TSSection>(object)) {
            const Value metrics = entry.value(QStringLiteral("metrics"));
            Value::Array texts;
            if (metrics.isArray())
                for (const auto& metric : metrics.elements())
                    if (metric.isString())
                        texts.append(metric);
            // Set even when the entry has no metrics, which empties the section's strings. The
            // cover handler differs: it leaves them out of its update in that case.
            section->setMagazineMetricStrings(texts.build());
            platform::NotificationCenter::defaultCenter().post(
                kTSSectionActivityDidChangeNotification, section);
        }
    }
}

// Merges one page of likes, comments or shares into the item. Any request type other than likes
// and comments is treated as shares.
void TSSocialController::handleCommentarySubsetSuccessWithRequest(const RequestPtr& request)
{
    const auto& item = request->socialActionItem();
    if (!item)
        return;
    const auto entries = entriesForIdentifier(request->result(), item->socialID());
    // A page about another item changes nothing here.
    if (entries.empty())
        return;
    const auto type = request->requestType();
    const QString pageKeyName = type == TSSocialRequestTypeLikes ? QStringLiteral("likesPageKey")
        : type == TSSocialRequestTypeComments                    ? QStringLiteral("commentsPageKey")
                                                                 : QStringLiteral("sharesPageKey");
    // Taken from the item before the loop below stores the new key. It tells which page this is:
    // no stored key means the list starts afresh, while a stored one means earlier pages are there
    // to be kept.
    const QString currentKey = type == TSSocialRequestTypeLikes ? item->likesPageKey()
        : type == TSSocialRequestTypeComments                   ? item->commentsPageKey()
                                                                : item->sharesPageKey();
    // A first page replaces the list, a later one appends.
    if (currentKey.isEmpty()) {
        // Only the list of the requested type is cleared; a first page of likes leaves comments
        // and shares alone.
        if (type == TSSocialRequestTypeLikes)
            item->resetLikes();
        else if (type == TSSocialRequestTypeComments)
            item->resetComments();
        else
            item->resetShares();
    }
    const auto user = TSUser::currentUser();
    const bool likedByUser = item->isLikedByUser(user);
    std::vector<std::shared_ptr<TSItem>> collected;
    for (const auto& entry : entries) {
        for (auto& built : itemsFromList(entry.value(QStringLiteral("commentary")))) {
            // The local like already stands for the user's own.
            if (built->itemKind() == TSItemKind::Like && likedByUser && user->isAuthorOfItem(*built))
                continue;
            collected.push_back(std::move(built));
        }
        // An answer without a further key stores a null one. That marks the end of the list:
        // passing it to the matching shouldFetch method gives false as long as the list has
        // entries.
        const QString key = stringOrNull(entry.value(pageKeyName));
        if (type == TSSocialRequestTypeLikes)
            item->setLikesPageKey(key);
        else if (type == TSSocialRequestTypeComments)
            item->setCommentsPageKey(key);
        else
            item->setSharesPageKey(key);
    }
    // Added in one call after all entries are read, so the items of a page arrive together; a page
    // with nothing to show adds nothing, though its page key has been stored.
    if (!collected.empty())
        item->addReferredByItems(collected);
}
