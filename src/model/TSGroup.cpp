/*
 * Implements an item that contains other items: it is read from a dictionary, written back to one,
 * and compared by identifier or by content. Reading, adding and removing all hand a complete new
 * list to setItems, which keeps each member's parent link in step with the list. isEqual and hash
 * choose between identifier and members by matching conditions and have to be changed together.
 */
#include "model/TSGroup.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSItemFactory.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"

#include <QtCore/QHash>

#include <algorithm>

using platform::Value;

namespace {
const QString kGroupItemType = QStringLiteral("type");
const QString kCached = QStringLiteral("cached");
const QString kGroupType = QStringLiteral("groupType");
const QString kGroupTitle = QStringLiteral("title");
const QString kGroupText = QStringLiteral("text");
const QString kItems = QStringLiteral("items");
const QString kTotalCount = QStringLiteral("totalCount");
const QString kRenderHints = QStringLiteral("groupRenderHints");

// Order and count matter. The pointer test comes first to spare a deep comparison of shared
// members.
bool sameMembers(const std::vector<std::shared_ptr<TSItem>>& a, const std::vector<std::shared_ptr<TSItem>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const auto& x, const auto& y) { return x == y || x->isEqual(*y); });
}
} // namespace

TSGroup::TSGroup()
{
    setWantsFullPage(true);
}

std::shared_ptr<TSGroup> TSGroup::groupFromDictionary(const Value& dictionary)
{
    return groupOfClassFromDictionary<TSGroup>(dictionary);
}

bool TSGroup::tryUpdateFromDictionary(const Value& dictionary)
{
    // The base goes first; if it refuses the dictionary, none of the fields below change.
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // The written form's texts are already clean; cleaning them again would eat what survived the
    // first pass (an unescaped "&amp;" in a title, say).
    const bool cached = boolForKey(dictionary, kCached, false);
    // A null text stays null, which lets the written form leave the key out, whereas an empty text
    // is written.
    const auto readText = [&](const QString& key) {
        const QString value = safeObjectForKey(dictionary, key).toString();
        return cached || value.isNull() ? value : sanitizedStringForTitle(value);
    };
    groupType_ = safeObjectForKey(dictionary, kGroupType);
    title_ = readText(kGroupTitle);
    text_ = readText(kGroupText);

    std::vector<std::shared_ptr<TSItem>> members;
    const Value elements = safeObjectForKey(dictionary, kItems, Value::Type::Array);
    members.reserve(elements.size());
    // Elements the factory makes no item from are skipped, so the group can hold fewer members
    // than the array has entries.
    for (const Value& element : elements.elements())
        if (auto item = TSItemFactory::itemFromFeedDictionary(element))
            members.push_back(std::move(item));
    // An update replaces the members rather than merging them, and going through setItems unlinks
    // the old ones.
    setItems(std::move(members));

    totalCount_ = unsignedIntegerForKey(dictionary, kTotalCount);
    const Value hints = safeObjectForKey(dictionary, kRenderHints);
    // Hints of any other type are dropped, so renderHints_ is either a dictionary or a null value.
    renderHints_ = hints.isDictionary() ? hints : Value();
    return true;
}

Value::Dictionary TSGroup::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kGroupItemType, itemTypeString());
    setObjectOrNil(dictionary, groupType_, kGroupType);
    if (!title_.isNull())
        dictionary.set(kGroupTitle, title_);
    if (!text_.isNull())
        dictionary.set(kGroupText, text_);
    if (!items_.empty()) {
        Value::Array members;
        for (const auto& item : items_)
            members.append(item->dictionaryValueIncludingAllReferredByItems(includeAll));
        dictionary.set(kItems, std::move(members));
    }
    if (totalCount_ != 0)
        setUnsignedInteger(dictionary, totalCount_, kTotalCount);
    setObjectOrNil(dictionary, renderHints_, kRenderHints);
    return dictionary;
}

void TSGroup::setItems(std::vector<std::shared_ptr<TSItem>> items)
{
    // Compares pointers, not isEqual, so a list of equal but distinct objects still counts as a
    // change and gets linked.
    if (items == items_)
        return;
    // Unlinking has to come before linking: a member in both lists is cleared here and set again
    // below, and the reverse order would leave it without a parent. The parent test spares items
    // that another group has since taken over.
    for (const auto& item : items_)
        if (item->parentGroup().get() == this)
            item->setParentGroup(nullptr);
    items_ = std::move(items);
    const auto self = sharedFrom(static_cast<TSItem*>(this));
    for (const auto& item : items_)
        item->setParentGroup(self);
}

void TSGroup::addItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    // Works on a copy, because setItems compares with items_ and would see no change, and link
    // nothing, if the list were altered in place. Duplicates are not filtered out.
    auto members = items_;
    members.push_back(item);
    setItems(std::move(members));
}

void TSGroup::removeItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    auto members = items_;
    // Removes every member equal to the item, not just the same object, so two members that both
    // equal it go together.
    std::erase_if(members, [&](const auto& member) { return member == item || member->isEqual(*item); });
    setItems(std::move(members));
    // Members taken out were already unlinked by setItems. This covers an item that names this
    // group as its parent without being in the list itself, for example when only an equal object
    // was.
    if (item->parentGroup().get() == this)
        item->setParentGroup(nullptr);
}

std::shared_ptr<TSRemoteImage> TSGroup::contentImage() const
{
    // The first member in list order that has an image supplies it.
    for (const auto& item : items_)
        if (auto image = item->contentImage())
            return image;
    return nullptr;
}

bool TSGroup::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* group = dynamic_cast<const TSGroup*>(&other);
    if (!group)
        return false;
    // Members decide only when neither side has an identifier and both allow it. Asking both sides
    // keeps a plain group from being matched by its contents against a franchise, which opts out.
    if (!remoteID().isEmpty() || !group->remoteID().isEmpty() || !comparesByMembers()
        || !group->comparesByMembers())
        return TSItem::isEqual(other);
    return sameMembers(items_, group->items_);
}

std::size_t TSGroup::hash() const
{
    // The same choice as in isEqual, seen from one side, so that equal groups get equal hashes.
    if (!remoteID().isEmpty() || !comparesByMembers())
        return TSItem::hash();
    // Depends on order: member hashes 5 and 7 give (2 * 31 + 5) * 31 + 7 = 2084, while 7 and 5
    // give 2144. For a group hashed this way, changing the members changes the hash, so it must
    // not be altered while it is a key in a hashed container.
    std::size_t value = items_.size();
    for (const auto& item : items_)
        value = value * 31 + item->hash();
    return value;
}

QString TSGroup::description() const
{
    return TSItem::description() + platform::format(" groupType=%@;", groupType_)
        + platform::format(" title=%@;", title_) + platform::format(" text=%@;", text_)
        + platform::format(" itemCount=%d;", static_cast<std::int32_t>(items_.size()))
        + platform::format(" totalCount=%d;", static_cast<std::int32_t>(totalCount_))
        + platform::format(" renderHints=%@;", renderHints_);
}
