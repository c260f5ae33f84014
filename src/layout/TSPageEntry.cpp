/*
 * Compares items and page entries, and converts between entry lists and flat item lists.
 * Searching, removing and list comparison all rest on TSItemsEqual, so they share one notion of
 * identity. Flattening dissolves groups, and building entries from the flat list does not bring
 * them back.
 */
#include "layout/TSPageEntry.h"

bool TSItemsEqual(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    if (a == b)
        return true;
    return a && b && a->isEqual(*b);
}

bool TSContainsItem(const TSItemList& items, const std::shared_ptr<TSItem>& item)
{
    return TSIndexOfItem(items, item) >= 0;
}

std::ptrdiff_t TSIndexOfItem(const TSItemList& items, const std::shared_ptr<TSItem>& item)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (TSItemsEqual(items[i], item))
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TSItemList TSItemsRemovingItems(const TSItemList& items, const TSItemList& removed)
{
    if (removed.empty())
        return items;
    TSItemList result;
    result.reserve(items.size());
    for (const auto& item : items)
        if (!TSContainsItem(removed, item))
            result.push_back(item);
    return result;
}

bool TSItemListsEqual(const TSItemList& a, const TSItemList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!TSItemsEqual(a[i], b[i]))
            return false;
    return true;
}

bool TSPageEntry::operator==(const TSPageEntry& other) const
{
    // A group never equals a single item, even if that item is its only member.
    if (isGroup() != other.isGroup())
        return false;
    return isGroup() ? TSItemListsEqual(group, other.group) : TSItemsEqual(item, other.item);
}

TSItemList TSFlattenedItems(const TSPageEntries& entries)
{
    TSItemList result;
    result.reserve(entries.size());
    for (const auto& entry : entries) {
        // An empty group adds nothing, so the result can be shorter than the list of entries.
        if (entry.isGroup())
            result.insert(result.end(), entry.group.begin(), entry.group.end());
        else
            result.push_back(entry.item);
    }
    return result;
}

TSPageEntries TSEntriesForItems(const TSItemList& items)
{
    return TSPageEntries(items.begin(), items.end());
}
