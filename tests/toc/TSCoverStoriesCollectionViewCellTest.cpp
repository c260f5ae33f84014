/*
 * Checks how a cover stories cell stacks its texts and when it asks for layout, and how an
 * education header card computes its height and is dismissed. Each test builds a view with a fixed
 * frame, forces the layout pass and reads the resulting frames at once. The expected positions are
 * mostly relative to a neighbouring view, so they hold whatever the size of the fonts.
 */
#include "toc/TSCoverStoriesCollectionViewCell.h"

#include "notifications/TSEducationHeaderView.h"

#include "foundation/TSPreferences.h"
#include "model/TSRemoteImage.h"

#include "platform/ui/Label.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// The default fonts are named by the registered settings.
class CellTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
};
// The two empty classes only give each view a suite name of its own on top of the same set-up.
class TSCoverStoriesCollectionViewCellTest : public CellTest { };
class TSEducationHeaderViewTest : public CellTest { };

} // namespace

TEST_F(TSCoverStoriesCollectionViewCellTest, TextStacksFromTheBottomWithTheDividerOnlyUnderAProvenance)
{
    struct Row {
        const char* name;
        QString provenance;
    };
    const Row rows[] = { { "no provenance", QString() }, { "two names", QStringLiteral("Ann\nBo") } };
    for (const auto& row : rows) {
        const auto cell = std::make_shared<TSCoverStoriesCollectionViewCell>(platform::Rect(0, 0, 320, 300));
        cell->setProvenanceString(row.provenance);
        // Setting a value the cell already has asks for no layout, and the empty provenance may be
        // just that, so the pass is requested explicitly.
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        const auto& title = cell->titleLabel();
        ASSERT_TRUE(title) << row.name;
        EXPECT_EQ(title->frame().minX(), 10) << row.name;
        EXPECT_FALSE(title->text().isEmpty()) << row.name;
        if (row.provenance.isEmpty()) {
            EXPECT_FLOAT_EQ(title->frame().maxY(), 300 - 16) << row.name;
            // A cell that has had no provenance may not have made its divider yet, so a missing
            // one is as good as a hidden one.
            EXPECT_TRUE(!cell->dividerView() || cell->dividerView()->isHidden()) << row.name;
            continue;
        }
        const auto& provenance = cell->provenanceLabel();
        const auto& divider = cell->dividerView();
        ASSERT_TRUE(provenance && divider) << row.name;
        EXPECT_FLOAT_EQ(provenance->frame().maxY(), 300 - 16) << row.name;
        // 320 less the padding of 10 on either side leaves 300.
        EXPECT_LE(provenance->frame().width(), 300) << row.name;
        // The stack is checked upwards from the bottom edge at 284. If the provenance were 30
        // high, its top would be at 254 and the divider would end at 244. With a divider 1 high
        // the title would then end at 235.
        EXPECT_FLOAT_EQ(divider->frame().maxY(), provenance->frame().minY() - 10) << row.name;
        EXPECT_EQ(divider->frame().width(), 50) << row.name;
        EXPECT_FLOAT_EQ(title->frame().maxY(), divider->frame().minY() - 8) << row.name;

        // Taking the provenance away hides the line and the divider again.
        cell->setProvenanceString(QString());
        // No setNeedsLayout() this time: the changed string has to ask for the pass itself, or the
        // old frames would remain.
        cell->layoutIfNeeded();
        EXPECT_TRUE(provenance->isHidden() && divider->isHidden()) << row.name;
        EXPECT_FLOAT_EQ(title->frame().maxY(), 300 - 16) << row.name;
    }
    // Two lines of the provenance font, inside the padding.
    const auto room = TSCoverStoriesCollectionViewCell::provenanceConstrainSizeForCellWidth(320);
    EXPECT_EQ(room.width, 300);
    // The rounding comes after the doubling. A line height of 14.3 gives 28.6 and so 29, not twice
    // 15.
    EXPECT_EQ(room.height, std::ceil(TSCoverStoriesCollectionViewCell::provenanceFont()->lineHeight() * 2));
}

TEST_F(TSCoverStoriesCollectionViewCellTest, SettingTheSameValuesAgainAsksForNoLayout)
{
    const auto cell = std::make_shared<TSCoverStoriesCollectionViewCell>(platform::Rect(0, 0, 320, 300));
    cell->setProvenanceString(QStringLiteral("Ann"));
    EXPECT_TRUE(cell->needsLayout());
    // Clears the request made by the first string, so the check below sees only what the two
    // repeated setters do.
    cell->layoutIfNeeded();
    cell->setProvenanceString(QStringLiteral("Ann"));
    cell->setBackgroundImage(nullptr); // no picture yet, as before
    EXPECT_FALSE(cell->needsLayout());
    // A picture is a change. (The cell is not laid out with it: that would start its download.)
    cell->setBackgroundImage(std::make_shared<TSRemoteImage>(QStringLiteral("cover")));
    EXPECT_TRUE(cell->needsLayout());
}

TEST_F(TSEducationHeaderViewTest, TheArrowAddsToThePreferredHeightAndTheDismissButtonRunsTheBlock)
{
    const QString title = QStringLiteral("Find your friends");
    const QString subtitle = QStringLiteral("See who you already know and follow what they flip.");
    const float without = TSEducationHeaderView::preferredHeightWithTitle(title, subtitle, false, 320);
    EXPECT_EQ(TSEducationHeaderView::preferredHeightWithTitle(title, subtitle, true, 320),
        without + TSEducationHeaderView::kArrowHeight);
    // A narrower card wraps the subtitle onto more lines.
    EXPECT_GT(TSEducationHeaderView::preferredHeightWithTitle(title, subtitle, false, 120), without);

    // The card gets exactly the height computed for it without an arrow, so the layout below shows
    // whether that height really holds the text.
    const auto card = std::make_shared<TSEducationHeaderView>(platform::Rect(0, 0, 320, without));
    card->setTitle(title);
    card->setSubtitle(subtitle);
    int dismissals = 0;
    card->setDismissButtonBlock([&] { ++dismissals; });
    card->layoutIfNeeded();
    // The half point leaves room for rounding in the text measurement.
    EXPECT_LE(card->subtitleLabel()->frame().maxY(), without - TSEducationHeaderView::kPadding + 0.5f);
    // Calls the method directly, so this covers the running of the block and not the touch on the
    // button.
    card->dismiss();
    EXPECT_EQ(dismissals, 1);
}
