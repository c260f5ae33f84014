// TSPageBuilder: composing one tablet page from its candidates: the page's kind, its template, and
// forcing or postponing a page that no template serves.
#include "layout/TSAlbumPage.h"
#include "layout/TSItemViewMetrics.h"
#include "layout/TSPageBuilder.h"
#include "layout/TSSquarifyLayout.h"
#include "layout/TSThreeBoxLayout.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSProfile.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionManaging.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>
#include <typeinfo>

namespace {

bool userDefault(const char* key)
{
    return platform::UserDefaults::standard()->boolForKey(QString::fromLatin1(key));
}

// The value -1 marks a missing image or a zero height, which also avoids dividing by zero. It
// fails the lower bounds for landscape and square without help, but a test with only an upper
// bound must reject it explicitly. An image of 1200 by 800 gives 1.5.
float contentImageAspectRatio(const std::shared_ptr<TSItem>& item)
{
    const auto image = item->contentImage();
    if (!image || image->height() == 0)
        return -1;
    return static_cast<float>(image->width()) / static_cast<float>(image->height());
}

// The count is clamped to the list size, so callers may ask for more entries than exist: seven out
// of three returns all three.
TSPageEntries prefixOf(const TSPageEntries& entries, std::size_t count)
{
    return TSPageEntries(
        entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries.size())));
}

QString describeEntries(const TSPageEntries& entries)
{
    QStringList parts;
    for (const auto& item : TSFlattenedItems(entries))
        parts.append(item->description());
    return parts.join(QStringLiteral(",\n"));
}

// Holds the outcome the numbered steps of pageFromRemainingItems compete for. The layout may be
// null when there are no entries.
struct Chosen {
    TSPageEntries entries;
    std::shared_ptr<TSGridLayout> layout;
};

} // namespace

bool TSPageBuilder::areAllItemsWithImages(const TSItemList& items)
{
    // An empty list yields true. Pictures and videos count by class alone, whether or not their
    // image is present, while a post needs an inline image.
    return std::all_of(items.begin(), items.end(), [](const auto& item) {
        if (TSIsKind<TSPicture>(item) || TSIsKind<TSVideo>(item))
            return true;
        const auto post = TSAsKind<TSPost>(item);
        return post && post->inlineImage() != nullptr;
    });
}

std::shared_ptr<TSAlbumPage> TSPageBuilder::pageFromAlbum(const std::shared_ptr<TSAlbum>& album)
{
    if (!album)
        return nullptr;
    TSItemList items = album->items();
    const bool allPosts
        = std::all_of(items.begin(), items.end(), [](const auto& item) { return TSIsKind<TSPost>(item); });
    const QString type = allPosts ? kTSPageTypePostAlbum : kTSPageTypePhotoAlbum;
    std::shared_ptr<TSGridLayout> layout;
    // pageLayoutForItems lowers both limits to the number of items, so an album of 12 asks for 5
    // to 9 boxes and an album of 3 asks for exactly 3.
    if (auto layoutTemplate = pageLayoutForItems(TSEntriesForItems(items), type, 9, 5)) {
        // A template shows one item per box, so items beyond its boxes are dropped from the page:
        // 12 items on a 9-box template lose the last 3. The squarify layout below takes the whole
        // list. The album itself is passed on unchanged either way.
        if (items.size() > layoutTemplate->itemBoxCount())
            items.resize(layoutTemplate->itemBoxCount());
        layout = layoutTemplate;
    } else {
        layout = TSSquarifyLayout::layout();
    }
    return TSAlbumPage::pageWithItems(std::move(items), std::move(layout), album);
}

