/*
 * Builds the streamed feed requests, keeps count of which of their feeds have not ended, and
 * matches streamed lines to items the client already holds. A reload writes the version key of
 * each held item into a POST body and keeps the same keys in a map; a load-more sends a page key
 * instead and sets no map. While the stream arrives, parse lanes turn lines without a held match
 * into new items, and cachedItemForDictionary() updates held ones on the main thread. The map must
 * be set before the request begins, because the lanes read it without a lock. Setting the feeds
 * and beginning the request both restart the bookkeeping.
 */
#include "net/TSFeedRequest.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"

#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QStringList>

#include <algorithm>

using platform::Value;

namespace {

const QString kHashCodeKey = QStringLiteral("hashCode");

QString joinedIdentifiers(const std::vector<std::shared_ptr<TSFeed>>& feeds)
{
    QStringList identifiers;
    for (const auto& feed : feeds)
        identifiers << feed->identifier();
    return identifiers.join(QStringLiteral(", "));
}

} // namespace

TSFeedRequest::TSFeedRequest()
{
    // The body kind selects the limit on the response's length when TSHTTPRequest opens the
    // connection.
    setBodyKind(TSBodyKind::FeedStream);
    const Value userAgent
        = platform::UserDefaults::standard()->objectForKey(kTSUserAgentForNativeAdvertisingKey);
    // An unset default, or one of another type, fails this test and the header is left out.
    if (userAgent.isString())
        setValueForHTTPHeaderField(userAgent.toString(), QStringLiteral("X-Tessary-User-Agent"));
}

TSFeedRequest::~TSFeedRequest() = default;

double TSFeedRequest::defaultTimeoutInterval() const
{
    // The interval comes only from the configuration file; before the first one arrived a zero would
    // mean no time-out at all.
    const double interval = TSPreferences::sharedInstance()->feedFetchTimeoutInterval();
    return interval > 0 ? interval : TSJSONRequest::defaultTimeoutInterval();
}

QString TSFeedRequest::cacheIdentifierForRemoteID(const QString& remoteID, std::uint32_t hashCode)
{
    // The reload body and heldItemForDictionary() both build their keys here, so a change of
    // format keeps the two sides matching. Remote identifier "abc" with hash code 42 gives
    // "abc42".
    return remoteID + QString::number(hashCode);
}

Value::Dictionary TSFeedRequest::parametersForFeeds(
    const std::vector<std::shared_ptr<TSFeed>>& feeds, std::uint32_t limit)
{
    // Without a catalogue each identifier is sent as a section.
    const auto catalogue = TSServiceCatalogue::shared();
    QStringList services;
    QStringList sections;
    for (const auto& feed : feeds) {
        const QString identifier = feed->identifier();
        if (catalogue && catalogue->serviceWithId(identifier))
            services << identifier;
        else
            sections << identifier;
    }
    Value::Dictionary parameters;
    // Feeds a, b and c, of which the catalogue knows a and c, give services "a,c" and sections
    // "b". A list that joins to nothing adds no key.
    if (const QString joined = services.join(QLatin1Char(',')); !joined.isEmpty())
        parameters.set(QStringLiteral("services"), joined);
    if (const QString joined = sections.join(QLatin1Char(',')); !joined.isEmpty())
        parameters.set(QStringLiteral("sections"), joined);
    const auto preferences = TSPreferences::sharedInstance();
    parameters.set(QStringLiteral("limit"), Value(limit));
    // The clamp must come before the cast: a count of -1 would otherwise be sent as 4294967295.
    parameters.set(QStringLiteral("topStoryCount"),
        Value(static_cast<std::uint32_t>(std::max(0, preferences->topStoriesRequestCount()))));
    if (!preferences->shouldShowStatusUpdates())
        parameters.set(QStringLiteral("notTypes"), QStringLiteral("status"));
    if (preferences->shouldUseInlineAML() && !preferences->isLowBandwidth())
        parameters.set(QStringLiteral("inlineAML"), QStringLiteral("true"));
    if (platform::UserDefaults::standard()->boolForKey(kTSUserUseLegacyCoverStoriesKey))
        parameters.set(QStringLiteral("forceOldCoverStories"), Value(true));
    // There is no advertising identifier here, so "advertisingID" and "limitAdTracking" stay out.
    return parameters;
}

