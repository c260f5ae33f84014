#pragma once

#include "platform/base/Object.h"
#include "platform/base/Observable.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace platform {
class Notification;
}

class TSAudio;
class TSImageReference;
class TSItem;
class TSProfile;
class TSSection;
class TSSectionCover;
class TSSectionGroup;
class TSSectionGroupList;

// The keys a feed announces. "sidebar" names no value: it only says that groups of the sidebar
// skeleton were filled.
inline const QString kTSFeedItemsKey = QStringLiteral("items");
inline const QString kTSFeedLoadingKey = QStringLiteral("loading");
inline const QString kTSFeedSidebarKey = QStringLiteral("sidebar");
inline const QString kTSFeedSidebarSectionGroupListKey = QStringLiteral("sidebarSectionGroupList");

// The loaded state of one section's feed: its items in display order (no two equal), the top
// stories, the cover, the sidebar and profile metrics that came with it, the paging key and the
// flags of a load in progress and of how the last one ended.
//
// Observation: views follow a feed through its Observable base on the four keys above. Each change
// is announced as a will/did pair that carries no old or new value and no indexes; observers re-read
// the feed when told. "items" and "loading" are announced by the operations below, "sidebar" by
// addSidebarSectionsWithDictionaries, "sidebarSectionGroupList" on every assignment of the list.
//
// Load state: only the feed loader and reset() change loading. The loader writes the outcome of a
// load (lastFullFetchCompletionTime, failedToLoad, cancelledReload, shouldReplaceItems, the waiting
// flags) before it clears loading, so that an observer told that loading ended reads the outcome;
// when it starts a fetch it sets loading last.
//
// The feed keeps a hash index of its items for the duplicate test, so that appending a streamed
// page costs constant time per item. Items compare by class and remote identifier; an item's
// identity must not change while a feed holds it, as for any hashed collection.
//
// Main thread only; the feed takes no lock. Make feeds with std::make_shared.
class TSFeed : public platform::Object, public platform::Observable {
public:
    explicit TSFeed(const QString& identifier);
    ~TSFeed() override;

    // --- Identity ---------------------------------------------------------------------------------

