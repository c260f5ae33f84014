#pragma once

#include "foundation/TSUsageLogging.h"
#include "net/TSFeedFetcher.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
class Notification;
}

class TSFeed;
class TSItem;
class TSItemSourceDelegate;
class TSSection;

// Posted by the item source after each finished fetch, after its delegate heard of it. User info:
// "feed", "error" (absent on success) and "wasLoadMore" (a boolean).
inline const QString kTSItemSourceDidFinishLoadingFeedNotification
    = QStringLiteral("TSItemSourceDidFinishLoadingFeedNotification");
// No sender; user info "invite" (the invitation dictionary) and "feed".
inline const QString kTSItemSourceDidReceiveInviteToContributeDictionaryNotification
    = QStringLiteral("TSItemSourceDidReceiveInviteToContributeDictionaryNotification");
// No sender: a renamed section's identifier landed on one that already had a feed, whose feed stays.
inline const QString kTSFeedFetchDidRemoveSectionIdentifierNotification
    = QStringLiteral("TSFeedFetchDidRemoveSectionIdentifierNotification");
inline const QString kTSFeedFetchRemovedSectionIdentifierKey
    = QStringLiteral("kTSFeedFetchRemovedSectionIdentifierKey");
inline const QString kTSFeedFetchRemainingSectionIdentifierKey
    = QStringLiteral("kTSFeedFetchRemainingSectionIdentifierKey");

// The process-wide registry of loaded feeds: one TSFeed per feed identifier, so that every view of
// a section observes the same object. It starts reloads and next pages through its feed fetcher,
// reports each finished fetch to its delegate and by notification, records load times for usage,
// drops feeds that no longer belong to the user, follows renamed sections, gives memory back, and
// keeps the feeds the delegate wants in the feed cache file between launches.
//
// Main thread only. Two parts run elsewhere on data no one else touches: the cache file's write, on
// the shared disk queue from plain values, and, during a cache load, the building of each cached
// feed's new items, on worker threads beside the main thread, which waits for them.
class TSItemSource : public platform::Object, public TSFeedFetcherDelegate {
    struct Key {
        explicit Key() = default;
    };

public:
    // The user default that is YES from just before a cache load reads the file until the load
    // ended; found YES at launch, the previous load crashed.
    inline static const QString kCrashGuardKey = QStringLiteral("ItemSourceDidCrashLoadingCachedItems");
    // Seconds since 1970 at which the application last went to the background.
    inline static const QString kBackgroundTimeKey = QStringLiteral("UnixTimeOfApplicationBackground");
    inline static const QString kCachedFeedsFileName = QStringLiteral("CachedFeeds.json");
    static constexpr std::uint32_t kCachedItemMaximumCount = 50;
    static constexpr std::uint32_t kNoItemLimit = 0xFFFFFFFFu;
    // Feeds that keep their items on the phone's simple and tabbed interfaces, besides loading ones.
    static constexpr std::size_t kWarmFeedCount = 10;
    static constexpr double kCacheTimeLimit = 3.0;

    // What the finished-loading notification carries under "error".
    class ErrorHolder : public platform::Object {
    public:
        explicit ErrorHolder(platform::ErrorPtr error)
            : error_(std::move(error))
        {
        }
        const platform::ErrorPtr& error() const { return error_; }
        QString className() const override { return QStringLiteral("TSItemSourceError"); }
        QString description() const override;

    private:
        platform::ErrorPtr error_;
    };
    // The error of a finished-loading notification; null on success.
    static platform::ErrorPtr errorInNotification(const platform::Notification& notification);

    explicit TSItemSource(Key);
    ~TSItemSource() override;
    // A new item source with its own fetcher; it follows the user's notifications until it goes.
    static std::shared_ptr<TSItemSource> create();
    // The shared instance, made once on first use and kept for the life of the process.
    static std::shared_ptr<TSItemSource> defaultSource();

    QString className() const override { return QStringLiteral("TSItemSource"); }

    std::shared_ptr<TSItemSourceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSItemSourceDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<TSFeedFetcher>& feedFetcher() const { return feedFetcher_; }

    // --- Registry ------------------------------------------------------------------------------------------