std::shared_ptr<TSFeedRequest> TSFeedRequest::reloadRequestForFeeds(
    const std::vector<std::shared_ptr<TSFeed>>& feeds, std::uint32_t limit,
    const std::vector<std::shared_ptr<TSSection>>& coverSections)
{
    Value::Dictionary parameters = parametersForFeeds(feeds, limit);
    QStringList coverIdentifiers;
    // Null sections are skipped here, so callers may pass them.
    for (const auto& section : coverSections)
        if (section)
            coverIdentifiers << section->identifier();
    if (const QString joined = coverIdentifiers.join(QLatin1Char(',')); !joined.isEmpty())
        parameters.set(QStringLiteral("coverSections"), joined);

    auto request = requestWithMethodName<TSFeedRequest>(
        methodNameWithUserIdAppended(kTSFeedRequestMethodName), std::move(parameters).build());

    QStringList body;
    QHash<QString, std::shared_ptr<TSItem>> held;
    for (const auto& feed : feeds) {
        for (const auto& item : feed->items()) {
            // The map is keyed by the plain identifier, since the lookup uses that form; only the
            // copy in the body is URL-encoded. An item held by two feeds appears twice in the body
            // but once in the map.
            const QString identifier = cacheIdentifierForRemoteID(item->remoteID(), item->remoteHashCode());
            body << urlEncodedString(identifier);
            held.insert(identifier, item);
        }
    }
    request->setItemsForCacheIdentifiers(std::move(held));
    // With no held items the request keeps its default method and has no body.
    if (!body.isEmpty()) {
        request->setHTTPMethod(QStringLiteral("POST"));
        // The text is made when the request begins, off the main thread, from the captured list only.
        request->setPostBodyBlock([body = std::move(body)] {
            // Two identifiers a1 and b2 become "item=a1&item=b2"; the leading "item=" covers the
            // first, the separator the rest.
            return (QStringLiteral("item=") + body.join(QStringLiteral("&item="))).toUtf8();
        });
        request->setShouldCompressPostBody(true);
    }
    request->setFeeds(feeds);
    request->setUsingObjectStream(true);
    request->setExpectZippedResult(true);
    request->setLoadMore(false);
    // The size test comes first, so front() is not called on an empty list.
    request->setSingleUncachedFeed(feeds.size() == 1 && feeds.front()->itemCount() == 0);
    return request;
}

std::shared_ptr<TSFeedRequest> TSFeedRequest::loadMoreRequestForFeed(
    const std::shared_ptr<TSFeed>& feed, std::uint32_t limit)
{
    Value::Dictionary parameters = parametersForFeeds({ feed }, limit);
    // With an empty page key the parameter is left out altogether.
    if (const QString pageKey = feed->loadMoreFromPageKey(); !pageKey.isEmpty())
        parameters.set(QStringLiteral("pageKey"), pageKey);
    auto request = requestWithMethodName<TSFeedRequest>(
        methodNameWithUserIdAppended(kTSFeedRequestMethodName), std::move(parameters).build());
    request->setFeeds({ feed });
    request->setUsingObjectStream(true);
    request->setExpectZippedResult(true);
    request->setLoadMore(true);
    return request;
}

void TSFeedRequest::setFeeds(std::vector<std::shared_ptr<TSFeed>> feeds)
{
    feeds_ = std::move(feeds);
    // Also before begin: a request failed while it still waits in the queue must end its feeds too.
    startBookkeeping();
}