    QString identifier() const { return identifier_; }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }
    // Another feed with an equal identifier.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString className() const override { return QStringLiteral("TSFeed"); }
    QString description() const override;
    // The feed's state for issue reports.
    platform::Value debugDictionary() const;

    std::shared_ptr<TSSection> section() const { return section_; }
    // An equal section changes nothing (the current object stays). Otherwise the feed follows the
    // new section's unread-count notification instead of the old one's, and a section whose feed
    // fetching is disabled makes the feed never reload nor load more.
    void setSection(const std::shared_ptr<TSSection>& section);

    // --- The item list ----------------------------------------------------------------------------

    // A copy of the items; empty while magazines are hidden and the feed is the service's own
    // profile (the stored items stay).
    std::vector<std::shared_ptr<TSItem>> items() const;
    std::size_t itemCount() const { return items_.size(); }
    // An equal list (element by element) changes nothing and keeps the stored objects; otherwise the
    // items become the list without repeats (first occurrence kept).
    void setItems(const std::vector<std::shared_ptr<TSItem>>& items);
    // Appends an item that the feed does not hold yet; null and duplicates are logged and ignored.
    void addItem(const std::shared_ptr<TSItem>& item);
    // Removes the items equal to it and takes it off the cover. An item without remote identifier is
    // reported; one that the feed does not hold leaves the items and the observers alone.
    void removeItem(const std::shared_ptr<TSItem>& item);
    // Moves the held item equal to `item` to just after `anchor` (one of the feed's items, by
    // identity), or to the front for a null anchor. An anchor that the feed does not hold changes
    // nothing.
    void moveItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& anchor);
    // Whether the feed holds an item equal to it.
    bool containsItem(const std::shared_ptr<TSItem>& item) const;

    const std::vector<std::shared_ptr<TSItem>>& topStories() const { return topStories_; }
    void setTopStories(std::vector<std::shared_ptr<TSItem>> stories) { topStories_ = std::move(stories); }

    // --- Load state -------------------------------------------------------------------------------

    bool isLoading() const { return loading_; }
    // Announces "loading" when the value changes. Only the loader (through beginFetch and endFetch)
    // and reset() call it.
    void setLoading(bool loading);
    // The loader's writes at the start of a fetch, with loading set last. A replacing reload keeps the
    // old items until its first object arrives (shouldReplaceItems).
    void beginFetch(bool replacingItems);
    // The loader's writes at the end of a fetch: the outcome first, then loading cleared, so that an
    // observer told that loading ended reads the final outcome. Only a successful fetch that was not
    // a load-more counts as a full fetch.
    void endFetch(bool failed, bool wasLoadMore);
    // Back to the unloaded state; see the source for what it keeps.
    void reset();
    // Fills the sidebar skeleton's group with that identifier (also one level into folders) and
    // announces "sidebar"; nothing when no such group exists.
    void addSidebarSectionsWithDictionaries(
        const platform::Value& sectionDictionaries, const QString& groupID);

    bool shouldReplaceItems() const { return shouldReplaceItems_; }
    void setShouldReplaceItems(bool v) { shouldReplaceItems_ = v; }
    // The server's text for an empty feed, else the localized default.
    QString noItemsString() const;
    void setNoItemsString(const QString& v) { noItemsString_ = v; }
    QString strategy() const { return strategy_; }
    void setStrategy(const QString& v) { strategy_ = v; }
    // Seconds since 1970; 0 when never.
    double lastFullFetchCompletionTime() const { return lastFullFetchCompletionTime_; }
    void setLastFullFetchCompletionTime(double v) { lastFullFetchCompletionTime_ = v; }
    double lastFetchStartTime() const { return lastFetchStartTime_; }
    void setLastFetchStartTime(double v) { lastFetchStartTime_ = v; }
    QString loadMoreFromPageKey() const { return loadMoreFromPageKey_; }
    void setLoadMoreFromPageKey(const QString& v) { loadMoreFromPageKey_ = v; }
    bool neverReload() const { return neverReload_; }
    void setNeverReload(bool v) { neverReload_ = v; }
    bool neverLoadMore() const { return neverLoadMore_; }
    void setNeverLoadMore(bool v) { neverLoadMore_ = v; }
    bool failedToLoad() const { return failedToLoad_; }
    void setFailedToLoad(bool v) { failedToLoad_ = v; }
    // The last failed load never reached the service (as opposed to an answer that was an error).
    bool failedUnreachable() const { return failedUnreachable_; }
    void setFailedUnreachable(bool v) { failedUnreachable_ = v; }
    bool serverRequestedRefresh() const { return serverRequestedRefresh_; }
    void setServerRequestedRefresh(bool v) { serverRequestedRefresh_ = v; }
    bool isWaitingForItemsToFinish() const { return waitingForItemsToFinish_; }
    void setWaitingForItemsToFinish(bool v) { waitingForItemsToFinish_ = v; }
    bool isWaitingForContextToFinish() const { return waitingForContextToFinish_; }
    void setWaitingForContextToFinish(bool v) { waitingForContextToFinish_ = v; }
    std::uint32_t lastFetchItemCount() const { return lastFetchItemCount_; }
    void setLastFetchItemCount(std::uint32_t v) { lastFetchItemCount_ = v; }
    platform::Value itemEndOfStreamDictionary() const { return itemEndOfStreamDictionary_; }
    void setItemEndOfStreamDictionary(const platform::Value& v) { itemEndOfStreamDictionary_ = v; }
    bool needsRefresh() const { return needsRefresh_; }
    void setNeedsRefresh(bool v) { needsRefresh_ = v; }
    bool cancelledReload() const { return cancelledReload_; }
    void setCancelledReload(bool v) { cancelledReload_ = v; }
    bool isSynthetic() const { return isSynthetic_; }
    void setSynthetic(bool v) { isSynthetic_ = v; }

    // --- Sidebar, cover and extras ----------------------------------------------------------------

    std::shared_ptr<TSSectionGroupList> sidebarSectionGroupList() const { return sidebarSectionGroupList_; }
    // Announced on every assignment, also of the same list; drops the cached profile.
    void setSidebarSectionGroupList(std::shared_ptr<TSSectionGroupList> list);
    platform::Value pendingSidebarGroupDictionaries() const { return pendingSidebarGroupDictionaries_; }
    void setPendingSidebarGroupDictionaries(const platform::Value& v)
    {
        pendingSidebarGroupDictionaries_ = v;
    }
    platform::Value metrics() const { return metrics_; }
    void setMetrics(const platform::Value& v) { metrics_ = v; }
    std::shared_ptr<TSSectionCover> sectionCover() const { return sectionCover_; }
    void setSectionCover(std::shared_ptr<TSSectionCover> cover) { sectionCover_ = std::move(cover); }
    QString itemIdentifierToPreselect() const { return itemIdentifierToPreselect_; }
    void setItemIdentifierToPreselect(const QString& v) { itemIdentifierToPreselect_ = v; }

    // --- Derived state ----------------------------------------------------------------------------

    bool hasAttemptedLoad() const { return lastFetchStartTime_ > 0; }
    bool isReloadingFromScratch() const { return loading_ && (items_.empty() || shouldReplaceItems_); }
    bool canReload() const { return !neverReload_; }
    bool canLoadMoreItems() const { return !neverLoadMore_; }
    bool isEmptyFeed() const { return !loading_ && items_.empty(); }
    bool isUnreadFeed() const;
    // The feeds of the device's own photo albums and music.
    bool isDeviceFeed() const;
    bool isCoverStoriesFeed() const;

    // --- Content queries --------------------------------------------------------------------------

    // The items with each franchise replaced by its members (one level).
    static std::vector<std::shared_ptr<TSItem>> itemsWithFranchiseGroupsFlattenedForItems(
        const std::vector<std::shared_ptr<TSItem>>& items);
    // Whether every item names the same contributor (and at least one names one at all).
    bool hasSingleContributor() const;
    // Whether the items' site texts end in at most one domain.
    bool hasSingleSiteAttributionText() const;
    // Whether the items' author names are at most one name.
    bool hasSingleAuthorDisplayName() const;
    // The single contributor's picture, else the user's picture on the service the feed is of.
    std::shared_ptr<TSImageReference> defaultSectionImage() const;
    // The audio items (also inline and in franchises), each audio address once, first one first.
    std::vector<std::shared_ptr<TSAudio>> audioItemsDedupedByAudioURLString() const;
    bool shouldIncludeAudioItem(
        const std::shared_ptr<TSAudio>& audio, const QSet<QString>& feedAudioURLStrings) const;
    // The sidebar groups worth showing; the sidebar list itself when all of them are.
    std::shared_ptr<TSSectionGroupList> sidebarFSSSectionGroupList() const;
    // The profile pagebox of the sidebar, made on first read and kept until the sidebar list is
    // assigned; null while magazines are hidden.
    std::shared_ptr<TSProfile> profile() const;
    // The sections of the first topics group of the sidebar; none without such a group.
    std::optional<std::vector<std::shared_ptr<TSSection>>> topicSections() const;
    std::shared_ptr<TSSectionGroup> suggestedFollowsPageBoxGroup() const;

