// The tablet page loop: a feed's items become the section's pages, keeping the pages that exist.
#include "layout/TSPageBuilder.h"

#include "layout/TSAlbumPage.h"
#include "layout/TSCoverPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSSectionPreviewPage.h"
#include "layout/TSSquarifyLayout.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAlbum.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSPost.h"
#include "model/TSProfile.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

TSItemList flattenedItemsOfPages(const TSPageList& pages)
{
    TSItemList items;
    for (const auto& page : pages)
        items.insert(items.end(), page->items().begin(), page->items().end());
    return items;
}

void removeItems(TSItemList& list, const TSItemList& removed)
{
    if (!removed.empty())
        list = TSItemsRemovingItems(list, removed);
}

// The items the page loop has still to lay out. Pages take their items from near the front, so
// consuming them only moves the few items between the front and the last one taken, and the loop
// costs the same per page however long the feed is.
class RemainingItems {
public:
    explicit RemainingItems(TSItemList items)
        : items_(std::move(items))
    {
    }
    bool empty() const { return start_ >= items_.size(); }
    std::size_t size() const { return items_.size() - start_; }
    TSItemSpan span() const { return TSItemSpan(items_).subspan(start_); }
    const std::shared_ptr<TSItem>& front() const { return items_[start_]; }

    // Inserts at a position counted from the front (0 or 1).
    void insert(std::size_t at, const std::shared_ptr<TSItem>& item)
    {
        at = std::min(at, size());
        if (start_ > 0) {
            --start_;
            for (std::size_t i = 0; i < at; ++i)
                items_[start_ + i] = items_[start_ + i + 1];
            items_[start_ + at] = item;
        } else {
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
        }
    }

    // Removes the first item equal to each consumed item.
    void consume(const TSItemList& consumed)
    {
        if (consumed.empty())
            return;
        std::vector<bool> taken;
        std::size_t last = start_;
        bool any = false;
        for (const auto& item : consumed) {
            for (std::size_t i = start_; i < items_.size(); ++i) {
                const std::size_t k = i - start_;
                if (k < taken.size() && taken[k])
                    continue;
                if (TSItemsEqual(items_[i], item)) {
                    if (taken.size() <= k)
                        taken.resize(k + 1, false);
                    taken[k] = true;
                    last = std::max(last, i);
                    any = true;
                    break;
                }
            }
        }
        if (!any)
            return;
        // Keep the untaken items of [start, last] in order, packed against `last`.
        std::size_t write = last + 1;
        for (std::size_t i = last + 1; i-- > start_;) {
            const std::size_t k = i - start_;
            if (k < taken.size() && taken[k])
                continue;
            items_[--write] = std::move(items_[i]);
        }
        for (std::size_t i = start_; i < write; ++i)
            items_[i].reset();
        start_ = write;
    }

private:
    TSItemList items_;
    std::size_t start_ = 0;
};

} // namespace

TSItemList TSPageBuilder::itemsToShowFromItems(const TSItemList& items, const TSFeed* feed)
{
    const auto user = TSCurrentUser::current();
    if (!user || !feed)
        return items;
    TSItemList shown;
    shown.reserve(items.size());
    for (const auto& item : items)
        if (user->shouldShowItem(item, *feed))
            shown.push_back(item);
    return shown;
}

std::optional<TSItemList> TSPageBuilder::featuredItemsFromItems(
    const TSItemList& items, std::uint32_t count, const std::shared_ptr<TSItem>& mainItem)
{
    TSItemList chosen;
    for (const auto& item : items) {
        if (chosen.size() >= count)
            break;
        if (TSItemsEqual(item, mainItem) || item->contentTitle().isEmpty() || TSIsKind<TSSectionCover>(item))
            continue;
        chosen.push_back(item);
    }
    if (chosen.empty())
        return std::nullopt;
    return chosen;
}

std::shared_ptr<TSCoverPage> TSPageBuilder::coverPageFromRemainingItems(
    const TSItemList& remaining, const std::shared_ptr<TSFeed>& feed)
{
    const auto cover = feed ? feed->sectionCover() : nullptr;
    if (!cover)
        return nullptr;
    if (!cover->mainItem() && !remaining.empty())
        cover->setMainItem(remaining.front());
    cover->setFeaturedItems(featuredItemsFromItems(remaining, 3, cover->mainItem()).value_or(TSItemList()));
    cover->setTopicSections(feed->topicSections().value_or(std::vector<std::shared_ptr<TSSection>>()));
    const TSItemList shownOnCover = cover->items();
    if (std::any_of(remaining.begin(), remaining.end(),
            [&](const auto& item) { return !TSContainsItem(shownOnCover, item); }))
        cover->setInsideText(TSStringManager::defaultManager()->locStringForKey(
            QStringLiteral("SECTION_COVER_TEASER_AND_MORE")));
    auto page = std::make_shared<TSCoverPage>();
    page->setItems({ cover });
    return page;
}