void TSFeedRequest::startBookkeeping()
{
    // Cleared first because this runs at least twice for a request that is begun: from setFeeds()
    // and from resetForBegin(). If two feeds share an identifier, the later one wins in the map,
    // while both stay in the unfinished list.
    feedsForIdentifiers_.clear();
    for (const auto& feed : feeds_)
        feedsForIdentifiers_.insert(feed->identifier(), feed);
    // A copy, so that removing a finished feed leaves feeds_ whole for the next begin.
    unfinishedFeeds_ = feeds_;
}

void TSFeedRequest::resetForBegin()
{
    TSJSONRequest::resetForBegin();
    startBookkeeping();
    TS_LOG_INFO(platform::format(QStringLiteral("Beginning feed fetch for %@"), joinedIdentifiers(feeds_)));
}

bool TSFeedRequest::isUnfinishedFeed(const std::shared_ptr<TSFeed>& feed) const
{
    // Compares pointers, not identifiers: another TSFeed object with the same identifier does not
    // count.
    return std::find(unfinishedFeeds_.begin(), unfinishedFeeds_.end(), feed) != unfinishedFeeds_.end();
}

void TSFeedRequest::removeUnfinishedFeed(const std::shared_ptr<TSFeed>& feed)
{
    // Takes out each occurrence of the feed; one that is already gone changes nothing, so ending a
    // feed twice is harmless.
    unfinishedFeeds_.erase(
        std::remove(unfinishedFeeds_.begin(), unfinishedFeeds_.end(), feed), unfinishedFeeds_.end());
}

std::shared_ptr<TSFeed> TSFeedRequest::feedForIdentifier(const QString& identifier) const
{
    return feedsForIdentifiers_.value(identifier);
}

std::shared_ptr<TSItem> TSFeedRequest::heldItemForDictionary(const Value& dictionary) const
{
    // A load-more request has no map, so its lines leave here before any key is built.
    if (itemsForCacheIdentifiers_.isEmpty())
        return nullptr;
    const QString remoteID = TSItem::remoteIDFromDictionary(dictionary);
    const Value hashCode = dictionary.value(kHashCodeKey);
    // Both parts are needed to name a version; a line lacking either is treated as not held.
    if (remoteID.isEmpty() || !hashCode.isValid() || hashCode.isNull())
        return nullptr;
    // The hash code is read as the same 32-bit unsigned type the reload used, so both print the
    // same decimal digits. An unknown key yields a null pointer.
    return itemsForCacheIdentifiers_.value(cacheIdentifierForRemoteID(remoteID, hashCode.toUInt32()));
}

std::shared_ptr<TSItem> TSFeedRequest::cachedItemForDictionary(const Value& dictionary) const
{
    TS_ASSERT(platform::RunLoop::isMainThread(),
        QStringLiteral("Called %1 from non-main thread.").arg(QStringLiteral("cachedItemForDictionary")));
    auto item = heldItemForDictionary(dictionary);
    // The item is returned whether or not the line changed it; the result of the update only
    // decides about the log entry.
    if (item && item->tryUpdateFromDictionary(dictionary))
        TS_LOG_INFO(QStringLiteral("Updated cached item properties from non-sparse dictionary."));
    return item;
}

Value TSFeedRequest::resultObjectFromStreamingObject(const Value& object)
{
    if (!object.isDictionary() || !TSItemFactory::itemClassForFeedDictionary(object))
        return object;
    // A held item is read by the main thread while this queue runs: it is handed over untouched and
    // the fetcher updates it there.
    if (heldItemForDictionary(object))
        return object;
    auto item = TSItemFactory::itemFromFeedDictionary(object);
    if (!item)
        return object;
    // The line is copied and gains one more key, so the receiver still finds the original fields
    // beside the finished item.
    Value::Dictionary line(object);
    line.set(kTSFeedRequestPreParsedItemKey, Value(std::static_pointer_cast<platform::Object>(item)));
    return std::move(line).build();
}
