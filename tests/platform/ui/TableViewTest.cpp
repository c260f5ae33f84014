// The table view through its geometry, its reuse of cells and the order of its questions to the data
// source and the delegate: loading, scrolling, selection by touch and in code, batch updates with
// and without animation, scrolling to rows, pinned headers, swipe to delete and reordering.
#include "platform/ui/TableView.h"
#include "TableViewTestSupport.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TableViewIndex.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

using namespace platform;
using namespace tablesupport;

namespace {

// A fixture whose single Rows object serves as both data source and delegate, so a test changes
// rows behind the table and then reads in one log what the table asked and told. The window and
// the table both start at (0, 0), so a touch point is also a table point while the content offset
// is zero; after scrolling, the content y is the touch y plus the offset.
class TableViewTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // The counters are static and would carry over from the test before, so every test starts
        // them at zero, before a table can make cells.
        CountingCell::made = CountingCell::reused = 0;
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        rows = std::make_shared<Rows>();
    }
    void TearDown() override
    {
        // The fixture lets go of its table before the transaction is flushed and the application
        // reset, and the base class, set up first, is torn down last.
        table.reset();
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Fill rows before the call: the layout at the end loads the table, so cells exist and the log
    // has entries when it returns. A second call replaces only the fixture's reference; the
    // earlier table stays in the window unless the test removes it first.
    void makeTable(TableViewStyle style = TableViewStyle::Plain)
    {
        table = TableView::create(Rect(0, 0, 320, 480), style);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    // Reads the texts from the live cells and not from rows, so a cell that was left stale or put
    // in the wrong order shows up in the comparison.
    QStringList visibleTitles()
    {
        QStringList t;
        for (const auto& cell : table->visibleCells())
            t << cell->textLabel()->text();
        return t;
    }
    // The layout pass is run at once, so that cells, pinned headers and the log belong to the new
    // offset when this returns. Setting the offset alone would leave that work for a later pass.
    void scrollTo(float y)
    {
        table->setContentOffset(Point(0, y));
        table->layoutIfNeeded();
    }

    std::shared_ptr<Window> window;
    // Shared with the table, so changing its fields changes what the table hears at its next
    // question. A test that needs other behaviour replaces it before makeTable.
    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> table;
};

// The table is built by hand here because the rectangles are asked before it has a window or a
// layout pass: geometry must come from the counts and heights alone. The running sum is 50, then
// 72, 116 and 216 for section 0, then 246, 256, 300, 344 and 366 for section 1, and the table
// footer of 20 ends it at 386.
TEST_F(TableViewTest, SectionsOfVariableRowsHeadersAndFootersStackInOrder)
{
    rows->sections = { { "a0", "a1" }, { "b0", "b1", "b2" } };
    rows->heights = { { "a1", 100 }, { "b0", 10 } };
    rows->headerTitles = { { 0, "First" } };
    rows->headerHeights = { { 1, 30 } };
    rows->footerTitles = { { 1, "End" } };
    auto header = View::create(Rect(0, 0, 10, 50));
    auto footer = View::create(Rect(0, 0, 10, 20));
    table = TableView::create(Rect(0, 0, 320, 480));
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    table->setDataSource(rows);
    table->setDelegate(rows);

    // Table header 50; section 0: title header 22, rows 44 and 100, no footer; section 1: header
    // 30 (the delegate's), rows 10, 44, 44, title footer 22; table footer 20.
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 50, 320, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)), Rect(0, 72, 320, 44));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 116, 320, 100));
    // A missing footer still has a place, the end of its section, with no height.
    EXPECT_EQ(table->rectForFooterInSection(0), Rect(0, 216, 320, 0));
    EXPECT_EQ(table->rectForSection(0), Rect(0, 50, 320, 166));
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 216, 320, 30));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)), Rect(0, 246, 320, 10));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(2, 1)), Rect(0, 300, 320, 44));
    EXPECT_EQ(table->rectForFooterInSection(1), Rect(0, 344, 320, 22));
    EXPECT_EQ(table->contentSize(), Size(320, 386));
    // Paths past the end answer a null rectangle. Section 1 has rows 0 to 2 and the last section
    // is 1, so both questions are one too far.
    EXPECT_TRUE(table->rectForRowAtIndexPath(IndexPath::forRow(3, 1)).isNull());
    EXPECT_TRUE(table->rectForSection(2).isNull());

    // A row owns its top edge and not its bottom one: 72 is already a0, 215.5 is still a1, and 216
    // begins the next header. Points on a header or beyond the content give the null path.
    EXPECT_EQ(table->indexPathForRowAtPoint(Point(5, 72)), IndexPath::forRow(0, 0));
    EXPECT_EQ(table->indexPathForRowAtPoint(Point(5, 215.5f)), IndexPath::forRow(1, 0));
    EXPECT_EQ(table->indexPathForRowAtPoint(Point(5, 230)), IndexPath()); // a header
    EXPECT_EQ(table->indexPathForRowAtPoint(Point(5, 400)), IndexPath());
    // The band from 200 to 250 touches a1, which ends at 216, and b0, which starts at 246. The
    // header between them is passed over without breaking the list.
    EXPECT_EQ(table->indexPathsForRowsInRect(Rect(0, 200, 320, 50)),
        std::vector<IndexPath>({ IndexPath::forRow(1, 0), IndexPath::forRow(0, 1) }));

    window->addSubview(table);
    table->layoutIfNeeded();
    // The table header and footer were made 10 points wide: the table stretches them to its own
    // width and keeps only their heights.
    EXPECT_EQ(header->frame(), Rect(0, 0, 320, 50));
    EXPECT_EQ(footer->frame(), Rect(0, 366, 320, 20));
    EXPECT_EQ(visibleTitles(), QStringList({ "a0", "a1", "b0", "b1", "b2" }));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->frame(), Rect(0, 116, 320, 100));
    auto titleHeader = std::dynamic_pointer_cast<TableViewHeaderFooterView>(table->headerViewForSection(0));
    ASSERT_TRUE(titleHeader);
    EXPECT_EQ(titleHeader->textLabel()->text(), "First");
    EXPECT_EQ(titleHeader->frame(), Rect(0, 50, 320, 22));
    EXPECT_EQ(table->headerViewForSection(1), nullptr); // a height but neither title nor view
    EXPECT_TRUE(table->footerViewForSection(1));
}

