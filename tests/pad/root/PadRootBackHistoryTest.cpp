/*
 * Drives the tablet root's back button, its title, its taps and its long-press list, and checks
 * what the host is told to do. A test pushes frames on the shared TSHistoryController, acts
 * through the flow's back history, and then compares the strings recorded in host.calls. Because
 * the history lives in that one shared controller, the fixture's helpers read and write it there
 * and keep no copy of their own. The last test covers the contents page the root remembers for a
 * later return.
 */
#include "pad/root/TOCFlowTestSupport.h"

#include "app/TSHistoryControllerStackFrame.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "support/ExpectAssertions.h"

using namespace toctest;

namespace {

class PadRootBackHistoryTest : public TOCFlowTest {
protected:
    TSPadRootBackHistory& history() { return flow().backHistory(); }
    // The frame returned is the very one handed to the controller, so a test can still attach a
    // selected item to it after the push, or compare it by identity later.
    std::shared_ptr<TSHistoryControllerStackFrame> push(const SectionPtr& s, std::int32_t pageIndex = 0)
    {
        auto frame = std::make_shared<TSHistoryControllerStackFrame>();
        frame->setSection(s);
        frame->setSectionSelectedPageIndex(pageIndex);
        TSHistoryController::sharedController()->pushBackButtonStackFrame(frame);
        return frame;
    }
    // Lists identifiers oldest first: pushing a and then b reads as { a, b }, so the section the
    // button leads to next is the last one.
    QStringList stack() const
    {
        QStringList out;
        for (const auto& s : TSHistoryController::sharedController()->backButtonStackSections())
            out << s->identifier();
        return out;
    }
};

TEST_F(PadRootBackHistoryTest, TheTitleNamesWhereTheButtonLeads)
{
    EXPECT_EQ(history().backButtonTitle(), QStringLiteral("   "));
    history().setGridViewBackButtonFlipsToCover(true);
    EXPECT_EQ(history().backButtonTitle(), QStringLiteral("Cover"));
    // The cover flag is still set here, so the expected "News" also shows that a section in the
    // history takes precedence over the cover.
    push(section(QStringLiteral("news"), QStringLiteral("News")));
    EXPECT_EQ(history().backButtonTitle(), QStringLiteral("News"));
    auto unnamed = TSSection::sectionWithIdentifier(QStringLiteral("unnamed"));
    // A section without a display name must not leave the button blank; the title falls back to
    // the generic word.
    unnamed->setDisplayName(QString());
    push(unnamed);
    EXPECT_EQ(history().backButtonTitle(), QStringLiteral("Back"));
}

// One button walks through four destinations in a fixed order: an earlier page of the open
// section, the section on top of the history, the contents, and, once the grid's back button flips
// to the cover, the cover. Each tap uses up its own step, which is what lets the next tap reach
// the following one.
TEST_F(PadRootBackHistoryTest, ATapGoesBackInTheSectionThenThroughTheHistoryThenToTheContents)
{
    const auto first = host.sequence.firstContentPageIndex();
    host.sequence.setContentPages(std::vector<std::shared_ptr<TSPage>>(6));
    push(section(QStringLiteral("a")), std::int32_t(first + 2));
    host.select(first + 4);
    // The index for navigation within the section counts from the section's first content page, so
    // 1 becomes the root index first + 1 in the call expected below.
    TSHistoryController::sharedController()->setPageIndexForWithinSectionNavigation(1);

    history().didTapBackButton();
    // Comparing the whole list, not just looking for one entry, proves that the tap did nothing
    // else; the pushed section a is not restored yet.
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("multiFlipToIndex %1").arg(first + 1) });
    // The flag has to be cleared by the first tap, or the second would go back within the section
    // again instead of reaching the history.
    EXPECT_FALSE(TSHistoryController::sharedController()->didMultiFlipWithinSection());

    host.calls.clear();
    history().didTapBackButton();
    EXPECT_TRUE(stack().isEmpty());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setSelectedFeedRestoringFrame a")));
    // The restored page is the one stored in the frame, first + 2, and not the page that was
    // selected when the button was tapped.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setSelectedPageIndex %1").arg(first + 2)));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("forceReload %1").arg(first + 2)));
    EXPECT_EQ(host.calls.last(), QStringLiteral("beginFlipFromView 3 0"));
    EXPECT_EQ(host.usageContext.value(QStringLiteral("source")).toString(), QStringLiteral("backtracking"));

    host.calls.clear();
    history().didTapBackButton();
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("showPageAtIndex 2 1") });

    host.calls.clear();
    history().setGridViewBackButtonFlipsToCover(true);
    history().didTapBackButton();
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("beginFlipToView cover 3 0") });
}

