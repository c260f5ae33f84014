/*
 * Turns a feed's items into phone pages. pagesForItems filters the items, moves some that existing
 * pages show to the front, then walks the list once: known items bring in the existing pages as
 * one block, a franchise gets its own run of pages, and the rest wait in a group per kind or take
 * a page alone. A Build holds the growing page list, the open groups and the lists of new pages.
 * Leftover groups are placed before the section cover and pagebox pages go in, because groups
 * remember page indexes that an insertion at the front would make wrong.
 */
#include "layout/TSNanoPageBuilder.h"

#include "layout/TSAppCoverPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSGridPage.h"
#include "layout/TSPageBuilder.h"
#include "layout/TSSectionPreviewPage.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAlbum.h"
#include "model/TSAttributionRules.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSGroup.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSProfile.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <mutex>

namespace {

// Whether the item shows a "flipped by" attribution in the feed: such an item takes a page of its own.
bool nanoBuilderShowsFlippedBy(const std::shared_ptr<TSItem>& item, const TSFeed* feed)
{
    const auto rules = TSAttributionRules::shared();
    return rules && item && feed && rules->displayedFlippedByItemForItem(item, *feed) != nullptr;
}

// Stands for "no position": insertPage turns it into the end of the list and does not move groups
// that carry it.
constexpr std::int32_t kNoIndex = INT32_MAX;

platform::InstalledSlot<TSNanoPageBuilder::ShowsImageTest> showsImageTest;

// The setting is read once per process, so a change takes effect at the next start. While it is
// on, canGroupItem refuses every item; the chunks inside a franchise are not affected.
bool groupingDisallowed()
{
    static std::once_flag once;
    static bool disallowed = false;
    std::call_once(once, [] {
        disallowed = platform::UserDefaults::standard()->boolForKey(QStringLiteral("NanoDisallowGrouping"));
    });
    return disallowed;
}

// The bound is strict: a phone screen exactly 480 high does not count as tall.
bool tallPhoneScreen()
{
    return platform::DeviceInfo::current()->isPhone()
        && platform::Screen::mainScreen().bounds().size.height > 480;
}

bool tessaryFirstAttribution()
{
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
}

// The first five values index Build::groups. NoKind equals the array's size, so it must be ruled
// out before a group is looked up, as pagesForItems does.
enum Kind { StatusKind, PostKind, VideoKind, PictureKind, SectionKind, KindCount, NoKind = KindCount };

Kind kindOf(const std::shared_ptr<TSItem>& item)
{
    if (TSIsKind<TSStatusUpdate>(item))
        return StatusKind;
    if (TSIsKind<TSPost>(item))
        return PostKind;
    if (TSIsKind<TSVideo>(item))
        return VideoKind;
    if (TSIsKind<TSPicture>(item))
        return PictureKind;
    if (TSIsKind<TSSectionItem>(item))
        return SectionKind;
    return NoKind;
}

// The layout is left null: this builder decides which items share a page, not where their views
// go.
std::shared_ptr<TSPage> gridPageForItems(const TSItemList& items)
{
    if (items.empty())
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to generate a grid page with no items"));
    return TSGridPage::pageWithItems(items, nullptr);
}

bool pageHoldsKind(const std::shared_ptr<TSPage>& page, auto test)
{
    return std::any_of(page->items().begin(), page->items().end(), test);
}

} // namespace

// --- The image rule of the phone timeline --------------------------------------------------------

void TSNanoPageBuilder::setShowsImageTest(ShowsImageTest test)
{
    showsImageTest.set(std::move(test));
}

bool TSNanoPageBuilder::timelineShowsImage(
    const std::shared_ptr<TSRemoteImage>& image, const std::shared_ptr<TSSection>& section)
{
    // An installed test replaces the rule below entirely, for null images too.
    if (const auto test = showsImageTest.get())
        return test(image, section);
    if (!image || image->height() == 0)
        return false;
    // The bounds are inclusive and all must hold: 200 by 150 is just large enough, while 199 by
    // 400 fails on its width whatever its ratio.
    return image->aspectRatio() >= 0.33f && image->height() >= 150 && image->width() >= 200;
}

// --- One build -----------------------------------------------------------------------------------

struct TSNanoPageBuilder::Build {
    // Items of one kind waiting to share a page. The group is open while it has items; its first
    // item sets the index and the arrival, which mean nothing once the group is emptied.
    struct Group {
        TSItemList items;
        std::int32_t orphanedIndex = kNoIndex;
        std::uint64_t firstArrival = 0; // when the group's first item came, in feed order
    };