TSPageList TSPageBuilder::pagesFromItems(const TSItemList& givenItems, const std::shared_ptr<TSFeed>& feed,
    const TSPageList& existingPages, std::uint32_t firstPageIndex)
{
    TS_ASSERT_MAIN_THREAD();
    const TSItemList items = itemsToShowFromItems(givenItems, feed.get());
    TSItemList remaining = items;

    TSItemList topStories = feed ? itemsToShowFromItems(feed->topStories(), feed.get()) : TSItemList();
    QHash<QString, std::shared_ptr<TSItem>> storiesByURL;
    for (const auto& story : topStories) {
        story->setIsTopStory(true);
        if (!story->sourceURLString().isEmpty())
            storiesByURL.insert(story->sourceURLString(), story);
    }
    TSItemList duplicates;
    for (const auto& item : items)
        if (!item->sourceURLString().isEmpty() && storiesByURL.contains(item->sourceURLString()))
            duplicates.push_back(item);
    if (!items.empty() && !topStories.empty() && TSItemsEqual(items.front(), topStories.front())) {
        items.front()->setIsTopStory(true);
        if (const auto indexed = storiesByURL.value(items.front()->sourceURLString()))
            std::erase_if(topStories, [&](const auto& story) { return story == indexed; });
        std::erase_if(duplicates, [&](const auto& item) { return item == items.front(); });
    }
    removeItems(remaining, duplicates);

    const TSItemList existingItems = flattenedItemsOfPages(existingPages);
    if (!existingItems.empty()) {
        TSItemList excluded = existingItems;
        for (const auto& item : existingItems) {
            if (const auto parent = item->parentGroup()) {
                excluded.push_back(parent);
                if (const auto grandparent = parent->parentGroup())
                    excluded.push_back(grandparent);
            }
        }
        excluded.insert(excluded.end(), duplicates.begin(), duplicates.end());
        const TSItemList newItems = TSItemsRemovingItems(items, excluded);
        const TSItemList allTopStories = topStories;
        removeItems(topStories, excluded);
        if (!newItems.empty()) {
            // Items that arrived ahead of what the pages already show (a refresh at the feed's front)
            // must lead, so the pages are built anew rather than appended after the existing ones.
            const auto firstExisting = std::find_if(items.begin(), items.end(),
                [&](const auto& item) { return TSContainsItem(existingItems, item); });
            const bool newItemsLead = firstExisting != items.end()
                && std::any_of(items.begin(), firstExisting,
                    [&](const auto& item) { return TSContainsItem(newItems, item); });
            if (!newItemsLead) {
                TSPageList pages = existingPages;
                const TSPageList more = pagesFromItems(newItems, topStories,
                    static_cast<std::uint32_t>(existingPages.size()), feed, existingItems);
                pages.insert(pages.end(), more.begin(), more.end());
                return pages;
            }
            return pagesFromItems(remaining, allTopStories, firstPageIndex, feed, {});
        }
        if (TSItemListsEqual(items, existingItems))
            return existingPages;
    }
    return pagesFromItems(remaining, topStories, firstPageIndex, feed, existingItems);
}

