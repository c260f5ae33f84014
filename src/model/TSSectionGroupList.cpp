#include "model/TSSectionGroupList.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "platform/base/KeyTable.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"

#include <algorithm>
#include <functional>

using platform::Value;

namespace {

// The keys of a list's cache form and archive, written once.
enum class ListKey { OriginalPageKey, ExpiresDate, ShowBricks, Groups, Count_ };

constexpr platform::KeyRow<ListKey> kListKeyRows[] = {
    { ListKey::OriginalPageKey, "originalPageKey" },
    { ListKey::ExpiresDate, "expiresDate" },
    { ListKey::ShowBricks, "showBricks" },
    { ListKey::Groups, "groups" },
};
static_assert(platform::isKeyTable(kListKeyRows, ListKey::Count_));

const QString& sectionGroupListKeyOf(ListKey key)
{
    static const platform::KeyTable<ListKey, std::size(kListKeyRows)> table(kListKeyRows);
    return table.name(key);
}

} // namespace

std::shared_ptr<TSSectionGroupList> TSSectionGroupList::selfPointer()
{
    return std::static_pointer_cast<TSSectionGroupList>(weak_from_this().lock());
}

std::shared_ptr<TSSectionGroupList> TSSectionGroupList::listFromFolderDict(const Value& folder, bool lazy)
{
    auto list = std::make_shared<TSSectionGroupList>();
    list->originalPageKey_ = stringForKey(folder, QStringLiteral("pageKey"));
    list->currentPageKey_ = list->originalPageKey_;
    if (lazy) {
        if (folder.isDictionary())
            list->pendingFolderDictionary_ = folder;
    } else {
        list->addItemsFromFolderDictionary(folder);
    }
    return list;
}

void TSSectionGroupList::readPendingFolder()
{
    if (!pendingFolderDictionary_.isValid())
        return;
    const Value folder = pendingFolderDictionary_;
    pendingFolderDictionary_ = Value();
    addItemsFromFolderDictionary(folder);
}

const std::vector<std::shared_ptr<TSSectionGroup>>& TSSectionGroupList::groups() const
{
    // Reading fills a lazily made list once; to every reader it is as if it had always been full.
    const_cast<TSSectionGroupList*>(this)->readPendingFolder();
    return groups_;
}

std::shared_ptr<TSSectionGroup> TSSectionGroupList::groupAtIndex(std::size_t index) const
{
    const auto& all = groups();
    return index < all.size() ? all[index] : nullptr;
}

void TSSectionGroupList::addGroup(const std::shared_ptr<TSSectionGroup>& group)
{
    if (!group)
        return;
    readPendingFolder();
    groups_.push_back(group);
    group->setParentList(selfPointer());
}

void TSSectionGroupList::addGroups(const std::vector<std::shared_ptr<TSSectionGroup>>& groups)
{
    for (const auto& group : groups)
        addGroup(group);
}

void TSSectionGroupList::addGroupDict(const Value& dictionary)
{
    addGroup(TSSectionGroup::groupFromDict(dictionary));
}

void TSSectionGroupList::insertGroup(const std::shared_ptr<TSSectionGroup>& group, std::size_t index)
{
    if (!group)
        return;
    readPendingFolder();
    groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(std::min(index, groups_.size())), group);
    group->setParentList(selfPointer());
}

void TSSectionGroupList::removeGroup(const std::shared_ptr<TSSectionGroup>& group)
{
    if (!group)
        return;
    readPendingFolder();
    // Groups compare by their sections, so every empty group equals every other: take out this one
    // group, not all of its equals.
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end())
        it = std::find_if(groups_.begin(), groups_.end(),
            [&](const std::shared_ptr<TSSectionGroup>& g) { return g && g->isEqual(*group); });
    if (it == groups_.end())
        return;
    if ((*it)->parentList().get() == this)
        (*it)->setParentList(nullptr);
    groups_.erase(it);
}

void TSSectionGroupList::removeGroups(std::vector<std::shared_ptr<TSSectionGroup>> groups)
{
    for (const auto& group : groups)
        removeGroup(group);
}

void TSSectionGroupList::removeAllGroups()
{
    removeGroups(groups());
    currentPageKey_ = originalPageKey_;
}

