/*
 * Checks how TSPadPageSequence lays out one run of absolute page indexes: two leading pages at 0
 * and 1, at least three slots for table-of-contents pages from 2, a bookend, then the content
 * pages. The fixture builds the sequence over callbacks that read the fixture's own members, so a
 * test steers it by changing setUp or unreadyAds and asking again. Sections or content pages go
 * in, and page sizes, neighbours and lookups are read back.
 */
#include "pad/root/TSPadPageSequence.h"

#include "layout/TSAlbumPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSPage.h"
#include "model/TSAlbum.h"
#include "model/TSFranchise.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

using Index = TSPadPageSequence::Index;
using Indexes = std::vector<Index>;

// A new object comes from each call, so two posts with the same id stay distinct to a lookup by
// identity.
std::shared_ptr<TSPost> sequencePost(const char* id)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), QString::fromUtf8(id));
    return TSModelObject::createWithDictionary<TSPost>(d.build());
}

std::shared_ptr<TSPage> pageOf(TSItemList items)
{
    auto page = std::make_shared<TSPage>();
    page->setItems(std::move(items));
    return page;
}

// Identifiers count up from 0 after the prefix, so the same count and prefix give a list the
// sequence takes for equal, and another prefix one it takes for changed.
TSPadPageSequence::Sections sections(int count, const QString& prefix = QStringLiteral("feed/s"))
{
    TSPadPageSequence::Sections result;
    for (int i = 0; i < count; ++i)
        result.push_back(TSSection::sectionWithIdentifier(prefix + QString::number(i)));
    return result;
}

// A tablet's table of contents: 9 tiles on the first page (8 when cover stories take two cells), 12
// on the others.
class PadPageSequenceTest : public testing::Test {
protected:
    TSPadPageSequence sequence { TSPadPageSequence::Environment {
        .tilesOnPage = [](Index page, bool coverStories, bool) -> Index {
            // The page is counted from 0 among the table-of-contents pages; it is not the absolute
            // index, which would be 2 for the first of them.
            return page == 0 ? (coverStories ? 8 : 9) : 12;
        },
        .isFirstLaunchSetupFinished = [this] { return setUp; },
        .coverStoriesSection = [this] { return coverStories; },
        .unreadyAdContentIndexes = [this] { return unreadyAds; },
    } };
    bool setUp = true;
    std::shared_ptr<TSSection> coverStories
        = TSSection::sectionWithIdentifier(QStringLiteral("cover/stories"));
    // These count content pages from 0: with content starting at 6, the value 1 stands for
    // absolute page 7.
    Indexes unreadyAds;

    std::vector<std::size_t> pageSizes()
    {
        std::vector<std::size_t> sizes;
        for (const auto& page : sequence.tocSectionPages())
            sizes.push_back(page.size());
        return sizes;
    }
};

