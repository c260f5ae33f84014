// The tablet root's own page turns: the next and previous commands, jumps over several pages, the
// queue of turns asked for during a turn, background work held during a turn, memory warnings, the
// bounce hint, the blank page past the end and the turns of an open item's pages.
#include "FlippingTestSupport.h"

#include "foundation/SharedOperationQueues.h"
#include "images/TSImageCache.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/root/TSPadRootFlippablePage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/graphics/Image.h"
#include "support/Rows.h"

using namespace platform;
using namespace flippingsupport;
using Index = TSPadPageSequence::Index;

namespace {

// Reads the three places a root turn has to hold together: the image loader, the disk queue and
// the CPU queue. The two expectations fail the test when they disagree, so a mixed state is
// reported even where the caller expects false. With images paused but the disk queue running, the
// function returns false and the first expectation still fails.
bool backgroundWorkHeld()
{
    const bool images = TSImageCache::sharedCache()->imageLoader()->isPaused();
    const bool disk = diskOperationQueue()->isSuspended();
    const bool cpu = cpuOperationQueue()->isSuspended();
    EXPECT_EQ(images, disk);
    EXPECT_EQ(disk, cpu);
    return images && disk && cpu;
}

// A page that writes down what it hears around a turn.
class ListeningPage : public View, public TSPadRootFlippablePage {
public:
    // The list is held by reference so that several pages can write into one list, which makes the
    // order between pages visible as well as the order within a page.
    ListeningPage(QString name, QStringList& heard)
        : View(Rect(0, 0, 768, 1024))
        , name_(std::move(name))
        , heard_(heard)
    {
    }
    void willBeginFlipping() override { heard_ << name_ + " will begin"; }
    void didEndFlippingOnTop(bool onTop) override { heard_ << name_ + (onTop ? " on top" : " under"); }
    std::optional<bool> allowsPreloadedSnapshotView() const override { return std::nullopt; }

private:
    QString name_;
    QStringList& heard_;
};

class PadRootFlippingTest : public FlippingTest {
protected:
    // Direction 1 goes forward and 0 goes back. The target is asked for at the moment of the call,
    // so past the last page the helper passes on a null view, and during a running turn the call
    // becomes a request for the queue.
    void turnForward() { flipping->beginFlipToView(flipping->nextViewForFlipping(), 1, 1); }
    void turnBack() { flipping->beginFlipToView(flipping->previousViewForFlipping(), 1, 0); }
};

TEST_F(PadRootFlippingTest, TheNextAndPreviousCommandsTurnTheEngineOnePage)
{
    // The first argument is the number of section pages and the second the page to start on.
    // Section pages begin at index 6, so four of them occupy 6 to 9 and there is a page on both
    // sides of the turns made here.
    show(4, 6);
    flipping->showNextPage();
    run(1.0);
    EXPECT_EQ(host->selected, 7u);
    EXPECT_EQ(host->engine->selectedIndex(), 7);
    flipping->showPreviousPage();
    run(1.0);
    EXPECT_EQ(host->selected, 6u);
    EXPECT_EQ(host->log, QStringList({ "landed 7", "landed 6" }));
    // The landing entries look the same for both kinds of turn, so the missing flip view is what
    // shows that the engine did the work.
    EXPECT_EQ(flipping->flipView(), nullptr) << "the engine's turns are not root turns";
}

TEST_F(PadRootFlippingTest, ARootTurnLandsOnTheNextPageAndBackAndTheEngineShowsIt)
{
    show(4, 6);
    turnForward();
    ASSERT_NE(flipping->flipView(), nullptr);
    // The flip view is placed in the window itself, and one page passed means one leaf.
    EXPECT_EQ(flipping->flipView()->superview(), host->window.get());
    EXPECT_EQ(flipping->flipView()->pageLayers().size(), 1u);
    runUntilRootFlipEnds();
    EXPECT_EQ(flipping->flipView(), nullptr);
    EXPECT_EQ(host->selected, 7u);
    EXPECT_EQ(host->engine->selectedIndex(), 7) << "the engine shows the page the turn landed on";
    // Comparing the view as well as the index catches an engine that has the right number but
    // still displays the page from before the turn.
    EXPECT_EQ(host->engine->activeView(), host->views[7]);
    turnBack();
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 6u);
    EXPECT_EQ(host->engine->activeView(), host->views[6]);
    EXPECT_EQ(host->log, QStringList({ "landed 7", "landed 6" }));
}

