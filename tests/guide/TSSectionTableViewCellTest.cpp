/*
 * Shows a section row in a window, taps its add button and follows the row until the confirmation
 * has gone and the button is hidden. A second row, outside the window, covers the cases where the
 * button is not made or not wanted.
 */
#include "GuideTestSupport.h"

#include "guide/TSSectionTableViewCell.h"

#include "ui/TSButton.h"

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

using guidetest::GuideTest;

class SectionTableViewCellTest : public GuideTest { };

TEST_F(SectionTableViewCellTest, TheAddButtonFollowsTheSectionPlaysAddedAndThenStaysAway)
{
    ASSERT_TRUE(TSUser::currentUser()) << "the follow needs a loaded user";
    auto window = platform::Window::create(platform::Rect(0, 0, 320, 200));
    window->makeKeyAndVisible();
    auto cell = std::make_shared<TSSectionTableViewCell>(QStringLiteral("row"));
    cell->setFrame(platform::Rect(0, 0, 320, 60));
    window->addSubview(cell);
    auto sport = section(QStringLiteral("local/sport"), QStringLiteral("Sport"));
    sport->setSummary(QStringLiteral("Scores and news"));
    cell->setSection(sport);
    cell->setShowAddSectionButton(true);
    // Button, labels and frames are read after a layout pass, so that the settings above have
    // taken effect.
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->addSectionButton());
    EXPECT_FALSE(cell->addSectionButton()->isHidden());
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Sport"));
    ASSERT_TRUE(cell->subtitleLabel());
    EXPECT_FALSE(cell->subtitleLabel()->isHidden());
    // The title keeps clear of the button at the right.
    EXPECT_LE(cell->titleLabel()->frame().maxX(), cell->addSectionButton()->frame().minX());

    // Sends the button's event directly, without a touch. The row must count as a favorite at
    // once, before the clock moves.
    cell->addSectionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(cell->isFavorite());
    ASSERT_TRUE(cell->addedLabel()) << "the confirmation plays in the row";
    // Two seconds on the test's clock outlast the confirmation, and the layout after it settles
    // the row.
    advance(2.0);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->addedLabel());
    EXPECT_TRUE(cell->addSectionButton()->isHidden()) << "a followed section offers no add button";

    // Editing and a disabled row hide it too; a row without the setting never makes one.
    auto other = std::make_shared<TSSectionTableViewCell>();
    other->setFrame(platform::Rect(0, 0, 320, 60));
    other->setSection(section(QStringLiteral("local/news"), QStringLiteral("News")));
    other->layoutIfNeeded();
    EXPECT_FALSE(other->addSectionButton());
    other->setShowAddSectionButton(true);
    // The setting is on by now, so this shows that a disabled row overrules it.
    other->setDisabled(true);
    EXPECT_FALSE(other->shouldShowAddSectionButton());
    // Takes down the window that was made key and visible above.
    window->setHidden(true);
}
