/*
 * Checks a table row that shows several sections side by side as bricks: its height, the bricks'
 * frames, taps and the add button. Brick descriptions are built as dictionaries and wrapped into
 * sections, which the cell turns into buttons when it is given them and laid out. The height is
 * computed from a description alone, without a cell, and the parameterised test covers that path.
 * The other tests reuse one cell with changing sections, or follow a section through a brick and
 * look at what the next layout does.
 */
#include "GuideTestSupport.h"

#include "guide/TSSectionBrickButton.h"
#include "guide/TSSectionBrickTableViewCell.h"

#include "images/TSImageView.h"
#include "model/TSModelObject.h"
#include "model/TSRemoteImage.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// A negative width or height leaves its key out, which lets a row tell a missing value from a zero
// one. The other keys are always written.
platform::Value brickDescription(double width, double height, std::uint64_t perRow)
{
    platform::Value::Dictionary brick;
    if (width >= 0)
        brick.set(QStringLiteral("width"), width);
    if (height >= 0)
        brick.set(QStringLiteral("height"), height);
    brick.set(QStringLiteral("perRow"), perRow);
    brick.set(QStringLiteral("showTitle"), true);
    return std::move(brick).build();
}

// Describes a brick twice as wide as high, two to a row. The identifier also goes into the title
// and the picture's URL, so neighbouring bricks differ in all three.
std::shared_ptr<TSSection> brickSection(const QString& id, bool overlay = false)
{
    platform::Value::Dictionary brick(brickDescription(2, 1, 2));
    brick.set(
        QStringLiteral("imageURL"), QStringLiteral("https://cdn.example/") + id + QStringLiteral(".jpg"));
    if (overlay)
        brick.set(QStringLiteral("overlayImageURL"), QStringLiteral("https://cdn.example/play.png"));
    return TSModelObject::createWithDictionary<TSSection>(platform::Value::Dictionary { { "remoteid", id },
        { "title", QStringLiteral("Brick ") + id },
        { "brick", std::move(brick).build() } }.build());
}

// Keeps the identifiers of the picked sections in order, so a test sees both which section was
// reported and how often.
class BrickRecorder : public TSSectionBrickTableViewCellDelegate {
public:
    void brickCellDidSelectSection(
        TSSectionBrickTableViewCell&, const std::shared_ptr<TSSection>& section) override
    {
        picked << section->identifier();
    }
    QStringList picked;
};

struct BrickHeightRow {
    const char* name;
    double width;
    double height;
    std::uint64_t perRow;
    float rowWidth;
    float expected;
};

class BrickHeight : public ::testing::TestWithParam<BrickHeightRow> { };

TEST_P(BrickHeight, FollowsTheBricksProportionsAtTheRowsWidth)
{
    const auto& row = GetParam();
    EXPECT_EQ(TSSectionBrickTableViewCell::preferredHeightForBrickDictionary(
                  brickDescription(row.width, row.height, row.perRow), row.rowWidth),
        row.expected);
}

// Margins are 10 points at the edges and between bricks. Two bricks in 320 get (320 - 30) / 2 =
// 145 each, and half of that, 72.5, comes out as 72. A single square gets 320 - 20 = 300. Without
// a usable width or height the answer is 0. The names become part of the test names, so they must
// be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BrickHeight,
    ::testing::Values(BrickHeightRow { "twoWideBricks", 2, 1, 2, 320, 72 },
        BrickHeightRow { "oneSquare", 1, 1, 1, 320, 300 },
        BrickHeightRow { "perRowZeroCountsOne", 1, 1, 0, 320, 300 },
        BrickHeightRow { "noWidth", -1, 1, 2, 320, 0 }, BrickHeightRow { "zeroHeight", 2, 0, 2, 320, 0 }),
    [](const ::testing::TestParamInfo<BrickHeightRow>& info) { return std::string(info.param.name); });

// Bricks show remote pictures, as in the running reader.
class BrickRowTest : public guidetest::GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSRemoteImage::install();
    }
    void TearDown() override
    {
        // The factory is shared by the whole process, so it is emptied here to keep remote
        // pictures out of later tests.
        TSImageReference::setFactory({});
        GuideTest::TearDown();
    }
};