TEST_F(PadRootFlippingTest, AJumpTurnsOneLeafPerPagePassedAndThreeBetweenContentsAndSection)
{
    struct Row {
        const char* name;
        Index from, to;
        std::size_t leaves;
    };
    // The leaf count follows the pages passed for short jumps: 6 to 8 gives two. Between contents
    // and section it stays at three although the indexes differ by seven (2 to 9) or six (8 to 2).
    // From 0 to 2 the indexes differ by two but only one leaf turns.
    for (const Row& row : {
             Row { "contents to a section page", 2, 9, 3 },
             Row { "section page back to the contents", 8, 2, 3 },
             Row { "two pages on", 6, 8, 2 },
             Row { "one page back", 8, 7, 1 },
             Row { "cover to contents passes the cover only", 0, 2, 1 },
         }) {
        SCOPED_TRACE(row.name);
        show(5, row.from);
        flipping->showPageAtIndex(row.to, true);
        ASSERT_NE(flipping->flipView(), nullptr);
        EXPECT_EQ(flipping->flipView()->pageLayers().size(), row.leaves);
        EXPECT_EQ(flipping->flipView()->flipFromDirection(), row.to > row.from ? 1 : 0);
        // Pictures are saved 0.15 s into the turn, while the three leaves are still moving.
        // Nothing here compares them, so they are for looking at.
        if (row.leaves == 3) {
            run(0.15);
            save(render(), QStringLiteral("jump-%1-to-%2").arg(row.from).arg(row.to));
        }
        runUntilRootFlipEnds();
        EXPECT_EQ(host->selected, row.to);
        // Rebuilds the fixture by hand so that a row does not start from the page, log and engine
        // left by the one before. The order matters: ending on SetUp leaves the framework's own
        // TearDown a complete fixture to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(PadRootFlippingTest, AJumpBeyondTheEndGoesToTheLastPageAndAJumpToThePageShownDoesNothing)
{
    show(3, 6);
    flipping->showPageAtIndex(6, true);
    EXPECT_EQ(flipping->flipView(), nullptr);
    // Three section pages end at index 8, so a request for 100 is cut down to 8 and still turns
    // with animation.
    flipping->showPageAtIndex(100, true);
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 8u);
    flipping->showPageAtIndex(2, false);
    EXPECT_EQ(flipping->flipView(), nullptr);
    EXPECT_EQ(host->selected, 2u) << "without animation the page is selected at once";
}

TEST_F(PadRootFlippingTest, TurnsAskedForDuringATurnQueueAtMostOneEachWay)
{
    show(5, 7);
    turnForward();
    ASSERT_NE(flipping->flipView(), nullptr);
    struct Step {
        std::int32_t direction;
        std::int32_t pending;
    };
    // A forward request adds one to the count and a backward request takes one off, held between
    // -1 and 1. Starting from 0 the five steps give 1, 1, 0, -1, -1: the second forward request is
    // lost, and the first backward one cancels the waiting turn before a further one queues a turn
    // back.
    for (const Step step : { Step { 1, 1 }, Step { 1, 1 }, Step { 0, 0 }, Step { 0, -1 }, Step { 0, -1 } }) {
        // The null target is enough, because during a running turn the request shows up in the
        // pending count and does not start a turn.
        flipping->beginFlipToView(nullptr, 1, step.direction);
        EXPECT_EQ(flipping->pendingFlips(), step.pending);
    }
}

TEST_F(PadRootFlippingTest, AQueuedTurnStartsWhenTheRunningOneEndsOnlyIfAskedForWithinTheLastFifthOfASecond)
{
    show(5, 6);
    turnForward();
    // The measured length of this first turn, from 6 to 7, is used below to place a request
    // shortly before the end of a later one.
    const double duration = runUntilRootFlipEnds();
    ASSERT_GT(duration, 0.3) << "a turn lasts long enough for a queued one to expire";

    // Asked for at once: it waited longer than 0.2 s when the turn ends, and is dropped.
    turnForward();
    // Made right after the start, this request is as old as the whole turn when it ends. That is
    // over 0.3 s, past the 0.2 s limit, so page 8 is reached and page 9 is not.
    turnForward();
    EXPECT_EQ(flipping->pendingFlips(), 1);
    runUntilRootFlipEnds();
    EXPECT_EQ(flipping->flipView(), nullptr);
    EXPECT_EQ(flipping->pendingFlips(), 0);
    EXPECT_EQ(host->selected, 8u);

    // Asked for near the end: the next turn starts as this one ends.
    turnForward();
    // Stops about 0.1 s before the end, so the next request is well inside the 0.2 s limit.
    // Waiting 0.15 s after it passes the end by about 0.05 s, when the queued turn has begun but
    // has not landed.
    run(duration - 0.1);
    ASSERT_NE(flipping->flipView(), nullptr);
    turnForward();
    run(0.15);
    ASSERT_NE(flipping->flipView(), nullptr) << "the queued turn runs";
    // The first of the two turns has already been recorded as page 9 while the second is still
    // moving towards page 10, the last of the five section pages.
    EXPECT_EQ(host->selected, 9u);
    EXPECT_EQ(flipping->pendingFlips(), 0);
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 10u);
}