TEST_F(TableViewTest, LoadingAsksCountsAndHeightsThenCellsOnlyForVisibleRowsEachBeforeItsWillDisplay)
{
    rows->sections = { titles("r", 100) };
    rows->logQuestions = true;
    makeTable();
    // 480 points of 44-point rows: 11 rows, the last one partly.
    QStringList expected { "sections", "rows 0" };
    for (int i = 0; i < 11; ++i)
        expected << QStringLiteral("cell r%1").arg(i) << QStringLiteral("willDisplay r%1").arg(i);
    // Comparing the whole log also shows that the counts are asked just once, although makeTable
    // sets the source, the delegate and the parent in separate steps before the layout.
    EXPECT_EQ(rows->log, expected);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 11u);
}

// Steps of 37 points are shorter than a row, so no row is jumped over and each of the 1000 needs a
// cell. At most 12 rows can touch the screen at one time, for example rows 0 to 11 at offset 30,
// so 13 cells leave room for one spare and the other 987 or more requests must be met by reuse.
TEST_F(TableViewTest, ScrollingReusesCellsSoThatALongListMakesOnlyAScreenful)
{
    rows->sections = { titles("r", 1000) };
    makeTable();
    for (float y = 0; y <= 44000 - 480; y += 37)
        scrollTo(y);
    scrollTo(44000 - 480);
    EXPECT_LE(CountingCell::made, 13);
    EXPECT_GT(CountingCell::reused, 900);
    // The last offset is 43520, which lies 4 points into row 989, so that row is still partly
    // visible and 11 rows remain on screen.
    EXPECT_EQ(visibleTitles().front(), "r989");
    EXPECT_EQ(visibleTitles().back(), "r999");
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(table->indexPathForCell(cell.get())));
    // Only the visible cells are in the table: the others wait for reuse out of the tree.
    int cellsInTree = 0;
    for (const auto& v : table->subviews())
        cellsInTree += dynamic_cast<TableViewCell*>(v.get()) != nullptr;
    EXPECT_EQ(cellsInTree, 11);
}

TEST_F(TableViewTest, ARowThatScrollsOffEndsDisplayingBeforeItsCellIsHandedOutAgain)
{
    rows->sections = { titles("r", 30) };
    makeTable();
    rows->log.clear();
    // One row height is the smallest step that takes r0 off completely: its bottom edge is at 44.
    // The screen then ends at 524 and r11 starts at 484. Its cell is the one r0 gave up, which
    // works only because the leaving row is dealt with before the new one is asked for.
    scrollTo(44);
    EXPECT_EQ(rows->log, QStringList({ "didEndDisplaying r0", "cell r11", "willDisplay r11" }));
    EXPECT_EQ(CountingCell::reused, 1);
}

TEST_F(TableViewTest, ADataSourceThatAnswersNoCellGetsAnEmptyRowAndAnAssertion)
{
    rows->sections = { { "a", "b" } };
    rows->answerNoCell = true;
    // One assertion is expected for each of the two rows. The object must exist before makeTable,
    // since the cells are asked for in the layout pass there.
    testsupport::ExpectAssertions expect(2);
    makeTable();
    EXPECT_EQ(table->visibleCells().size(), 2u);
}

