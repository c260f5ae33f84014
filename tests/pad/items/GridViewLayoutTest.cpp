#include "GridTestSupport.h"

#include "platform/layers/Layer.h"
#include "support/ui/Geometry.h"

using namespace gridtest;
using platform::EdgeInsets;
using platform::Rect;

namespace {

class GridViewLayoutTest : public GridTest {
protected:
    std::shared_ptr<TSGridPage> fixedPage(const TSItemList& items, std::vector<Rect> frames)
    {
        return TSGridPage::pageWithItems(items, std::make_shared<FixedLayout>(std::move(frames)));
    }
};

TEST_F(GridViewLayoutTest, TemplateBoxesBecomeItemFramesWithInsetsAndGridLines)
{
    const TSItemList items { post(QStringLiteral("a")), post(QStringLiteral("b")),
        post(QStringLiteral("c")) };
    grid->setPage(pageWithTemplate(items, R"([
        {"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}])"));
    layOut();

    // The item area lies between the 60-point header, the side margins and the footer's room.
    EXPECT_EQ(grid->allItemsFrame(), Rect(20, 60, 728, 908));
    EXPECT_EQ(viewOf(items[0]).frame(), Rect(20, 60, 728, 454));
    EXPECT_EQ(viewOf(items[1]).frame(), Rect(20, 514, 364, 454));
    EXPECT_EQ(viewOf(items[2]).frame(), Rect(384, 514, 364, 454));
    // No inset on the sides that touch the item area's edges.
    EXPECT_EQ(viewOf(items[0]).unselectedContentInset(), EdgeInsets(20, 0, 20, 0));
    EXPECT_EQ(viewOf(items[1]).unselectedContentInset(), EdgeInsets(20, 0, 0, 20));
    EXPECT_EQ(viewOf(items[2]).unselectedContentInset(), EdgeInsets(20, 20, 0, 0));
    for (const auto& item : items)
        EXPECT_EQ(viewOf(item).superview(), grid.get());

    // One line under the top story, one between the two below it, and the line under the header.
    std::vector<Rect> lines;
    for (const auto& line : grid->innerGridLines())
        lines.push_back(line->frame());
    EXPECT_EQ(lines, (std::vector<Rect> { Rect(20, 513, 728, 1), Rect(383, 514, 1, 454) }));
    ASSERT_TRUE(grid->topGridLine());
    EXPECT_EQ(grid->topGridLine()->frame(), Rect(20, 59, 728, 1));
    EXPECT_EQ(grid->topGridLine()->alpha(), 1);

    // Laying out the same size again keeps the views where they are; a new size places them anew.
    const auto first = grid->viewForItem(items[0]);
    grid->setFrame(Rect(0, 0, 1024, 768));
    layOut();
    EXPECT_EQ(grid->viewForItem(items[0]), first);
    EXPECT_EQ(grid->allItemsFrame(), Rect(20, 60, 984, 652));
    // Landscape turns the template's boxes: the top story takes the left half.
    EXPECT_EQ(viewOf(items[0]).frame(), Rect(20, 60, 492, 652));
    renderForLooking(QStringLiteral("grid-template-landscape"));
}

TEST_F(GridViewLayoutTest, FullBleedFramesStretchToThePageEdges)
{
    // A single view that fills the page from top to bottom.
    {
        const auto item = post(QStringLiteral("single"));
        grid->setPage(fixedPage({ item }, { Rect(20, 60, 728, 908) }));
        viewOf(item).fillsPage = true;
        layOut();
        EXPECT_EQ(viewOf(item).frame(), grid->bounds());
        EXPECT_TRUE(grid->isFullBleedToTop());
        EXPECT_TRUE(grid->isFullBleedToBottom());
        EXPECT_TRUE(viewOf(item).layoutFullBleedToBottomUnselected());
        EXPECT_EQ(grid->footerStyle(), 2u);
    }
    // With two views nobody is asked to fill the page; a wide view near the top is offered the
    // page's top and sides.
    {
        const auto wide = post(QStringLiteral("wide"));
        const auto other = post(QStringLiteral("other"));
        grid->setPage(fixedPage({ wide, other }, { Rect(20, 100, 730, 300), Rect(20, 500, 728, 300) }));
        viewOf(wide).acceptsFullBleed = true;
        viewOf(wide).fillsPage = true;
        layOut();
        EXPECT_EQ(viewOf(wide).askedTopAndBottom, 0);
        EXPECT_EQ(viewOf(wide).frame(), Rect(0, 0, 768, 400));
        EXPECT_TRUE(grid->isFullBleedToTop());
        EXPECT_FALSE(grid->isFullBleedToBottom());
        EXPECT_TRUE(viewOf(wide).layoutFullBleedToTopUnselected());
        EXPECT_FALSE(viewOf(other).layoutFullBleedToTopUnselected());
    }
    // Starting below the top zone it keeps its y; the flag stays off.
    {
        const auto lower = post(QStringLiteral("lower"));
        const auto other = post(QStringLiteral("other2"));
        grid->setPage(fixedPage({ lower, other }, { Rect(20, 110, 730, 300), Rect(20, 500, 728, 300) }));
        viewOf(lower).acceptsFullBleed = true;
        layOut();
        EXPECT_EQ(viewOf(lower).frame(), Rect(0, 110, 768, 300));
        EXPECT_FALSE(grid->isFullBleedToTop());
    }
    // A view that refuses the stretched frame keeps its box and is told so.
    {
        const auto picky = post(QStringLiteral("picky"));
        grid->setPage(fixedPage({ picky, post(QStringLiteral("x")) }, { Rect(20, 100, 730, 300), Rect() }));
        viewOf(picky).acceptsFullBleed = true;
        viewOf(picky).fullBleedOnlyAt = Rect(20, 100, 730, 300);
        layOut();
        EXPECT_EQ(viewOf(picky).frame(), Rect(20, 100, 730, 300));
        EXPECT_EQ(viewOf(picky).offeredFullBleedFrames.at(1), Rect(0, 0, 768, 400));
        EXPECT_FALSE(viewOf(picky).layoutFullBleedToTopUnselected());
    }
}

TEST_F(GridViewLayoutTest, MediaOnlyPagesKeepTwoPointGuttersAwayFromTheEdges)
{
    const auto a = picture(QStringLiteral("a"));
    const auto b = picture(QStringLiteral("b"));
    // a: far from every edge with much page below; b: near the bottom.
    grid->setPage(fixedPage({ a, b }, { Rect(40, 120, 300, 300), Rect(400, 800, 300, 150) }));
    viewOf(a).acceptsFullBleed = true;
    viewOf(b).acceptsFullBleed = true;
    layOut();
    EXPECT_TRUE(grid->isMediaOnlyPage());
    EXPECT_EQ(viewOf(a).frame(), Rect(42, 122, 296, 296));
    EXPECT_EQ(viewOf(b).frame(), Rect(402, 802, 296, 148));
    // Media-only pages draw no inner lines and give their views the small inset.
    EXPECT_TRUE(grid->innerGridLines().empty());
    EXPECT_EQ(viewOf(a).unselectedContentInset().top, 4);
}

TEST_F(GridViewLayoutTest, InnerLinesNeedMoreThanAHundredPointsBeyondTheView)
{
    const struct {
        const char* name;
        Rect frame;
        std::vector<Rect> lines;
    } rows[] = {
        { "right edge 100 from the page's edge", Rect(20, 60, 648, 200), { Rect(20, 259, 648, 1) } },
        { "right edge 101 from it", Rect(20, 60, 647, 200),
            { Rect(666, 60, 1, 200), Rect(20, 259, 647, 1) } },
        // Ends 20 above the bottom: the vertical line stops 16 higher and no bottom line is drawn.
        { "near the bottom", Rect(20, 60, 300, 944), { Rect(319, 60, 1, 928) } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto item = post(QString::fromLatin1(row.name));
        grid->setPage(fixedPage({ item, post(QStringLiteral("off page")) }, { row.frame, Rect(0, 0, 0, 0) }));
        layOut();
        std::vector<Rect> lines;
        for (const auto& line : grid->innerGridLines())
            if (line->frame().size.width > 0 && line->frame().origin.y >= 60)
                lines.push_back(line->frame());
        EXPECT_EQ(lines, row.lines);
    }
}

TEST_F(GridViewLayoutTest, WithoutALayoutOnlyTheFirstViewIsPlaced)
{
    const auto a = post(QStringLiteral("a"));
    const auto b = post(QStringLiteral("b"));
    auto page = std::make_shared<TSGridPage>();
    page->setItems({ a, b });
    grid->setPage(page);
    testsupport::ExpectAssertions expect(1);
    layOut();
    EXPECT_TRUE(expect.assertionMessages().first().startsWith(
        QStringLiteral("Don't have a layout but more than one view to layout")));
    EXPECT_EQ(viewOf(a).frame(), grid->gridFrame());
    EXPECT_EQ(viewOf(b).frame(), Rect());
}

TEST_F(GridViewLayoutTest, RotationHidesTheGridLinesUntilItEnds)
{
    const TSItemList items { post(QStringLiteral("a")), post(QStringLiteral("b")) };
    grid->setPage(pageWithTemplate(items, R"([{"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}])"));
    layOut();
    ASSERT_FALSE(grid->innerGridLines().empty());
    grid->willBeginRotationWithInterfaceOrientation(3);
    EXPECT_EQ(grid->topGridLine()->alpha(), 0);
    EXPECT_EQ(grid->innerGridLines().front()->alpha(), 0);
    EXPECT_EQ(viewOf(items[0]).animationsBegun, 1);
    // Lines drawn during the turn stay hidden too.
    grid->setNeedsLayoutAllItems(true);
    layOut();
    EXPECT_EQ(grid->innerGridLines().front()->alpha(), 0);

    grid->didFinishRotation();
    EXPECT_EQ(grid->innerGridLines().front()->alpha(), 1);
    EXPECT_EQ(viewOf(items[0]).animationsFinished, 1);
    advance(0.05);
    EXPECT_LT(grid->innerGridLines().front()->layer()->presentationLayer()->opacity(), 1);
    advance(0.1);
    EXPECT_EQ(grid->innerGridLines().front()->layer()->presentationLayer()->opacity(), 1);
}

TEST_F(GridViewLayoutTest, LightweightModeLeavesOnlyWhileThePageIsVisible)
{
    const auto a = post(QStringLiteral("a"));
    grid->setPage(TSGridPage::pageWithItems(
        { a }, std::make_shared<FixedLayout>(std::vector<Rect> { Rect(20, 60, 300, 300) })));
    layOut();
    grid->setLightweight(true);
    EXPECT_TRUE(viewOf(a).isLightweight());

    grid->deferredUnsetLightweightIfNeeded();
    advance(0.6);
    EXPECT_TRUE(grid->isLightweight()); // not visible: stays cheap

    gridDelegate->visible = true;
    grid->deferredUnsetLightweightIfNeeded();
    advance(0.4);
    EXPECT_TRUE(grid->isLightweight());
    advance(0.2);
    EXPECT_FALSE(grid->isLightweight());
    EXPECT_FALSE(viewOf(a).isLightweight());
}

} // namespace