TEST_F(PadRootFlippingTest, BackgroundWorkIsHeldDuringARootTurnAndResumesOnTheNextTurnOfTheLoop)
{
    show(5, 6);
    EXPECT_FALSE(backgroundWorkHeld());
    // An optional tells a callback that did not run from one that found the work resumed: an empty
    // value and false both fail the comparison with true below.
    std::optional<bool> heldAtTheEnd;
    host->onLanded = [&] { heldAtTheEnd = backgroundWorkHeld(); };
    turnForward();
    EXPECT_TRUE(backgroundWorkHeld());
    run(0.2);
    EXPECT_TRUE(backgroundWorkHeld());
    runUntilRootFlipEnds();
    EXPECT_EQ(heldAtTheEnd, true) << "resumed on a later turn of the run loop, not inside the finish";
    // A zero wait lets the run loop go round once, which is enough for the delayed resume to run.
    run(0);
    EXPECT_FALSE(backgroundWorkHeld());
}

TEST_F(PadRootFlippingTest, BackgroundWorkResumesASecondLaterWhenATurnWasQueued)
{
    show(5, 6);
    turnForward();
    turnForward(); // queued now, expired when the turn ends
    runUntilRootFlipEnds();
    // The checks lie on both sides of the one second delay, at 0.5 s and at 1.1 s after the turn
    // ended. The delay applies although the queued turn was dropped and did not run.
    run(0.5);
    EXPECT_TRUE(backgroundWorkHeld());
    run(0.6);
    EXPECT_FALSE(backgroundWorkHeld());
}

TEST_F(PadRootFlippingTest, AMemoryWarningDuringATurnTrimsThePagesWhenItEnds)
{
    show(5, 6);
    // The return value tells the caller whether the trimming is put off: false at rest, true while
    // a turn runs. The second flag stays set until the turn ends.
    EXPECT_FALSE(flipping->didReceiveMemoryWarning()) << "at rest the root trims at once";
    EXPECT_FALSE(flipping->didReceiveMemoryWarningDuringFlip());
    turnForward();
    run(0.1);
    EXPECT_TRUE(flipping->didReceiveMemoryWarning());
    EXPECT_TRUE(flipping->didReceiveMemoryWarningDuringFlip());
    EXPECT_EQ(host->log.count("updateCachedPages"), 0);
    runUntilRootFlipEnds();
    // The count of exactly one guards against both a forgotten trim and a repeated one.
    EXPECT_EQ(host->log.count("updateCachedPages"), 1);
    EXPECT_FALSE(flipping->didReceiveMemoryWarningDuringFlip());
}

