/*
 * Lifts, carries and drops contents tiles with simulated touches on a clock the tests advance, and
 * checks what the flow and its editing object do. A long press lifts a tile into the host's
 * container and starts edit mode; holding it past a side edge flips pages after a delay; letting
 * go gives a move in host.moves or a plain relayout. The order of down, wait, move and up matters,
 * because lifts and flips depend on the time between touches. Edit mode outlasts the drop, until a
 * page outside the contents is selected.
 */
#include "pad/root/TOCFlowTestSupport.h"

#include "pad/root/TSPadRootTOCTile.h"

using namespace toctest;
using platform::Point;

namespace {

class PadRootTOCEditingTest : public TOCFlowTest {
protected:
    // More sections, for three table-of-contents pages.
    void useSectionCount(int count)
    {
        host.userSections.clear();
        for (int i = 0; i < count; ++i)
            host.userSections.push_back(section(QStringLiteral("s%1").arg(i)));
        // The sequence takes in the new list first, so that selecting the current index again
        // works on the new pages.
        host.syncTOCSections();
        host.select(host.selectedIndex);
    }
    // Reads the presentation layer, which holds the value in mid-animation; the model layer would
    // give the end value at once. Call it only while a tile is lifted.
    float liftedScale() const
    {
        return flowConst().editing().dragSectionButton()->layer()->presentationLayer()->transform().m11;
    }
    TSPadRootTOCFlow& flowConst() const { return *host.flow; }
    int count(const QString& call) const { return int(host.calls.count(call)); }
};

TEST_F(PadRootTOCEditingTest, LongPressLiftsTheTileIntoEditModeAndTheFingerCarriesIt)
{
    const Point start = tileCenter(QStringLiteral("s0"));
    down(start);
    advance(TSPadRootTOCEditing::kLongPressDuration - 0.1);
    EXPECT_FALSE(flow().isTOCEditing()) << "not before the long press's time";
    advance(0.15);

    ASSERT_TRUE(flow().isTOCEditing());
    const auto tile = flow().editing().dragSectionButton();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->sectionIdentifier(), QStringLiteral("s0"));
    EXPECT_TRUE(tile->isDragging());
    EXPECT_EQ(tile->superview(), host.container.get()) << "the tile rides in the container";
    EXPECT_FALSE(page(0)->sectionButtonForIdentifier(QStringLiteral("s0")));
    EXPECT_FALSE(page(0)->isUserInteractionEnabled());
    EXPECT_EQ(flow().editing().tocEditModeTriggeredByString(), QStringLiteral("tapAndHold"));
    EXPECT_EQ(host.eventIdentifiers(), QStringList { QStringLiteral("tocEdit") });
    EXPECT_DOUBLE_EQ(host.longPress->minimumPressDuration(), TSPadRootTOCEditing::kEditingLongPressDuration);

    // The lift grows the tile to 1.1 over 0.3 s.
    advance(0.1);
    // The lift began about 0.05 s before the last advance ended, so this is about 0.15 s into the
    // growth, and the next check comes at about 0.4 s, past its end.
    EXPECT_GT(liftedScale(), 1.0f);
    EXPECT_LT(liftedScale(), 1.1f);
    advance(0.25);
    EXPECT_NEAR(liftedScale(), 1.1f, 1e-3);

    // The touch began at the tile's centre, so the centre stays under the finger.
    move(Point(start.x + 40, start.y + 30));
    advance(0.1);
    render(QStringLiteral("toc-lifted-tile"));
    EXPECT_NEAR(tile->center().x, start.x + 40, 1);
    EXPECT_NEAR(tile->center().y, start.y + 30, 1);
}

TEST_F(PadRootTOCEditingTest, TheCoverStoriesTileIsNeverLifted)
{
    lift(kCoverStoriesIdentifier);
    EXPECT_FALSE(flow().isTOCEditing());
    EXPECT_FALSE(flow().editing().dragSectionButton());
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(page(0)->sectionButtonForIdentifier(kCoverStoriesIdentifier));
}

TEST_F(PadRootTOCEditingTest, HeldPastTheRightEdgeFlipsForwardAfterADelayAndDropsOnTheNextPage)
{
    lift(QStringLiteral("s4"));
    move(Point(740, tileCenter(QStringLiteral("s3")).y));
    advance(TSPadRootTOCEditing::kDragFlipDelay - 0.1);
    EXPECT_EQ(count(QStringLiteral("showNextPage")), 0);
    advance(0.15);
    EXPECT_EQ(count(QStringLiteral("showNextPage")), 1);
    EXPECT_EQ(host.selectedIndex, TSPadPageSequence::firstTOCPageIndex + 1);

    // The last visible page: held there, it flips no further.
    advance(2);
    EXPECT_EQ(count(QStringLiteral("showNextPage")), 1);

    // Dropped over the last slot of the second page: last among the user's sections.
    up(Point(740, 300));
    ASSERT_EQ(host.moves.size(), 1u);
    EXPECT_EQ(host.moves[0].first->identifier(), QStringLiteral("s4"));
    // The ten user sections take places 0 to 9, with the cover stories left out of the count, so 9
    // is the end of the list.
    EXPECT_EQ(host.moves[0].second, 9u);
    EXPECT_EQ(host.userSectionIdentifiers().last(), QStringLiteral("s4"));
    EXPECT_FALSE(flow().editing().dragSectionButton()) << "the reorder relayout put the tile down";
    const auto tile = page(1)->sectionButtonForIdentifier(QStringLiteral("s4"));
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->isDragging());
    EXPECT_TRUE(page(1)->isUserInteractionEnabled());
    EXPECT_FALSE(page(1)->dragProposedIndex());
    advance(0.4);
    EXPECT_NEAR(tile->layer()->presentationLayer()->transform().m11, 1, 1e-3);
}

