/*
 * Lays out a table row of section tiles at known sizes and checks tile frames, reuse, taps and
 * spoken labels, then tests a category button on its own. Row tests call device() first, give the
 * cell its sections, and then call showCell(), which puts the cell in a window and lays it out.
 * Later changes to the cell need another layoutIfNeeded() before frames are read. The cell
 * compares section lists by identity, so the tests hand them over as shared pointers.
 */
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSSectionTileTableViewCell.h"
#include "guide/TSSectionTileTableViewCellDelegate.h"

#include "model/TSSection.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/Rows.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// Keeps identifiers in the order picked, so comparing the whole list also catches a tile reported
// twice.
class RecordingTileDelegate : public TSSectionTileTableViewCellDelegate {
public:
    QStringList picked;
    void didSelectSection(TSSectionTileTableViewCell&, const std::shared_ptr<TSSection>& section) override
    {
        picked << section->identifier();
    }
};

// Each call makes a new list, which the cell treats as different even when the contents match. A
// test that wants its tiles kept must hold on to the pointer.
std::shared_ptr<const TSSectionTileTableViewCell::Sections> sections(int count)
{
    auto list = std::make_shared<TSSectionTileTableViewCell::Sections>();
    for (int i = 0; i < count; ++i) {
        auto s = TSSection::sectionWithIdentifier(QStringLiteral("tile/%1").arg(i));
        s->setDisplayName(QStringLiteral("Tile %1").arg(i));
        s->setSummary(QStringLiteral("About tile %1").arg(i));
        list->push_back(s);
    }
    return list;
}

class SectionTileRowTest : public testsupport::VirtualClockTest, public testsupport::TouchDriver {
protected:
    // Has to run before the cell is laid out or a button is measured, because margins and sizes
    // depend on the idiom and, on phones, the screen size.
    void device(platform::UserInterfaceIdiom idiom, std::optional<QSizeF> screen = std::nullopt)
    {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenSize(screen);
        platform::DeviceInfo::setCurrentForTesting(info);
    }
    void TearDown() override
    {
        // The cell and its containers go before the application and device state are reset, as
        // they were built under that state.
        cell.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }
    // The height decides the tile size, while the width merely limits what is visible. Sections
    // set beforehand have their buttons once this returns.
    void showCell(float width, float height)
    {
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        cell->setFrame(Rect(0, 0, width, height));
        controller->view()->addSubview(cell);
        cell->layoutIfNeeded();
        setTouchedWindow(window);
    }
    // A copy of the frames in section order. It doesn't follow later layouts, so call it again
    // after each one.
    std::vector<Rect> tileFrames() const
    {
        std::vector<Rect> frames;
        for (const auto& b : cell->buttons())
            frames.push_back(b->frame());
        return frames;
    }

    std::shared_ptr<TSSectionTileTableViewCell> cell = std::make_shared<TSSectionTileTableViewCell>();
    std::shared_ptr<RecordingTileDelegate> delegate = std::make_shared<RecordingTileDelegate>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
};

TEST_F(SectionTileRowTest, TilesAreSquaresAMarginApartAndTheLastRowKeepsAMarginBelow)
{
    device(platform::UserInterfaceIdiom::Pad);
    cell->setSections(sections(8));
    showCell(600, 112);
    ASSERT_EQ(cell->buttons().size(), 8u) << "every tile, also those past the right edge";
    // The side is the row height less one margin, 112 - 12 = 100, and the next tile starts at 12 +
    // 100 + 12 = 124. Tile 7 starts at 12 + 7 * 112 = 796, beyond the 600 wide row, yet it still
    // gets a button.
    EXPECT_EQ(tileFrames()[0], Rect(12, 12, 100, 100));
    EXPECT_EQ(tileFrames()[1], Rect(124, 12, 100, 100));
    EXPECT_GT(tileFrames()[7].maxX(), 600);
    EXPECT_EQ(cell->buttons()[3]->accessibilityLabel(), QStringLiteral("Tile 3"));

    cell->setLastRow(true);
    cell->layoutIfNeeded();
    // The last row takes off a margin at the bottom too: 112 - 2 * 12 = 88.
    EXPECT_EQ(tileFrames()[0], Rect(12, 12, 88, 88)) << "one margin shorter";
}

TEST_F(SectionTileRowTest, PhonesUseTheWiderMargin)
{
    device(platform::UserInterfaceIdiom::Phone);
    cell->setSections(sections(2));
    showCell(320, 96);
    // With a margin of 16 the side is 96 - 16 = 80, and the second tile starts at 16 + 80 + 16 =
    // 112.
    EXPECT_EQ(tileFrames()[1], Rect(112, 16, 80, 80));
}