    // The identifier under which a section's feed is registered: the unread feed of a Google Reader
    // section while only unread items are shown, else the section's identifier.
    static QString feedIdentifierForSection(const TSSection& section);
    std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>& section);
    // The registered feed, made and registered when missing (a null identifier registers nothing).
    // On the phone's simple and tabbed interfaces the identifier becomes the most recently used and
    // feeds beyond the warm ones give their items back.
    std::shared_ptr<TSFeed> feedForSection(
        const std::shared_ptr<TSSection>& section, const QString& feedIdentifier);
    // A feed of that one item, not registered, that never reloads nor loads more.
    std::shared_ptr<TSFeed> feedForItem(const std::shared_ptr<TSItem>& item) const;
    std::vector<std::shared_ptr<TSFeed>> allFeeds() const;
    // The sections of all registered feeds, each once.
    std::vector<std::shared_ptr<TSSection>> knownSections() const;
    // The feed registered under the identifier, or null; registers nothing.
    std::shared_ptr<TSFeed> registeredFeedForIdentifier(const QString& identifier) const;
    QStringList registeredFeedIdentifiers() const;
    // Least recently used first; kept only on the phone's simple and tabbed interfaces.
    const QStringList& feedIdentifiersForCaching() const { return feedIdentifiersForCaching_; }

    // --- Loading -------------------------------------------------------------------------------------------

    // Reloads the feeds that are idle and may reload, in one fetch; nothing when loading is not
    // allowed or no feed qualifies (the delegate then hears nothing).
    void beginLoadingFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds,
        const std::vector<std::shared_ptr<TSSection>>& coverSections);
    void beginReloadingFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds);
    void beginLoadingMoreItemsForFeed(const std::shared_ptr<TSFeed>& feed);
    // The tablet's section preview pages: the section may ask for its own page size.
    void beginLoadingMoreItemsForSectionPreviewFeed(const std::shared_ptr<TSFeed>& feed);
    bool canLoadMoreForFeed(const std::shared_ptr<TSFeed>& feed) const;
    // NO while loading is switched off, content is faked or feeds are frozen.
    bool shouldLoadItems() const;
    static void setFeedLoadingDisabled(bool disabled);
    static bool isFeedLoadingDisabled();
    void setAllFeedsNeedReload();

    // --- What the fetcher reports --------------------------------------------------------------------------

    void didReceiveSectionDictionary(
        const platform::Value& section, const std::shared_ptr<TSFeed>& feed) override;
    void didReceiveInviteToContributeDictionary(
        const platform::Value& invite, const std::shared_ptr<TSFeed>& feed) override;
    void didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error,
        bool isLoadMore, bool isSingleUncachedFeed, float serverTime) override;

    // Moves the feed of a renamed section to its new identifier (or drops it when the new one has a
    // feed already) and announces the change.
    void updateExistingSectionIdentifier(const QString& oldIdentifier, const QString& newIdentifier);

    // --- Memory --------------------------------------------------------------------------------------------

    void uncacheFeedsForSections(
        const std::vector<std::shared_ptr<TSSection>>& sections, bool shouldPurgeCompletely = false);
    // Resets the idle feed (and unregisters it when purging); NO, changing nothing, while it loads.
    bool tryUncachingFeedForFeedIdentifier(const QString& identifier, bool shouldPurgeCompletely);
    // Resets the least recently used feeds beyond the warm ones.
    void uncacheColdFeeds();
    // Cuts idle feeds, other than the given ones, to their first `count` items, paging on after the
    // last kept one.
    void trimFeedItemsToCount(std::uint32_t count, const std::vector<std::shared_ptr<TSFeed>>& exceptFeeds,
        const std::vector<std::shared_ptr<TSSection>>& exceptSections);

    // --- The user's changes --------------------------------------------------------------------------------

    // Keeps only the new user's table of contents and the cover stories. Fetches in flight are
    // cancelled: they were asked for the previous user, so nothing they return reaches a feed now.
    void didResetUser(const platform::Notification& notification);
    void didSignOutAccount(const platform::Notification& notification);
    void didRemoveTOCSections(const platform::Notification& notification);

    // Whether the phone interfaces should reload by themselves after the application was away long
    // enough while online.
    static bool shouldTryAutomaticReloadAfterReturningToApp();

    // --- The feed cache file (TSItemSourceCacheFile.cpp) ---------------------------------------------------

    // Caches/CachedFeeds.json
    static QString cachedFeedsPath();
    // Reads the cache file into feeds, guarded against a crash in the reading and limited to three
    // seconds. Once per launch, after the delegate is set.
    void loadCachedFeeds();
    // Writes the feeds the delegate keeps: built here within three seconds, written on the disk queue.
    void saveLoadedFeeds();
    void saveLoadedItemsWithTimeout(
        double timeout, const QString& path, std::uint32_t cachedItemMaximumCount);
    // The file's contents: the feeds with items, each with its first itemMaximumCount items; with
    // includeAll, every feed and every referring item.
    platform::Value serializedFeedsWithTimeout(
        double timeout, std::uint32_t itemMaximumCount, bool includeAllSectionsAndReferredByItems);
    // Encodes and writes the contents atomically. Any thread. An entry that cannot be written as JSON
    // is left out rather than failing the whole file.
    void saveItemsDictionary(const platform::Value& dictionary, const QString& path);
    // Every feed that holds items, with all of them, as JSON (the internal tools' export).
    QByteArray serializedItemData();
    std::uint32_t cachedItemMaximumCount() const;
    bool shouldPersistItemsForSection(const std::shared_ptr<TSSection>& section);
    bool shouldShowCachedItem(const std::shared_ptr<TSItem>& item) const;
    // Waits for the cache writes asked for so far (tests and termination).
    void waitUntilSavesFinished();