TEST_F(PadRootTOCEditingTest, HeldPastTheLeftEdgeKeepsFlippingBackToTheFirstPageOnly)
{
    useSectionCount(17); // three pages of six
    host.select(TSPadPageSequence::firstTOCPageIndex + 2);
    // The cover stories and s0 to s4 fill the first page and s5 to s10 the second, so s11 is the
    // first tile of the third.
    lift(QStringLiteral("s11"));
    move(Point(60, 200));
    advance(TSPadRootTOCEditing::kDragFlipDelay + 0.05);
    EXPECT_EQ(count(QStringLiteral("showPreviousPage")), 1);
    // The finger has not moved since the first flip. The delay starts over after it, so one more
    // full delay brings the second.
    advance(TSPadRootTOCEditing::kDragFlipDelay);
    EXPECT_EQ(count(QStringLiteral("showPreviousPage")), 2);
    EXPECT_EQ(host.selectedIndex, TSPadPageSequence::firstTOCPageIndex);
    advance(3);
    EXPECT_EQ(count(QStringLiteral("showPreviousPage")), 2) << "never before the first page";
}

TEST_F(PadRootTOCEditingTest, ComingBackFromTheEdgeCancelsThePendingFlip)
{
    lift(QStringLiteral("s4"));
    const Point home = tileCenter(QStringLiteral("s3"));
    move(Point(740, home.y));
    // Short of the flip delay, so the flip is still pending when the finger comes back.
    advance(0.5);
    move(Point(400, home.y));
    EXPECT_FALSE(flow().editing().hasPendingDragFlip());
    advance(1);
    EXPECT_EQ(count(QStringLiteral("showNextPage")), 0);
}

TEST_F(PadRootTOCEditingTest, ADropDuringAFlipWaitsForTheFlipsEnd)
{
    // The fake host now leaves a flip under way until endFlip is called, which opens the gap that
    // the drop falls into.
    host.holdFlips = true;
    lift(QStringLiteral("s4"));
    move(Point(740, 300));
    advance(TSPadRootTOCEditing::kDragFlipDelay + 0.05);
    ASSERT_TRUE(host.flipping);
    up(Point(740, 300));
    EXPECT_TRUE(flow().editing().needsEndDraggingSectionButton());
    EXPECT_TRUE(flow().editing().dragSectionButton());
    // During the flip the tile stays lifted and no move is reported; the drop is finished with the
    // same result, place 9, once the flip ends.
    EXPECT_TRUE(host.moves.empty());

    host.endFlip();
    EXPECT_FALSE(flow().editing().dragSectionButton());
    ASSERT_EQ(host.moves.size(), 1u);
    EXPECT_EQ(host.moves[0].second, 9u);
}

TEST_F(PadRootTOCEditingTest, DroppingATileOnItsOwnPlaceRelaysOutWithoutAMove)
{
    // Taken before the lift, which removes the tile from its page.
    const Point start = tileCenter(QStringLiteral("s1"));
    lift(QStringLiteral("s1"));
    move(Point(start.x + 5, start.y + 5));
    up(Point(start.x + 5, start.y + 5));
    EXPECT_TRUE(host.moves.empty());
    EXPECT_FALSE(flow().editing().dragSectionButton());
    EXPECT_TRUE(page(0)->sectionButtonForIdentifier(QStringLiteral("s1")));
    // No reorder follows to relay the page out, so this reload is what puts the tile back.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("tryReloadingSectionsForTOCPageIndex 0")));
    EXPECT_TRUE(flow().isTOCEditing()) << "edit mode outlives the drop";
}

TEST_F(PadRootTOCEditingTest, DroppingOnTheCoverStoriesSlotPutsTheSectionFirst)
{
    // The cover-stories slot is none of the user's sections; the index it gives is one before them.
    const Point coverStories = tileCenter(kCoverStoriesIdentifier);
    lift(QStringLiteral("s3"));
    move(coverStories);
    up(coverStories);
    ASSERT_EQ(host.moves.size(), 1u);
    // The place before the user's sections would be -1; it comes out as 0, the front of the list.
    EXPECT_EQ(host.moves[0].second, 0u);
    EXPECT_EQ(host.userSectionIdentifiers().first(), QStringLiteral("s3"));
}

TEST_F(PadRootTOCEditingTest, EditModeFromTheButtonEndsWhenAPageOutsideTheContentsIsSelected)
{
    flow().tableOfContentsViewDidToggleEditing(*page(0));
    EXPECT_TRUE(flow().isTOCEditing());
    ASSERT_EQ(host.events.size(), 1u);
    const auto event = std::dynamic_pointer_cast<TSUsageEventV1>(host.events[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("triggeredBy")).toString(),
        QStringLiteral("button"));
    // Edit mode changes the recogniser's press time however it was entered. Leaving has to put the
    // first value back, or later lifts would use the editing time.
    EXPECT_DOUBLE_EQ(host.longPress->minimumPressDuration(), TSPadRootTOCEditing::kEditingLongPressDuration);

    host.select(host.sequence.firstContentPageIndex());
    EXPECT_FALSE(flow().isTOCEditing());
    EXPECT_DOUBLE_EQ(host.longPress->minimumPressDuration(), TSPadRootTOCEditing::kLongPressDuration);
    const auto& posts = platform::ScreenReader::shared().posts();
    // Entering and leaving together give two posts, and the last tells the screen reader that the
    // layout changed.
    EXPECT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts.back().notification, platform::AccessibilityNotification::LayoutChanged);
}

} // namespace
