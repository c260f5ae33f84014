#pragma once

#include "model/TSGroup.h"

#include <memory>
#include <optional>

class TSFeed;

// A photo album: a group of pictures ("album").
class TSAlbum : public TSGroup {
public:
    // A new album read from the dictionary; null when it has no members.
    static std::shared_ptr<TSAlbum> albumFromDictionary(const platform::Value& dictionary);

    QString itemTypeString() const override { return kTSItemTypeAlbum; }

    // The album's complete item list when one was set; the members otherwise.
    std::vector<std::shared_ptr<TSItem>> allItems() const { return allItems_ ? *allItems_ : items(); }
    void setAllItems(std::optional<std::vector<std::shared_ptr<TSItem>>> items)
    {
        allItems_ = std::move(items);
    }
    const std::vector<std::shared_ptr<TSItem>>& pictures() const { return items(); }

    // A feed of exactly these items under a section named after the album, which never reloads nor
    // loads more: how an album without a section of its own is opened.
    std::shared_ptr<TSFeed> standaloneFeedOfItems(std::vector<std::shared_ptr<TSItem>> items) const;

private:
    std::optional<std::vector<std::shared_ptr<TSItem>>> allItems_;
};