TSPageList TSPageBuilder::pagesFromItems(const TSItemList& items, const TSItemList& topStoryItems,
    std::uint32_t f, const std::shared_ptr<TSFeed>& feed, const TSItemList& existingItems)
{
    TSPageList pages;
    if (items.empty())
        return pages;
    const auto section = feed ? feed->section() : nullptr;
    TSItemList kept = items;
    if (!(section && (section->isEnumerated() || section->serviceName() == QStringLiteral("nytimes")))) {
        const auto user = TSCurrentUser::current();
        std::erase_if(kept, [&](const auto& item) {
            const auto status = TSAsKind<TSStatusUpdate>(item);
            return status && status->isReply() && !(user && user->isAuthorOfItem(*status))
                && !status->doesMentionCurrentUser();
        });
    }

    // The pageboxes still to show, by the page their hint asks for.
    std::vector<std::shared_ptr<TSSectionGroup>> pageboxes;
    if (const auto list = feed ? feed->sidebarSectionGroupList() : nullptr) {
        for (const auto& group : list->groups()) {
            const platform::Value hint = group->pageboxRenderHint();
            if (!hint.isDictionary() || group->sections().empty())
                continue;
            const bool shown = std::any_of(existingItems.begin(), existingItems.end(), [&](const auto& item) {
                const auto groupItem = TSAsKind<TSSectionGroupItem>(item);
                return groupItem && groupItem->sectionGroup() && groupItem->sectionGroup()->isEqual(*group);
            });
            if (shown)
                continue;
            const QString type = stringForKey(hint, QStringLiteral("type"));
            const std::size_t n = group->sections().size();
            if (stringForKey(hint, QStringLiteral("style")) != QStringLiteral("profile")
                && ((type == QStringLiteral("pageboxGrid") && n < 3)
                    || (type == QStringLiteral("pageboxList") && n < 2)))
                continue;
            pageboxes.push_back(group);
        }
        // Groups whose hint names no page count as page 0.
        std::stable_sort(pageboxes.begin(), pageboxes.end(), [](const auto& a, const auto& b) {
            return unsignedIntegerForKey(a->pageboxRenderHint(), QStringLiteral("pageIndex"))
                < unsignedIntegerForKey(b->pageboxRenderHint(), QStringLiteral("pageIndex"));
        });
    }

    TSItemList storyQueue = topStoryItems;
    std::shared_ptr<TSItem> pendingStory;
    const std::int32_t frequency = TSPreferences::sharedInstance()->topStoriesLayoutFrequency();
    const bool hasCover = feed && feed->sectionCover();
    const bool enumerated = section && section->isEnumerated();
    const bool forceFranchiseCover
        = platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugForceFranchiseCover"));
    const TSItemList feedItems = feed ? feed->items() : TSItemList();
    const bool sectionPreview = (section && section->shouldShowSectionPreview()) || forceFranchiseCover;
    const bool hasPreview = sectionPreview
        && std::any_of(
            feedItems.begin(), feedItems.end(), [](const auto& item) { return TSIsKind<TSFranchise>(item); });

    RemainingItems remaining(std::move(kept));
    std::uint32_t p = f;
    bool topStoryPage = false;
    while (!remaining.empty()) {
        if (!storyQueue.empty() && frequency != 0) {
            topStoryPage = static_cast<std::int64_t>(p) % frequency == 0;
            if (topStoryPage && !pendingStory) {
                pendingStory = storyQueue.front();
                storyQueue.erase(storyQueue.begin());
                remaining.insert(f == 0 ? 1 : 0, pendingStory);
            }
        }
        const bool exhaustive = !(feed && feed->canLoadMoreItems());
        std::shared_ptr<TSSectionGroup> offered;
        if (!pageboxes.empty() && !enumerated) {
            const std::uint32_t wanted
                = unsignedIntegerForKey(pageboxes.front()->pageboxRenderHint(), QStringLiteral("pageIndex"))
                + (hasCover ? 1 : 0);
            if (wanted <= p)
                offered = pageboxes.front();
        }

        TSPageList newPages;
        TSItemList consumed;
        bool composed = false;
        if (f == 0 && p == 0 && (hasCover || hasPreview)) {
            if (hasCover)
                newPages.push_back(coverPageFromRemainingItems(
                    TSItemList(remaining.span().begin(), remaining.span().end()), feed));
            if (hasPreview)
                newPages.push_back(std::make_shared<TSSectionPreviewPage>());
        } else if (const auto franchise = TSAsKind<TSFranchise>(remaining.front())) {
            newPages = pagesFromFranchise(franchise, p, feed);
            consumed.push_back(franchise);
        } else {
            auto page
                = pageFromRemainingItems(remaining.span(), offered, p, f, feed, exhaustive, existingItems);
            composed = true;
            if (const auto albumPage = std::dynamic_pointer_cast<TSAlbumPage>(page);
                albumPage && albumPage->album())
                consumed.push_back(albumPage->album());
            else
                consumed = page->items();
            newPages.push_back(std::move(page));
        }

        bool madeAny = false;
        std::size_t frontInserts = 0;
        for (const auto& page : newPages) {
            if (!page)
                continue;
            if (topStoryPage && pendingStory && TSContainsItem(page->items(), pendingStory))
                pendingStory = nullptr;
            const bool isPreview = std::dynamic_pointer_cast<TSSectionPreviewPage>(page) != nullptr;
            if (!page->items().empty() || isPreview) {
                const bool profilePage = std::any_of(page->items().begin(), page->items().end(),
                    [](const auto& item) { return TSIsKind<TSProfile>(item); });
                if (profilePage)
                    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(frontInserts++), page);
                else
                    pages.push_back(page);
                ++p;
                madeAny = true;
            }
            if (offered) {
                const bool showsGroup
                    = std::any_of(page->items().begin(), page->items().end(), [&](const auto& item) {
                          const auto groupItem = TSAsKind<TSSectionGroupItem>(item);
                          return groupItem && groupItem->sectionGroup() == offered;
                      });
                if (showsGroup)
                    std::erase(pageboxes, offered);
            }
        }
        if (composed && !madeAny) {
            if (exhaustive) {
                QStringList left;
                for (const auto& item : remaining.span())
                    left.append(item->description());
                TS_LOG_ERROR(
                    platform::format("Bailing out of layout despite exhaustive=YES, remainingItems:\n%@",
                        left.join(QStringLiteral(",\n"))));
            }
            break;
        }
        remaining.consume(consumed);
        if (!madeAny && consumed.empty())
            break; // nothing made and nothing consumed: stop rather than loop forever
    }
    TS_LOG_VERBOSE([&] {
        QStringList described;
        for (const auto& page : pages)
            described.append(page->description());
        return platform::format("Pages: %@", described.join(QStringLiteral(",\n")));
    }());
    return pages;
}

