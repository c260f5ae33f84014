#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Date.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSSection;
class TSSectionGroup;

// An ordered list of section groups with the page key that fetched it and the date after which it
// is stale: the sub-sections of a folder section, the content guide, the pickers' lists, a feed's
// sidebar. A list made lazily keeps its folder dictionary until its groups are first read.
//
// Lists with a non-empty original page key compare and hash by it; lists without one compare and
// hash by their groups.
class TSSectionGroupList : public platform::Object, public platform::Coding {
public:
    // A place in the list: the group's index and the section's row in it.
    struct IndexPath {
        std::size_t section = 0;
        std::size_t row = 0;
    };

    TSSectionGroupList() = default;

    // A new list whose page keys are the folder's "pageKey"; lazily, the folder's entries are read
    // into groups on first use.
    static std::shared_ptr<TSSectionGroupList> listFromFolderDict(
        const platform::Value& folder, bool lazy = false);
    // The cache form, which the feed cache stores under "sidebar".
    static std::shared_ptr<TSSectionGroupList> createWithCachedDictionary(const platform::Value& dictionary);
    platform::Value dictionaryToCache() const;
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    // The groups, after reading a pending folder dictionary.
    const std::vector<std::shared_ptr<TSSectionGroup>>& groups() const;
    std::shared_ptr<TSSectionGroup> groupAtIndex(std::size_t index) const;
    void addGroup(const std::shared_ptr<TSSectionGroup>& group);
    void addGroups(const std::vector<std::shared_ptr<TSSectionGroup>>& groups);
    void addGroupDict(const platform::Value& dictionary);
    void insertGroup(const std::shared_ptr<TSSectionGroup>& group, std::size_t index);
    // Removes that group only: the same object, or else the first group equal to it.
    void removeGroup(const std::shared_ptr<TSSectionGroup>& group);
    void removeGroups(std::vector<std::shared_ptr<TSSectionGroup>> groups);
    // Empties the list and pages it back to its first page.
    void removeAllGroups();
    // The list then holds exactly these groups, in this order.
    void setGroups(const std::vector<std::shared_ptr<TSSectionGroup>>& groups);
    // Reads a folder's entries ("items", else "results", else "sections") into groups.
    void addItemsFromFolderDictionary(const platform::Value& folder);
    // One entry: a section dictionary joins the last group; a "showInline" dictionary starts a group.
    void addItem(const platform::Value& entry);
    void addSection(const std::shared_ptr<TSSection>& section);

    std::vector<std::shared_ptr<TSSection>> allSectionsUsingRecursion(
        bool recursion, bool excludeFolders) const;
    std::vector<std::shared_ptr<TSSection>> allSections() const
    {
        return allSectionsUsingRecursion(true, true);
    }
    std::vector<std::shared_ptr<TSSection>> sections() const
    {
        return allSectionsUsingRecursion(false, false);
    }
    std::shared_ptr<TSSection> sectionWithIdentifier(const QString& identifier) const;
    std::shared_ptr<TSSectionGroup> existingGroupWithIdentifier(const QString& identifier) const;
    void removeSection(const std::shared_ptr<TSSection>& section);
    // False (with a warning) when the path names no group.
    bool insertSection(const std::shared_ptr<TSSection>& section, IndexPath path);
    void moveSection(IndexPath from, IndexPath to);

    std::shared_ptr<TSSection> parentSection() const { return parentSection_.lock(); }
    void setParentSection(const std::shared_ptr<TSSection>& section) { parentSection_ = section; }
    QString originalPageKey() const { return originalPageKey_; }
    void setOriginalPageKey(const QString& key) { originalPageKey_ = key; }
    QString currentPageKey() const { return currentPageKey_; }
    void setCurrentPageKey(const QString& key) { currentPageKey_ = key; }
    platform::Date expiresDate() const { return expiresDate_; }
    void setExpiresDate(platform::Date date) { expiresDate_ = date; }
    bool showBricks() const { return showBricks_; }
    void setShowBricks(bool show) { showBricks_ = show; }
    platform::Value pendingFolderDictionary() const { return pendingFolderDictionary_; }

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;
    QString condensedDescription() const;

private:
    std::shared_ptr<TSSectionGroupList> selfPointer();
    void readPendingFolder();

    std::weak_ptr<TSSection> parentSection_;
    std::vector<std::shared_ptr<TSSectionGroup>> groups_;
    QString originalPageKey_;
    QString currentPageKey_;
    platform::Date expiresDate_ = platform::Date::distantFuture();
    bool showBricks_ = false;
    platform::Value pendingFolderDictionary_;
};