TEST_F(PadPageSequenceTest, SplitsSectionsIntoPagesKeepingEveryOneAndNoEmptyPageAfterAFullOne)
{
    struct Case {
        int sections;
        bool leadWithCoverStories;
        std::vector<std::size_t> pages;
        // Two leading pages, three slots or more, and the bookend come before the content: up to
        // three pages of sections give 2 + 3 + 1 = 6, four give 7 and nine give 12.
        Index firstContentPage;
    } cases[] = {
        { 0, false, { 0 }, 6 },
        { 1, false, { 1 }, 6 },
        { 9, false, { 9 }, 6 },
        { 10, false, { 9, 1 }, 6 },
        { 9, true, { 8, 1 }, 6 },
        { 33, false, { 9, 12, 12 }, 6 },
        { 32, true, { 8, 12, 12 }, 6 },
        { 34, false, { 9, 12, 12, 1 }, 7 },
        { 100, false, { 9, 12, 12, 12, 12, 12, 12, 12, 7 }, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        auto list = sections(c.sections);
        // Dropping the last section keeps the count at c.sections, so 9 becomes the cover stories
        // and 8 others, split 8 and 1. The comma keeps both calls under the if.
        if (c.leadWithCoverStories)
            list.insert(list.begin(), coverStories), list.pop_back();
        sequence.setTocSections(list);
        EXPECT_EQ(pageSizes(), c.pages);
        EXPECT_EQ(sequence.firstContentPageIndex(), c.firstContentPage);
        EXPECT_EQ(sequence.tocBookendPageIndex(), c.firstContentPage - 1);
        std::size_t held = 0;
        for (const auto& page : sequence.tocSectionPages())
            held += page.size();
        EXPECT_EQ(held, list.size()) << "every section is on a page";
        if (!list.empty()) {
            // The answer counts table-of-contents pages from 0, so the last section of 34 is on
            // page 3.
            const auto last = sequence.tocPageIndexForSection(*list.back());
            ASSERT_TRUE(last);
            EXPECT_EQ(*last, c.pages.size() - 1);
        }
    }
    sequence.setTocSections(sections(40));
    // Forty sections need a fourth page, yet the limit is what three pages hold: 9 + 12 + 12 = 33.
    EXPECT_EQ(sequence.maxNumberOfVisibleTOCSections(), 33u);
}

TEST_F(PadPageSequenceTest, RebuildsThePagesOnlyWhenTheSectionsChange)
{
    EXPECT_TRUE(sequence.setTocSections(sections(10)));
    const auto* first = &sequence.tocSectionPages();
    EXPECT_FALSE(sequence.setTocSections(sections(10))) << "equal sections change nothing";
    EXPECT_EQ(pageSizes(), (std::vector<std::size_t> { 9, 1 }));
    EXPECT_TRUE(sequence.setTocSections(sections(10, QStringLiteral("feed/other"))));
    // The same container is refilled in place, so the reference the accessor gives out stays the
    // same object while its content changes.
    EXPECT_EQ(&sequence.tocSectionPages(), first);
    EXPECT_EQ(sequence.tocSectionPages()[1][0]->identifier(), QStringLiteral("feed/other9"));
}

TEST_F(PadPageSequenceTest, AnswersTOCAndContentIndexesWithoutWrapping)
{
    sequence.setTocSections(sections(10));
    EXPECT_EQ(sequence.tocSectionsForAbsolutePageIndex(1), nullptr);
    EXPECT_EQ(sequence.tocSectionsForAbsolutePageIndex(2)->size(), 9u);
    EXPECT_EQ(sequence.tocSectionsForAbsolutePageIndex(3)->size(), 1u);
    EXPECT_EQ(sequence.tocSectionsForAbsolutePageIndex(4), nullptr) << "a slot with no page";
    EXPECT_EQ(sequence.tocSectionsForAbsolutePageIndex(5), nullptr);
    EXPECT_TRUE(sequence.isTOCPageIndex(4));
    EXPECT_FALSE(sequence.isTOCPageIndex(5));

    EXPECT_EQ(sequence.maxPageIndex(), 5u) << "the bookend ends an empty sequence";
    EXPECT_FALSE(sequence.isContentPageIndex(6));
    // Page 5 lies before the first content page, 6; a plain subtraction would go below zero, so
    // the answer has to be empty.
    EXPECT_FALSE(sequence.itemPageIndexForIndex(5));
    EXPECT_FALSE(sequence.nextPageIndexAfterIndex(5));

    // Two content pages take 6 and 7, which makes 8 the first index past the end.
    sequence.setContentPages({ pageOf({}), pageOf({}) });
    EXPECT_EQ(sequence.maxPageIndex(), 7u);
    EXPECT_FALSE(sequence.itemPageIndexForIndex(5)) << "the bookend is before the content";
    EXPECT_EQ(sequence.itemPageIndexForIndex(7), Index(1));
    EXPECT_FALSE(sequence.itemPageIndexForIndex(8));
    EXPECT_EQ(sequence.pageIndexForItemPageIndex(1), 7u);
    EXPECT_EQ(sequence.pageAtItemPageIndex(2), nullptr);
}

TEST_F(PadPageSequenceTest, VisiblePagesAndSteppingSkipUnreadyAds)
{
    setUp = false;
    sequence.setContentPages({ pageOf({}), pageOf({}), pageOf({}) });
    // Until setup is finished only 0 and 1 can be reached, although three content pages are
    // already there.
    EXPECT_EQ(sequence.visiblePageIndexes(), (Indexes { 0, 1 })) << "the first launch";
    EXPECT_EQ(sequence.nextPageIndexAfterIndex(0), Index(1));
    EXPECT_EQ(sequence.previousPageIndexBeforeIndex(1), Index(0));
    EXPECT_FALSE(sequence.nextPageIndexAfterIndex(1));
    EXPECT_FALSE(sequence.isSinglePageDuringFirstLaunch());

    setUp = true;
    // After setup page 1 drops out. With no sections set, slot 2 still shows its one empty page,
    // while the unfilled slots 3 and 4 are skipped.
    EXPECT_EQ(sequence.visiblePageIndexes(), (Indexes { 0, 2, 5, 6, 7, 8 }));
    unreadyAds = { 1 };
    EXPECT_EQ(sequence.visiblePageIndexes(), (Indexes { 0, 2, 5, 6, 8 }));
    EXPECT_EQ(sequence.nextPageIndexAfterIndex(6), Index(8));
    EXPECT_EQ(sequence.previousPageIndexBeforeIndex(8), Index(6));
    EXPECT_EQ(sequence.previousPageIndexBeforeIndex(2), Index(0));
    EXPECT_FALSE(sequence.previousPageIndexBeforeIndex(0));
}

TEST_F(PadPageSequenceTest, FindsTheVeryItemAndTheOwnPagesOfAlbumsAndFranchises)
{
    const auto a = sequencePost("a");
    const auto b = sequencePost("b");
    const auto album = std::make_shared<TSAlbum>();
    const auto franchise = std::make_shared<TSFranchise>();
    // Post b is on three pages and the album both owns page 2 and is an item on page 3, so the
    // order of these pages decides the expected answers.
    sequence.setContentPages({ pageOf({ a }), TSFranchisePage::pageWithItems({ b }, nullptr, franchise),
        TSAlbumPage::pageWithItems({ b }, nullptr, album), pageOf({ b, album }) });
    EXPECT_EQ(sequence.pageIndexForItem(a), Index(0));
    EXPECT_EQ(sequence.pageIndexForItem(b), Index(1));
    EXPECT_EQ(sequence.pageIndexForItem(franchise), Index(1));
    EXPECT_EQ(sequence.pageIndexForItem(album), Index(2)) << "its own page, before the page holding it";
    EXPECT_FALSE(sequence.pageIndexForItem(sequencePost("a"))) << "an equal copy is another item";
    EXPECT_FALSE(sequence.pageIndexForItem(nullptr));
}

} // namespace