    std::shared_ptr<TSFeed> feed;
    bool highDensityForced = false;
    TSPageList pages;
    // Takes the new pages made until the existing block is placed; when no block is placed, all
    // new item pages end up here.
    TSPageList before;
    TSPageList after;
    bool didAddExistingItems = false;
    std::array<Group, KindCount> groups;
    // Counts the items of the main pass, known ones included, so that groups waiting at the same
    // index can be kept in feed order.
    std::uint64_t arrivals = 0;

    TSPageList& listForNewPages() { return didAddExistingItems ? after : before; }

    // Inserts a group's page at the index (at the end when it is past it) and keeps every other
    // open group in its place: a group waiting at a later index moves one page on, and so does one
    // waiting at the same index whose first item came after this group's.
    void insertPage(std::int32_t index, const std::shared_ptr<TSPage>& page, const Group* inserting)
    {
        // With 6 pages, a page inserted at 2 moves a group waiting at 4 to 5, while one waiting at
        // 1 stays. Of the groups waiting at 2, only those begun later move, to 3, so their pages
        // will still follow this one.
        const auto count = static_cast<std::int32_t>(pages.size());
        const std::int32_t at = index == kNoIndex || index > count ? count : std::max(index, 0);
        pages.insert(pages.begin() + at, page);
        for (auto& group : groups) {
            // The inserting group still has its items here, since callers clear them afterwards,
            // so it has to be skipped by address.
            if (&group == inserting || group.items.empty() || group.orphanedIndex == kNoIndex)
                continue;
            if (group.orphanedIndex > at
                || (group.orphanedIndex == at && group.firstArrival > inserting->firstArrival))
                ++group.orphanedIndex;
        }
    }

    // The limit may change as the group grows, so addItem asks again with the new list after each
    // further item.
    std::int32_t limitFor(Kind kind, const TSItemList& items) const
    {
        if (groupingDisallowed())
            return 1;
        switch (kind) {
        case StatusKind:
            return maxNumberStatusUpdatesPerPageForItems(items);
        case PostKind:
            return maxNumberPostsPerPageForItems(items, feed.get(), highDensityForced);
        case SectionKind:
            return 4;
        default:
            return 2;
        }
    }

    // handleLeftovers shows fewer items than this one per page: two waiting section items give two
    // pages, three share one.
    std::int32_t minimumFor(Kind kind) const
    {
        switch (kind) {
        case PostKind:
            return shouldUseHighDensityLayoutsForFeed(feed.get(), highDensityForced) ? 3 : 2;
        case SectionKind:
            return 3;
        default:
            return 2;
        }
    }

    // The first item only records where and when the group began; the limit is tested from the
    // second on. A full group's page goes where its first item would have stood: posts begun at
    // index 3 still land at 3 when two other pages were added behind them meanwhile.
    void addItem(Kind kind, const std::shared_ptr<TSItem>& item)
    {
        Group& group = groups[kind];
        group.items.push_back(item);
        if (group.items.size() == 1) {
            group.orphanedIndex = static_cast<std::int32_t>(pages.size());
            group.firstArrival = arrivals;
            return;
        }
        if (static_cast<std::int32_t>(group.items.size()) >= limitFor(kind, group.items)) {
            const auto page = gridPageForItems(group.items);
            insertPage(group.orphanedIndex, page, &group);
            listForNewPages().push_back(page);
            // Emptying closes the group; the next item of this kind starts a new one at what is
            // then the end of the pages.
            group.items.clear();
        }
    }

    // Places a group without testing the minimum. A lone item returns to its own place, while two
    // or more share a page at the end, which is just ahead of the existing block about to be
    // appended.
    void closeEarly(Kind kind)
    {
        Group& group = groups[kind];
        if (group.items.empty())
            return;
        const auto page = gridPageForItems(group.items);
        if (group.items.size() == 1)
            insertPage(group.orphanedIndex, page, &group);
        else
            insertPage(kNoIndex, page, &group);
        before.push_back(page);
        group.items.clear();
    }

    void handleLeftovers(Kind kind)
    {
        Group& group = groups[kind];
        if (group.items.empty())
            return;
        if (static_cast<std::int32_t>(group.items.size()) < minimumFor(kind)) {
            // The index moves on after each page, so two items of a group waiting at 4 become
            // pages 4 and 5 in feed order; a fixed index would reverse them.
            std::int32_t index = group.orphanedIndex;
            for (const auto& item : group.items) {
                const auto page = gridPageForItems({ item });
                insertPage(index, page, &group);
                if (index != kNoIndex)
                    ++index;
                listForNewPages().push_back(page);
            }
        } else {
            const auto page = gridPageForItems(group.items);
            insertPage(group.orphanedIndex, page, &group);
            listForNewPages().push_back(page);
        }
        group.items.clear();
    }