void TSSectionGroupList::setGroups(const std::vector<std::shared_ptr<TSSectionGroup>>& groups)
{
    readPendingFolder();
    if (&groups == &groups_)
        return;
    const auto self = selfPointer();
    for (const auto& old : groups_)
        if (old && std::find(groups.begin(), groups.end(), old) == groups.end()
            && old->parentList().get() == this)
            old->setParentList(nullptr);
    std::vector<std::shared_ptr<TSSectionGroup>> next;
    for (const auto& group : groups) {
        if (!group)
            continue;
        next.push_back(group);
        group->setParentList(self);
    }
    groups_ = std::move(next);
}

void TSSectionGroupList::addItemsFromFolderDictionary(const Value& folder)
{
    const Value entries = TSSection::subsectionItemsFromDictionary(folder);
    for (const Value& entry : entries.elements())
        addItem(entry);
}

void TSSectionGroupList::addItem(const Value& entry)
{
    if (const auto section = entry.objectAs<TSSection>()) {
        addSection(section);
        return;
    }
    if (!entry.isDictionary())
        return;
    if (boolForKey(entry, QStringLiteral("showInline"), false)) {
        addGroup(TSSectionGroup::groupFromDict(entry));
        addItemsFromFolderDictionary(entry);
        return;
    }
    addSection(TSModelObject::createWithDictionary<TSSection>(entry));
}

void TSSectionGroupList::addSection(const std::shared_ptr<TSSection>& section)
{
    readPendingFolder();
    if (groups_.empty())
        addGroup(std::make_shared<TSSectionGroup>());
    groups_.back()->addSection(section);
}

std::vector<std::shared_ptr<TSSection>> TSSectionGroupList::allSectionsUsingRecursion(
    bool recursion, bool excludeFolders) const
{
    std::vector<std::shared_ptr<TSSection>> result;
    for (const auto& group : groups())
        for (const auto& section : group->sectionsToDisplay()) {
            const auto folder = section->subSectionList();
            if (recursion && folder) {
                auto inner = folder->allSectionsUsingRecursion(recursion, excludeFolders);
                result.insert(result.end(), inner.begin(), inner.end());
            }
            if (!(excludeFolders && folder))
                result.push_back(section);
        }
    return result;
}

std::shared_ptr<TSSection> TSSectionGroupList::sectionWithIdentifier(const QString& identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    for (const auto& group : groups())
        for (const auto& section : group->sections())
            if (section->identifier() == identifier)
                return section;
    return nullptr;
}

std::shared_ptr<TSSectionGroup> TSSectionGroupList::existingGroupWithIdentifier(
    const QString& identifier) const
{
    for (const auto& group : groups()) {
        if (group->identifier() == identifier)
            return group;
        for (const auto& section : group->sections()) {
            const auto folder = section->subSectionList();
            if (!folder)
                continue;
            const auto first = folder->groupAtIndex(0);
            if (first && first->identifier() == identifier)
                return first;
        }
    }
    return nullptr;
}

void TSSectionGroupList::removeSection(const std::shared_ptr<TSSection>& section)
{
    for (const auto& group : groups())
        group->removeSection(section);
}

bool TSSectionGroupList::insertSection(const std::shared_ptr<TSSection>& section, IndexPath path)
{
    const auto group = groupAtIndex(path.section);
    if (!group) {
        TS_LOG_WARNING(
            QStringLiteral("Couldn't insert section in section list. Section group at index %1 not found.")
                .arg(path.section));
        return false;
    }
    group->insertSection(section, path.row);
    return true;
}

void TSSectionGroupList::moveSection(IndexPath from, IndexPath to)
{
    const auto source = groupAtIndex(from.section);
    const auto destination = groupAtIndex(to.section);
    if (!source || !destination)
        return;
    const auto section = source->sectionAtIndex(from.row);
    if (!section)
        return;
    if (source == destination || source->isEqual(*destination)) {
        source->moveSection(section, to.row);
    } else {
        source->removeSection(section);
        destination->insertSection(section, to.row);
    }
}

