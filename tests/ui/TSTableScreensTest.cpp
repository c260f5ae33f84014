/*
 * Tests table screens, their cells and their section headers through the frames and subviews they
 * produce. The Settings controller supplies a small table whose sections differ in titles, footers
 * and row counts, and the test calls its table delegate methods directly instead of scrolling. The
 * remaining tests set properties on a single view, force a layout pass and read the result, since
 * subviews are created, moved or hidden during layout.
 */
#include "UITestSupport.h"

#include "layout/text/TSLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSContentTableViewCell.h"
#include "ui/TSCustomNavTableViewController.h"
#include "ui/TSProgressTableViewCell.h"
#include "ui/TSSectionPickerSectionHeaderView.h"
#include "ui/TSSimpleHeaderCollectionReusableView.h"

using platform::IndexPath;
using platform::Rect;

namespace {

// Stores the group position it is given. It starts at 99, a value no row of the test expects, so a
// cell that was not told its position cannot pass by accident.
class PositionedCell : public platform::TableViewCell, public TSGroupPositionedCell {
public:
    void setPosition(std::uint32_t value) override { position = value; }
    std::uint32_t position = 99;
};

// Section 0 has one row and no texts, section 1 has a title and an HTML footer, and section 2 has
// a plain footer. Together they cover the branches for headers, footers and row positions.
class Settings : public TSCustomNavTableViewController {
public:
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override
    {
        return section == 0 ? 1 : 3;
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, const IndexPath&) override
    {
        return std::make_shared<PositionedCell>();
    }
    QString titleForHeaderInSection(platform::TableView&, std::int32_t section) override
    {
        // A null string means that the section has no header, so the controller must return no
        // view and a height of 0 for it.
        return section == 1 ? QStringLiteral("Accounts") : QString();
    }
    QString titleForFooterInSection(platform::TableView&, std::int32_t section) override
    {
        return section == 2 ? QStringLiteral("Plain <b>text</b>") : QString();
    }
    QString htmlTextForFooterInSection(std::int32_t section) override
    {
        // Section 1 has HTML but no plain footer, and section 2 the reverse, so the two sources do
        // not compete for one section.
        return section == 1 ? QStringLiteral("Read the <a href=\"https://example.com/terms\">terms</a>.")
                            : QString();
    }
};

class TSTableScreensTest : public uitest::UIKitTest { };

TEST_F(TSTableScreensTest, HeadersFootersAndGroupPositions)
{
    // useDevice() builds a new window and root controller, so it has to come before the screen is
    // installed in window.
    useDevice(platform::UserInterfaceIdiom::Phone, 2);
    auto screen = std::make_shared<Settings>();
    platform::ViewController::installAsRoot(*window, screen);
    window->layoutIfNeeded();
    auto& table = *screen->tableView();

    EXPECT_EQ(screen->viewForHeaderInSection(table, 0), nullptr);
    EXPECT_EQ(screen->heightForHeaderInSection(table, 0), 0);
    auto header = screen->viewForHeaderInSection(table, 1);
    ASSERT_NE(header, nullptr);
    // The cast doubles as a check that the header's first subview is a label; a different view
    // would give null.
    auto* headerLabel = dynamic_cast<platform::Label*>(header->subviews().front().get());
    ASSERT_NE(headerLabel, nullptr);
    // The controller puts section titles in upper case; the data source returned "Accounts".
    EXPECT_EQ(headerLabel->text(), QStringLiteral("ACCOUNTS"));
    // The header is 14 points higher than its label.
    EXPECT_EQ(header->frame().size.height, headerLabel->frame().size.height + 14);

    EXPECT_EQ(screen->viewForFooterInSection(table, 0), nullptr);
    auto html = screen->viewForFooterInSection(table, 1);
    auto* htmlLabel = dynamic_cast<TSLabel*>(html->subviews().front().get());
    ASSERT_NE(htmlLabel, nullptr);
    // The markup is parsed: the tags are gone and the link's text stays in the sentence.
    EXPECT_EQ(htmlLabel->attributedString()->string(), QStringLiteral("Read the terms."));
    auto plain = screen->viewForFooterInSection(table, 2);
    // A plain footer is not parsed, so its tags must appear as ordinary characters.
    EXPECT_EQ(dynamic_cast<TSLabel*>(plain->subviews().front().get())->attributedString()->string(),
        QStringLiteral("Plain <b>text</b>"));
    EXPECT_EQ(html->frame().size.width, static_cast<platform::View&>(table).bounds().size.width);

    // forRow() takes the row first and then the section. The only row of section 0 gets 3; in
    // section 1, which has three rows, the first gets 1, the middle one 0 and the last 2.
    const struct {
        IndexPath path;
        std::uint32_t position;
    } rows[] = { { IndexPath::forRow(0, 0), 3 }, { IndexPath::forRow(0, 1), 1 },
        { IndexPath::forRow(1, 1), 0 }, { IndexPath::forRow(2, 1), 2 } };
    for (const auto& row : rows) {
        // A new cell per row keeps the position of the previous one from hiding a missing call.
        PositionedCell cell;
        screen->willDisplayCell(table, cell, row.path);
        EXPECT_EQ(cell.position, row.position);
    }

    // A new colour rebuilds the headers.
    screen->setTableViewBackgroundColor(platform::Color::white(0.5f));
    // The test still holds the old header, so its address cannot be reused and a different pointer
    // proves a new view.
    EXPECT_NE(screen->viewForHeaderInSection(table, 1), header);
}

// Divider visibility is settled during layout, so the selection is followed by a forced layout
// before it is read.
TEST_F(TSTableScreensTest, ContentCellDividersHideWhileSelected)
{
    auto cell = std::make_shared<TSContentTableViewCell>();
    cell->setFrame(Rect(0, 0, 320, 60));
    cell->setShowTopDividerLine(true);
    cell->setShowBottomDividerLine(true);
    cell->layoutIfNeeded();
    ASSERT_NE(cell->bottomDividerLineView(), nullptr);
    // The line is one pixel high, which is one point at the fixture's default scale of 1, and lies
    // at the bottom: 60 - 1 = 59. Insets of 10 on both sides leave 300 of the 320 points.
    EXPECT_EQ(cell->bottomDividerLineView()->frame(), Rect(10, 59, 300, 1 / 1.0f));
    EXPECT_EQ(cell->contentFrame(),
        Rect(10, 10, cell->contentView()->bounds().size.width - 20,
            cell->contentView()->bounds().size.height - 20));
    cell->setSelected(true);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->topDividerLineView()->isHidden());
    EXPECT_TRUE(cell->bottomDividerLineView()->isHidden());