    void handleFranchise(const std::shared_ptr<TSFranchise>& franchise);
    void addSectionCoverPage();
    void addPageboxPages(std::size_t existingPageCount);
};

// --- Items and grouping --------------------------------------------------------------------------

TSItemList TSNanoPageBuilder::itemsToShowFromItems(const TSItemList& items, const TSFeed* feed)
{
    return TSPageBuilder::itemsToShowFromItems(items, feed);
}

// Groups held by a page stay whole here, unlike in flattenedItemsForItems.
TSItemList TSNanoPageBuilder::flattenedItemsForPages(const TSPageList& pages)
{
    TSItemList items;
    for (const auto& page : pages)
        items.insert(items.end(), page->items().begin(), page->items().end());
    return items;
}

// Replaces each group by its members, at any depth; the group itself is dropped and an empty one
// leaves nothing.
TSItemList TSNanoPageBuilder::flattenedItemsForItems(const TSItemList& items)
{
    TSItemList flat;
    for (const auto& item : items) {
        if (const auto group = TSAsKind<TSGroup>(item)) {
            const auto inner = flattenedItemsForItems(group->items());
            flat.insert(flat.end(), inner.begin(), inner.end());
        } else {
            flat.push_back(item);
        }
    }
    return flat;
}

// The enumerated section is tested first and overrides both reasons below. The item must not be
// null.
bool TSNanoPageBuilder::shouldShowItemFullScreen(const std::shared_ptr<TSItem>& item, const TSFeed* feed)
{
    const auto section = feed ? feed->section() : nullptr;
    if (section && section->isEnumerated())
        return false;
    if (item->serviceName() == QStringLiteral("nytimes"))
        return true;
    return nanoBuilderShowsFlippedBy(item, feed);
}

bool TSNanoPageBuilder::shouldUseHighDensityLayoutsForFeed(const TSFeed* feed, bool forceHighDensityLayouts)
{
    if (forceHighDensityLayouts)
        return true;
    const auto section = feed ? feed->section() : nullptr;
    return section && section->prefersHighDensityLayouts();
}

// Says whether an item may wait in a group; a no gives it a page of its own at once. Full-screen
// items are refused before their kind is looked at.
bool TSNanoPageBuilder::canGroupItem(
    const std::shared_ptr<TSItem>& item, const TSFeed* feed, bool forceHighDensityLayouts)
{
    if (groupingDisallowed() || !item)
        return false;
    if (shouldShowItemFullScreen(item, feed))
        return false;
    const auto section = feed ? feed->section() : nullptr;
    if (const auto picture = TSAsKind<TSPicture>(item)) {
        const auto image = picture->image();
        // All conditions must hold: a title, an image marked against cropping, a ratio of 1.19 or
        // a 480-point screen each keep the picture alone.
        return platform::DeviceInfo::current()->isPhone() && image && image->aspectRatio() >= 1.2f
            && picture->title().isEmpty() && !image->avoidCrop() && tallPhoneScreen()
            && !tessaryFirstAttribution();
    }
    if (TSIsKind<TSVideo>(item))
        return false;
    if (const auto post = TSAsKind<TSPost>(item)) {
        // Dense layouts take a post even with an image or in an enumerated section, so this test
        // has to come before the next one.
        if (shouldUseHighDensityLayoutsForFeed(feed, forceHighDensityLayouts))
            return true;
        if (timelineShowsImage(post->contentImage(), section) || (section && section->isEnumerated()))
            return false;
        return !tessaryFirstAttribution();
    }
    if (TSIsKind<TSStatusUpdate>(item)) {
        const auto original = item->originalItem();
        // A status update stays alone only when it comes from the named service and its original
        // item comes from another; with no original it may group.
        return !(item->serviceName() == QStringLiteral("tessary") && original
            && original->serviceName() != QStringLiteral("tessary"));
    }
    if (TSIsKind<TSSectionItem>(item))
        return item->primarySourceItem() == nullptr;
    if (TSIsKind<TSGroup>(item) || TSIsKind<TSNotification>(item))
        return false;
    // Items that get here match none of the kinds in kindOf, so pagesForItems still gives them a
    // page each.
    return true;
}