TEST_F(PadRootFlippingTest, TheBounceHintFallsBackAndServesASwipeMadeDuringItHoweverOld)
{
    show(5, 6);
    flipping->showAnimatedFlipHint();
    ASSERT_NE(flipping->flipView(), nullptr);
    EXPECT_TRUE(flipping->isShowingAnimatedFlipHint());
    turnForward();
    // Waits for the first log entry, which is the hint's own landing, because the queued swipe
    // puts up a new flip view as soon as the hint ends. The check that more than 0.2 s went by
    // proves the swipe was too old for the ordinary queue limit and ran all the same.
    const double duration = runUntil([&] { return !host->log.isEmpty(); });
    ASSERT_GT(duration, 0.2);
    EXPECT_FALSE(flipping->isShowingAnimatedFlipHint());
    EXPECT_EQ(host->log.value(0), "landed 6 (fell back)") << "the hint never changes the page";
    ASSERT_NE(flipping->flipView(), nullptr) << "the swipe made during the hint runs now";
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 7u);
}

TEST_F(PadRootFlippingTest, TheBounceHintAskedForDuringATurnLeavesThatTurnAlone)
{
    show(5, 6);
    turnForward();
    run(0.05);
    // During a turn the hint is dropped, not queued: the pending count stays at 0 and the running
    // turn keeps its own landing.
    flipping->showAnimatedFlipHint();
    EXPECT_FALSE(flipping->isShowingAnimatedFlipHint());
    EXPECT_EQ(flipping->pendingFlips(), 0);
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 7u) << "the turn under way lands";
}

TEST_F(PadRootFlippingTest, ATurnPastTheLastPageFallsBackFromTheBlankPageAndAsksForMore)
{
    show(3, 8);
    EXPECT_EQ(flipping->nextViewForFlipping(), nullptr);
    turnForward();
    ASSERT_NE(flipping->flipView(), nullptr);
    // With no next page, the bookend view takes the place of the missing target, sized to the page
    // being left. The turn then falls back to page 8, and more items are asked for.
    EXPECT_EQ(flipping->flipView()->bottomView(), flipping->bookendView());
    EXPECT_EQ(flipping->bookendView()->frame().size, host->views[8]->bounds().size);
    runUntilRootFlipEnds();
    EXPECT_EQ(host->selected, 8u);
    EXPECT_TRUE(host->log.contains("loadMoreFromEnd"));
    EXPECT_EQ(host->engine->activeView(), host->views[8]);
}

TEST_F(PadRootFlippingTest, NewItemsArrivingDuringATurnAreAppliedWhenItEnds)
{
    show(5, 6);
    turnForward();
    // Sets the request while pages are moving. The end of the turn has to carry out the update and
    // clear the flag, or the next turn would apply it again.
    flipping->setNeedsUpdateItemsAfterFlip(true);
    run(0.1);
    EXPECT_FALSE(host->log.contains("updateItemsFromSource"));
    runUntilRootFlipEnds();
    EXPECT_TRUE(host->log.contains("updateItemsFromSource"));
    EXPECT_FALSE(flipping->needsUpdateItemsAfterFlip());
}

TEST_F(PadRootFlippingTest, PageCommandsAreEnabledOnlyWhereThereIsAPageToGoTo)
{
    show(3, 8);
    EXPECT_EQ(flipping->canPerformAction("showNextPage:"), false);
    EXPECT_EQ(flipping->canPerformAction("showPreviousPage:"), true);
    // An empty answer means the command does not belong to page turning, which differs from false,
    // a known command that is disabled at this page.
    EXPECT_EQ(flipping->canPerformAction("copy:"), std::nullopt);
    host->selected = 0;
    EXPECT_EQ(flipping->canPerformAction("showPreviousPage:"), false);
}

TEST_F(PadRootFlippingTest, TheNextCommandFromTheContentsIntoTheSectionWaitsForAFeed)
{
    show(3, 5); // the bookend, the last page before the section
    // Page 6 would be the next one and exists, so staying on 5 for a full second comes from the
    // missing feed and not from running out of pages.
    host->feed.reset();
    flipping->showNextPage();
    run(1.0);
    EXPECT_EQ(host->selected, 5u);
}