TEST_F(TableViewTest, ATapHighlightsThenSelectsAndASecondRowDeselectsTheFirst)
{
    rows->sections = { titles("r", 5) };
    makeTable();
    // Row 1 spans 44 to 88. Touching down only highlights; the selection waits for the finger to
    // lift, which leaves a drag the chance to cancel it.
    down(Point(100, 50));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isHighlighted());
    up(Point(100, 50));
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isHighlighted());
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 0));

    rows->log.clear();
    tap(Point(100, 100));
    // The order matters to delegates: the highlight is gone before the selection is discussed, and
    // the new row is asked about before the old one is given up, so a refusal can leave the old
    // selection in place. The final didSelect comes when the old row is already deselected.
    EXPECT_EQ(rows->log,
        QStringList({ "shouldHighlight r2", "didHighlight r2", "didUnhighlight r2", "willSelect r2",
            "willDeselect r1", "didDeselect r1", "didSelect r2" }));
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isSelected());
    EXPECT_EQ(table->indexPathsForSelectedRows(), std::vector<IndexPath>({ IndexPath::forRow(2, 0) }));
}

TEST_F(TableViewTest, SelectionFollowsTheDelegatesRedirectAndTheTablesSwitches)
{
    rows->sections = { titles("r", 5) };
    makeTable();
    // The delegate redirects the tap to another row, or refuses it with a null path.
    rows->redirectSelection = IndexPath::forRow(3, 0);
    tap(Point(100, 10));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
    rows->redirectSelection = IndexPath();
    tap(Point(100, 10));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
    // The optional has three states: a path redirects, a null path refuses, and no value lets the
    // tapped row through.
    rows->redirectSelection.reset();

    // Multiple selection: a second tap on a selected row deselects it.
    table->setAllowsMultipleSelection(true);
    tap(Point(100, 10));
    EXPECT_EQ(table->indexPathsForSelectedRows().size(), 2u);
    rows->log.clear();
    tap(Point(100, 150));
    // The first three entries are the highlight questions for r3, which a tap on a selected row
    // still goes through. What follows has no willSelect, because the tap only takes the row out
    // of the set and leaves r0 selected.
    EXPECT_EQ(rows->log.mid(3), QStringList({ "willDeselect r3", "didDeselect r3" }));
    EXPECT_EQ(table->indexPathsForSelectedRows(), std::vector<IndexPath>({ IndexPath::forRow(0, 0) }));

    // No selection at all.
    table->setAllowsSelection(false);
    rows->log.clear();
    tap(Point(100, 100));
    // With selection switched off not even shouldHighlight is asked, so the log stays wholly
    // empty.
    EXPECT_TRUE(rows->log.isEmpty());
}

TEST_F(TableViewTest, SelectingInCodeTellsTheDelegateNothingAndReloadingClearsTheSelection)
{
    rows->sections = { titles("r", 50) };
    makeTable();
    rows->log.clear();
    table->selectRowAtIndexPath(IndexPath::forRow(2, 0), false, TableViewScrollPosition::None);
    // With single selection this replaces row 2, as the list of selected rows below confirms. Row
    // 40 starts at 1760, but the largest offset is 2200 - 480 = 1720.
    table->selectRowAtIndexPath(IndexPath::forRow(40, 0), false, TableViewScrollPosition::Top);
    // As far as the content goes: row 40 of 50 cannot reach the top.
    EXPECT_EQ(table->contentOffset(), Point(0, 50 * 44 - 480));
    EXPECT_EQ(table->indexPathsForSelectedRows(), std::vector<IndexPath>({ IndexPath::forRow(40, 0) }));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(40, 0))->isSelected());
    table->deselectRowAtIndexPath(IndexPath::forRow(40, 0), true);
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(40, 0))->isSelected());
    // The scroll has logged cells coming and going, so the log cannot be compared with an empty
    // one. The fragment "elect" matches selecting and deselecting entries whatever the case of
    // their first letter.
    for (const auto& line : rows->log)
        EXPECT_FALSE(line.contains("elect")) << line.toStdString();

    // Row 41 spans 1804 to 1848 and lies inside the visible 1720 to 2200, so it has a cell both
    // before and after the reload whose state can be checked.
    table->selectRowAtIndexPath(IndexPath::forRow(41, 0), false, TableViewScrollPosition::None);
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(41, 0))->isSelected());
}

TEST_F(TableViewTest, ADragScrollsWithoutSelectingAndPutsTheHighlightAway)
{
    rows->sections = { titles("r", 50) };
    makeTable();
    // The finger goes down on r6, which spans 264 to 308, and so highlights it before the movement
    // turns the touch into a scroll. Five seconds let the scrolling come to rest, and the check on
    // the offset is a lower bound, not the exact distance of the drag.
    drag(Point(100, 300), Point(100, 100));
    advance(5);
    EXPECT_GT(table->contentOffset().y, 100);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath());
    EXPECT_TRUE(rows->log.contains("didUnhighlight r6"));
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(TableViewTest, ReusedCellsComeBackUnselectedUnhighlightedAndPrepared)
{
    rows->sections = { titles("r", 50) };
    makeTable();
    table->selectRowAtIndexPath(IndexPath::forRow(0, 0), false, TableViewScrollPosition::None);
    // Holding the cell itself lets the test look at it after its row has left, when the table no
    // longer returns it for that path.
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    scrollTo(44 * 20);
    EXPECT_FALSE(cell->isSelected());
    // The selection is the table's: the row shows it again when it comes back.
    scrollTo(0);
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->isSelected());
}