TSPageList TSPageBuilder::pagesFromFranchise(const std::shared_ptr<TSFranchise>& franchise,
    std::uint32_t pageIndex, const std::shared_ptr<TSFeed>& feed)
{
    TSItemList items = itemsToShowFromItems(franchise->items(), feed.get());
    std::vector<std::shared_ptr<TSFranchisePage>> pages;
    TSItemList shown;

    if (franchise->isTopTenList() && !items.empty()) {
        const TSItemList ten(items.begin(), items.begin() + std::min<std::size_t>(items.size(), 10));
        if (auto layout = greatestTypeLayoutForItemCount(static_cast<std::uint32_t>(ten.size()))) {
            pages.push_back(TSFranchisePage::pageWithItems(ten, layout, franchise));
            shown.insert(shown.end(), ten.begin(), ten.end());
        }
    }
    for (const auto& item : items) {
        if (const auto album = TSAsKind<TSAlbum>(item)) {
            if (auto page = pageFromAlbum(album)) {
                page->setFranchise(franchise);
                pages.push_back(page);
                shown.push_back(album);
            }
        }
    }
    if (std::count_if(
            items.begin(), items.end(), [](const auto& item) { return TSIsKind<TSSectionItem>(item); })
        > 6) {
        if (auto layout = pageLayoutForItems(TSEntriesForItems(items), kTSPageTypeSectionLink, 7, 7)) {
            const TSItemList seven(items.begin(), items.begin() + std::min<std::size_t>(items.size(), 7));
            pages.push_back(TSFranchisePage::pageWithItems(seven, layout, franchise));
            shown.insert(shown.end(), seven.begin(), seven.end());
        }
    }
    if (franchise->shouldLeadWithFullPageItem() && !items.empty()) {
        const std::size_t limit = franchise->shouldRespectOrder() ? 1 : items.size();
        for (std::size_t i = 0; i < limit; ++i) {
            if (useFullPageForItem(items[i], franchise)) {
                pages.push_back(
                    TSFranchisePage::pageWithItems({ items[i] }, TSSquarifyLayout::layout(), franchise));
                shown.push_back(items[i]);
                break;
            }
        }
    }
    removeItems(items, shown);

    if (!items.empty()) {
        if (!franchise->shouldRespectOrder()) {
            const auto lead = std::find_if(items.begin(), items.end(), [](const auto& item) {
                const auto post = TSAsKind<TSPost>(item);
                return post && post->inlineImage();
            });
            if (lead != items.end())
                std::rotate(items.begin(), lead, lead + 1);
        }
        for (const auto& page : pagesFromItems(items, nullptr, {}, pageIndex)) {
            const auto grid = std::dynamic_pointer_cast<TSGridPage>(page);
            pages.push_back(
                TSFranchisePage::pageWithItems(page->items(), grid ? grid->layout() : nullptr, franchise));
        }
    }
    if (!pages.empty()) {
        pages.front()->setFirstPageOfFranchise(true);
        pages.back()->setLastPageOfFranchise(true);
    }
    return TSPageList(pages.begin(), pages.end());
}
