/*
 * Checks how a quilt view chooses a size in grid cells for an image, places its items on the grid
 * and turns cells into button frames. Tests set rows, columns and items, compare the resulting
 * rectangles as column, row, width and height in cells, and call layoutIfNeeded before they look
 * at buttons. Placement is checked without a layout pass, since the rectangles already exist once
 * the grid and the items are set. Helpers build items whose size preference is known in advance
 * from their address and dimensions.
 */
#include "toc/TSQuiltView.h"

#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "platform/ui/Control.h"
#include "toc/TSQuiltRectangle.h"
#include "ui/TSImageButton.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

namespace {

// Image addresses whose identifiers' digests begin "891…" and "571…" (ending in 1: a featured pick
// once a large copy exists), "f6f9…" (a letter reads as 0, also a pick), and "96df…", "3536188965…"
// (past the 32-bit range, read as its largest value) and "2e7c…", which are not.
QString url(int n)
{
    return QStringLiteral("http://img.test/%1.jpg").arg(n);
}
// Indexes for url(), not grid positions. The two lists differ in whether the address alone can
// earn the larger cell size.
constexpr int kPicked[] = { 3, 12, 4 };
constexpr int kPlain[] = { 0, 1, 2, 5, 6, 8 };

// The address goes in either as the large copy or as the small one, never both, so the flag
// decides whether the image can count as a pick at all.
std::shared_ptr<TSRemoteImage> image(
    const QString& address, std::uint32_t width, std::uint32_t height, bool large)
{
    auto image = std::make_shared<TSRemoteImage>();
    if (large)
        image->setLargeURLString(address);
    else
        image->setSmallURLString(address);
    image->setWidth(width);
    image->setHeight(height);
    return image;
}

std::shared_ptr<TSPicture> picture(std::shared_ptr<TSRemoteImage> image)
{
    auto item = std::make_shared<TSPicture>();
    item->setImage(std::move(image));
    return item;
}

// The suffix gives an address of its own, apart from url(n), and the missing large copy keeps the
// image from being a pick. At 200 by 100 it therefore asks for 2 by 1 cells whatever n is.
std::shared_ptr<TSPicture> landscape(int n)
{
    return picture(image(url(n) + QStringLiteral("?wide"), 200, 100, false));
}

struct Placement {
    float x, y, w, h;
};

// The size assertion comes first because the loop indexes both lists by the same number. A failed
// ASSERT leaves this helper but not the calling test, which carries on with its next line.
void expectPlacement(const TSQuiltView& quilt, const std::vector<Placement>& expected)
{
    ASSERT_EQ(quilt.quiltRectangles().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i));
        const auto& r = *quilt.quiltRectangles()[i];
        EXPECT_EQ(r.gridOrigin, (platform::Point { expected[i].x, expected[i].y }));
        EXPECT_EQ(r.gridSize, (platform::Size { expected[i].w, expected[i].h }));
    }
}

// Counts taps apart from storing the item, so a tap that delivers a null item can be told from no
// tap at all.
class QuiltViewRecordingDelegate : public TSQuiltViewDelegate {
public:
    void didTapImageForItem(TSQuiltView&, const std::shared_ptr<TSItem>& item) override
    {
        ++taps;
        tapped = item;
    }
    int taps = 0;
    std::shared_ptr<TSItem> tapped;
};

} // namespace

// The same 300 by 200 picture wants 3 by 2 cells as a pick and 2 by 1 otherwise. The 120 by 100
// row shows that a mild landscape still counts as square.
TEST(TSQuiltViewTest, PreferredSizeFollowsAspectAndAStablePickOfLargePictures)
{
    struct Row {
        int urlIndex;
        std::uint32_t width, height;
        bool large;
        platform::Size expected;
    } rows[] = {
        { kPicked[0], 300, 200, true, { 3, 2 } },
        { kPicked[1], 100, 200, true, { 2, 3 } },
        { kPicked[2], 100, 100, true, { 2, 2 } },
        { kPicked[0], 100, 100, false, { 1, 1 } }, // a pick without a large copy stays small
        { kPlain[0], 300, 200, true, { 2, 1 } },
        { kPlain[1], 100, 200, true, { 1, 2 } },
        { kPlain[2], 0, 200, true, { 1, 1 } }, // an unknown side counts as square
        { kPlain[3], 120, 100, true, { 1, 1 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.urlIndex);
        EXPECT_EQ(TSQuiltView::preferredGridSizeForImage(
                      image(url(row.urlIndex), row.width, row.height, row.large)),
            row.expected);
    }
}

// Four 2 by 1 blocks fill columns 0 and 1, which leaves one free cell in each of the four rows of
// column 2. The next four images shrink to single cells there, so 4 × 2 + 4 uses up the 12 cells
// and the last four of the twelve items get no rectangle.
TEST(TSQuiltViewTest, LandscapeImagesFillBlocksThenSingleCellsAndTheRestStayUnshown)
{
    auto quiltPointer = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 300, 400));
    auto& quilt = *quiltPointer;
    quilt.setGridRows(4);
    quilt.setGridColumns(3);
    std::vector<std::shared_ptr<TSItem>> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(landscape(i));
    quilt.setQuiltItems(items);

    expectPlacement(quilt,
        { { 0, 0, 2, 1 }, { 0, 1, 2, 1 }, { 0, 2, 2, 1 }, { 0, 3, 2, 1 }, { 2, 0, 1, 1 }, { 2, 1, 1, 1 },
            { 2, 2, 1, 1 }, { 2, 3, 1, 1 } });
    const auto placed = quilt.placedItems();
    // Placed items run parallel to the rectangles, so entry 4 is the item in the first single
    // cell, at column 2, row 0.
    EXPECT_EQ(placed[4], items[4]);
    EXPECT_TRUE(quilt.availableGridPoints().empty());
}