// One call of scrollToRowAtIndexPath: the offset before it, the row of section 0 to show, and the
// vertical offset it must end at.
struct ScrollCase {
    const char* name;
    std::int32_t row;
    TableViewScrollPosition position;
    float start;
    float expected;
};

TEST_F(TableViewTest, ScrollingToARowPlacesItAtThePositionWithinTheContent)
{
    rows->sections = { titles("r", 100) };
    makeTable();
    // Row 20 spans 880 to 924. Middle puts its centre, 902, at half the height: 902 - 240 = 662.
    // Bottom gives 924 - 480 = 444. None moves as little as it can: it acts as Bottom for a row
    // below the screen and as Top for one above, and stays put at 800, where 800 to 1280 already
    // holds the row. The last two cases would want 4356 and -392 and are held to the content's
    // limits.
    const ScrollCase cases[] = {
        { "top", 20, TableViewScrollPosition::Top, 0, 880 },
        { "middle", 20, TableViewScrollPosition::Middle, 0, 880 + 22 - 240 },
        { "bottom", 20, TableViewScrollPosition::Bottom, 0, 924 - 480 },
        { "none, below", 20, TableViewScrollPosition::None, 0, 924 - 480 },
        { "none, above", 20, TableViewScrollPosition::None, 2000, 880 },
        { "none, visible", 20, TableViewScrollPosition::None, 800, 800 },
        { "top, clamped at the end", 99, TableViewScrollPosition::Top, 0, 4400 - 480 },
        { "bottom, clamped at the start", 1, TableViewScrollPosition::Bottom, 500, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, so none depends on where the one before it ended.
        scrollTo(c.start);
        table->scrollToRowAtIndexPath(IndexPath::forRow(c.row, 0), c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expected);
    }
    // Animated: there after the scroll animation.
    scrollTo(0);
    table->scrollToRowAtIndexPath(IndexPath::forRow(50, 0), TableViewScrollPosition::Top, true);
    advance(1);
    EXPECT_EQ(table->contentOffset().y, 2200);
    table->layoutIfNeeded();
    EXPECT_EQ(visibleTitles().front(), "r50");
}

TEST_F(TableViewTest, PlainHeadersStayPinnedToTheTopWhileTheirSectionIsInViewGroupedOnesScroll)
{
    rows->sections = { titles("a", 20), titles("b", 20) };
    rows->headerTitles = { { 0, "A" }, { 1, "B" } };
    makeTable();
    // Section 0 spans 0…902 (a 22-point header and 20 rows).
    scrollTo(300);
    EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 300);
    // Near the end of the section the next one's header pushes it up.
    scrollTo(890);
    // The pinned place would be 890, but a header may not reach past the end of its section at
    // 902, so it stops at 880 and the next header follows directly below it.
    EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 902 - 22);
    EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), 902);
    scrollTo(1000);
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), 1000);
    // Headers float above the rows.
    auto& subviews = table->subviews();
    // A later position among the subviews is drawn on top, so comparing positions compares depth.
    // A view that is not in the list gives the list's length, which would count as topmost.
    auto index = [&](const View* v) {
        return std::find_if(subviews.begin(), subviews.end(), [v](const auto& s) { return s.get() == v; })
            - subviews.begin();
    };
    EXPECT_GT(index(table->headerViewForSection(1).get()), index(table->visibleCells().front().get()));

    // Footers stay pinned to the bottom edge in the same way.
    rows->footerTitles = { { 0, "end of A" } };
    table->reloadData();
    scrollTo(0);
    // Only the view is pinned. The rectangle asked on the next line stays at the footer's place in
    // the content, 22 + 20 * 44 = 902, whatever the scroll position.
    EXPECT_EQ(table->footerViewForSection(0)->frame().maxY(), 480);
    EXPECT_EQ(table->rectForFooterInSection(0).minY(), 902);
    rows->footerTitles.clear();

    // Both tables would ask the same rows and sit in the same window, so the plain one leaves
    // before the grouped one is made. The footer titles were cleared so that only the grouped gap
    // closes the section, at 28 + 20 * 44 = 908.
    table->removeFromSuperview();
    makeTable(TableViewStyle::Grouped);
    EXPECT_EQ(table->backgroundColor(), TableView::groupedBackgroundColor());
    // Grouped: the title header gets the grouped height and a gap of 10 closes each section.
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 0, 320, 28));
    EXPECT_EQ(table->rectForFooterInSection(0), Rect(0, 908, 320, 10));
    scrollTo(300);
    EXPECT_EQ(table->rectForHeaderInSection(0).minY(), 0);
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
}