// Going back to b from the stack a, b, c drops both b and c, since b is now on screen and c lay
// above it. Only a is left to go back to.
TEST_F(PadRootBackHistoryTest, ReturningPopsTheSectionAndEverythingAboveItAndKeepsToTheContentPages)
{
    host.sequence.setContentPages(std::vector<std::shared_ptr<TSPage>>(3));
    push(section(QStringLiteral("a")));
    push(section(QStringLiteral("b")), 999); // a page the section no longer has
    push(section(QStringLiteral("c")));
    history().popToBackButtonSection(section(QStringLiteral("b")));
    EXPECT_EQ(stack(), QStringList { "a" });
    // With three content pages, 999 is out of range, and the page selected is then the first
    // content page, not the last.
    EXPECT_TRUE(host.calls.contains(
        QStringLiteral("setSelectedPageIndex %1").arg(host.sequence.firstContentPageIndex())));

    // A stale pick still shows the section, and leaves the history alone.
    testsupport::ExpectAssertions expected(1);
    history().popToBackButtonSection(section(QStringLiteral("gone")));
    EXPECT_EQ(stack(), QStringList { "a" });
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setSelectedFeedRestoringFrame gone")));
}

// The frame with an open item is held until the flip has ended. Looking at it leaves it in place,
// while taking it hands it over and empties the slot, so the same item can't be restored twice.
TEST_F(PadRootBackHistoryTest, ReturningToAnOpenArticleKeepsItsPlaceForTheFlipsEnd)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), QStringLiteral("p1"));
    const auto frame = push(section(QStringLiteral("a")));
    frame->setSelectedItem(TSModelObject::createWithDictionary<TSPost>(d.build()));
    history().didTapBackButton();
    EXPECT_EQ(history().itemStateToRestoreAfterFlip(), frame);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setIgnoreAdStateChanges 1")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("prepareItemViewForRestoringFrame")));
    EXPECT_EQ(history().takeItemStateToRestoreAfterFlip(), frame);
    EXPECT_FALSE(history().itemStateToRestoreAfterFlip()) << "taken once";
}

TEST_F(PadRootBackHistoryTest, TheHistoryListIsNewestFirstAndEndsWithTheContents)
{
    history().didLongPressBackButton(host.container);
    EXPECT_TRUE(host.popoverSections.empty()) << "no list without a history";

    push(section(QStringLiteral("a")));
    push(section(QStringLiteral("b")));
    history().didLongPressBackButton(host.container);
    ASSERT_EQ(host.popoverSections.size(), 3u);
    EXPECT_EQ(host.popoverSections[0]->identifier(), QStringLiteral("b"));
    EXPECT_EQ(host.popoverSections[1]->identifier(), QStringLiteral("a"));
    // The last row is a special section for the contents that was never pushed, which is why two
    // frames give three rows and a height of three cells.
    EXPECT_TRUE(host.popoverSections[2]->isEqual(*TSPadRootBackHistory::tocHistorySection()));
    EXPECT_EQ(host.popoverSections[2]->rowDisplayName(), QStringLiteral("Contents"));
    EXPECT_FLOAT_EQ(host.popoverSize.height, 3 * TSPadRootBackHistory::kSectionCellRowHeight);

    history().didPickBackHistorySection(host.popoverSections[2]);
    EXPECT_EQ(stack(), (QStringList { "a", "b" })) << "the contents entry never pops the history";
    EXPECT_TRUE(host.calls.contains(QStringLiteral("showPageAtIndex 2 1")));
}

TEST_F(PadRootBackHistoryTest, TheContentsPageToReturnToStaysAmongTheVisiblePages)
{
    for (int i = 10; i < 16; ++i) // three pages of six with the cover stories
        host.userSections.push_back(section(QStringLiteral("s%1").arg(i)));
    host.syncTOCSections();
    host.select(TSPadPageSequence::firstTOCPageIndex + 2);
    // Moving on to a content page must not disturb the remembered contents page, so index 4, the
    // third contents page, is still expected.
    host.select(host.sequence.firstContentPageIndex());
    EXPECT_EQ(flow().pages().lastSelectedTOCPageIndex(), 4u);

    host.userSections.resize(3);
    host.syncTOCSections();
    // The remembered index 4 no longer exists after the list shrinks, so it falls back to 2, the
    // first contents page, and the call below goes there.
    EXPECT_EQ(flow().pages().lastSelectedTOCPageIndex(), 2u) << "the third page is gone";
    flow().pages().showLastSelectedTOCViewAnimated(false);
    EXPECT_EQ(host.calls.last(), QStringLiteral("showPageAtIndex 2 0"));
}

} // namespace