private:
    struct ItemHash {
        std::size_t operator()(const std::shared_ptr<TSItem>& item) const;
    };
    struct ItemEqual {
        bool operator()(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b) const;
    };
    using ItemIndex = std::unordered_set<std::shared_ptr<TSItem>, ItemHash, ItemEqual>;

    bool itemsHidden() const;
    bool storedItemsEqual(const std::vector<std::shared_ptr<TSItem>>& items) const;
    void removeItemFromCover(const std::shared_ptr<TSItem>& item);
    void followSectionNotifications();
    void sectionIdentifierDidChange(const platform::Notification& notification);
    void itemReadStateDidChange(const platform::Notification& notification);
    void socialActionChanged(const platform::Notification& notification, bool added);

    QString identifier_;
    std::shared_ptr<TSSection> section_;
    std::vector<std::shared_ptr<TSItem>> items_;
    ItemIndex itemIndex_;
    std::vector<std::shared_ptr<TSItem>> topStories_;
    bool shouldReplaceItems_ = false;
    mutable QString noItemsString_;
    QString strategy_;
    double lastFullFetchCompletionTime_ = 0;
    double lastFetchStartTime_ = 0;
    QString loadMoreFromPageKey_;
    bool loading_ = false;
    bool neverReload_ = false;
    bool neverLoadMore_ = false;
    bool failedToLoad_ = false;
    bool failedUnreachable_ = false;
    bool serverRequestedRefresh_ = false;
    bool waitingForItemsToFinish_ = false;
    bool waitingForContextToFinish_ = false;
    std::uint32_t lastFetchItemCount_ = 0;
    platform::Value itemEndOfStreamDictionary_;
    bool needsRefresh_ = true;
    bool cancelledReload_ = false;
    bool isSynthetic_ = false;
    std::shared_ptr<TSSectionGroupList> sidebarSectionGroupList_;
    platform::Value pendingSidebarGroupDictionaries_;
    platform::Value metrics_;
    std::shared_ptr<TSSectionCover> sectionCover_;
    mutable std::shared_ptr<TSProfile> profile_;
    QString itemIdentifierToPreselect_;

    std::vector<platform::ObservationToken> observations_;
    platform::ObservationToken sectionObservation_;
};