private:
    // An open load event: what the usage layer records, and when it began.
    struct LoadEvent {
        TSUsageEventDescription event;
        double startTime = 0;
    };
    // The cache writes, shared with the disk queue's operations: a write asked for earlier never
    // replaces the file after a later one.
    struct SaveState {
        // Guards lastAsked and pending; held only briefly, also by the main thread.
        std::mutex mutex;
        std::uint64_t lastAsked = 0;
        // Weak: each write holds this state, and the queue holds the write until it is done.
        std::vector<std::weak_ptr<platform::Operation>> pending;
        // Held through a write; guards lastWritten.
        std::mutex writeMutex;
        std::uint64_t lastWritten = 0;
    };

    void subscribe();
    std::shared_ptr<TSItemSource> self() { return sharedFrom(this); }
    std::ptrdiff_t registryIndex(const QString& identifier) const;
    void registerFeed(const QString& identifier, const std::shared_ptr<TSFeed>& feed);
    void unregisterFeed(const QString& identifier);
    void touchRecency(const QString& identifier);
    static LoadEvent makeSectionLoadEvent(const QString& identifier, bool isLoadMore);
    void beginLoadingMore(const std::shared_ptr<TSFeed>& feed, bool forSectionPreview);
    void abandonFetchesInFlight();
    bool takeAbandonedFetch(const std::shared_ptr<TSFeed>& feed);
    static QByteArray jsonDataSkippingUnwritableEntries(const platform::Value& dictionary);
    static void writeCachedFeeds(const std::shared_ptr<SaveState>& state, std::uint64_t sequence,
        const platform::Value& dictionary, const QString& path);

    std::shared_ptr<TSFeedFetcher> feedFetcher_;
    std::vector<std::pair<QString, std::shared_ptr<TSFeed>>> feedsForFeedIdentifiers_;
    QStringList feedIdentifiersForCaching_;
    QHash<QString, LoadEvent> reloadEventsForFeedIdentifiers_;
    QHash<QString, LoadEvent> loadMoreEventsForFeedIdentifiers_;
    // Feeds whose fetch was running when the user was reset: their fetch's report is not passed on.
    std::vector<std::weak_ptr<TSFeed>> feedsWithAbandonedFetches_;
    std::weak_ptr<TSItemSourceDelegate> delegate_;
    std::shared_ptr<SaveState> saveState_ = std::make_shared<SaveState>();
    std::vector<platform::ObservationToken> observations_;
};