std::int32_t TSNanoPageBuilder::maxNumberStatusUpdatesPerPageForItems(const TSItemList& items)
{
    switch (TSPreferences::sharedInstance()->textSize()) {
    case 0:
    case 1: {
        // One such text lowers the limit for the whole page. addItem tests after adding: a second
        // update with these characters closes the page at two, but two plain updates followed by
        // one with them still share a page of three.
        const bool cjk = std::any_of(items.begin(), items.end(), [](const auto& item) {
            const auto status = TSAsKind<TSStatusUpdate>(item);
            return status && ts_containsCJKCharacters(status->text());
        });
        return cjk ? 2 : 3;
    }
    case 2:
        return 2;
    default:
        return 0;
    }
}

std::int32_t TSNanoPageBuilder::maxNumberHighDensityPostsPerPage()
{
    return tallPhoneScreen() ? 6 : 5;
}

std::int32_t TSNanoPageBuilder::maxNumberPostsPerPageForItems(
    const TSItemList& items, const TSFeed* feed, bool forceHighDensityLayouts)
{
    if (!shouldUseHighDensityLayoutsForFeed(feed, forceHighDensityLayouts))
        return 2;
    const auto section = feed ? feed->section() : nullptr;
    if (section && section->isEnumerated())
        return 5;
    const std::int32_t minimum = minNumberHighDensityPostsPerPage();
    const std::int32_t span = maxNumberHighDensityPostsPerPage() - minimum + 1;
    // Folds the number into the range from minimum to maximum. A remainder keeps the sign of a
    // negative number: with a span of 3, -7 leaves -1, which becomes 2, so the result is the
    // maximum.
    std::int32_t r = TSPageBuilder::consistentRandomNumberForItems(items) % span;
    if (r < 0)
        r += span;
    return minimum + r;
}

// handleFranchise uses this twice: to allow three items on a page, and to keep media from being
// paired with other items.
bool TSNanoPageBuilder::threeUpLayoutSupportedForItem(const std::shared_ptr<TSItem>& item)
{
    return !(TSIsKind<TSAudio>(item) || TSIsKind<TSVideo>(item) || TSIsKind<TSPicture>(item));
}

// --- The build -----------------------------------------------------------------------------------

TSPageList TSNanoPageBuilder::pagesForFeed(const std::shared_ptr<TSFeed>& feed,
    const TSPageList& existingPages, TSPageList* prependedPages, TSPageList* appendedPages)
{
    return pagesForItems(
        feed ? feed->items() : TSItemList(), existingPages, feed, prependedPages, appendedPages);
}

