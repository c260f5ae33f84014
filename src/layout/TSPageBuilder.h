#pragma once

#include "layout/TSPage.h"
#include "layout/TSPageEntry.h"
#include "layout/TSStaticLayout.h"

#include <QtCore/QSet>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAlbum;
class TSAlbumPage;
class TSCoverPage;
class TSFeed;
class TSFranchise;
class TSSection;
class TSSectionGroup;

using TSPageList = std::vector<std::shared_ptr<TSPage>>;

// Turns a section's feed into tablet pages: chooses templates for the items at the front of the
// feed, fits the items into their boxes, forces or postpones pages no template serves, and adds the
// cover, section preview, pagebox and franchise pages and the top stories. Keeps no state; every
// call is on the main thread. Pages vary without randomness, by a number taken from a page's first
// item, so the same feed always gives the same pages.
class TSPageBuilder {
public:
    TSPageBuilder() = delete;

    // --- The section's pages -------------------------------------------------------------------

    // The pages of the items: the existing pages kept and pages of the new items after them, the
    // existing pages as they are, or all pages built anew from the first page index.
    static TSPageList pagesFromItems(const TSItemList& items, const std::shared_ptr<TSFeed>& feed,
        const TSPageList& existingPages, std::uint32_t firstPageIndex = 0);
    // The page loop over the items, with the top stories still to insert.
    static TSPageList pagesFromItems(const TSItemList& items, const TSItemList& topStoryItems,
        std::uint32_t firstPageIndex, const std::shared_ptr<TSFeed>& feed, const TSItemList& existingItems);
    // The items without those the current user hid or whose authors the user muted.
    static TSItemList itemsToShowFromItems(const TSItemList& items, const TSFeed* feed);
    static std::shared_ptr<TSCoverPage> coverPageFromRemainingItems(
        const TSItemList& remaining, const std::shared_ptr<TSFeed>& feed);
    // Up to count titled items other than the main item and section covers; nothing when none.
    static std::optional<TSItemList> featuredItemsFromItems(
        const TSItemList& items, std::uint32_t count, const std::shared_ptr<TSItem>& mainItem);
    static TSPageList pagesFromFranchise(const std::shared_ptr<TSFranchise>& franchise,
        std::uint32_t pageIndex, const std::shared_ptr<TSFeed>& feed);

    // --- Template choice -----------------------------------------------------------------------

    // A number from the first item: its posted date's seconds since 2001 modulo 100 (−99 to 99), else
    // a hash of its source address or remote identifier.
    static std::int32_t consistentRandomNumberForItem(const std::shared_ptr<TSItem>& first);
    static std::int32_t consistentRandomNumberForItems(const TSItemList& items);
    static std::int32_t consistentRandomNumberForEntries(const TSPageEntries& entries);
    template <typename T>
    static std::vector<T> arrayByRotatingArray(const std::vector<T>& array, const TSPageEntries& items);
    static QString boxTypeForMultiItemCount(std::size_t count);

    struct LayoutChoice {
        std::shared_ptr<TSStaticLayout> layout;
        TSPageEntries orderedItems; // one per item box, in box order
    };
    static std::optional<LayoutChoice> staticLayoutForItems(
        const TSPageEntries& items, const QString& pageType, const QString& boxType);
    // The first page size of the list that works, tried on the first items.
    static std::optional<LayoutChoice> staticLayoutForItems(const TSPageEntries& items,
        const QString& pageType, const QString& boxType, const std::vector<std::uint32_t>& tryPageCounts);
    // A template by page type and size range; the items are not placed.
    static std::shared_ptr<TSStaticLayout> pageLayoutForItems(const TSPageEntries& items,
        const std::optional<QSet<QString>>& types, std::uint32_t maxCount, std::uint32_t minCount,
        std::uint32_t excludeCount = 0);
    static std::shared_ptr<TSStaticLayout> pageLayoutForItems(const TSPageEntries& items, const QString& type,
        std::uint32_t maxCount, std::uint32_t minCount, std::uint32_t excludeCount = 0);
    static std::vector<std::uint32_t> numbersFromMinCount(std::uint32_t minCount, std::uint32_t maxCount);
    static std::shared_ptr<TSStaticLayout> greatestTypeLayoutForItemCount(std::uint32_t count);

    // --- Candidates ----------------------------------------------------------------------------

    // The short list, from the front of the remaining items, that the next page is made from.
    static TSPageEntries itemsFromRemainingItems(TSItemSpan remaining, std::uint32_t pageIndex,
        std::uint32_t pageItemCount, bool exhaustive, const TSItemList& existingItems,
        const std::shared_ptr<TSSection>& section);
    // Whether the item takes a page of its own.
    static bool useFullPageForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFranchise>& franchise = nullptr);
    static std::uint32_t tweetListCountForRemainingItems();
    static std::uint32_t maxNumberOfSnapshotPostsForPageIndex(std::uint32_t) { return 4; }

    // --- One page ------------------------------------------------------------------------------

    // The next page made from the front of the remaining items; a grid page with no items when it
    // is better to wait for more items.
    static std::shared_ptr<TSPage> pageFromRemainingItems(TSItemSpan remaining,
        const std::shared_ptr<TSSectionGroup>& pageboxSectionGroup, std::uint32_t pageIndex,
        std::uint32_t firstPageIndex, const std::shared_ptr<TSFeed>& feed, bool exhaustive,
        const TSItemList& existingItems);
    static bool areAllItemsWithImages(const TSItemList& items);
    static std::shared_ptr<TSAlbumPage> pageFromAlbum(const std::shared_ptr<TSAlbum>& album);

    static constexpr std::uint32_t kPageItemCount = 12;
};

template <typename T>
std::vector<T> TSPageBuilder::arrayByRotatingArray(const std::vector<T>& array, const TSPageEntries& items)
{
    const auto n = static_cast<std::int64_t>(array.size());
    if (n < 2)
        return array;
    std::int64_t r = static_cast<std::int64_t>(consistentRandomNumberForEntries(items)) % n;
    if (r < 0)
        r += n;
    std::vector<T> result(array.begin() + r, array.end());
    result.insert(result.end(), array.begin(), array.begin() + r);
    return result;
}
