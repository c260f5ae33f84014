#pragma once

#include "model/TSItem.h"

#include <memory>
#include <span>
#include <vector>

using TSItemList = std::vector<std::shared_ptr<TSItem>>;
// A view of consecutive items of a list (the items still to lay out).
using TSItemSpan = std::span<const std::shared_ptr<TSItem>>;

// Item identity as the page builders see it: the same object, or isEqual (same class, same remote
// identifier). Null equals only null.
bool TSItemsEqual(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b);
bool TSContainsItem(const TSItemList& items, const std::shared_ptr<TSItem>& item);
// The index of the first equal item, or -1.
std::ptrdiff_t TSIndexOfItem(const TSItemList& items, const std::shared_ptr<TSItem>& item);
// A copy without every item equal to one of `removed`.
TSItemList TSItemsRemovingItems(const TSItemList& items, const TSItemList& removed);
// Whether the two lists hold equal items in the same order.
bool TSItemListsEqual(const TSItemList& a, const TSItemList& b);

// One entry of the short list a page is made from: a single item, or a group of items that share
// one typed box (a list of status updates, a block of short text-only posts).
struct TSPageEntry {
    std::shared_ptr<TSItem> item;
    TSItemList group;

    TSPageEntry() = default;
    TSPageEntry(std::shared_ptr<TSItem> single)
        : item(std::move(single))
    {
    }
    static TSPageEntry groupOf(TSItemList items)
    {
        TSPageEntry entry;
        entry.group = std::move(items);
        return entry;
    }

    bool isGroup() const { return !item; }
    // The item, or the group's first member.
    std::shared_ptr<TSItem> firstItem() const
    {
        return item ? item : (group.empty() ? nullptr : group.front());
    }
    // Equal items, or groups with equal members in the same order.
    bool operator==(const TSPageEntry& other) const;
};

using TSPageEntries = std::vector<TSPageEntry>;

// Groups spliced in place.
TSItemList TSFlattenedItems(const TSPageEntries& entries);
TSPageEntries TSEntriesForItems(const TSItemList& items);

// Class tests on possibly null items.
template <typename T> bool TSIsKind(const std::shared_ptr<TSItem>& item)
{
    return item && dynamic_cast<const T*>(item.get()) != nullptr;
}
template <typename T> std::shared_ptr<T> TSAsKind(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<T>(item);
}