TEST_F(SectionTileRowTest, OnlyTheVerySameListKeepsTheTiles)
{
    device(platform::UserInterfaceIdiom::Pad);
    auto list = sections(3);
    cell->setSections(list);
    showCell(600, 112);
    // Holding the button keeps it alive after the cell drops it. Its superview can then be
    // checked, and a new button can't take its address and make the last comparison misleading.
    const auto first = cell->buttons()[0];
    cell->setSections(list);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->buttons()[0], first);

    // A copy with equal contents in another object. The old tiles go at once, but the new ones
    // appear only with the next layout.
    cell->setSections(std::make_shared<TSSectionTileTableViewCell::Sections>(*list));
    EXPECT_TRUE(cell->buttons().empty());
    EXPECT_FALSE(first->superview());
    cell->layoutIfNeeded();
    ASSERT_EQ(cell->buttons().size(), 3u);
    EXPECT_NE(cell->buttons()[0], first);
}

TEST_F(SectionTileRowTest, ATappedTileIsPickedAsItsSection)
{
    device(platform::UserInterfaceIdiom::Pad);
    cell->setDelegate(delegate);
    cell->setSections(sections(3));
    showCell(600, 112);
    // A centre is given in the coordinates of the button's parent, so the conversion starts from
    // the cell and not from the button.
    tap(cell->convertPointToView(cell->buttons()[2]->center(), nullptr));
    EXPECT_EQ(delegate->picked, QStringList { QStringLiteral("tile/2") });
    // A screen reader names the tile after its section and then reads the section's summary.
    EXPECT_EQ(cell->buttons()[2]->accessibilityLabel(), QStringLiteral("Tile 2"));
    EXPECT_EQ(cell->buttons()[2]->accessibilityValue(), QStringLiteral("About tile 2"));
}

TEST_F(SectionTileRowTest, ACategoryButtonWithoutPicturesShowsItsColourTitleAndSubtitleUntilSelected)
{
    device(platform::UserInterfaceIdiom::Pad);
    auto button = std::make_shared<TSFirstLaunchCategoryButton>(Rect(0, 0, 130, 130));
    button->setUnselectedBackgroundColor(platform::Color::rgb(0.2f, 0.3f, 0.4f));
    button->setSelectedBackgroundColor(platform::Color::rgb(0.1f, 0.6f, 0.2f));
    button->setCategoryTitle(QStringLiteral("Science"));
    button->setCategorySubtitle(QStringLiteral("Space and more"));
    button->layoutIfNeeded();
    EXPECT_FALSE(button->categoryImageView());
    EXPECT_TRUE(button->checkMarkView()->isHidden());
    ASSERT_TRUE(button->subtitleLabel());
    EXPECT_FALSE(button->subtitleLabel()->isHidden());
    // The subtitle ends 8 points above the bottom of the button: 130 - 8 = 122.
    EXPECT_FLOAT_EQ(button->subtitleLabel()->frame().maxY(), 122);

    // Selecting swaps the subtitle for a check mark that covers the whole button, and the
    // background takes the selected colour. The layout pass comes before the new frame is read.
    button->setSelected(true);
    button->layoutIfNeeded();
    EXPECT_TRUE(button->subtitleLabel()->isHidden());
    EXPECT_FALSE(button->checkMarkView()->isHidden());
    EXPECT_EQ(button->checkMarkView()->frame(), button->bounds());
    EXPECT_EQ(button->backgroundColor(), platform::Color::rgb(0.1f, 0.6f, 0.2f));
}

TEST_F(SectionTileRowTest, CategoryButtonSizeFollowsTheDevice)
{
    // The offered 500 by 500 has no effect on the result. Both phones are 320 wide, so the extra
    // ten points of button height come from the taller screen.
    struct Row {
        platform::UserInterfaceIdiom idiom;
        std::optional<QSizeF> screen;
        platform::Size expected;
    };
    const Row rows[] = {
        { platform::UserInterfaceIdiom::Pad, std::nullopt, { 130, 130 } },
        { platform::UserInterfaceIdiom::Phone, QSizeF(320, 480), { 96, 96 } },
        { platform::UserInterfaceIdiom::Phone, QSizeF(320, 568), { 96, 106 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testsupport::rowOf(rows, row));
        device(row.idiom, row.screen);
        // Created after device() in each round, so it is measured under that row's device.
        TSFirstLaunchCategoryButton button;
        EXPECT_EQ(button.sizeThatFits(platform::Size(500, 500)), row.expected);
    }
}

} // namespace