TEST_F(TableViewTest, TheSectionIndexRunsAlongTheRightEdgeAndATouchScrollsToItsSection)
{
    rows->sections = { titles("a", 10), titles("b", 10), titles("c", 10), titles("d", 10) };
    rows->indexTitles = { "a", "c", "d" };
    makeTable();
    auto index = table->sectionIndexView();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->frame(), Rect(320 - TableViewIndex::kWidth, 0, TableViewIndex::kWidth, 480));
    // Three 14-point lines centred in 480 points: "c" is the middle one.
    tap(Point(314, 240));
    EXPECT_EQ(rows->log.filter("index"), QStringList({ "index c" }));
    // The title "c" is second in the index but belongs to the third section, so the target comes
    // from the data source's answer and not from the title's position. Two sections of 440 points
    // lie above it, and 880 is within the largest offset of 1280.
    EXPECT_EQ(table->contentOffset().y, 2 * 440);
    table->layoutIfNeeded();
    // The index is placed in content coordinates, so staying at the right edge of the screen means
    // its frame moves down by the offset in the layout pass.
    EXPECT_EQ(index->frame().minY(), 880); // it stays on screen
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath()); // nothing selected under it

    rows->indexTitles.clear();
    table->reloadData();
    EXPECT_EQ(table->sectionIndexView(), nullptr);
}

// Loads more rows when the last one is about to show, reloading the table from inside its pass.
class LoadMore : public Rows {
public:
    // Growing stops in two ways: the row must be the last one known at that moment, and the list
    // must have fewer than 40 rows. Starting with 5 rows, r4 brings the list to 15; the screen
    // then ends at r10, r14 does not show, and nothing more is loaded. The reload comes last
    // because the cell and the path refer to the table as it was before it.
    void willDisplayCell(TableView& table, TableViewCell& cell, const IndexPath& p) override
    {
        Rows::willDisplayCell(table, cell, p);
        if (loadMore && p.row() + 1 == std::int32_t(sections[0].size()) && sections[0].size() < 40) {
            sections[0] = titles("r", int(sections[0].size()) + 10);
            table.reloadData();
        }
    }
    // The flag is cleared before the reload, so a row that ends its display because of the reload
    // cannot start another one from here.
    void didEndDisplayingCell(TableView& table, TableViewCell& cell, const IndexPath& p) override
    {
        Rows::didEndDisplayingCell(table, cell, p);
        if (shrinkOnLeave) {
            shrinkOnLeave = false;
            sections[0] = titles("r", 3);
            table.reloadData();
        }
    }
    // Good for one reload only: the first row to leave uses it up.
    bool shrinkOnLeave = false;
    bool loadMore = true;
};

TEST_F(TableViewTest, ADelegateThatReloadsFromItsCallbacksGetsAConsistentTable)
{
    auto loader = std::make_shared<LoadMore>();
    loader->sections = { titles("r", 5) };
    rows = loader;
    makeTable();
    // Row r4 showing loaded ten more, which filled the screen.
    EXPECT_EQ(table->numberOfRowsInSection(0), 15);
    EXPECT_EQ(visibleTitles(), titles("r", 11));
    // Leaving rows reload the table to three rows while the pass runs.
    loader->loadMore = false;
    // Loading had to be switched off first, since with three rows the showing of r2 would add ten
    // again. The scroll to 100 takes r0 and r1 off the screen, and the first of them triggers the
    // shrinking in the middle of the pass. Three rows are 132 points high, so the offset then goes
    // back to 0 to bring them all into view.
    loader->shrinkOnLeave = true;
    scrollTo(100);
    table->setContentOffset(Point(0, 0));
    table->layoutIfNeeded();
    EXPECT_EQ(visibleTitles(), titles("r", 3));
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(table->indexPathForCell(cell.get())));
    // No cell is left behind in the table.
    int cellsInTree = 0;
    for (const auto& v : table->subviews())
        cellsInTree += dynamic_cast<TableViewCell*>(v.get()) != nullptr;
    EXPECT_EQ(cellsInTree, 3);
}

TEST_F(TableViewTest, ANewWidthAsksForTheHeightsAgain)
{
    rows->sections = { { "a", "b" } };
    makeTable();
    // The height changes without a reload, so the new width alone must make the table drop the
    // heights it had taken: 80 for a, then 44 for b, 124 in all.
    rows->heights = { { "a", 80 } };
    table->setFrame(Rect(0, 0, 480, 320));
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 80, 480, 44));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->frame(), Rect(0, 80, 480, 44));
    EXPECT_EQ(table->contentSize(), Size(480, 124));
}

TEST_F(TableViewTest, SeparatorsFollowTheTablesStyleColourAndInset)
{
    rows->sections = { titles("r", 3) };
    makeTable();
    // The cell is fetched before the settings change and no layout follows, so the style and inset
    // must reach cells that are already showing. The insets are given as top, left, bottom, right.
    auto cell = table->visibleCells().front();
    EXPECT_FALSE(cell->isSeparatorHidden());
    table->setSeparatorInset(EdgeInsets(0, 40, 0, 0));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    EXPECT_TRUE(cell->isSeparatorHidden());
    EXPECT_EQ(cell->separatorInset().left, 40);
}

} // namespace

