/*
 * Translates between absolute page indexes, table-of-contents sections and content pages. The
 * sections are split into pages on first need and the split is cached until the sections change.
 * The content's position follows from the number of those pages, so content lookups by absolute
 * index depend on the split too. Neighbouring pages are found by searching an ascending list of
 * reachable indexes, built anew for each question.
 */
#include "pad/root/TSPadPageSequence.h"

#include "layout/TSAlbumPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSPage.h"
#include "model/TSAlbum.h"
#include "model/TSFranchise.h"
#include "model/TSSection.h"

#include <algorithm>

namespace {

// Order and length count. Two entries match when they are the same object, both null, or equal by
// isEqual(); a null never matches a section.
bool sameSections(const TSPadPageSequence::Sections& a, const TSPadPageSequence::Sections& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const std::shared_ptr<TSSection>& x, const std::shared_ptr<TSSection>& y) {
            return x == y || (x && y && x->isEqual(*y));
        });
}

} // namespace

TSPadPageSequence::TSPadPageSequence(Environment environment)
    : environment_(std::move(environment))
{
}

bool TSPadPageSequence::setTocSections(Sections sections)
{
    // With equal sections the old objects stay in place and the cached split remains valid.
    if (sameSections(sections, tocSections_))
        return false;
    tocSections_ = std::move(sections);
    // The cached pages were built from the old sections. Dropping them also ends any reference or
    // pointer obtained earlier from tocSectionPages() or the tocSectionsFor… lookups, so callers
    // must not keep those across a change.
    tocSectionPages_.reset();
    return true;
}

bool TSPadPageSequence::pageHasCoverStories(Index relativePage) const
{
    if (relativePage != 0 || tocSections_.empty() || !tocSections_.front())
        return false;
    // An unset hook or a null answer counts as no cover stories.
    const auto coverStories = environment_.coverStoriesSection ? environment_.coverStoriesSection() : nullptr;
    return coverStories && tocSections_.front()->isEqual(*coverStories);
}

TSPadPageSequence::Index TSPadPageSequence::maxNumberOfSectionsAtPageIndex(Index relativePage) const
{
    // tilesOnPage is called without a check, unlike the other hooks, so the environment must
    // supply it.
    const Index tiles = environment_.tilesOnPage(
        relativePage, pageHasCoverStories(relativePage), pageShowsLiveContent(relativePage));
    // A page that held nothing would make the split below run for ever.
    return std::max<Index>(tiles, 1);
}

TSPadPageSequence::Index TSPadPageSequence::maxNumberOfVisibleTOCSections() const
{
    Index total = 0;
    for (Index page = 0; page < minimumTOCPageCount; ++page)
        total += maxNumberOfSectionsAtPageIndex(page);
    return total;
}

// Built on the first call, then returned from the cache. If every page held 2 tiles, five sections
// would give pages of 2, 2 and 1, and four sections would give 2, 2 and an empty page.
const std::vector<TSPadPageSequence::Sections>& TSPadPageSequence::tocSectionPages() const
{
    if (tocSectionPages_)
        return *tocSectionPages_;
    std::vector<Sections> pages;
    Sections current;
    for (const auto& section : tocSections_) {
        // Null sections take no tile, and code that walks the pages can use each entry without a
        // null check.
        if (!section)
            continue;
        current.push_back(section);
        // pages.size() is the relative index of the page now being filled, because only finished
        // pages have been added. Capacity may differ from page to page.
        if (current.size() >= maxNumberOfSectionsAtPageIndex(static_cast<Index>(pages.size()))) {
            pages.push_back(std::move(current));
            // A moved-from vector has no promised content, so it is cleared before it is filled
            // again.
            current.clear();
        }
    }
    // The page after the last section is kept even when it is empty: it carries the add tile and its
    // own page label, and sections that exactly fill their pages would otherwise leave no room for it.
    pages.push_back(std::move(current));
    tocSectionPages_ = std::move(pages);
    return *tocSectionPages_;
}

TSPadPageSequence::Index TSPadPageSequence::visibleTOCPageCount() const
{
    return static_cast<Index>(tocSectionPages().size());
}

TSPadPageSequence::Index TSPadPageSequence::tocPageSlotCount() const
{
    // One page of sections still takes slots 2 to 4, with the bookend at 5 and content from 6.
    // Four pages take 2 to 5, which moves the bookend to 6 and content to 7.
    return std::max(minimumTOCPageCount, visibleTOCPageCount());
}

const TSPadPageSequence::Sections* TSPadPageSequence::tocSectionsForRelativePageIndex(
    Index relativePage) const
{
    const auto& pages = tocSectionPages();
    // A slot can lie beyond the pages that exist: with one page, relative indexes 1 and 2 give
    // null. The pointer leads into the cached split.
    return relativePage < pages.size() ? &pages[relativePage] : nullptr;
}

const TSPadPageSequence::Sections* TSPadPageSequence::tocSectionsForAbsolutePageIndex(Index index) const
{
    // The range check must come before the subtraction, since Index is unsigned and 0 or 1 minus 2
    // would wrap to a huge number.
    return isTOCPageIndex(index) ? tocSectionsForRelativePageIndex(index - firstTOCPageIndex) : nullptr;
}

