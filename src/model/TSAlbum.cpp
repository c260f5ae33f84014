/*
 * Reads albums through the shared group reader and wraps a list of items in a self-contained feed.
 */
#include "model/TSAlbum.h"

#include "model/TSFeed.h"
#include "model/TSSection.h"

std::shared_ptr<TSAlbum> TSAlbum::albumFromDictionary(const platform::Value& dictionary)
{
    return groupOfClassFromDictionary<TSAlbum>(dictionary);
}

std::shared_ptr<TSFeed> TSAlbum::standaloneFeedOfItems(std::vector<std::shared_ptr<TSItem>> items) const
{
    // Section and feed both take the album's remoteID, so the two carry the same identifier; only
    // the section gets the title.
    auto section = TSSection::sectionWithIdentifier(remoteID());
    section->setDisplayName(title());
    section->setCanAddToTessary(false);
    auto feed = std::make_shared<TSFeed>(remoteID());
    feed->setSection(section);
    feed->setItems(std::move(items));
    feed->setSynthetic(true);
    feed->setNeverReload(true);
    feed->setNeverLoadMore(true);
    return feed;
}