namespace {

// Adds nothing to the fixture and only gives the tests of updates and editing a suite name of
// their own.
class TableViewUpdatesTest : public TableViewTest { };

TEST_F(TableViewUpdatesTest, RowsThatStayKeepTheirCellsAtTheirNewPlacesWithoutAnimation)
{
    rows->sections = { { "a", "b", "c", "d" } };
    makeTable();
    auto b = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    auto d = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
    table->selectRowAtIndexPath(IndexPath::forRow(3, 0), false, TableViewScrollPosition::None);
    rows->log.clear();

    rows->sections = { { "x", "b", "d", "y" } };
    table->beginUpdates();
    // Deletions name rows as they were before the batch and insertions as they are after it.
    // Taking a and c from a, b, c, d leaves b, d; putting x at 0 and y at 3 gives x, b, d, y. The
    // data source must already hold that result when the batch ends.
    table->deleteRowsAtIndexPaths(
        { IndexPath::forRow(0, 0), IndexPath::forRow(2, 0) }, TableViewRowAnimation::None);
    table->insertRowsAtIndexPaths(
        { IndexPath::forRow(0, 0), IndexPath::forRow(3, 0) }, TableViewRowAnimation::None);
    EXPECT_TRUE(rows->log.isEmpty()); // nothing happens before the batch ends
    table->endUpdates();

    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0)), b);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)), d);
    EXPECT_EQ(d->frame(), Rect(0, 88, 320, 44));
    EXPECT_EQ(visibleTitles(), QStringList({ "x", "b", "d", "y" }));
    // The selection moves with its row.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    EXPECT_TRUE(d->isSelected());
    EXPECT_EQ(rows->log.filter("cell"), QStringList({ "cell x", "cell y" }));
    EXPECT_TRUE(rows->log.contains("didEndDisplaying a"));
    EXPECT_TRUE(rows->log.contains("didEndDisplaying c"));
}

TEST_F(TableViewUpdatesTest, AnAnimatedDeletionFadesTheRowWhileTheOthersSlideUpAndEndsWithTheAnimation)
{
    rows->sections = { { "a", "b", "c" } };
    makeTable();
    auto a = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    auto c = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    rows->sections[0].removeAt(0);
    // Outside beginUpdates and endUpdates a single call is a batch of its own, so the data source
    // is changed before it.
    table->deleteRowsAtIndexPaths({ IndexPath::forRow(0, 0) }, TableViewRowAnimation::Fade);

    // The model is there at once; the old cell is still on screen, fading.
    EXPECT_EQ(c->frame(), Rect(0, 44, 320, 44));
    EXPECT_EQ(a->superview(), table.get());
    EXPECT_EQ(a->alpha(), 0);
    EXPECT_EQ(table->contentSize().height, 88);
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // The flush commits the animations before the clock moves. The frame and alpha checked above
    // are the final model values; what is on screen is read from the presentation layer, whose
    // position is the row's centre, travelling from 110 to 66.
    Transaction::flush();
    advance(0.1);
    EXPECT_GT(c->layer()->presentationLayer()->position().y, 44 + 22);
    advance(TableView::kUpdateAnimationDuration);
    EXPECT_EQ(a->superview(), nullptr);
    // The fade's alpha of 0 must be undone when the cell leaves, or the row that gets it next, z
    // below, would be invisible.
    EXPECT_EQ(a->alpha(), 1);
    // The faded cell is handed out again.
    rows->sections[0] << "z";
    table->insertRowsAtIndexPaths({ IndexPath::forRow(2, 0) }, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)), a);
    EXPECT_EQ(a->textLabel()->text(), "z");
}

TEST_F(TableViewUpdatesTest, ReloadingRowsAndSectionsAsksForFreshCellsOnlyThere)
{
    rows->sections = { { "a", "b" }, { "c", "d" } };
    makeTable();
    auto a = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    rows->sections = { { "a", "B" }, { "C", "D", "E" } };
    rows->log.clear();
    table->beginUpdates();
    table->reloadRowsAtIndexPaths({ IndexPath::forRow(1, 0) }, TableViewRowAnimation::None);
    // Reloading a section also takes in its new row count, so section 1 may grow from two rows to
    // three without an insertion being reported.
    table->reloadSections({ 1 }, TableViewRowAnimation::None);
    table->endUpdates();
    EXPECT_EQ(rows->log.filter("cell"), QStringList({ "cell B", "cell C", "cell D", "cell E" }));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), a);
    EXPECT_EQ(visibleTitles(), QStringList({ "a", "B", "C", "D", "E" }));
}