TEST_F(BrickRowTest, BricksSitAMarginApartAndATapReportsItsOwnSection)
{
    setPhone(true);
    auto recorder = std::make_shared<BrickRecorder>();
    auto cell = std::make_shared<TSSectionBrickTableViewCell>();
    cell->setDelegate(recorder);
    cell->setFrame(platform::Rect(0, 0, 320, 82));
    // Starts with three bricks and one overlay so that the shorter list below has something to
    // take away; reused cells must not keep either.
    cell->setSections({ brickSection(QStringLiteral("a")), brickSection(QStringLiteral("b"), true),
        brickSection(QStringLiteral("c")) });
    cell->layoutIfNeeded();
    ASSERT_EQ(cell->sectionTileButtons().size(), 3u);
    ASSERT_EQ(cell->overlayImageViewsForIndexes().size(), 1u);

    // Two bricks of a 320-point row: 145 × 72 each, 10 from the edge and from each other.
    cell->setSections({ brickSection(QStringLiteral("a")), brickSection(QStringLiteral("b")) });
    cell->layoutIfNeeded();
    ASSERT_EQ(cell->sectionTileButtons().size(), 2u) << "the third brick went";
    EXPECT_TRUE(cell->overlayImageViewsForIndexes().isEmpty()) << "the overlay went with its picture";
    EXPECT_EQ(cell->sectionTileButtons()[0]->frame(), platform::Rect(10, 10, 145, 72));
    // The second brick starts at 10 + 145 + 10 = 165 and ends at 310, which leaves the same 10 at
    // the right edge.
    EXPECT_EQ(cell->sectionTileButtons()[1]->frame(), platform::Rect(165, 10, 145, 72));
    EXPECT_EQ(cell->sectionTileButtons()[1]->titleFontSize(), 13);
    // The row grows by 10, from 82 to 92, and the brick must stay at 72: the extra points belong
    // to the margin below it.
    cell->setFrame(platform::Rect(0, 0, 320, 92));
    cell->setLastRow(true);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->sectionTileButtons()[0]->frame().size.height, 72) << "the last row keeps a margin below";
    testsupport::renderForLooking(*cell, QStringLiteral("guide-phone-brick-row"), 2);

    // Calls the press handler directly with the second button, so the cell has to find the section
    // from the button alone.
    cell->handleButtonPress(cell->sectionTileButtons()[1].get());
    EXPECT_EQ(recorder->picked, QStringList { QStringLiteral("b") });

    cell->setSections({});
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->sectionTileButtons().empty());
}

TEST_F(BrickRowTest, ABrickThatMayOfferItsAddButtonFollowsItsSectionAndThenHidesIt)
{
    ASSERT_TRUE(TSUser::currentUser());
    auto offered = brickSection(QStringLiteral("a"));
    // The helper has no way to ask for an add button, so its brick is copied, extended and built
    // into a new section. The variable is reassigned because the check after the tap must ask
    // about the section the cell shows.
    platform::Value::Dictionary brick(offered->brickDictionary());
    brick.set(QStringLiteral("showAddButton"), true);
    offered = TSModelObject::createWithDictionary<TSSection>(platform::Value::Dictionary {
        { "remoteid", "a" }, { "title", "Brick a" },
        { "brick", std::move(brick).build() } }.build());
    auto cell = std::make_shared<TSSectionBrickTableViewCell>();
    cell->setFrame(platform::Rect(0, 0, 320, 82));
    cell->setSections({ offered, brickSection(QStringLiteral("b")) });
    cell->layoutIfNeeded();
    const auto& bricks = cell->sectionTileButtons();
    ASSERT_EQ(bricks.size(), 2u);
    ASSERT_TRUE(bricks[0]->addButton());
    EXPECT_FALSE(bricks[0]->addButton()->isHidden());
    const platform::Rect add = bricks[0]->addButton()->frame();
    EXPECT_LE(add.maxX(), bricks[0]->bounds().maxX() - 2) << "at the brick's right";
    EXPECT_GT(add.minY(), bricks[0]->bounds().midY()) << "at the brick's foot";
    EXPECT_FALSE(bricks[1]->addButton()) << "a brick that does not ask for one has none";

    bricks[0]->addButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_FALSE(TSUser::currentUser()->canAddTOCSection(offered)) << "followed";
    // Nobody marks the brick for layout here, so following the section has to reach the brick by
    // itself.
    bricks[0]->layoutIfNeeded();
    EXPECT_TRUE(bricks[0]->addButton()->isHidden());
}

} // namespace
