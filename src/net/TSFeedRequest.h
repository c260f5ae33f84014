#pragma once

#include "net/TSJSONRequest.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSSection;

// The service's feed method.
inline const QString kTSFeedRequestMethodName = QStringLiteral("v1/users/updateFeed");
// The key under which a streamed line carries the item built for it on a parse lane.
inline const QString kTSFeedRequestPreParsedItemKey = QStringLiteral("preParsedItem");
// The user default that holds the web view's user agent for native advertising.
inline const QString kTSUserAgentForNativeAdvertisingKey = QStringLiteral("UserAgentForNativeAdvertising");
// The user default that asks the service for the old cover stories.
inline const QString kTSUserUseLegacyCoverStoriesKey = QStringLiteral("UserUseLegacyCoverStories");

// The streamed request of the service's feed method: the items of one or more feeds in one
// response, one JSON line per object (the stream the feed fetcher reads). A reload tells the
// service which versions of which items the client already holds (a deflated "item=" body), so the
// service can answer those with short lines and the client reuses its objects.
//
// Items of the stream are built on the request's parse lanes, so the main thread receives finished
// items. The held items are only looked up there: an update of a held item from a full line is left
// to the main thread (cachedItemForDictionary), since views read those items there.
//
// The feed fetcher builds these requests (the class functions, on the main thread) and reads the
// bookkeeping below while the stream arrives: which feeds the request serves, which have not ended
// yet, whether it fetches a next page.
class TSFeedRequest : public TSJSONRequest {
public:
    // Adds the "X-Tessary-User-Agent" header when the native-advertising user agent is stored.
    TSFeedRequest();
    ~TSFeedRequest() override;

    QString className() const override { return QStringLiteral("TSFeedRequest"); }

    // --- Building (main thread); each answers a new request that is not begun -----------------------

    // A reload of the feeds from their first page; the items they hold are announced in the body.
    static std::shared_ptr<TSFeedRequest> reloadRequestForFeeds(
        const std::vector<std::shared_ptr<TSFeed>>& feeds, std::uint32_t limit,
        const std::vector<std::shared_ptr<TSSection>>& coverSections = {});
    // The next page of one feed, from its loadMoreFromPageKey; a GET without a body.
    static std::shared_ptr<TSFeedRequest> loadMoreRequestForFeed(
        const std::shared_ptr<TSFeed>& feed, std::uint32_t limit);
    // The query of a feed request beyond the common one: "services" and "sections" (the feeds'
    // identifiers split by whether the service catalogue knows them), "limit", "topStoryCount" and
    // the settings' optional keys.
    static platform::Value::Dictionary parametersForFeeds(
        const std::vector<std::shared_ptr<TSFeed>>& feeds, std::uint32_t limit);
    // The name of one version of one item: the remote identifier followed by the hash code in
    // decimal. Any thread.
    static QString cacheIdentifierForRemoteID(const QString& remoteID, std::uint32_t hashCode);

    // The feed time-out setting (the base default while the configuration has not set one).
    double defaultTimeoutInterval() const override;

    // --- Bookkeeping of one fetch (main thread) ------------------------------------------------------

    // The feeds asked for, in the caller's order.
    const std::vector<std::shared_ptr<TSFeed>>& feeds() const { return feeds_; }
    void setFeeds(std::vector<std::shared_ptr<TSFeed>> feeds);
    // The feeds whose fetch has not ended: all of feeds() when they are set and again at every begin.
    const std::vector<std::shared_ptr<TSFeed>>& unfinishedFeeds() const { return unfinishedFeeds_; }
    bool isUnfinishedFeed(const std::shared_ptr<TSFeed>& feed) const;
    void removeUnfinishedFeed(const std::shared_ptr<TSFeed>& feed);
    // The requested feed with that identifier, or null.
    std::shared_ptr<TSFeed> feedForIdentifier(const QString& identifier) const;

    // The held items announced in the body, by cache identifier. Fixed once the request is built:
    // the parse lanes read it.
    const QHash<QString, std::shared_ptr<TSItem>>& itemsForCacheIdentifiers() const
    {
        return itemsForCacheIdentifiers_;
    }
    void setItemsForCacheIdentifiers(QHash<QString, std::shared_ptr<TSItem>> items)
    {
        itemsForCacheIdentifiers_ = std::move(items);
    }

    bool isLoadMore() const { return loadMore_; }
    void setLoadMore(bool value) { loadMore_ = value; }
    // A reload of exactly one feed that held no items.
    bool isSingleUncachedFeed() const { return singleUncachedFeed_; }
    void setSingleUncachedFeed(bool value) { singleUncachedFeed_ = value; }

    // --- Held items ---------------------------------------------------------------------------------

    // The held item a streamed line stands for (by its remote identifier and "hashCode"), or null.
    // Reads only itemsForCacheIdentifiers: any thread.
    std::shared_ptr<TSItem> heldItemForDictionary(const platform::Value& dictionary) const;
    // The held item the line stands for, updated from the line when the line is a full one of
    // another version. Main thread.
    std::shared_ptr<TSItem> cachedItemForDictionary(const platform::Value& dictionary) const;

protected:
    // On a parse lane: a line of a known item type gets a new item under "preParsedItem"; a line
    // that stands for a held item, or that the item factory refuses, passes unchanged.
    platform::Value resultObjectFromStreamingObject(const platform::Value& object) override;
    // Every begin starts the fetch's bookkeeping afresh, before any line can be handed over.
    void resetForBegin() override;

private:
    void startBookkeeping();

    std::vector<std::shared_ptr<TSFeed>> feeds_;
    std::vector<std::shared_ptr<TSFeed>> unfinishedFeeds_;
    QHash<QString, std::shared_ptr<TSFeed>> feedsForIdentifiers_;
    QHash<QString, std::shared_ptr<TSItem>> itemsForCacheIdentifiers_;
    bool loadMore_ = false;
    bool singleUncachedFeed_ = false;
};