// The existing pages are part of the result only if one of their items or franchises is among the
// items to show. Without inject no cover or pagebox page is made. Both output lists may be null.
TSPageList TSNanoPageBuilder::pagesForItems(const TSItemList& items, const TSPageList& givenExistingPages,
    const std::shared_ptr<TSFeed>& feed, TSPageList* prependedPages, TSPageList* appendedPages, bool inject,
    bool forceHighDensityLayouts)
{
    TS_ASSERT_MAIN_THREAD();
    Build build;
    build.feed = feed;
    build.highDensityForced = forceHighDensityLayouts;
    // A copy, because the debug preview step may remove a page from it.
    TSPageList existingPages = givenExistingPages;

    // 1–2.
    TSItemList toShow = itemsToShowFromItems(items, feed.get());
    const TSItemList existingItems = flattenedItemsForPages(existingPages);

    // 3. Items the existing pages show go first, so that those pages are placed first.
    const auto anchorFront = [&](const std::shared_ptr<TSItem>& anchor, const char* warning) {
        // Only an anchor that an existing page shows is moved. It goes in front even when the
        // feed's items lack it, because the main pass places the existing block at the first known
        // item it meets.
        if (!anchor || !TSContainsItem(existingItems, anchor))
            return;
        const auto at = TSIndexOfItem(toShow, anchor);
        if (at >= 0) {
            TS_LOG_WARNING(QString::fromLatin1(warning));
            toShow.erase(toShow.begin() + at);
        }
        toShow.insert(toShow.begin(), anchor);
    };
    if (inject && feed) {
        anchorFront(feed->sectionCover(),
            "Encountered section cover in feed's items. This shouldn't happen. Moving it to the front.");
        anchorFront(feed->profile(),
            "Encountered profile in feed's items. This shouldn't happen. Moving it to the front.");
    }
    std::shared_ptr<TSItem> appCoverItem;
    for (const auto& page : existingPages) {
        if (std::dynamic_pointer_cast<TSAppCoverPage>(page) && !page->items().empty()) {
            appCoverItem = page->items().front();
            break;
        }
    }
    // The flattened search also finds a cover item that sits inside a franchise. It then goes in
    // front as an item of its own, so the existing block, which holds the cover, is placed before
    // the main pass makes a page.
    if (appCoverItem && TSContainsItem(flattenedItemsForItems(toShow), appCoverItem)) {
        const auto at = TSIndexOfItem(toShow, appCoverItem);
        if (at >= 0)
            toShow.erase(toShow.begin() + at);
        toShow.insert(toShow.begin(), appCoverItem);
    } else if (inject && shouldShowAppCoverPageForItems(toShow, existingPages, feed.get())) {
        if (const auto best = bestCoverItemFromFlatItemsOrFranchises(toShow)) {
            auto cover = std::make_shared<TSAppCoverPage>();
            cover->setItems({ best });
            build.pages.insert(build.pages.begin(), cover);
            // Removed so that the cover's item does not get a second page of its own.
            std::erase_if(toShow, [&](const auto& item) { return TSItemsEqual(item, best); });
        }
    }

    // 4. The debug preview of a section that leads with a franchise.
    const auto defaults = platform::UserDefaults::standard();
    const auto section = feed ? feed->section() : nullptr;
    if (defaults->boolForKey(QStringLiteral("DebugPhoneSectionPreviewPage"))
        && ((section && section->shouldShowSectionPreview())
            || defaults->boolForKey(QStringLiteral("DebugForceFranchiseCover")))
        && feed && std::any_of(feed->items().begin(), feed->items().end(), [](const auto& item) {
               return TSIsKind<TSFranchise>(item);
           })) {
        const auto preview = std::find_if(existingPages.begin(), existingPages.end(), [](const auto& page) {
            return std::dynamic_pointer_cast<TSSectionPreviewPage>(page) != nullptr;
        });
        // The old preview makes way for a new one, which gets the items as they were passed in,
        // before filtering.
        if (preview != existingPages.end())
            existingPages.erase(preview);
        auto page = std::make_shared<TSSectionPreviewPage>();
        page->setPreviewItems(items);
        build.pages.push_back(page);
    }

    // 5–6. The main pass.
    for (const auto& item : toShow) {
        ++build.arrivals;
        const auto franchise = TSAsKind<TSFranchise>(item);
        bool existing = TSContainsItem(existingItems, item);
        // existingItems holds the members shown on franchise pages, not the franchise, so a
        // franchise is recognised by the pages made for it.
        if (!existing && franchise) {
            existing = std::any_of(existingPages.begin(), existingPages.end(), [&](const auto& page) {
                const auto franchisePage = std::dynamic_pointer_cast<TSFranchisePage>(page);
                return franchisePage && TSItemsEqual(franchisePage->franchise(), franchise);
            });
        }
        // The first known item places all existing pages in one block, and later known items are
        // skipped. For X, A, Y, B, each on its own page and with A and B existing, the result is
        // X, A, B, Y: X is prepended and Y appended.
        if (existing) {
            if (!build.didAddExistingItems) {
                // These groups must close while the end of the list is still in front of the
                // block.
                build.closeEarly(StatusKind);
                build.closeEarly(PostKind);
                build.pages.insert(build.pages.end(), existingPages.begin(), existingPages.end());
                build.didAddExistingItems = true;
            }
            continue;
        }
        if (franchise) {
            // The franchise's pages go to the end at once; groups opened earlier keep their index
            // and may still be filled by later items.
            build.handleFranchise(franchise);
            continue;
        }
        const Kind kind = kindOf(item);
        if (kind != NoKind && canGroupItem(item, feed.get(), forceHighDensityLayouts)) {
            build.addItem(kind, item);
        } else {
            const auto page = gridPageForItems({ item });
            build.pages.push_back(page);
            build.listForNewPages().push_back(page);
        }
    }

    // 7–8.
    for (const Kind kind : { StatusKind, PostKind, VideoKind, PictureKind, SectionKind })
        build.handleLeftovers(kind);
    // Both lists are in the order the pages were made, which can differ from their order in the
    // result. Cover, preview and pagebox pages are not recorded in them.
    if (prependedPages)
        *prependedPages = build.before;
    if (appendedPages)
        *appendedPages = build.after;

    // 9–11.
    if (inject) {
        // This can hold when the existing pages had an app cover but none of their items came
        // back, so the block was never placed. A yes also guarantees that there is a best item to
        // put on the cover.
        if (shouldShowAppCoverPageForItems(toShow, build.pages, feed.get())) {
            auto cover = std::make_shared<TSAppCoverPage>();
            cover->setItems({ bestCoverItemFromFlatItemsOrFranchises(toShow) });
            build.pages.insert(build.pages.begin(), cover);
        }
        // Inserted after the app cover, the section cover ends up in front of it. Pagebox indexes
        // are applied last and so count both.
        if (feed && feed->sectionCover())
            build.addSectionCoverPage();
        build.addPageboxPages(existingPages.size());
    }
    return build.pages;
}