// The steps run in order and share `chosen`: the first one to fill it fixes the entries and
// layout, and the later ones are skipped. Steps 4 and 7 may instead empty `candidates`, which
// leaves the following steps nothing to place and ends in a page without items.
std::shared_ptr<TSPage> TSPageBuilder::pageFromRemainingItems(TSItemSpan remaining,
    const std::shared_ptr<TSSectionGroup>& pageboxGroup, std::uint32_t p, std::uint32_t f,
    const std::shared_ptr<TSFeed>& feed, bool exhaustive, const TSItemList& existingItems)
{
    const auto section = feed ? feed->section() : nullptr;
    const bool hasCover = feed && feed->sectionCover();
    const bool enumerated = section && section->isEnumerated();
    // Both values are widened to signed before subtracting, because an unsigned difference would
    // wrap to a huge number when p is smaller than f.
    const std::int64_t offset = static_cast<std::int64_t>(p) - static_cast<std::int64_t>(f);
    // Pages whose offset is below this limit are filled even without a good template. With f at 0
    // that means pages 0 and 1, and page 2 as well if there is a section cover; with f at 4 page 4
    // is forced and page 5 may wait.
    const std::int64_t minimumOffset = (f == 0 ? 2 : 1) + (f == 0 && hasCover ? 1 : 0);
    const bool debugFullBleed = userDefault("DebugFullBleedLayout");

    // 1. Candidates.
    TSPageEntries candidates;
    // An enumerated section keeps its own order, so its first ten items at most are taken as they
    // stand, without the selection itemsFromRemainingItems makes.
    if (enumerated)
        candidates = TSEntriesForItems(
            TSItemList(remaining.begin(), remaining.begin() + std::min<std::size_t>(remaining.size(), 10)));
    else
        candidates
            = itemsFromRemainingItems(remaining, p, kPageItemCount, exhaustive, existingItems, section);

    // 2. The status-list flag and the count that must not be left behind.
    const bool statusList = std::any_of(candidates.begin(), candidates.end(), [](const TSPageEntry& entry) {
        // The emptiness test is needed because all_of is true for an empty group, which would
        // otherwise pass for a list of status updates.
        return entry.isGroup() && !entry.group.empty()
            && std::all_of(entry.group.begin(), entry.group.end(),
                [](const auto& item) { return TSIsKind<TSStatusUpdate>(item); });
    });
    // When nothing will follow these candidates, a template with one box fewer would strand a
    // single item. Six final candidates therefore exclude 5 boxes. The count is in entries, so a
    // group counts once. A lone candidate gives 0, the same value as no exclusion.
    const std::uint32_t excludeCount
        = exhaustive && candidates.size() == remaining.size() && !candidates.empty()
        ? static_cast<std::uint32_t>(candidates.size() - 1)
        : 0;

    std::optional<Chosen> chosen;

    // 3. Pagebox page.
    if (pageboxGroup) {
        const std::size_t n = pageboxGroup->sectionsToDisplayWithFolders(false).size();
        const platform::Value hint = pageboxGroup->pageboxRenderHint();
        const QString type = stringForKey(hint, QStringLiteral("type"));
        const bool large = stringForKey(hint, QStringLiteral("size")) == QStringLiteral("large");
        const bool profile = stringForKey(hint, QStringLiteral("style")) == QStringLiteral("profile");
        // The number of sections picks the box unless the hint asks for a large one: a grid
        // switches at 6 and a list at 8, so 7 sections give a medium list and 8 a tall one. The
        // profile test comes first, so the debug switch does not override a profile box.
        QString boxType;
        if (profile && type == QStringLiteral("pageboxProfile"))
            boxType = n > 2 ? kTSBoxTypeProfileMagazineList : kTSBoxTypeProfileMagazineShortList;
        else if (type == QStringLiteral("pageboxGrid") || userDefault("DebugAlwaysUseGridPagebox"))
            boxType = n < 6 && !large ? kTSBoxTypeMulti2 : kTSBoxTypeGrid6;
        else
            boxType = n < 8 && !large ? kTSBoxTypeMediumList : kTSBoxTypeTallList;

        // The box's own entries go in front, so even the shortest prefix tried below contains
        // them. Groups and albums are left out of the entries that share the page.
        TSPageEntries pageboxCandidates;
        if (profile)
            pageboxCandidates.emplace_back(std::make_shared<TSProfile>());
        pageboxCandidates.emplace_back(TSSectionGroupItem::itemWithSectionGroup(pageboxGroup));
        for (const auto& entry : candidates)
            if (!entry.isGroup() && !TSIsKind<TSAlbum>(entry.item))
                pageboxCandidates.push_back(entry);
        // The smallest page with a box holds three entries. A page whose candidates give it fewer (a
        // status list, which no box shares, or an item taking a page of its own) cannot hold it: the
        // group waits for the next page, which is no failure to find a layout.
        const bool roomForBox = pageboxCandidates.size() >= 3;
        // Five entries give 3, 4, 5, so the smallest page is tried first. A profile page reverses
        // this and tries the fullest page first.
        auto sizes = numbersFromMinCount(3, static_cast<std::uint32_t>(pageboxCandidates.size()));
        if (profile)
            std::reverse(sizes.begin(), sizes.end());
        auto choice
            = roomForBox ? staticLayoutForItems(pageboxCandidates, QString(), boxType, sizes) : std::nullopt;
        if (!choice && roomForBox) {
            // One other box type is tried with the same entries and sizes. Types not listed here
            // leave the string null, and no second search is made.
            QString alternative;
            if (boxType == kTSBoxTypeTallList)
                alternative = kTSBoxTypeMediumList;
            else if (boxType == kTSBoxTypeGrid6)
                alternative = kTSBoxTypeMulti2;
            else if (boxType == kTSBoxTypeProfileMagazineShortList)
                alternative = kTSBoxTypeProfileMagazineList;
            if (!alternative.isNull())
                choice = staticLayoutForItems(pageboxCandidates, QString(), alternative, sizes);
        }
        if (choice && !choice->orderedItems.empty()) {
            chosen = Chosen { choice->orderedItems, choice->layout };
        } else if (roomForBox) {
            // With `chosen` still empty, the steps below compose the page from `candidates`, which
            // never received the group, so the page simply goes without it.
            TS_LOG_WARNING(platform::format(
                "Couldn't find a good layout with pageType=%@ (boxCount=%u, feed=%@, pageIndex=%u", boxType,
                static_cast<std::uint32_t>(pageboxCandidates.size()), feed ? feed->identifier() : QString(),
                p));
        }
    }

    // 4. A single candidate.
    if (!chosen && candidates.size() == 1) {
        // A lone entry gets a page of its own if its item calls for a full page, or if the page
        // may not be postponed. Otherwise clearing the list makes steps 5 to 9 pass over it, and
        // the returned page holds no items.
        const auto& only = candidates.front();
        if ((!only.isGroup() && useFullPageForItem(only.item)) || offset < minimumOffset || exhaustive)
            chosen = Chosen { candidates, TSSquarifyLayout::layout() };
        else
            candidates.clear();
    }

    // 5. Pages of tall, wide or square images.
    if (!chosen && candidates.size() >= 2) {
        const TSPageEntries firstFive = prefixOf(candidates, 5);
        // Collects entries from the front and stops at the first that does not qualify, so a run
        // is always an unbroken start of the list. A group ends the run, since it has no single
        // image to measure.
        const auto runOf = [&](auto qualifies) {
            TSPageEntries run;
            for (const auto& entry : firstFive) {
                if (entry.isGroup() || !qualifies(entry.item))
                    break;
                run.push_back(entry);
            }
            return run;
        };
        const TSPageEntries portrait = runOf([](const std::shared_ptr<TSItem>& item) {
            if (!TSIsKind<TSPicture>(item) && !TSIsKind<TSPost>(item))
                return false;
            const float aspect = contentImageAspectRatio(item);
            // The negative value has to be excluded here, because -1 would pass as a tall image. A
            // picture of 600 by 800 gives 0.75 and qualifies.
            if (aspect < 0 || aspect > 0.85f)
                return false;
            const auto post = TSAsKind<TSPost>(item);
            // A post shares its box with its text, so one with more than 500 characters ends the
            // run. Pictures have no such limit.
            return !post || post->unsanitizedTextLength() <= 500;
        });
        const TSPageEntries landscape = runOf([](const std::shared_ptr<TSItem>& item) {
            return TSIsKind<TSPicture>(item) && contentImageAspectRatio(item) > 1.3f;
        });
        const TSPageEntries square = runOf([](const std::shared_ptr<TSItem>& item) {
            const float aspect = contentImageAspectRatio(item);
            return TSIsKind<TSPicture>(item) && aspect > 0.95f && aspect < 1.05f;
        });
        const std::pair<const TSPageEntries*, QString> runs[] = { { &portrait, kTSPageTypePortrait },
            { &landscape, kTSPageTypeLandscape }, { &square, kTSPageTypeSquare } };
        // The three aspect ranges do not overlap, so the first entry can start only one of the
        // runs. Once a run of two or more is found the loop ends, whether or not a template turned
        // up.
        for (const auto& [run, type] : runs) {
            if (run->size() < 2)
                continue;
            // The template may have fewer boxes than the run has entries, so the run is cut to
            // fit; the entries cut off do not appear on this page.
            if (auto layout = pageLayoutForItems(*run, type, 5, 2, excludeCount))
                chosen = Chosen { prefixOf(*run, layout->itemBoxCount()), layout };
            break;
        }
    }

    // 6. Runs of one kind of item.
    bool typedTemplateFound = static_cast<bool>(chosen);
    if (!chosen && !candidates.empty()) {
        // Flattening lets the members of a group join the run as single items, next to neighbours
        // of the same class.
        const TSItemList flat = TSFlattenedItems(candidates);
        TSPageEntries run;
        for (const auto& item : flat) {
            if (!run.empty()) {
                const TSItem& next = *item;
                const TSItem& last = *run.back().item;
                // typeid compares the exact dynamic class, so a subclass ends the run even though
                // the TSIsKind tests below would accept it.
                if (typeid(next) != typeid(last))
                    break;
            }
            run.emplace_back(item);
        }
        const auto& first = run.front().item;
        const bool even = p % 2 == 0;
        // Stays unset when the run's kind has no typed templates, which skips the search. The
        // limits depend on page parity: pictures and videos take 3 boxes on even pages and 3 to 6
        // on odd ones, audio 6 or 4 to 6, section links 7 or 3 to 7.
        std::optional<QSet<QString>> types;
        std::uint32_t minCount = 0, maxCount = 0;
        if (TSIsKind<TSPicture>(first) || TSIsKind<TSVideo>(first)) {
            types = TSIsKind<TSPicture>(first) ? QSet<QString> { kTSPageTypePhoto }
                                               : QSet<QString> { kTSPageTypeVideo, kTSPageTypeVideoGroup };
            minCount = 3;
            maxCount = even || debugFullBleed ? 3 : 6;
        } else if (TSIsKind<TSAudio>(first)) {
            types = QSet<QString> { kTSPageTypeAudio };
            maxCount = 6;
            minCount = even ? 6 : 4;
        } else if (TSIsKind<TSSectionItem>(first)) {
            types = QSet<QString> { kTSPageTypeSectionLink };
            maxCount = 7;
            minCount = even ? 7 : 3;
        } else if ((TSIsKind<TSStatusUpdate>(first) || TSIsKind<TSPost>(first)) && run.size() >= 8
            && std::all_of(run.begin(), run.end(), [](const TSPageEntry& entry) {
                   const auto range = TSItemViewMetrics::sizeRangeForItem(entry.item);
                   return range.minimumViewSize <= 1 && range.maximumViewSize <= 2;
               })) {
            types = QSet<QString> { kTSPageTypeHighDensity };
            minCount = maxCount = 8;
        }
        // The length must be checked here because pageLayoutForItems lowers its minimum to the
        // run's size. Without the check, two pictures would be offered a two-box template instead
        // of being refused.
        if (types && run.size() >= minCount) {
            if (auto layout = pageLayoutForItems(run, types, maxCount, minCount, excludeCount)) {
                chosen = Chosen { prefixOf(run, layout->itemBoxCount()), layout };
                typedTemplateFound = true;
            }
        }
    }

    // 7. A status list.
    if (!chosen && !typedTemplateFound && statusList) {
        if (candidates.size() > 3) {
            const auto lists = TSStaticLayout::staticLayoutsWithBoxCount(4, QString(), kTSBoxTypeTweetList);
            if (!lists.empty()) {
                const auto& layout = lists.front();
                TSPageEntries ordered;
                // Very short posts without an image are moved behind the rest, each part keeping
                // its order, so they are the first to go when the list is cut to the template's
                // boxes.
                TSPageEntries shortPosts;
                for (const auto& entry : candidates) {
                    const auto post = entry.isGroup() ? nullptr : TSAsKind<TSPost>(entry.item);
                    (post && post->hasNoImageAndVeryShortText() ? shortPosts : ordered).push_back(entry);
                }
                ordered.insert(ordered.end(), shortPosts.begin(), shortPosts.end());
                const auto group = std::find_if(
                    ordered.begin(), ordered.end(), [](const TSPageEntry& e) { return e.isGroup(); });
                // The first group has to land in the box meant for the list. With index 0, the
                // order A, B, group, C becomes group, A, B, C. The entry is copied before erase
                // destroys it, and the index is clamped because a negative one or one past the end
                // would make the insertion invalid.
                if (group != ordered.end()) {
                    const TSPageEntry moved = *group;
                    ordered.erase(group);
                    const std::size_t index = std::min<std::size_t>(
                        static_cast<std::size_t>(std::max(layout->tweetListIndex(), 0)), ordered.size());
                    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(index), moved);
                }
                ordered = prefixOf(ordered, layout->itemBoxCount());
                // If the template cannot assign the entries to its boxes, they are used in the
                // order built above.
                auto placed = layout->orderedItemsForLayoutWithItems(ordered);
                chosen = Chosen { placed ? *placed : ordered, layout };
            } else {
                // Emptying the list keeps step 9 from trying the status list in an ordinary
                // template.
                candidates.clear();
            }
        } else {
            TS_LOG_VERBOSE(platform::format(
                "Bailing due to non-optimal tweetlist layout of %d items with %d total remaining.",
                static_cast<std::int32_t>(candidates.size()), static_cast<std::int32_t>(remaining.size())));
        }
    }

    // 8. The numbered list of an enumerated section.
    if (!chosen && enumerated && !candidates.empty()) {
        // All candidates are kept in order, because the template found has at least as many boxes
        // as there are candidates.
        if (auto layout = greatestTypeLayoutForItemCount(static_cast<std::uint32_t>(candidates.size())))
            chosen = Chosen { candidates, layout };
        else
            TS_ASSERTION_FAILURE(platform::format("Couldn't find a top N layout for an enumerated section %@",
                section ? section->description() : QString()));
    }

    // 9. An ordinary page.
    const std::int64_t pageNumber = static_cast<std::int64_t>(p) - (hasCover && p > 0 ? 1 : 0);
    const TSPageEntries kept = prefixOf(candidates, 7);
    const TSItemList keptFlat = TSFlattenedItems(kept);
    if (!chosen && !kept.empty()) {
        const auto n = static_cast<std::uint32_t>(kept.size());
        // Five entries give 3, 4, 5, while two entries give just 2. At most seven entries are
        // kept, so no larger size is ever asked for.
        auto sizes = numbersFromMinCount(std::min(n, 3u), std::min(n, 7u));
        const auto managing = TSSectionManaging::shared();
        const auto coverStories = managing ? managing->coverStoriesSection() : nullptr;
        // Any one of these conditions keeps the sizes ascending, so the smallest fitting template
        // wins: only items with images, a top story among them, the cover stories section, or a
        // profile or magazine section.
        const bool noRotation = areAllItemsWithImages(keptFlat)
            || std::any_of(
                keptFlat.begin(), keptFlat.end(), [](const auto& item) { return item->isTopStory(); })
            || (section && coverStories && section->isEqual(*coverStories))
            || (section && (section->isTessaryProfile() || section->isMagazine()));
        const bool rotation = !noRotation && pageNumber % 2 != 0;
        // Avoiding a stranded item takes precedence over rotation. Five final entries exclude 4,
        // so the sizes become 3, 5 and then 2 as a last resort. With three final entries 2 is
        // itself the excluded size and is not added.
        if (excludeCount > 0) {
            std::erase(sizes, excludeCount);
            if (excludeCount != 2)
                sizes.push_back(2);
        } else if (rotation) {
            sizes = arrayByRotatingArray(sizes, kept);
        }
        // A section cover is discounted from the page number, so pages 0 and 1 both count as
        // number 0 and both look for first-page templates.
        const bool firstPage = pageNumber == 0 || debugFullBleed;
        const QString pageType = firstPage ? kTSPageTypeFirst : QString();
        TSPageEntries tried = kept;
        auto choice = staticLayoutForItems(tried, pageType, QString(), sizes);
        if (!choice
            && std::any_of(kept.begin(), kept.end(), [](const TSPageEntry& e) { return e.isGroup(); })) {
            // A group limits the search to templates with a matching multi-item box. Splitting it
            // into single items lifts that limit, and the same sizes are tried again.
            tried = TSEntriesForItems(keptFlat);
            choice = staticLayoutForItems(tried, pageType, QString(), sizes);
        }
        if (!choice && firstPage) {
            // Without the first-page type the smallest size goes first, so 3, 5, 2 is tried as 2,
            // 3, 5. `tried` may already be the split list at this point.
            auto ascending = sizes;
            std::sort(ascending.begin(), ascending.end());
            choice = staticLayoutForItems(tried, QString(), QString(), ascending);
        }
        if (choice)
            chosen = Chosen { choice->orderedItems, choice->layout };
    }

    // 10. Forcing, or waiting for more items.
    if (!chosen) {
        // Besides early and final pages, a page is forced when its items are a small share of what
        // remains: 3 of 20 is 0.15 and forces, 5 of 20 is 0.25 and waits. An emptied list has
        // share 0, so it is forced into a page without items. If nothing remains, 0 divided by 0
        // is not a number and compares false.
        const bool forced = offset < minimumOffset || exhaustive
            || static_cast<float>(keptFlat.size()) / static_cast<float>(remaining.size()) < 0.2f;
        TS_LOG_VERBOSE(platform::format("Couldn't find a layout for the following items. Should force = %d",
            static_cast<std::int32_t>(forced)));
        for (const auto& item : keptFlat) {
            TS_LOG_VERBOSE([&] {
                const auto range = TSItemViewMetrics::sizeRangeForItem(item);
                return platform::format("\tMin size=%d, max size=%d, min aspect=%f, max aspect=%f, item=%@",
                    static_cast<std::int32_t>(range.minimumViewSize),
                    static_cast<std::int32_t>(range.maximumViewSize), double(range.minimumAspectRatio),
                    double(range.maximumAspectRatio), item->description());
            }());
        }
        if (forced) {
            // Normally up to five items are placed. When 5 is the excluded count only four are, so
            // that a single item is not left over.
            TSItemList forcedItems(keptFlat.begin(),
                keptFlat.begin() + std::min<std::size_t>(keptFlat.size(), excludeCount == 5 ? 4 : 5));
            if (auto fallback = TSStaticLayout::fallbackLayoutWithMaxCount(
                    static_cast<std::uint32_t>(forcedItems.size()), excludeCount)) {
                forcedItems.resize(std::min<std::size_t>(forcedItems.size(), fallback->itemBoxCount()));
                chosen = Chosen { TSEntriesForItems(forcedItems), fallback };
            } else {
                // The first page keeps the incoming order. On later pages, items that can fill a
                // larger view move to the front.
                if (p != 0) {
                    std::stable_sort(
                        forcedItems.begin(), forcedItems.end(), [](const auto& a, const auto& b) {
                            const auto sa = TSItemViewMetrics::sizeRangeForItem(a).maximumViewSize;
                            const auto sb = TSItemViewMetrics::sizeRangeForItem(b).maximumViewSize;
                            if (sa != sb)
                                return sa > sb;
                            const auto pa = TSAsKind<TSPost>(a), pb = TSAsKind<TSPost>(b);
                            return pa && pb && pa->unsanitizedTextLength() > pb->unsanitizedTextLength();
                        });
                }
                chosen = Chosen { TSEntriesForItems(forcedItems),
                    forcedItems.empty() ? nullptr : TSThreeBoxLayout::layout() };
            }
        } else {
            // A postponed page is returned as a page with no items and no layout.
            TS_LOG_VERBOSE(platform::format(
                "Bailing due to non-optimal layout of %d items with %d total remaining.",
                static_cast<std::int32_t>(candidates.size()), static_cast<std::int32_t>(remaining.size())));
            TS_LOG_VERBOSE(describeEntries(candidates));
            return TSGridPage::pageWithItems({}, nullptr);
        }
    }

    // 11. The page.
    TSItemList items = TSFlattenedItems(chosen->entries);
    // A lone album is not shown as one item: pageFromAlbum lays out the album's own contents, and
    // the layout chosen above is discarded.
    if (items.size() == 1) {
        if (const auto album = TSAsKind<TSAlbum>(items.front())) {
            if (auto page = pageFromAlbum(album))
                return page;
        }
    }
    // This must be settled before the items are moved out on the next line. A page without items
    // gets no layout, even if a fallback template was found for it.
    auto layout = items.empty() ? nullptr : chosen->layout;
    return TSGridPage::pageWithItems(std::move(items), std::move(layout));
}