TEST_F(PadRootFlippingTest, BothPagesHearThatATurnBeginsAndWhichOneEndedOnTop)
{
    show(3, 6);
    QStringList heard;
    host->views[6] = std::make_shared<ListeningPage>("six", heard);
    host->views[7] = std::make_shared<ListeningPage>("seven", heard);
    turnForward();
    // The page turned to hears first, then the page being left. The later check skips these two
    // entries and reads the endings in the same order.
    EXPECT_EQ(heard, QStringList({ "seven will begin", "six will begin" }));
    runUntilRootFlipEnds();
    EXPECT_EQ(heard.mid(2), QStringList({ "seven on top", "six under" }));
}

TEST_F(PadRootFlippingTest, AnOpenArticleThatLaidOutItsPagesHasItsItemPagesRecomputed)
{
    show(3, 6);
    auto article = std::make_shared<TSEmbeddedWebItemView>(Rect(0, 0, 768, 1024));
    auto other = std::make_shared<TSEmbeddedWebItemView>(Rect(0, 0, 768, 1024));
    host->openItem = article;
    // Both views have the same type, so only the identity of the posted object can tell the open
    // article from the other. The single log entry at the end shows that the first post caused no
    // recomputing.
    NotificationCenter::defaultCenter().post(TSMagazinePaginationDidFinishNotification, other);
    EXPECT_FALSE(host->itemPagesNeedReload) << "only the open article's pages count";
    NotificationCenter::defaultCenter().post(TSMagazinePaginationDidFinishNotification, article);
    EXPECT_TRUE(host->itemPagesNeedReload);
    EXPECT_EQ(host->log, QStringList({ "tryRecomputeItemPages" }));
}

TEST_F(PadRootFlippingTest, AnOpenArticleThatHoldsItsPagesStillRefusesRootTurns)
{
    // A publisher's roadblock or a full-screen view keeps the article's pages still.
    class HeldArticle : public TSEmbeddedWebItemView {
    public:
        using TSEmbeddedWebItemView::TSEmbeddedWebItemView;
        bool canFlip() const override { return false; }
    };
    show(3, 6);
    host->openItem = std::make_shared<HeldArticle>(Rect(0, 0, 768, 1024));
    host->itemPage = 0;
    // A next item page is supplied so that the refusal can come only from the article's own answer
    // and not from a lack of pages. The refusal must also come before background work is held,
    // since no turn would follow to release it.
    host->nextItemPage = colouredPage(4, Size(768, 1024));
    flipping->beginFlipToView(flipping->nextViewForFlipping(), 1, 1);
    EXPECT_EQ(flipping->flipView(), nullptr);
    EXPECT_FALSE(backgroundWorkHeld());
}

TEST_F(PadRootFlippingTest, AnOpenArticleTurnsItsOwnPagesFromItsSnapshots)
{
    show(3, 6);
    auto article = std::make_shared<TSEmbeddedWebItemView>(Rect(0, 0, 768, 1024));
    host->openItem = article;
    host->itemPage = 0;
    host->nextItemPage = colouredPage(4, Size(768, 1024));
    // With an image available for the open page, the turn needs no live top view; the page that
    // follows is still given as a real view.
    host->itemImage = Image::create(QImage(768, 1024, QImage::Format_ARGB32_Premultiplied));
    flipping->beginFlipToView(flipping->nextViewForFlipping(), 1, 1);
    ASSERT_NE(flipping->flipView(), nullptr);
    EXPECT_EQ(flipping->flipView()->topView(), nullptr) << "the open page turns from its snapshot";
    EXPECT_EQ(flipping->flipView()->bottomView(), host->nextItemPage);
    // These are item page numbers, 0 to 1, and not the root's index, which stays at 6 throughout.
    EXPECT_EQ(flipping->flipView()->fromIndex(), 0);
    EXPECT_EQ(flipping->flipView()->toIndex(), 1);
    EXPECT_EQ(host->log, QStringList({ "item snapshot current", "item snapshot next" }));
    runUntilRootFlipEnds();
    EXPECT_EQ(host->itemPage, 1u);
    EXPECT_EQ(host->selected, 6u) << "the root page stays";
    // The selected index alone could hide a page selected and then restored, so the list of
    // selections must be empty too.
    EXPECT_TRUE(host->selections.empty());
}

} // namespace
