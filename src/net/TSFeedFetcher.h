#pragma once

#include "net/TSJSONRequest.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Operation;
}

class TSFeed;
class TSFeedRequest;
class TSSection;

// Codes in TSErrorDomain with which a feed's fetch ends when the feed received no items.
// The service answered the feed with no items.
inline constexpr std::uint32_t kTSFeedEmptyErrorCode = 43;
// The service asks for the user record to be reset.
inline constexpr std::uint32_t kTSFeedResetUserErrorCode = 44;
// The service asks the user to sign in again.
inline constexpr std::uint32_t kTSFeedReloginErrorCode = 45;
// The stream ended without the feed's end line (the same code the streamed request uses when the
// whole stream lost its end).
inline constexpr std::uint32_t kTSFeedEndOfStreamMissingErrorCode = 46;
static_assert(kTSFeedEndOfStreamMissingErrorCode == kTSJSONStreamEndedEarlyErrorCode);

// The user default that keeps the service's experiment assignments.
inline const QString kTSUserExperimentsKey = QStringLiteral("userExperiments");

// Hears how the feeds' fetches go (the item source). Main thread.
class TSFeedFetcherDelegate {
public:
    virtual ~TSFeedFetcherDelegate();
    // The service's description of the feed's section arrived (invalid when the line had none).
    virtual void didReceiveSectionDictionary(
        const platform::Value& section, const std::shared_ptr<TSFeed>& feed)
        = 0;
    // The stream carries an invitation to contribute to the section's magazine.
    virtual void didReceiveInviteToContributeDictionary(
        const platform::Value& invite, const std::shared_ptr<TSFeed>& feed)
        = 0;
    // The feed's fetch has ended; exactly once per feed and fetch, after the feed's loading state
    // ended. serverTime: the service's time spent on the feed, in milliseconds (0 when unknown).
    virtual void didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error,
        bool isLoadMore, bool isSingleUncachedFeed, float serverTime)
        = 0;
};

// Fills feeds. A reload sends one feed request for all network feeds together (and reads one page
// of each device feed); a load-more asks for one feed's next page. The fetcher routes each streamed
// line by its "sectionID" and "type" to its feed as the response arrives: items (in arrival order),
// top stories, the section cover, section metadata, the sidebar skeleton and its groups, the end of
// the feed's items, and the user line, which goes to the user-state sync and the current user. It
// ends each feed's loading state once the feed has everything it waits for (its end line and, when
// announced, its sidebar's end), or when the request ends; an empty or refused answer becomes an
// error (codes above). The delegate hears once per feed and fetch.
//
// The fetcher keeps no state between calls: what it tracks lives in the feeds and the request.
// Main thread only: feeds are changed only there. Make fetchers with std::make_shared (the requests
// hold them weakly).
class TSFeedFetcher : public platform::Object, public TSJSONRequestDelegate {
public:
    // Makes the operation that reads one page of a device feed and reports it back to the fetcher
    // (handleDeviceFeedFinishedLoading / deviceFeedFetchDidFail, on the main thread).
    using DeviceOperationMaker
        = std::function<std::shared_ptr<platform::Operation>(const std::shared_ptr<TSFeedFetcher>& fetcher,
            const std::shared_ptr<TSFeed>& feed, const QString& loadMoreFromPageKey, std::uint32_t limit)>;

    TSFeedFetcher();
    ~TSFeedFetcher() override;

    QString className() const override { return QStringLiteral("TSFeedFetcher"); }

    // Held weakly.
    std::shared_ptr<TSFeedFetcherDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFeedFetcherDelegate> delegate) { delegate_ = std::move(delegate); }

    // Reloads the feeds from their first page. The request goes on the shared request queue at
    // priority 2 when one feed was given, else 1.
    void beginFetchForFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds,
        const std::vector<std::shared_ptr<TSSection>>& coverSections, std::uint32_t limit);
    // Fetches the feed's next page (priority 2).
    void beginLoadMoreFetchForFeed(const std::shared_ptr<TSFeed>& feed, std::uint32_t limit);

    // The stream's hand-over: routes each line to its feed.
    void didParseObjectsFromStream(const std::shared_ptr<TSJSONRequest>& request,
        const platform::Value& objects, bool endOfStream) override;

    // --- Device feeds ---------------------------------------------------------------------------------
    // The device pages' reports (main thread). A page's item dictionaries become items here.
    void handleDeviceFeedFinishedLoading(const std::shared_ptr<TSFeed>& feed,
        const platform::Value& itemDicts, bool isLoadMore, bool neverLoadMore);
    void deviceFeedFetchDidFail(
        const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error, bool isLoadMore);
    // Installed by the device feed code; until then a device feed's fetch ends at once with an empty
    // page (its items stay).
    static void setDeviceOperationMaker(DeviceOperationMaker maker);

private:
    void willBeginFetchForFeed(const std::shared_ptr<TSFeed>& feed, bool shouldReplaceItems);
    void beginFetchForDeviceFeed(
        const std::shared_ptr<TSFeed>& feed, const QString& loadMoreFromPageKey, std::uint32_t limit);
    void enqueueRequest(const std::shared_ptr<TSFeedRequest>& request, std::int32_t priority);
    void routeObject(const std::shared_ptr<TSFeedRequest>& request, const platform::Value& object);
    void updateSectionMetadataForFeed(const std::shared_ptr<TSFeed>& feed, const platform::Value& dictionary);
    void addItemDictionary(const platform::Value& dictionary, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<TSFeedRequest>& request);
    void clearItemsIfNeededForFeed(const std::shared_ptr<TSFeed>& feed);
    void tryFinishingLoadingItemsForFeed(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeedRequest>& request);
    void didFinishLoadingItemsForFeed(const std::shared_ptr<TSFeed>& feed, const platform::Value& dictionary,
        const std::shared_ptr<TSFeedRequest>& request);
    void setContextSkeletonDictionary(const platform::Value& dictionary, const std::shared_ptr<TSFeed>& feed);
    void addPendingContextItemDictionary(
        const platform::Value& dictionary, const std::shared_ptr<TSFeed>& feed);
    void addContextItemDictionary(const platform::Value& dictionary, const std::shared_ptr<TSFeed>& feed);
    void handleUserMetadata(const platform::Value& dictionary);
    void tryFailUnfinishedFetchIdentifiersForRequest(const std::shared_ptr<TSFeedRequest>& request);
    void endLoadingForFeed(const std::shared_ptr<TSFeed>& feed, const platform::Value& endOfStreamDictionary,
        const std::shared_ptr<TSFeedRequest>& request);

    std::weak_ptr<TSFeedFetcherDelegate> delegate_;
};
