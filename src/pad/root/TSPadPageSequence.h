#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSItem;
class TSPage;
class TSSection;

// The index space of the tablet's one sequence of pages, turned by the flip engine: the cover, the
// first-launch page, the table-of-contents pages, a blank bookend, then the content pages of the
// selected section. Every other part of the tablet root addresses pages through this class.
//
//   0            cover
//   1            first-launch page
//   2 …          table-of-contents pages (relative index = absolute − 2), at least three slots
//   after them   the bookend
//   then         content pages 0 … n − 1
//
// Up to 32 sections the slots are 2, 3 and 4, the bookend 5 and content starts at 6. A longer table
// of contents gets as many pages as it needs, so no section is left off and the add tile has a slot; content
// then starts later, which is why callers keep a content page by its content index across changes of the
// sections. Indexes that name nothing are std::nullopt, never a sentinel that arithmetic could wrap. Main
// thread.
class TSPadPageSequence {
public:
    using Index = std::uint32_t;
    using Sections = std::vector<std::shared_ptr<TSSection>>;

    struct Environment {
        // How many tiles a table-of-contents page holds (the table-of-contents view's answer).
        std::function<Index(Index relativePage, bool hasCoverStories, bool showsLiveContent)> tilesOnPage;
        std::function<bool()> isFirstLaunchSetupFinished;
        std::function<std::shared_ptr<TSSection>()> coverStoriesSection;
        // Content indexes of ad pages whose picture is not ready for the current orientation; flipping
        // passes over them.
        std::function<std::vector<Index>()> unreadyAdContentIndexes;
    };

    static constexpr Index coverPageIndex = 0;
    static constexpr Index firstLaunchPageIndex = 1;
    static constexpr Index firstTOCPageIndex = 2;
    static constexpr Index minimumTOCPageCount = 3;
    static constexpr Index maxLiveTilePageCount = 3;

    explicit TSPadPageSequence(Environment environment);

    // --- Table-of-contents pages ---
    const Sections& tocSections() const { return tocSections_; }
    // Replaces the sections; false when they are equal to the current ones (nothing changes).
    bool setTocSections(Sections sections);
    // The sections split into pages: each page filled to its tile count before the next starts. An
    // empty table of contents has one empty page, and so has the end of sections that exactly fill
    // their pages: the add tile needs a slot after the last section.
    const std::vector<Sections>& tocSectionPages() const;
    Index visibleTOCPageCount() const;
    // At least minimumTOCPageCount, more when the sections need them.
    Index tocPageSlotCount() const;
    Index lastVisibleTOCPageIndex() const { return firstTOCPageIndex + visibleTOCPageCount() - 1; }
    Index lastPossibleTOCPageIndex() const { return firstTOCPageIndex + tocPageSlotCount() - 1; }
    bool pageShowsLiveContent(Index relativePage) const { return relativePage < maxLiveTilePageCount; }
    bool pageHasCoverStories(Index relativePage) const;
    Index maxNumberOfSectionsAtPageIndex(Index relativePage) const;
    // The tiles the first minimumTOCPageCount pages hold (33, or 32 with cover stories).
    Index maxNumberOfVisibleTOCSections() const;
    const Sections* tocSectionsForRelativePageIndex(Index relativePage) const;
    const Sections* tocSectionsForAbsolutePageIndex(Index index) const;
    // The relative index of the first page that holds the section (by equality).
    std::optional<Index> tocPageIndexForSection(const TSSection& section) const;
    bool isTOCPageIndex(Index index) const;

    // --- The bookend and content pages ---
    Index tocBookendPageIndex() const { return lastPossibleTOCPageIndex() + 1; }
    Index firstContentPageIndex() const { return tocBookendPageIndex() + 1; }
    // The last index of the sequence: the bookend when there is no content.
    Index maxPageIndex() const;
    const std::vector<std::shared_ptr<TSPage>>& contentPages() const { return contentPages_; }
    void setContentPages(std::vector<std::shared_ptr<TSPage>> pages) { contentPages_ = std::move(pages); }
    bool isContentPageIndex(Index index) const;
    // The content index of an absolute index; none before the content or beyond it.
    std::optional<Index> itemPageIndexForIndex(Index index) const;
    Index pageIndexForItemPageIndex(Index contentIndex) const
    {
        return firstContentPageIndex() + contentIndex;
    }
    std::shared_ptr<TSPage> pageAtItemPageIndex(Index contentIndex) const;
    // The content index of the page that shows this very item (an album's or a franchise's own page
    // first); an equal copy of the item is not found.
    std::optional<Index> pageIndexForItem(const std::shared_ptr<TSItem>& item) const;

    // --- What flipping may reach ---
    // Ascending. During the first launch only the cover and the first-launch page.
    std::vector<Index> visiblePageIndexes() const;
    bool isSinglePageDuringFirstLaunch() const;
    std::optional<Index> previousPageIndexBeforeIndex(Index index) const;
    std::optional<Index> nextPageIndexAfterIndex(Index index) const;

private:
    Environment environment_;
    Sections tocSections_;
    mutable std::optional<std::vector<Sections>> tocSectionPages_;
    std::vector<std::shared_ptr<TSPage>> contentPages_;
};