// --- Special pages -------------------------------------------------------------------------------

TSPageList TSNanoPageBuilder::pagesForFranchise(
    const std::shared_ptr<TSFranchise>& franchise, const std::shared_ptr<TSFeed>& feed)
{
    // A fresh Build has no app cover page, so no item of the franchise is left out on its account.
    Build build;
    build.feed = feed;
    build.handleFranchise(franchise);
    return build.pages;
}

// Splits a franchise into pages: first the items that need a full page, then the others in chunks.
// At the end the page with the series' opening item moves to the front.
void TSNanoPageBuilder::Build::handleFranchise(const std::shared_ptr<TSFranchise>& franchise)
{
    TSItemList remaining = itemsToShowFromItems(franchise->items(), feed.get());
    for (const auto& page : pages) {
        if (std::dynamic_pointer_cast<TSAppCoverPage>(page)) {
            // What the app cover already shows is not repeated among the franchise's pages.
            remaining = TSItemsRemovingItems(remaining, page->items());
            break;
        }
    }
    // Judged on the items that remain, so a series of nothing but sections may share pages, while
    // a section among other items gets its own.
    const bool allSections = std::all_of(
        remaining.begin(), remaining.end(), [](const auto& item) { return TSIsKind<TSSectionItem>(item); });
    const auto needsFullPage = [&](const std::shared_ptr<TSItem>& item) {
        if (nanoBuilderShowsFlippedBy(item, feed.get()) || TSIsKind<TSAudio>(item) || TSIsKind<TSAlbum>(item))
            return true;
        const bool sectionItem = TSIsKind<TSSectionItem>(item);
        if (sectionItem && !allSections)
            return true;
        const auto secondary = item->secondarySourceItems();
        if (secondary && !secondary->empty())
            return true;
        // A prominence of exactly 0.5 is enough, but section items ignore it. In a top-ten list
        // each item stands alone.
        if (item->wantsFullPage() || (item->prominence() >= 0.5f && !sectionItem)
            || franchise->isTopTenList())
            return true;
        return tessaryFirstAttribution();
    };

    std::vector<std::shared_ptr<TSFranchisePage>> made;
    TSItemList chunked;
    for (const auto& item : remaining) {
        if (needsFullPage(item))
            made.push_back(TSFranchisePage::pageWithItems({ item }, nullptr, franchise));
        else
            chunked.push_back(item);
    }
    // Each pass picks one chunk, trying the kinds in a fixed order, and removes it from the list.
    // Chosen items need not be neighbours, so an item can move ahead of an earlier one of another
    // kind.
    while (!chunked.empty()) {
        const auto firstOf = [&](auto test, std::size_t count) {
            TSItemList chosen;
            for (const auto& item : chunked)
                if (chosen.size() < count && test(item))
                    chosen.push_back(item);
            return chosen;
        };
        const auto countOf = [&](auto test) {
            return static_cast<std::size_t>(std::count_if(chunked.begin(), chunked.end(), test));
        };
        const auto isSection = [](const auto& item) { return TSIsKind<TSSectionItem>(item); };
        const auto isPost = [](const auto& item) { return TSIsKind<TSPost>(item); };
        const auto isPicture = [](const auto& item) { return TSIsKind<TSPicture>(item); };
        const auto isAudio = [](const auto& item) { return TSIsKind<TSAudio>(item); };
        const auto isVideo = [](const auto& item) { return TSIsKind<TSVideo>(item); };
        const std::size_t n = chunked.size();
        TSItemList chunk;
        if (countOf(isSection) >= 4) {
            chunk = firstOf(isSection, 4);
        } else if (countOf(isPost) > 2 && n != 4) {
            // Four items are not split into three and one; they fall through to the pairs. Seven
            // posts thus give pages of 3, 2 and 2, and five give 3 and 2.
            chunk = firstOf(isPost, 3);
        } else if (countOf(isPicture) >= 2) {
            chunk = firstOf(isPicture, 2);
        } else if (countOf(isAudio) >= 2) {
            chunk = firstOf(isAudio, 2);
        } else if (countOf(isVideo) >= 2) {
            chunk = firstOf(isVideo, 2);
        }
        if (chunk.empty() && n > 2 && n != 4
            && std::all_of(chunked.begin(), chunked.begin() + 3,
                [](const auto& item) { return threeUpLayoutSupportedForItem(item); }))
            chunk.assign(chunked.begin(), chunked.begin() + 3);
        if (chunk.empty() && n > 1 && n != 3) {
            // A pair must be both media or neither. Three items are never paired from the front:
            // picture, post, post gives the picture alone, then the two posts together.
            const auto media = std::count_if(chunked.begin(), chunked.begin() + 2,
                [](const auto& item) { return !threeUpLayoutSupportedForItem(item); });
            if (media == 0 || media == 2)
                chunk.assign(chunked.begin(), chunked.begin() + 2);
        }
        // Guarantees progress: with an empty chunk nothing would be removed and the loop would not
        // end.
        if (chunk.empty())
            chunk.push_back(chunked.front());
        made.push_back(TSFranchisePage::pageWithItems(chunk, nullptr, franchise));
        chunked = TSItemsRemovingItems(chunked, chunk);
    }
    if (!franchise->items().empty()) {
        const auto& first = franchise->items().front();
        // Only the page with the opening item moves: A, B, C, D with the item on C becomes C, A,
        // B, D. If the item was filtered out or is on the app cover, no page holds it and the
        // order stays.
        const auto holder = std::find_if(
            made.begin(), made.end(), [&](const auto& page) { return TSContainsItem(page->items(), first); });
        if (holder != made.end())
            std::rotate(made.begin(), holder, holder + 1);
    }
    // Filtering may leave nothing, and front and back must not be called on an empty list.
    if (made.empty())
        return;
    // Only now is the order final; marks set before the rotation could sit on the wrong page.
    made.front()->setFirstPageOfFranchise(true);
    made.back()->setLastPageOfFranchise(true);
    for (const auto& page : made) {
        pages.push_back(page);
        listForNewPages().push_back(page);
    }
}

