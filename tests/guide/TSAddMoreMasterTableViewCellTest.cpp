/*
 * Checks how a row of the content guide's master table lays out its header, name, count bubble,
 * touched band and hairline. The fixture's cell() gives a row a height that matches its header,
 * connects it to a delegate that answers with a settable count, and lays it out at once. The test
 * then reads frames and hidden flags, so a cell changed after that needs another layout pass
 * before it is read.
 */
#include "GuideTestSupport.h"

#include "guide/TSAddMoreMasterTableViewCell.h"

#include "ui/TSUnreadCountBubbleLabel.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

class MasterCellCounts : public TSAddMoreMasterTableViewCellDelegate {
public:
    std::uint32_t subsectionCountForSection(
        TSAddMoreMasterTableViewCell&, const std::shared_ptr<TSSection>&) override
    {
        return count;
    }
    std::uint32_t count = 0;
};

class MasterCellTest : public guidetest::GuideTest {
protected:
    std::shared_ptr<TSAddMoreMasterTableViewCell> cell(const QString& name, const QString& header, bool first)
    {
        auto made
            = std::make_shared<TSAddMoreMasterTableViewCell>(TSAddMoreMasterTableViewCell::kCellIdentifier);
        made->setDelegate(counts);
        made->setSection(section(QStringLiteral("row"), name));
        made->setHeaderText(header);
        made->setFirstSection(first);
        made->setShowSeparatorLine(true);
        made->setShowSubsectionCount(true);
        // Without a header a row is 53 points high, the first group's row with one is 89 and a
        // later group's is 122. The frame has to include the header, or the content under it would
        // lose that height.
        const float header_ = header.isEmpty() ? 0 : first ? 36 : 69;
        made->setFrame(platform::Rect(0, 0, 172, 53 + header_));
        made->layoutIfNeeded();
        return made;
    }
    std::shared_ptr<MasterCellCounts> counts = std::make_shared<MasterCellCounts>();
};

TEST_F(MasterCellTest, HeadersNamesAndTheCountBubble)
{
    // The first group's header is 36 points, a later group's 69; the band starts under it.
    auto first = cell(QStringLiteral("Featured"), QStringLiteral("Discover"), true);
    EXPECT_EQ(first->headerView()->frame().size.height, 36);
    EXPECT_EQ(first->headerLabel()->text(), QStringLiteral("DISCOVER"));
    auto later = cell(QStringLiteral("Science"), QStringLiteral("Topics"), false);
    EXPECT_EQ(later->contentBounds().origin.y, 69);
    auto plain = cell(QStringLiteral("Science"), QString(), false);
    EXPECT_FALSE(plain->headerView() && !plain->headerView()->isHidden());
    // No icon: the name starts 4 points into the content, and with no count takes the width less 16.
    EXPECT_EQ(plain->categoryLabel()->frame().origin.x, plain->contentBounds().origin.x + 4);
    // The 20 is the 4 points in front of the name plus the 16 left free behind it.
    EXPECT_EQ(plain->categoryLabel()->frame().size.width, plain->contentBounds().size.width - 20);
    EXPECT_FALSE(plain->subsectionCountLabel() && !plain->subsectionCountLabel()->isHidden());

    // A long name beside a count: one line that may shrink, the bubble at the row's edge.
    counts->count = 7;
    // The count of 7 is set before cell() runs, because cell() already lays the row out.
    auto counted = cell(QStringLiteral("A very long category name indeed"), QString(), false);
    ASSERT_TRUE(counted->subsectionCountLabel());
    EXPECT_FALSE(counted->subsectionCountLabel()->isHidden());
    EXPECT_EQ(counted->categoryLabel()->numberOfLines(), 1);
    EXPECT_FLOAT_EQ(counted->subsectionCountLabel()->frame().maxX(), 172);
    EXPECT_FLOAT_EQ(
        counted->categoryLabel()->frame().maxX(), counted->subsectionCountLabel()->frame().origin.x - 2);

    // Touched: the band shows, the hairline goes.
    plain->setHighlighted(true, false);
    plain->layoutIfNeeded();
    EXPECT_FALSE(plain->selectionView()->isHidden());
    // cell() turned the separator on, so its absence here comes from the highlight. A row without
    // a separator view passes too.
    EXPECT_TRUE(!plain->separatorView() || plain->separatorView()->isHidden());
}

} // namespace