TEST_F(TableViewUpdatesTest, DeletingASectionInABatchMovesTheSectionsBelowUp)
{
    rows->sections = { { "a" }, { "b", "c" }, { "d" } };
    rows->headerTitles = { { 0, "A" }, { 1, "B" }, { 2, "D" } };
    makeTable();
    auto d = table->cellForRowAtIndexPath(IndexPath::forRow(0, 2));
    auto headerD = table->headerViewForSection(2);
    rows->sections.erase(rows->sections.begin() + 1);
    // The titles are keyed by section number, so the one for D is renumbered by hand along with
    // the erased section. The header view itself is kept and only changes its section from 2 to 1.
    rows->headerTitles = { { 0, "A" }, { 1, "D" } };
    table->beginUpdates();
    table->deleteSections({ 1 }, TableViewRowAnimation::Top);
    table->endUpdates();
    advance(1);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 1)), d);
    EXPECT_EQ(d->frame(), Rect(0, 22 + 44 + 22, 320, 44));
    EXPECT_EQ(table->headerViewForSection(1), headerD);
    EXPECT_EQ(visibleTitles(), QStringList({ "a", "d" }));
}

TEST_F(TableViewUpdatesTest, AnUpdateThatDoesNotMatchTheDataSourceReloadsEverythingAndAsserts)
{
    rows->sections = { { "a", "b" } };
    makeTable();
    rows->sections = { { "a", "b", "c" } };
    {
        testsupport::ExpectAssertions expect(1);
        // Nothing said about the new row.
        table->deleteRowsAtIndexPaths({ IndexPath::forRow(0, 0) }, TableViewRowAnimation::Fade);
    }
    table->layoutIfNeeded();
    EXPECT_EQ(visibleTitles(), QStringList({ "a", "b", "c" }));
    // An unbalanced end changes nothing.
    testsupport::ExpectAssertions expect(1);
    table->endUpdates();
}

TEST_F(TableViewUpdatesTest, ASwipeShowsTheDeleteConfirmationWhoseTapCommitsTheDeletion)
{
    rows->sections = { { "a", "b", "c" } };
    rows->deleteTitle = "Mark all read";
    makeTable();
    // Without a data source that commits edits there is nothing to confirm.
    EXPECT_FALSE(table->swipeToDeleteRow(IndexPath::forRow(1, 0)));
    rows->commits = true;
    ASSERT_TRUE(table->swipeToDeleteRow(IndexPath::forRow(1, 0)));
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "Mark all read");
    EXPECT_EQ(cell->deleteConfirmationButton()->frame().maxX(), 320);
    EXPECT_LT(cell->contentView()->frame().width(), 320);

    rows->log.clear();
    // The button's centre is converted from the cell with a null target, which gives the window
    // point a touch needs.
    const Point onButton = cell->convertPointToView(cell->deleteConfirmationButton()->center(), nullptr);
    tap(onButton);
    EXPECT_EQ(rows->log.filter(QRegularExpression("commit|Editing")),
        QStringList({ "commit b", "didEndEditing {0, 1}" }));
    advance(1);
    table->layoutIfNeeded();
    EXPECT_EQ(visibleTitles(), QStringList({ "a", "c" }));

    // A tap elsewhere only puts a shown confirmation away.
    ASSERT_TRUE(table->swipeToDeleteRow(IndexPath::forRow(0, 0)));
    rows->log.clear();
    // The point is on row c, not on the row showing the confirmation. The touch is used up by
    // putting the confirmation away, which is why the filter lets selection entries through and
    // still finds none.
    tap(Point(100, 60));
    EXPECT_EQ(rows->log.filter(QRegularExpression("elect|Editing")), QStringList({ "didEndEditing {0, 0}" }));
    EXPECT_FALSE(table->visibleCells().front()->showingDeleteConfirmation());
}

TEST_F(TableViewUpdatesTest, EditingShowsControlsAndADraggedRowMovesWhereTheDataSourcePutsIt)
{
    rows->sections = { { "a", "b", "c", "d" } };
    rows->moves = true;
    makeTable();
    auto a = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    EXPECT_FALSE(table->beginReorderingRowAtIndexPath(IndexPath::forRow(0, 0))); // not editing
    table->setEditing(true, false);
    table->layoutIfNeeded();
    EXPECT_TRUE(a->isEditing());
    EXPECT_TRUE(a->showsReorderControl());
    EXPECT_EQ(a->contentView()->frame(),
        Rect(TableViewCell::kEditingControlWidth, 0,
            320 - TableViewCell::kEditingControlWidth - TableViewCell::kReorderControlWidth, 44));

    ASSERT_TRUE(table->beginReorderingRowAtIndexPath(IndexPath::forRow(0, 0)));
    // Row 2 spans 88 to 132, so a centre at 120 puts the dragged row in the third place.
    table->updateReordering(Point(100, 120));
    // The dragged row follows the finger; those it passed make room.
    EXPECT_EQ(a->center().y, 120);
    // During the drag the paths keep their old numbers: path 1 is still b, now shown at 0, and
    // path 2 is c at 44. They are renumbered only when the drag ends and the data source has been
    // told.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->frame().minY(), 0);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->frame().minY(), 44);
    rows->log.clear();
    table->endReordering();
    EXPECT_EQ(rows->log.filter("move"), QStringList({ "move a to {0, 2}" }));
    advance(1);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)), a);
    EXPECT_EQ(a->frame(), Rect(0, 88, 320, 44));
    EXPECT_EQ(visibleTitles(), QStringList({ "b", "c", "a", "d" }));
    // New cells come in editing too.
    rows->sections[0] << "e";
    table->insertRowsAtIndexPaths({ IndexPath::forRow(4, 0) }, TableViewRowAnimation::None);
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(4, 0))->isEditing());
}