bool TSNanoPageBuilder::shouldShowAppCoverPageForItems(
    const TSItemList& items, const TSPageList& pages, const TSFeed* feed)
{
    if (TSPreferences::sharedInstance()->interfaceType() == 0 || !feed || !feed->isCoverStoriesFeed()
        || feed->items().empty())
        return false;
    if (std::any_of(pages.begin(), pages.end(),
            [](const auto& page) { return std::dynamic_pointer_cast<TSAppCoverPage>(page) != nullptr; }))
        return false;
    // A cover needs a post that scores above 0, so a feed without a suitable image gets none.
    return bestCoverItemFromFlatItemsOrFranchises(items) != nullptr;
}

// Only top-level posts compete. Groups are not opened, so a post inside a franchise is not
// considered.
std::shared_ptr<TSItem> TSNanoPageBuilder::bestCoverItemFromFlatItemsOrFranchises(const TSItemList& items)
{
    TSItemList posts;
    for (const auto& item : items)
        if (!TSIsKind<TSGroup>(item) && TSIsKind<TSPost>(item))
            posts.push_back(item);
    return bestCoverItemFromItems(posts);
}

// A result of 0 means unfit for the cover. A 600 by 800 image starts at 480000, times 1.25 for its
// shape and 1.1 for a title of 20 characters makes 660000; the oldest of several posts then
// reaches 726000 and the newest 594000.
float TSNanoPageBuilder::coverScoreForItem(
    const std::shared_ptr<TSItem>& item, std::size_t position, std::size_t count)
{
    const auto post = TSAsKind<TSPost>(item);
    if (!post || post->hideOnCover())
        return 0;
    const auto image = post->contentImage();
    if (!image || image->isGraphic())
        return 0;
    const std::uint32_t w = image->width(), h = image->height();
    float score = static_cast<float>(w) * static_cast<float>(h);
    // In whole numbers w / h is 0 exactly when the image is taller than wide. The test of h comes
    // first to avoid a division by zero.
    if (h != 0 && w / h == 0)
        score *= 1.25f;
    const auto titleLength = post->contentTitle().size();
    if (titleLength >= 5 && titleLength <= 80)
        score *= 1.1f;
    // From 1.1 for the oldest down to 0.9 for the newest; a lone item sits in the middle.
    const float position01 = count > 1 ? static_cast<float>(position) / static_cast<float>(count - 1) : 0.5f;
    score *= 1.1f + position01 * (0.9f - 1.1f);
    return score;
}

std::shared_ptr<TSItem> TSNanoPageBuilder::bestCoverItemFromItems(const TSItemList& items)
{
    TSItemList byDate = items;
    // A post without a date counts as 1970, so it ranks as older than one dated since. Equal dates
    // keep the given order.
    std::stable_sort(byDate.begin(), byDate.end(), [](const auto& a, const auto& b) {
        const double da = a->postedDate() ? a->postedDate()->timeIntervalSince1970() : 0;
        const double db = b->postedDate() ? b->postedDate()->timeIntervalSince1970() : 0;
        return da < db;
    });
    std::shared_ptr<TSItem> best;
    float bestScore = 0;
    for (const auto& item : items) {
        const auto position
            = static_cast<std::size_t>(std::find(byDate.begin(), byDate.end(), item) - byDate.begin());
        const float score = coverScoreForItem(item, position, items.size());
        // A score of 0 never wins, so the result is null when no item is fit. On a tie the item
        // listed first stays.
        if (score > 0 && (!best || score > bestScore)) {
            best = item;
            bestScore = score;
        }
    }
    return best;
}