// The square pick wants 2 by 2. With three columns the first image leaves one cell free in the top
// row, so no such block exists and the pick falls back to 1 by 1 at (2, 0).
TEST(TSQuiltViewTest, PickedSquareWithoutAFreeBlockTakesTheFirstFreeCell)
{
    auto quiltPointer = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 300, 200));
    auto& quilt = *quiltPointer;
    quilt.setGridRows(2);
    quilt.setGridColumns(3);
    quilt.setQuiltItems({ landscape(0), picture(image(url(kPicked[2]), 100, 100, true)) });
    expectPlacement(quilt, { { 0, 0, 2, 1 }, { 2, 0, 1, 1 } });

    quilt.setGridColumns(4); // a wider grid now holds the block next to the first image
    expectPlacement(quilt, { { 0, 0, 2, 1 }, { 2, 0, 2, 2 } });
}

TEST(TSQuiltViewTest, AddingItemsKeepsPositionsAndDroppingOneReplacesAll)
{
    auto quiltPointer = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 300, 300));
    auto& quilt = *quiltPointer;
    quilt.setGridRows(3);
    quilt.setGridColumns(3);
    const auto a = landscape(1), b = landscape(2), c = landscape(5);
    quilt.setQuiltItems({ a, b });
    // A copy of the list, kept to compare with later states; the getter's own list may change
    // underneath.
    const auto first = quilt.quiltRectangles();
    expectPlacement(quilt, { { 0, 0, 2, 1 }, { 0, 1, 2, 1 } });

    quilt.setQuiltItems({ a, b });
    EXPECT_EQ(quilt.quiltRectangles(), first);

    // The new item goes before the others in the list but still only fills free cells.
    quilt.setQuiltItems({ c, a, b });
    EXPECT_EQ(quilt.quiltRectangles()[0], first[0]);
    expectPlacement(quilt, { { 0, 0, 2, 1 }, { 0, 1, 2, 1 }, { 0, 2, 2, 1 } });

    // Dropping a starts the placement over in list order, so c, which had been added last and sat
    // in the third row, now takes the first block.
    quilt.setQuiltItems({ c, b });
    expectPlacement(quilt, { { 0, 0, 2, 1 }, { 0, 1, 2, 1 } });
    EXPECT_EQ(quilt.placedItems()[0], c);
}

// A zero is ignored and the earlier value of 2 stays. The item was set before there was any grid,
// and the single rectangle at the end shows that it is placed once both dimensions are known.
TEST(TSQuiltViewTest, ZeroRowsOrColumnsAreRefused)
{
    auto quiltPointer = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 300, 300));
    auto& quilt = *quiltPointer;
    quilt.setQuiltItems({ landscape(1) });
    quilt.layoutIfNeeded(); // no grid yet: nothing placed, nothing divided
    EXPECT_TRUE(quilt.quiltRectangles().empty());
    EXPECT_TRUE(quilt.quiltRectangleImageButtons().empty());

    quilt.setGridRows(2);
    quilt.setGridColumns(2);
    quilt.setGridRows(0);
    quilt.setGridColumns(0);
    EXPECT_EQ(quilt.gridRows(), 2u);
    EXPECT_EQ(quilt.gridColumns(), 2u);
    EXPECT_EQ(quilt.quiltRectangles().size(), 1u);
}

// The widths are (310 − 2 × 8) / 3 = 98 and the heights (205 − 8) / 2 = 98.5, cut to 98. A block
// of two cells also covers the padding between them: 98 + 8 + 98 = 204. The second row starts at
// 98 + 8 = 106 and the third column at 2 × 106 = 212.
TEST(TSQuiltViewTest, LayoutConvertsCellsSnapsToTheEdgesAndReportsTaps)
{
    // 3 columns over 310 pt with 8 pt padding: cells 98 pt wide; 2 rows over 205 pt: 98 pt high.
    auto quiltPointer = std::make_shared<TSQuiltView>(platform::Rect(0, 0, 310, 205));
    auto& quilt = *quiltPointer;
    quilt.setInnerGridPadding(8);
    quilt.setGridRows(2);
    quilt.setGridColumns(3);
    auto notAnItem = std::make_shared<platform::Object>();
    const auto wide = landscape(1);
    quilt.setQuiltItems({ wide, landscape(2), picture(image(url(kPlain[4]), 50, 50, false)) });
    quilt.layoutIfNeeded();

    // Held by reference on purpose: the last check of this test reads the trimmed list through the
    // same name.
    const auto& buttons = quilt.quiltRectangleImageButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->frame(), platform::Rect(0, 0, 204, 98));
    // The cell in the last column and the last row grow the 1-pt remainders to the edges.
    EXPECT_EQ(buttons[1]->frame(), platform::Rect(0, 106, 204, 99));
    EXPECT_EQ(buttons[2]->frame(), platform::Rect(212, 0, 98, 98));
    EXPECT_EQ(buttons[2]->superview(), quiltPointer.get());

    auto delegate = std::make_shared<QuiltViewRecordingDelegate>();
    quilt.setDelegate(delegate);
    buttons[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->tapped, wide);
    // A context of another type still reports the tap, but with a null item, so a delegate has to
    // cope with null.
    buttons[0]->setContext(notAnItem);
    buttons[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->taps, 2);
    EXPECT_EQ(delegate->tapped, nullptr);

    // Fewer items trim the buttons, last first.
    quilt.setQuiltItems({ wide });
    quilt.layoutIfNeeded();
    ASSERT_EQ(quilt.quiltRectangleImageButtons().size(), 1u);
    EXPECT_EQ(buttons.size(), 1u);
}