std::optional<TSPadPageSequence::Index> TSPadPageSequence::tocPageIndexForSection(
    const TSSection& section) const
{
    const auto& pages = tocSectionPages();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (const auto& candidate : pages[page]) {
            if (candidate->isEqual(section))
                return static_cast<Index>(page);
        }
    }
    return std::nullopt;
}

bool TSPadPageSequence::isTOCPageIndex(Index index) const
{
    return index >= firstTOCPageIndex && index <= lastPossibleTOCPageIndex();
}

TSPadPageSequence::Index TSPadPageSequence::maxPageIndex() const
{
    // With content from 6 and four pages this is 6 + 4 - 1 = 9; with no pages it is 5, the
    // bookend. The start is at least 6, so the subtraction cannot wrap.
    return firstContentPageIndex() + static_cast<Index>(contentPages_.size()) - 1;
}

bool TSPadPageSequence::isContentPageIndex(Index index) const
{
    return !contentPages_.empty() && index >= firstContentPageIndex() && index <= maxPageIndex();
}

std::optional<TSPadPageSequence::Index> TSPadPageSequence::itemPageIndexForIndex(Index index) const
{
    if (!isContentPageIndex(index))
        return std::nullopt;
    return index - firstContentPageIndex();
}

std::shared_ptr<TSPage> TSPadPageSequence::pageAtItemPageIndex(Index contentIndex) const
{
    return contentIndex < contentPages_.size() ? contentPages_[contentIndex] : nullptr;
}

std::optional<TSPadPageSequence::Index> TSPadPageSequence::pageIndexForItem(
    const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return std::nullopt;
    // Gives the lowest content index whose page satisfies the test, passing over null pages.
    auto find = [this](auto matches) -> std::optional<Index> {
        for (std::size_t i = 0; i < contentPages_.size(); ++i) {
            if (contentPages_[i] && matches(*contentPages_[i]))
                return static_cast<Index>(i);
        }
        return std::nullopt;
    };
    // An album is looked for only as the album of an album page. If no page has it, the answer is
    // none, without a search through the pages' items; franchises below work the same way.
    if (const auto album = std::dynamic_pointer_cast<TSAlbum>(item)) {
        return find([&album](const TSPage& page) {
            const auto* albumPage = dynamic_cast<const TSAlbumPage*>(&page);
            return albumPage && albumPage->album() == album;
        });
    }
    if (const auto franchise = std::dynamic_pointer_cast<TSFranchise>(item)) {
        return find([&franchise](const TSPage& page) {
            const auto* franchisePage = dynamic_cast<const TSFranchisePage*>(&page);
            return franchisePage && franchisePage->franchise() == franchise;
        });
    }
    return find([&item](const TSPage& page) {
        const auto& items = page.items();
        return std::find(items.begin(), items.end(), item) != items.end();
    });
}

std::vector<TSPadPageSequence::Index> TSPadPageSequence::visiblePageIndexes() const
{
    std::vector<Index> indexes { coverPageIndex };
    // An unset hook counts as setup not finished, which limits flipping to indexes 0 and 1.
    const bool setUp = environment_.isFirstLaunchSetupFinished && environment_.isFirstLaunchSetupFinished();
    if (!setUp) {
        indexes.push_back(firstLaunchPageIndex);
        return indexes;
    }
    // Counts the pages that exist, not the slots. With one section page and two content pages the
    // list is 0, 2, 5, 6, 7: the empty slots 3 and 4 are left out, and so is the first-launch
    // page.
    for (Index page = 0; page < visibleTOCPageCount(); ++page)
        indexes.push_back(firstTOCPageIndex + page);
    indexes.push_back(tocBookendPageIndex());
    const Index contentCount = static_cast<Index>(contentPages_.size());
    std::vector<Index> skipped;
    if (environment_.unreadyAdContentIndexes)
        skipped = environment_.unreadyAdContentIndexes();
    for (Index content = 0; content < contentCount; ++content) {
        // The skipped list holds content indexes, so the comparison comes before the conversion to
        // an absolute index.
        if (std::find(skipped.begin(), skipped.end(), content) == skipped.end())
            indexes.push_back(pageIndexForItemPageIndex(content));
    }
    return indexes;
}

bool TSPadPageSequence::isSinglePageDuringFirstLaunch() const
{
    const bool setUp = environment_.isFirstLaunchSetupFinished && environment_.isFirstLaunchSetupFinished();
    return !setUp && visiblePageIndexes().size() == 1;
}

std::optional<TSPadPageSequence::Index> TSPadPageSequence::previousPageIndexBeforeIndex(Index index) const
{
    const auto indexes = visiblePageIndexes();
    // The search relies on the list being ascending, and the index itself need not be in it. With
    // 0, 2, 5, 6 and index 4, lower_bound stops at 5 and the entry before it, 2, is the answer.
    const auto it = std::lower_bound(indexes.begin(), indexes.end(), index);
    if (it == indexes.begin())
        return std::nullopt;
    return *std::prev(it);
}

std::optional<TSPadPageSequence::Index> TSPadPageSequence::nextPageIndexAfterIndex(Index index) const
{
    const auto indexes = visiblePageIndexes();
    // upper_bound steps past the index itself: with 0, 2, 5, 6, index 2 leads to 5, and 6 has no
    // successor.
    const auto it = std::upper_bound(indexes.begin(), indexes.end(), index);
    if (it == indexes.end())
        return std::nullopt;
    return *it;
}
