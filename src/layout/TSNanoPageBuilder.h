#pragma once

#include "layout/TSPage.h"
#include "layout/TSPageEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSFeed;
class TSFranchise;
class TSRemoteImage;
class TSSection;

using TSPageList = std::vector<std::shared_ptr<TSPage>>;

// Paginates a feed for the phone: single-column pages without templates (every page's layout is
// null; the timeline stacks the item views itself). Small items of one kind share a page (status
// updates, short posts, wide pictures, section items); everything else gets a page of its own; and
// the app cover, section cover, pagebox and franchise pages are added. Pages built earlier (the
// existing pages) are kept as they are, together and in order, and the new pages are reported as
// placed before them (prepended) or after them (appended). Keeps no state; main thread.
class TSNanoPageBuilder {
public:
    TSNanoPageBuilder() = delete;

    static TSPageList pagesForFeed(const std::shared_ptr<TSFeed>& feed, const TSPageList& existingPages,
        TSPageList* prependedPages = nullptr, TSPageList* appendedPages = nullptr);
    static TSPageList pagesForItems(const TSItemList& items, const TSPageList& existingPages,
        const std::shared_ptr<TSFeed>& feed, TSPageList* prependedPages = nullptr,
        TSPageList* appendedPages = nullptr, bool injectSectionCoverAndPageBoxes = true,
        bool forceHighDensityLayouts = false);
    // The franchise's pages alone.
    static TSPageList pagesForFranchise(
        const std::shared_ptr<TSFranchise>& franchise, const std::shared_ptr<TSFeed>& feed);
    static TSItemList itemsToShowFromItems(const TSItemList& items, const TSFeed* feed);
    // The best cover item among the posts of the list (groups dropped), or null.
    static std::shared_ptr<TSItem> bestCoverItemFromFlatItemsOrFranchises(const TSItemList& items);
    static std::shared_ptr<TSItem> bestCoverItemFromItems(const TSItemList& items);
    // The cover score of the item at a position (oldest first) among n items; 0 for no candidate.
    static float coverScoreForItem(
        const std::shared_ptr<TSItem>& item, std::size_t position, std::size_t count);

    static TSItemList flattenedItemsForPages(const TSPageList& pages);
    // Groups (franchises, albums) replaced by their items, recursively.
    static TSItemList flattenedItemsForItems(const TSItemList& items);
    static bool shouldShowItemFullScreen(const std::shared_ptr<TSItem>& item, const TSFeed* feed);
    static bool canGroupItem(
        const std::shared_ptr<TSItem>& item, const TSFeed* feed, bool forceHighDensityLayouts);
    static bool shouldUseHighDensityLayoutsForFeed(const TSFeed* feed, bool forceHighDensityLayouts);
    static std::int32_t maxNumberStatusUpdatesPerPageForItems(const TSItemList& items);
    static std::int32_t maxNumberHighDensityPostsPerPage();
    static std::int32_t minNumberHighDensityPostsPerPage() { return 3; }
    static std::int32_t maxNumberPostsPerPageForItems(
        const TSItemList& items, const TSFeed* feed, bool forceHighDensityLayouts);
    static bool threeUpLayoutSupportedForItem(const std::shared_ptr<TSItem>& item);
    static bool shouldShowAppCoverPageForItems(
        const TSItemList& items, const TSPageList& pages, const TSFeed* feed);

    // Whether the phone timeline shows a post's image in the section (its image rule; the phone
    // timeline may install its own).
    using ShowsImageTest
        = std::function<bool(const std::shared_ptr<TSRemoteImage>&, const std::shared_ptr<TSSection>&)>;
    static void setShowsImageTest(ShowsImageTest test);
    static bool timelineShowsImage(
        const std::shared_ptr<TSRemoteImage>& image, const std::shared_ptr<TSSection>& section);

private:
    struct Build;
};