std::shared_ptr<TSSectionGroupList> TSSectionGroupList::createWithCachedDictionary(const Value& dictionary)
{
    auto list = std::make_shared<TSSectionGroupList>();
    list->originalPageKey_ = stringForKey(dictionary, sectionGroupListKeyOf(ListKey::OriginalPageKey));
    list->showBricks_ = boolForKey(dictionary, sectionGroupListKeyOf(ListKey::ShowBricks), false);
    for (const Value& group : dictionary.value(sectionGroupListKeyOf(ListKey::Groups)).elements())
        if (group.isDictionary())
            list->addGroup(TSSectionGroup::createWithCachedDictionary(group));
    return list;
}

Value TSSectionGroupList::dictionaryToCache() const
{
    Value::Dictionary out;
    setObjectOrNil(out, originalPageKey_, sectionGroupListKeyOf(ListKey::OriginalPageKey));
    setBool(out, showBricks_, sectionGroupListKeyOf(ListKey::ShowBricks));
    Value::Array groups;
    for (const auto& group : this->groups())
        groups.append(group->dictionaryToCache());
    out.set(sectionGroupListKeyOf(ListKey::Groups), std::move(groups).build());
    return std::move(out).build();
}

void TSSectionGroupList::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(originalPageKey_, sectionGroupListKeyOf(ListKey::OriginalPageKey));
    coder.encodeDate(expiresDate_, sectionGroupListKeyOf(ListKey::ExpiresDate));
    coder.encodeBool(showBricks_, sectionGroupListKeyOf(ListKey::ShowBricks));
    coder.encodeObjectArray(groups(), sectionGroupListKeyOf(ListKey::Groups));
}

bool TSSectionGroupList::initWithCoder(platform::KeyedUnarchiver& coder)
{
    originalPageKey_ = coder.decodeString(sectionGroupListKeyOf(ListKey::OriginalPageKey));
    if (coder.containsValueForKey(sectionGroupListKeyOf(ListKey::ExpiresDate)))
        expiresDate_ = coder.decodeDate(sectionGroupListKeyOf(ListKey::ExpiresDate));
    showBricks_ = coder.decodeBool(sectionGroupListKeyOf(ListKey::ShowBricks));
    setGroups(coder.decodeObjectArray<TSSectionGroup>(sectionGroupListKeyOf(ListKey::Groups)));
    return !coder.hasFailed();
}

bool TSSectionGroupList::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* list = dynamic_cast<const TSSectionGroupList*>(&other);
    if (!list)
        return false;
    if (!originalPageKey_.isEmpty())
        return originalPageKey_ == list->originalPageKey_;
    if (!list->originalPageKey_.isEmpty())
        return false;
    const auto& mine = groups();
    const auto& theirs = list->groups();
    if (mine.size() != theirs.size())
        return false;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!platform::objectsEqual(mine[i].get(), theirs[i].get()))
            return false;
    return true;
}

std::size_t TSSectionGroupList::hash() const
{
    // By the key that decides equality: the page key when there is one, else the groups.
    if (!originalPageKey_.isEmpty())
        return std::hash<QString>()(originalPageKey_);
    std::size_t hash = 0;
    for (const auto& group : groups())
        hash = hash * 31 + group->hash();
    return hash;
}

QString TSSectionGroupList::description() const
{
    const auto parent = parentSection();
    QStringList groupTexts;
    for (const auto& group : groups_)
        groupTexts.append(group->description());
    return platform::Object::description()
        + QStringLiteral(" parentSection=%1; originalPageKey=%2 currentPageKey=%3 expiresDate=%4 "
                         "showBricks=%5 groups=(%6);")
              .arg(parent ? parent->condensedDescription() : QStringLiteral("(null)"), originalPageKey_,
                  currentPageKey_, QString::number(expiresDate_.timeIntervalSince1970(), 'f', 0),
                  showBricks_ ? QStringLiteral("YES") : QStringLiteral("NO"),
                  groupTexts.join(QStringLiteral(", ")));
}

QString TSSectionGroupList::condensedDescription() const
{
    const auto parent = parentSection();
    return platform::Object::description()
        + QStringLiteral(" parentSection (condensed)=%1")
              .arg(parent ? parent->condensedDescription() : QStringLiteral("(null)"));
}
