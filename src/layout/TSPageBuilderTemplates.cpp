// TSPageBuilder: template choice, which template serves a page's items and which item goes into
// which box.
#include "layout/TSPageBuilder.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>

// The same item always yields the same number, so choices based on it do not change when a page is
// built again. The result can be negative, which callers must allow for.
std::int32_t TSPageBuilder::consistentRandomNumberForItem(const std::shared_ptr<TSItem>& first)
{
    if (!first)
        return 0;
    if (const auto posted = first->postedDate()) {
        // The remainder is taken on the whole seconds themselves, so that dates far outside the
        // 32-bit range of seconds keep their place in the rotation instead of overflowing.
        const double seconds = std::trunc(posted->timeIntervalSinceReferenceDate());
        // The remainder of an infinite value is not a number, and converting that to an integer is
        // undefined.
        if (!std::isfinite(seconds))
            return 0;
        // fmod keeps the sign of the seconds: 12345.7 is cut to 12345 and gives 45, while -250.5
        // gives -50.
        return static_cast<std::int32_t>(std::fmod(seconds, 100.0));
    }
    const QString source = first->sourceURLString();
    const QString key = !source.isEmpty() ? source : first->remoteID();
    if (key.isNull())
        return 0;
    // The explicit seed 0 bypasses Qt's per-process hash seed, which would otherwise change the
    // number from one run to the next. The cast can turn a large hash negative.
    return static_cast<std::int32_t>(qHash(key, 0));
}

std::int32_t TSPageBuilder::consistentRandomNumberForItems(const TSItemList& items)
{
    return consistentRandomNumberForItem(items.empty() ? nullptr : items.front());
}

std::int32_t TSPageBuilder::consistentRandomNumberForEntries(const TSPageEntries& entries)
{
    // Empty groups have no first item and are passed over; 0 results when no entry has one.
    for (const auto& entry : entries)
        if (const auto first = entry.firstItem())
            return consistentRandomNumberForItem(first);
    return 0;
}

QString TSPageBuilder::boxTypeForMultiItemCount(std::size_t count)
{
    // Groups of four or more share one type, so seven members still give the four-item box. A
    // count of 0 or 1 returns a null string, which stands for no box type.
    if (count == 2)
        return kTSBoxTypeMulti2;
    if (count == 3)
        return kTSBoxTypeMulti3;
    if (count >= 4)
        return kTSBoxTypeMulti4;
    return QString();
}

std::optional<TSPageBuilder::LayoutChoice> TSPageBuilder::staticLayoutForItems(
    const TSPageEntries& items, const QString& pageType, const QString& requestedBoxType)
{
    QString boxType = requestedBoxType;
    if (boxType.isNull()) {
        for (const auto& entry : items) {
            // Only the first group decides the box type, even if it is too small to have one. A
            // type requested by the caller skips this loop.
            if (entry.isGroup()) {
                boxType = boxTypeForMultiItemCount(entry.group.size());
                break;
            }
        }
    }
    const auto candidates
        = arrayByRotatingArray(TSStaticLayout::staticLayoutsWithBoxCount(
                                   static_cast<std::uint32_t>(items.size()), pageType, boxType),
            items);
    // The candidates have exactly as many boxes as there are entries. The first that can assign
    // all the entries wins, so their order after rotation matters.
    for (const auto& layout : candidates)
        if (auto ordered = layout->orderedItemsForLayoutWithItems(items))
            return LayoutChoice { layout, std::move(*ordered) };
    return std::nullopt;
}

std::optional<TSPageBuilder::LayoutChoice> TSPageBuilder::staticLayoutForItems(const TSPageEntries& items,
    const QString& pageType, const QString& boxType, const std::vector<std::uint32_t>& tryPageCounts)
{
    // The order of the counts is the caller's preference. With four entries, the counts 3, 5, 2
    // try the first three entries, skip 5, which would read past the end, and then try two. The
    // box type is worked out anew for each prefix, so a group beyond the prefix has no influence.
    for (const std::uint32_t count : tryPageCounts) {
        if (items.size() < count)
            continue;
        const TSPageEntries prefix(items.begin(), items.begin() + count);
        if (auto choice = staticLayoutForItems(prefix, pageType, boxType))
            return choice;
    }
    return std::nullopt;
}

std::shared_ptr<TSStaticLayout> TSPageBuilder::pageLayoutForItems(const TSPageEntries& items,
    const std::optional<QSet<QString>>& types, std::uint32_t maxCount, std::uint32_t minCount,
    std::uint32_t excludeCount)
{
    const auto n = static_cast<std::uint32_t>(items.size());
    // Both limits are capped at the number of entries, so three entries with limits 5 to 9 ask for
    // exactly 3 boxes. Unlike staticLayoutForItems, this does not check whether the entries suit
    // the boxes.
    const auto candidates
        = arrayByRotatingArray(TSStaticLayout::staticLayoutsWithPageTypes(
                                   types, std::min(n, maxCount), std::min(n, minCount), excludeCount),
            items);
    return candidates.empty() ? nullptr : candidates.front();
}

std::shared_ptr<TSStaticLayout> TSPageBuilder::pageLayoutForItems(const TSPageEntries& items,
    const QString& type, std::uint32_t maxCount, std::uint32_t minCount, std::uint32_t excludeCount)
{
    std::optional<QSet<QString>> types;
    if (!type.isNull())
        types = QSet<QString> { type };
    return pageLayoutForItems(items, types, maxCount, minCount, excludeCount);
}

std::vector<std::uint32_t> TSPageBuilder::numbersFromMinCount(std::uint32_t minCount, std::uint32_t maxCount)
{
    std::vector<std::uint32_t> numbers;
    // Both ends are included, and a minimum above the maximum gives an empty list.
    for (std::uint32_t n = minCount; n <= maxCount && maxCount >= minCount; ++n) {
        numbers.push_back(n);
        // Incrementing past the largest value would wrap to 0 and the loop would never end.
        if (n == UINT32_MAX)
            break;
    }
    return numbers;
}

std::shared_ptr<TSStaticLayout> TSPageBuilder::greatestTypeLayoutForItemCount(std::uint32_t count)
{
    // The count is the lower limit and there is no upper one. Sorting then picks the template with
    // the fewest boxes that still holds every item: for 7 items, 8 boxes win over 10.
    auto layouts = TSStaticLayout::staticLayoutsWithPageType(kTSPageTypeGreatest, UINT32_MAX, count);
    std::stable_sort(layouts.begin(), layouts.end(),
        [](const auto& a, const auto& b) { return a->itemBoxCount() < b->itemBoxCount(); });
    return layouts.empty() ? nullptr : layouts.front();
}