TEST_F(TableViewUpdatesTest, FingersSwipeToDeleteTapTheEditingControlsAndDragTheReorderGrip)
{
    rows->sections = { { "a", "b", "c", "d" } };
    rows->commits = true;
    rows->moves = true;
    rows->insertRows = { "d" };
    makeTable();

    // A quick swipe to the left across row b.
    for (int i = 0; i <= 6; ++i) {
        send(1, i == 0 ? TouchPhase::Began : TouchPhase::Moved, Point(250 - float(i) * 20, 66));
        advance(0.016);
    }
    send(1, TouchPhase::Ended, Point(130, 66));
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), IndexPath::forRow(1, 0));
    EXPECT_TRUE(rows->log.contains("willBeginEditing b"));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath()); // a swipe selects nothing
    table->hideDeleteConfirmation();

    // Editing: the delete control of row a asks for the confirmation; the insert control of d inserts.
    table->setEditing(true, false);
    table->layoutIfNeeded();
    tap(Point(10, 22));
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), IndexPath::forRow(0, 0));
    // The same control works as a switch: a second tap withdraws the confirmation and deletes
    // nothing.
    tap(Point(10, 22));
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), IndexPath());
    tap(Point(10, 3 * 44 + 22));
    EXPECT_TRUE(rows->log.contains("commit insert after d"));
    advance(1);

    // The grip of row a, dragged down past b and c.
    rows->log.clear();
    const float grip = 320 - TableViewCell::kReorderControlWidth / 2;
    // The drag ends at 22 + 88 + 10 = 120, inside the third row's 88 to 132. It starts on the
    // middle of the grip, so the touch moves the row and neither scrolls nor selects.
    drag(Point(grip, 22), Point(grip, 22 + 2 * 44 + 10), 10);
    EXPECT_EQ(rows->log.filter("move"), QStringList({ "move a to {0, 2}" }));
    EXPECT_EQ(table->contentOffset(), Point(0, 0)); // the content stayed still
    advance(1);
    EXPECT_EQ(visibleTitles(), QStringList({ "b", "c", "a", "d", "new" }));
}

TEST_F(TableViewUpdatesTest, ARowDraggedWhileTheRowsChangeMovesNothing)
{
    rows->sections = { { "a", "b", "c" } };
    rows->moves = true;
    makeTable();
    table->setEditing(true, false);
    ASSERT_TRUE(table->beginReorderingRowAtIndexPath(IndexPath::forRow(2, 0)));
    table->updateReordering(Point(100, 10));
    // The list shrinks under the finger: the dragged row is no longer there.
    rows->sections = { { "a" } };
    // The reload cancels the drag of row 2, since only row 0 is left. The later endReordering must
    // then find nothing to move, or the data source would be handed a path it no longer has.
    table->reloadData();
    table->endReordering();
    EXPECT_TRUE(rows->log.filter("move").isEmpty());
    EXPECT_EQ(table->reorderingRow(), IndexPath());
    EXPECT_EQ(visibleTitles(), QStringList({ "a" }));
}

TEST_F(TableViewUpdatesTest, AnAnimatedReloadFadesTheOldCellOutAndTheNewOneIn)
{
    rows->sections = { { "a", "b" } };
    makeTable();
    auto old = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    rows->sections[0][1] = "B";
    table->reloadRowsAtIndexPaths({ IndexPath::forRow(1, 0) }, TableViewRowAnimation::Fade);
    auto fresh = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    // The old cell is still on screen fading out, so it cannot serve the new row yet and a
    // different one must be used. Halfway through, both are in the table and the new one is partly
    // transparent; only afterwards does the old one leave.
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->textLabel()->text(), "B");
    EXPECT_EQ(fresh->frame(), Rect(0, 44, 320, 44));
    Transaction::flush();
    advance(TableView::kUpdateAnimationDuration / 2);
    EXPECT_GT(fresh->layer()->presentationLayer()->opacity(), 0);
    EXPECT_LT(fresh->layer()->presentationLayer()->opacity(), 1);
    EXPECT_EQ(old->superview(), table.get());
    advance(1);
    EXPECT_EQ(old->superview(), nullptr);
    EXPECT_EQ(visibleTitles(), QStringList({ "a", "B" }));
}

} // namespace
