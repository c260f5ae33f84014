#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSFeed;
class TSItemSource;
class TSSection;

// The owner of the shared item source (the root controller): it decides which feeds are kept on disk
// and which stay loaded, and hears each finished load. The item source relies on every answer.
class TSItemSourceDelegate {
public:
    virtual ~TSItemSourceDelegate();

    // Whether the section's feed is written to the feed cache and read back from it.
    virtual bool shouldCacheItemsToDiskForSection(
        const std::shared_ptr<TSItemSource>& itemSource, const std::shared_ptr<TSSection>& section)
        = 0;
    // The section a cached feed belongs to, or null to skip that feed.
    virtual std::shared_ptr<TSSection> sectionForCachedFeedIdentifier(
        const std::shared_ptr<TSItemSource>& itemSource, const QString& feedIdentifier)
        = 0;
    // Each time a feed's fetch ends, before the item source's notification.
    virtual void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& itemSource,
        const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error)
        = 0;
    // Of the sections removed from the table of contents, those whose feeds stay loaded.
    virtual std::vector<std::shared_ptr<TSSection>> sectionsToKeepCachedOfRemovedTOCSections(
        const std::shared_ptr<TSItemSource>& itemSource,
        const std::vector<std::shared_ptr<TSSection>>& removed)
        = 0;
    // The feed cache file was deleted at load; anything meant to be restored from it is gone.
    virtual void itemSourceDidRemoveCachedFeeds(const std::shared_ptr<TSItemSource>& itemSource) = 0;
    // Before a reload starts, with the feeds about to load, in order.
    virtual void willBeginLoadingFeeds(
        const std::shared_ptr<TSItemSource>& itemSource, const std::vector<std::shared_ptr<TSFeed>>& feeds)
        = 0;
};
