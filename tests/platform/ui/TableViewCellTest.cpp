// A table cell's own contract: the standard subviews laid out by style, the content view beside the
// accessory and the editing controls, and the highlighted and selected looks.
#include "platform/ui/TableViewCell.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace platform;

namespace {

// Cells are built at a fixed size, configured, laid out by hand and then measured, so most of
// these checks need neither a table nor a window. Layout tests compare frames after
// layoutIfNeeded, which has to follow each group of changes before a frame is read. The last test
// follows the highlighted and selected states, and adds a window for the animated deselection,
// which it runs to its end on the virtual clock.
class TableViewCellTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // Pending layer changes are committed before the application they may belong to is reset,
        // and the base fixture goes last.
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<TableViewCell> cell(TableViewCellStyle style)
    {
        auto c = TableViewCell::create(style, "id");
        // The expected frames below are worked out from this 320 by 44 size.
        c->setFrame(Rect(0, 0, 320, 44));
        return c;
    }
    // Whether a view is in the cell's tree.
    static bool shows(const TableViewCell& c, const std::shared_ptr<View>& v)
    {
        // Only a direct subview of the cell counts, and a null view gives false.
        return v && v->superview() == &c;
    }
};

TEST_F(TableViewCellTest, TheStandardSubviewsSitInTheContentViewAsTheStyleLaysThemOut)
{
    auto plain = cell(TableViewCellStyle::Default);
    EXPECT_EQ(plain->detailTextLabel(), nullptr);
    plain->textLabel()->setText("Title");
    QImage pixels(20, 10, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    plain->imageView()->setImage(Image::create(pixels, 1));
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->textLabel()->superview(), plain->contentView().get());
    // The image is centred vertically, (44 - 10) / 2 = 17. The label starts after a margin, the
    // image and another margin, 15 + 20 + 15 = 50, and stops 15 short of the right edge.
    EXPECT_EQ(plain->imageView()->frame(), Rect(15, 17, 20, 10));
    EXPECT_EQ(plain->textLabel()->frame(), Rect(50, 0, 320 - 50 - 15, 44));

    auto subtitle = cell(TableViewCellStyle::Subtitle);
    subtitle->textLabel()->setText("Title");
    subtitle->detailTextLabel()->setText("Detail");
    subtitle->layoutIfNeeded();
    // Title above detail, with less than one point of overlap allowed.
    EXPECT_LT(subtitle->textLabel()->frame().maxY(), subtitle->detailTextLabel()->frame().minY() + 1);

    auto value1 = cell(TableViewCellStyle::Value1);
    value1->textLabel()->setText("Title");
    value1->detailTextLabel()->setText("Detail");
    value1->layoutIfNeeded();
    EXPECT_EQ(value1->detailTextLabel()->frame().maxX(), 320 - 15);
    EXPECT_EQ(value1->detailTextLabel()->textAlignment(), TextAlignment::Right);
    // The title must give way so that the two labels do not overlap on their shared line.
    EXPECT_LE(value1->textLabel()->frame().maxX(), value1->detailTextLabel()->frame().minX());
}

TEST_F(TableViewCellTest, TheAccessoryAndTheEditingControlsNarrowTheContentView)
{
    auto c = cell(TableViewCellStyle::Default);
    c->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    c->layoutIfNeeded();
    EXPECT_EQ(c->contentView()->frame(), Rect(0, 0, 320 - TableViewCell::kAccessoryWidth, 44));
    auto custom = View::create(Rect(0, 0, 60, 30));
    c->setAccessoryView(custom);
    c->layoutIfNeeded();
    // Placed 15 from the right edge and centred vertically: x is 320 - 15 - 60 = 245 and y is (44
    // - 30) / 2 = 7. The checkmark type is still set, but the content view loses only the 75 of
    // the custom view, which takes its place.
    EXPECT_EQ(custom->frame(), Rect(320 - 15 - 60, 7, 60, 30));
    EXPECT_EQ(c->contentView()->frame().width(), 320 - 75);

    // Both accessories go first, so that what narrows the content view next is editing and
    // indentation alone.
    c->setAccessoryView(nullptr);
    c->setAccessoryType(TableViewCellAccessoryType::None);
    c->setEditing(true);
    c->setIndentationLevel(2);
    c->layoutIfNeeded();
    // Two indentation levels move the content by 20, so 10 each, on top of the editing control.
    // The width drops by the same amounts, to 320 - 38 - 20 = 262.
    EXPECT_EQ(
        c->contentView()->frame(), Rect(TableViewCell::kEditingControlWidth + 20, 0, 320 - 38 - 20, 44));
    EXPECT_EQ(c->editingControlRect(), Rect(0, 0, TableViewCell::kEditingControlWidth, 44));
    EXPECT_TRUE(c->reorderControlRect().isNull());
    c->setShouldIndentWhileEditing(false);
    c->setIndentationLevel(0);
    c->layoutIfNeeded();
    // The cell is still editing, but its content no longer makes room for the control.
    EXPECT_EQ(c->contentView()->frame().minX(), 0);
}

TEST_F(TableViewCellTest, HighlightedAndSelectedShowTheSelectedBackgroundAndHighlightTheLabels)
{
    auto c = cell(TableViewCellStyle::Default);
    c->textLabel()->setText("Row");
    // None: no look at all.
    c->setSelectionStyle(TableViewCellSelectionStyle::None);
    c->setSelected(true);
    EXPECT_FALSE(c->textLabel()->isHighlighted());
    c->setSelected(false);

    c->setSelectionStyle(TableViewCellSelectionStyle::Gray);
    c->setHighlighted(true);
    EXPECT_TRUE(c->textLabel()->isHighlighted());
    const auto& subviews = c->subviews();
    ASSERT_GE(subviews.size(), 3u);
    // The default selected background sits right under the content view, over the cell.
    const auto under = *(std::find(subviews.begin(), subviews.end(), c->contentView()) - 1);
    EXPECT_EQ(under->backgroundColor(), Color::white(0.85f));
    c->setHighlighted(false);
    EXPECT_FALSE(c->textLabel()->isHighlighted());
    EXPECT_EQ(under->superview(), nullptr);

    // A custom view, faded out when deselected with animation, then gone.
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    window->addSubview(c);
    auto selected = View::create();
    c->setSelectedBackgroundView(selected);
    c->setSelected(true);
    EXPECT_TRUE(shows(*c, selected));
    // Created without a frame; the cell sizes it to its own bounds.
    EXPECT_EQ(selected->frame(), c->bounds());
    c->setSelected(false, true);
    // With animation the label loses its highlight at once, while the background stays in the cell
    // until the fade is over.
    EXPECT_TRUE(shows(*c, selected));
    EXPECT_FALSE(c->textLabel()->isHighlighted());
    Transaction::flush();
    // The flush commits the fade, and the clock then runs just past its length; only after that is
    // the view removed.
    advance(TableViewCell::kStateAnimationDuration + 0.1);
    EXPECT_FALSE(shows(*c, selected));
}

} // namespace