// Changes the feed's own cover object. A main item already set is kept; otherwise the first page's
// first item is taken, which is the app cover's item when that page leads. The caller checks that
// the cover exists.
void TSNanoPageBuilder::Build::addSectionCoverPage()
{
    const auto cover = feed->sectionCover();
    if (!cover->mainItem() && !pages.empty() && !pages.front()->items().empty())
        cover->setMainItem(pages.front()->items().front());
    const TSItemList all = flattenedItemsForPages(pages);
    cover->setFeaturedItems(
        TSPageBuilder::featuredItemsFromItems(all, 3, cover->mainItem()).value_or(TSItemList()));
    const TSItemList onCover = cover->items();
    // The teaser text is set when the pages show at least one item that the cover itself does not.
    if (std::any_of(all.begin(), all.end(), [&](const auto& item) { return !TSContainsItem(onCover, item); }))
        cover->setInsideText(TSStringManager::defaultManager()->locStringForKey(
            QStringLiteral("SECTION_COVER_TEASER_AND_MORE")));
    const auto holder = std::find_if(pages.begin(), pages.end(), [](const auto& page) {
        return pageHoldsKind(page, [](const auto& item) { return TSIsKind<TSSectionCover>(item); });
    });
    if (holder != pages.end()) {
        // A copy of the pointer keeps the page alive, since erasing drops the list's reference and
        // makes the iterator invalid.
        const auto page = *holder;
        pages.erase(holder);
        pages.insert(pages.begin(), page);
    } else {
        pages.insert(pages.begin(), gridPageForItems({ cover }));
    }
}

void TSNanoPageBuilder::Build::addPageboxPages(std::size_t existingPageCount)
{
    const auto list = feed ? feed->sidebarSectionGroupList() : nullptr;
    if (!list)
        return;
    // With no new pages in front, a smaller index is raised to the existing page count: with 5
    // existing pages a pageIndex of 2 becomes 5. Otherwise the hint's index is used as it is.
    const std::size_t lowest = before.empty() ? existingPageCount : 0;
    QSet<QString> shown;
    for (const auto& item : flattenedItemsForPages(pages))
        if (TSIsKind<TSSectionGroupItem>(item))
            shown.insert(item->remoteID());
    for (const auto& group : list->groups()) {
        // Groups are matched by identifier against the section group items already on the pages,
        // so an existing pagebox is not added again.
        if (group->identifier().isEmpty() || shown.contains(group->identifier()))
            continue;
        const platform::Value hint = group->pageboxRenderHint();
        const QString type = stringForKey(hint, QStringLiteral("type"));
        const std::size_t pageIndex = unsignedIntegerForKey(hint, QStringLiteral("pageIndex"));
        // A grid needs three sections and a list two; suggested follows go in with any number,
        // even none.
        const std::size_t sections = group->sections().size();
        if (type == QStringLiteral("pageboxProfile")) {
            // The index only decides whether the profile is used. Its page goes to the very front,
            // ahead of the covers, and one already present is moved there rather than doubled.
            if (pageIndex > pages.size())
                continue;
            const auto holder = std::find_if(pages.begin(), pages.end(), [](const auto& page) {
                return pageHoldsKind(page, [](const auto& item) { return TSIsKind<TSProfile>(item); });
            });
            if (holder != pages.end()) {
                const auto page = *holder;
                pages.erase(holder);
                pages.insert(pages.begin(), page);
            } else if (const auto profile = feed->profile()) {
                pages.insert(pages.begin(), gridPageForItems({ profile }));
            }
        } else if ((type == QStringLiteral("pageboxGrid") && sections >= 3)
            || (type == QStringLiteral("pageboxList") && sections >= 2)
            || type == QStringLiteral("pageboxSuggestedFollows")) {
            // An index past the end drops the group instead of appending it. Each insertion
            // lengthens the list: with 4 pages an index of 5 is dropped, unless an earlier group
            // has added a page.
            const std::size_t index = std::max(pageIndex, lowest);
            if (index <= pages.size())
                pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(index),
                    gridPageForItems({ TSSectionGroupItem::itemWithSectionGroup(group) }));
        }
    }
}
