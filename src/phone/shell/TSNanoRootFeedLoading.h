#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

class TSFeed;
class TSNanoRootFeedLoadingHost;
class TSSection;
class TSUsageEventV1;

// The phone root's feeds: which the item source may drop (all it knows but the contents', the
// stack's, the cover stories', the notifications' and the audio player's), which load ahead, and
// what a started or finished load means for the root: a kept timeline gone stale, a service's add
// event that waited for its section's first load, the notification summary, the welcome lightbox.
// Made with create(); the root owns it. Main thread.
class TSNanoRootFeedLoading : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootFeedLoading>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using SectionList = std::vector<std::shared_ptr<TSSection>>;

    static std::shared_ptr<TSNanoRootFeedLoading> create(TSNanoRootFeedLoadingHost& host);
    TSNanoRootFeedLoading(Key, TSNanoRootFeedLoadingHost& host);
    ~TSNanoRootFeedLoading() override;
    QString className() const override { return QStringLiteral("TSNanoRootFeedLoading"); }

    // The sections of every timeline on the stack, bottom to top.
    SectionList navigationStackSections() const;
    SectionList sectionsToUncache() const;
    void uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    // After the common root reloaded every section.
    void didReloadAllSections();
    void uncacheAndReloadCoverStories();
    // The feeds given that need loading, then those of the person's first sections up to the
    // configured count ("FeedFetchNumberOfPagesToPrefetch"; 0 prefetches nothing).
    std::vector<FeedPtr> feedsToPrefetch(const std::vector<FeedPtr>& feeds) const;
    void prefetchTopTOCFeedsPlusFeeds(const std::vector<FeedPtr>& feeds);
    void willBeginLoadingFeeds();
    void didFinishLoadingFeed(const FeedPtr& feed, const platform::ErrorPtr& error);
    // A service's add event waits for its section's first load, which says how it went.
    void recordAddServiceEvent(const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event);
    std::size_t pendingAddServiceEventCount() const { return addServiceEventsForServiceNames_.size(); }

private:
    TSNanoRootFeedLoadingHost& host_;
    std::map<QString, std::shared_ptr<TSUsageEventV1>> addServiceEventsForServiceNames_;
};