    auto hairline = std::make_shared<TSHairlineDividerTableViewCell>();
    hairline->setFrame(Rect(0, 0, 320, 44));
    hairline->setShouldShowBottomDividerLine(true);
    hairline->setShouldInsetLeftEdgeOfBottomDividerLine(true);
    hairline->layoutIfNeeded();
    // The inset applies to the left edge alone: the line starts at 15 and runs to the right edge,
    // 320 - 15 = 305.
    EXPECT_EQ(hairline->bottomDividerLine()->frame(), Rect(15, 43, 305, 1));
}

// The title is placed from the bottom of the 30 high header. It ends 6 points above it in the
// default style, at 24, and 7 points above it in style 1, at 23.
TEST_F(TSTableScreensTest, SectionHeaderTitlePlacement)
{
    auto header = std::make_shared<TSSectionPickerSectionHeaderView>(Rect(0, 0, 320, 30));
    header->titleLabel()->setText(QStringLiteral("SUGGESTED"));
    header->setNeedsLayout();
    header->layoutIfNeeded();
    EXPECT_EQ(header->titleLabel()->frame().maxY(), 24);
    EXPECT_EQ(header->titleLabel()->frame().minX(), 10);
    EXPECT_EQ(header->bottomDivider()->frame().minX(), 10);

    auto dark = std::make_shared<TSSectionPickerSectionHeaderView>(Rect(0, 0, 320, 30));
    dark->setDisplayStyle(1);
    // Set before the first layout, this keeps the divider from being created, which is why null is
    // expected rather than a hidden view.
    dark->setForceHideBottomDividerLine(true);
    dark->titleLabel()->setText(QStringLiteral("MORE"));
    dark->setNeedsLayout();
    dark->layoutIfNeeded();
    EXPECT_EQ(dark->titleLabel()->frame().maxY(), 23);
    EXPECT_EQ(dark->bottomDivider(), nullptr);
}

// Spinner and label are created on demand. A cell with nothing to show has neither, while one that
// has shown them keeps them at alpha 0.
TEST_F(TSTableScreensTest, ProgressCellStylesAndNothingToShow)
{
    auto cell = std::make_shared<TSProgressTableViewCell>();
    cell->setFrame(Rect(0, 0, 320, 44));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->spinny(), nullptr);
    EXPECT_EQ(cell->progressLabel(), nullptr);

    cell->setShowSpinny(true);
    cell->setProgressText(QStringLiteral("Loading…"));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->spinny()->style(), platform::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(cell->progressLabel()->frame().minX(), cell->spinny()->frame().maxX() + 12);
    // The background style picks the spinner's colour, and a change after the first layout must
    // reach it as well.
    cell->setBackgroundStyle(1);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->spinny()->style(), platform::ActivityIndicatorViewStyle::White);
    cell->setBackgroundStyle(0);
    cell->setShowSpinny(false);
    cell->setProgressText(QString());
    cell->layoutIfNeeded();
    // Compare with the null checks at the top: the views exist by now, so emptying the cell makes
    // them transparent instead of removing them.
    EXPECT_EQ(cell->spinny()->alpha(), 0);
    EXPECT_EQ(cell->progressLabel()->alpha(), 0);

    // The reusable view wraps a header view, which must fill it and take over its background
    // colour.
    auto reusable = std::make_shared<TSSimpleHeaderCollectionReusableView>(Rect(0, 0, 320, 44));
    reusable->setBackgroundColor(platform::Color::white(1));
    reusable->setNeedsLayout();
    reusable->layoutIfNeeded();
    EXPECT_EQ(reusable->headerView()->frame(), Rect(0, 0, 320, 44));
    EXPECT_EQ(reusable->headerView()->backgroundColor(), platform::Color::white(1));
    EXPECT_EQ(TSSimpleHeaderCollectionReusableView::preferredHeight(), 44);
}

} // namespace
