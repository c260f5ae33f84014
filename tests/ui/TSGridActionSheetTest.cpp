/*
 * Exercises an action sheet that shows sections of buttons as icon grids or as list rows. Tests
 * build sections, hand them to a sheet, and then check its computed height, its button frames or
 * the blocks that run. Row taps are made by calling the sheet's table callbacks directly, and the
 * cancel button is driven by control events. Counters captured by the dismiss blocks show that a
 * sheet reports its dismissal a single time.
 */
#include "UITestSupport.h"

#include "foundation/ImageUtility.h"
#include "images/TSImageView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSPaperButton.h"

using platform::Rect;
using platform::Size;

namespace {

class TSGridActionSheetTest : public uitest::UIKitTest { };

// Makes a section of identical icons titled "Item 0", "Item 1" and so on, with empty blocks.
// perRow must be at least 2, since the section refuses less. Leaving out the title also drops the
// title's height.
std::shared_ptr<TSGridActionSheetSection> grid(
    int items, std::uint32_t perRow, const QString& title = QString())
{
    auto section = std::make_shared<TSGridActionSheetSection>();
    section->title = title;
    section->setButtonsPerRow(perRow);
    for (int i = 0; i < items; ++i)
        section->addButton(
            QStringLiteral("Item %1").arg(i), ts_imageNamed(QStringLiteral("progress-check.png")), {});
    return section;
}

TEST_F(TSGridActionSheetTest, SectionModelDefaults)
{
    TSGridActionSheetSection section;
    EXPECT_EQ(section.style, TSGridActionSheetSectionStyleFixedGrid);
    EXPECT_EQ(section.buttonsPerRow(), 4u);
    EXPECT_TRUE(section.buttonItems().empty());
    const auto before = section.buttonItems();
    section.addButton(QStringLiteral("Mail"), nullptr, {});
    section.addButton(
        QStringLiteral("Copy"), QStringLiteral("Copy link"), nullptr, platform::Color::white(0), {});
    // The list read earlier is a copy and doesn't grow when buttons are added, so callers have to
    // fetch it again.
    EXPECT_TRUE(before.empty());
    ASSERT_EQ(section.buttonItems().size(), 2u);
    // This overload takes no dismiss flag, so the button gets the default of closing the sheet
    // when tapped.
    EXPECT_TRUE(section.buttonItems()[1]->dismissActionSheetWhenTapped);
    EXPECT_EQ(section.buttonItems()[1]->accessibilityLabel, QStringLiteral("Copy link"));

    // Fewer than two columns is refused and the count stays.
    testsupport::ExpectAssertions expected(2);
    section.setButtonsPerRow(1);
    section.setButtonsPerRow(0);
    EXPECT_EQ(section.buttonsPerRow(), 4u);
}

TEST_F(TSGridActionSheetTest, SizingByRows)
{
    // A section is 10 points plus 58 for each row of icons, and a title adds 30. Seven items at 5
    // per row fill 2 rows: 2 × 58 + 10 = 126, or 156 with the title. With no items only the 10
    // remain, or 40 with a title.
    const struct {
        const char* name;
        std::shared_ptr<TSGridActionSheetSection> section;
        float height;
    } rows[] = {
        { "7 at 5 per row with a title", grid(7, 5, QStringLiteral("Share")), 156 },
        { "7 at 5 per row", grid(7, 5), 126 },
        { "no items", grid(0, 4), 10 },
        { "no items with a title", grid(0, 4, QStringLiteral("Share")), 40 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto sheet = std::make_shared<TSGridActionSheet>(Rect(0, 0, 332, 400));
        sheet->setSections({ row.section });
        EXPECT_EQ(sheet->sizeThatFits(Size(332, 1000)), Size(332, row.height));
        EXPECT_FALSE(sheet->isScrollEnabled());
        sheet->setShowHeader(true);
        // The header takes 57 points: its divider sits at 56 and the table starts at 57.
        EXPECT_EQ(sheet->sizeThatFits(Size(332, 1000)).height, row.height + 57);
    }
    // Capped at the given height less 20 and the status bar, and then scrollable.
    auto tall = std::make_shared<TSGridActionSheet>(Rect(0, 0, 332, 400));
    // Ten rows of four need 10 × 58 + 10 = 590 points, well over the 300 on offer, so the cap
    // applies.
    tall->setSections({ grid(40, 4) });
    EXPECT_EQ(tall->sizeThatFits(Size(332, 300)).height, 300 - 20 - 20);
    EXPECT_TRUE(tall->isScrollEnabled());
}

TEST_F(TSGridActionSheetTest, GridButtonsAndTheirTitles)
{
    auto sheet = std::make_shared<TSGridActionSheet>(Rect(0, 0, 320, 400));
    auto section = grid(5, 4, QStringLiteral("Share"));
    sheet->setSections({ section });
    auto view = sheet->viewForGridSection(section);
    // The height matches what a titled section with two rows of icons asks for.
    view->setFrame(Rect(0, 0, 300, 156));
    view->layoutIfNeeded();
    const auto items = section->buttonItems();
    // Gap floor((300 − 192) / 3) = 36: the fourth starts at 3 × 84.
    EXPECT_EQ(view->buttonForItem(items[3].get())->frame(), Rect(252, 30, 48, 48));
    // The fifth item wraps to the start of the second row, one row step below the first: 30 + 58 =
    // 88.
    EXPECT_EQ(view->buttonForItem(items[4].get())->frame(), Rect(0, 88, 48, 48));
    // A tag search begins with the view it is called on, so this shows that the grid view itself
    // carries the tag.
    EXPECT_EQ(view->viewWithTag(818), view.get());
    // A button without a shown title is still named for the screen reader.
    section->addButton(QString(), QStringLiteral("Twitter"), nullptr, [] {});
    // The button was added to the section directly, so the view is told to lay out again before
    // the new button is looked up.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    const auto* unlabelled = view->buttonForItem(section->buttonItems().back().get());
    ASSERT_TRUE(unlabelled);
    EXPECT_EQ(unlabelled->accessibilityLabel(), QStringLiteral("Twitter"));
    // With the labels hidden, a button's title names it instead.
    section->hideLabels = true;
    section->addButton(QStringLiteral("Mail"), nullptr, [] {});
    view->setNeedsLayout();
    view->layoutIfNeeded();
    const auto* hidden = view->buttonForItem(section->buttonItems().back().get());
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->accessibilityLabel(), QStringLiteral("Mail"));

    auto button = std::make_shared<TSGridActionSheetButton>(Rect(0, 0, 60, 48));
    button->setTitle(QStringLiteral("Mail"));
    const Rect title = button->titleRectForContentRect(Rect(0, 0, 60, 48));
    // The title starts right below the 48-point icon, outside the button's own bounds.
    EXPECT_EQ(title.origin.y, 48);
    EXPECT_NEAR(title.midX(), 30, 0.5);
    // Insets of 6 on each side cut the width of 60 to 48, which leaves a square for the icon.
    EXPECT_EQ(button->imageEdgeInsets(), platform::EdgeInsets(0, 6, 0, 6));
    auto plain = std::make_shared<TSGridActionSheetButton>(Rect(0, 0, 60, 48));
    plain->setImage(ts_imageNamed(QStringLiteral("progress-check.png")));
    plain->layoutIfNeeded();
    plain->setHighlighted(true);
    advance(0.1);
    ASSERT_NE(plain->highlightView(), nullptr);
    // The highlight covers just the icon, not the title area.
    EXPECT_EQ(plain->highlightView()->frame(), plain->remoteImageView()->frame());
    plain->setHighlighted(false);
}

TEST_F(TSGridActionSheetTest, TapsRunTheirBlocksAndDismissOnce)
{
    int dismissals = 0;
    std::vector<std::string> taps;
    auto list = std::make_shared<TSGridActionSheetSection>();
    list->style = TSGridActionSheetSectionStyleList;
    // The false keeps the sheet open after a tap. The button below leaves the flag out and so
    // closes it.
    list->addButton(QStringLiteral("Keep open"), QString(), nullptr, std::nullopt, false,
        [&] { taps.push_back("keep"); });
    list->addButton(QStringLiteral("Close"), nullptr, [&] { taps.push_back("close"); });
    auto sheet = std::make_shared<TSGridActionSheet>(Rect(0, 0, 332, 300));
    sheet->setSections({ grid(2, 4), list });
    sheet->setDismissBlock([&] { ++dismissals; });
    auto host = std::make_shared<TSGridActionSheetViewController>();
    host->setGridActionSheet(sheet);
    root->addSubview(host->view());
    window->layoutIfNeeded();
    auto* table = sheet->tableView();
    ASSERT_NE(table, nullptr);

    // Sections count from 0 and the grid comes first, so section 1 is the list.
    sheet->didSelectRowAtIndexPath(*table, platform::IndexPath::forRow(0, 1));
    EXPECT_EQ(taps, (std::vector<std::string> { "keep" }));
    EXPECT_EQ(dismissals, 0);
    sheet->didSelectRowAtIndexPath(*table, platform::IndexPath::forRow(1, 1));
    EXPECT_EQ(dismissals, 1);
    // The popover closing afterwards does not dismiss again.
    host->viewDidDisappear(false);
    EXPECT_EQ(dismissals, 1);

    uitest::renderForLooking(*sheet, QStringLiteral("grid-action-sheet"));
    // The first row of the first section has no divider; the list rows do.
    auto first = sheet->cellForRowAtIndexPath(*table, platform::IndexPath::forRow(0, 0));
    auto listRow = sheet->cellForRowAtIndexPath(*table, platform::IndexPath::forRow(0, 1));
    // The view tagged 214 is the row's divider. It exists in both cells and is hidden where no
    // line is wanted, so neither lookup returns null.
    EXPECT_TRUE(first->viewWithTag(214)->isHidden());
    EXPECT_FALSE(listRow->viewWithTag(214)->isHidden());
    EXPECT_EQ(listRow->textLabel()->text(), QStringLiteral("Keep open"));
}

TEST_F(TSGridActionSheetTest, HeaderOnAPhoneHasACancelButton)
{
    useDevice(platform::UserInterfaceIdiom::Phone, 2);
    int dismissals = 0;
    auto sheet = std::make_shared<TSGridActionSheet>(Rect(0, 0, 300, 300));
    sheet->setShowHeader(true);
    sheet->setTitle(QStringLiteral("Share this story"));
    sheet->setSections({ grid(4, 4) });
    sheet->setDismissBlock([&] { ++dismissals; });
    sheet->setNeedsLayout();
    sheet->layoutIfNeeded();
    ASSERT_NE(sheet->cancelButton(), nullptr);
    // The button keeps a margin of 10 from the sheet's right edge: 300 - 10 = 290.
    EXPECT_EQ(sheet->cancelButton()->frame().maxX(), 290);
    EXPECT_EQ(sheet->headerDividerLine()->frame(), Rect(10, 56, 280, 0.5f));
    EXPECT_EQ(static_cast<platform::View*>(sheet->tableView())->frame().minY(), 57);
    sheet->cancelButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // A second tap on a sheet already dismissed must not run the block again.
    sheet->cancelButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(dismissals, 1);

    auto bare = std::make_shared<TSGridActionSheet>(Rect(0, 0, 300, 300));
    bare->setSections({ grid(4, 4) });
    bare->setNeedsLayout();
    bare->layoutIfNeeded();
    // Without a header its views are never created, so callers must expect null, and the table
    // moves up to the top edge.
    EXPECT_EQ(bare->cancelButton(), nullptr);
    EXPECT_EQ(bare->headerDividerLine(), nullptr);
    EXPECT_EQ(static_cast<platform::View*>(bare->tableView())->frame().minY(), 0);
}

} // namespace
