/*
 * Checks a search bar by what can be measured from outside: its frames, its touch area and the
 * pixels it draws. Bars are built with an explicit frame, and the field's geometry is read after a
 * layout pass. The fixture brackets a test with registered preferences and a virtual clock, while
 * the first test also swaps the current device info and puts it back itself.
 */
#include "guide/TSSearchBar.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Image.h"
#include "support/VirtualClockTest.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

class SearchBarTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the preferences come and go while the
        // clock is in place.
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        TSPreferences::resetSharedInstanceForTesting();
        VirtualClockTest::TearDown();
    }
};

TEST_F(SearchBarTest, TheFieldKeepsClearOfTheRoundEndsAndTakesTouchesAroundIt)
{
    // The margins and the field's place on each form, and the height a bar asks for.
    struct Form {
        bool phone;
        float fieldX;
        float fieldWidth;
        float minimumHeight;
    };
    // On a 320-point bar the phone's field runs from 14 to 308, leaving 12 on the right; the pad's
    // runs from 20 to 304, leaving 16.
    for (const Form& form : { Form { true, 14, 294, 36 }, Form { false, 20, 284, 31 } }) {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(form.phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        // Set before the bar is built, so construction and layout both see the same form.
        platform::DeviceInfo::setCurrentForTesting(info);
        auto sized = std::make_shared<TSSearchBar>(Rect(0, 0, 320, 36));
        sized->layoutIfNeeded();
        EXPECT_FLOAT_EQ(sized->searchTextField()->frame().minX(), form.fieldX) << form.phone;
        EXPECT_FLOAT_EQ(sized->searchTextField()->frame().width(), form.fieldWidth) << form.phone;
        EXPECT_TRUE(sized->searchTextField()->leftView()) << "the magnifier";
        EXPECT_FLOAT_EQ(sized->sizeThatFits(platform::Size(320, 10)).height, form.minimumHeight);
        sized->setShowSearchFieldIcon(false);
        sized->setNeedsLayout();
        sized->layoutIfNeeded();
        EXPECT_FALSE(sized->searchTextField()->leftView());
    }
    // The override outlives the loop's bars, so it is cleared before the next bar is built. EXPECT
    // failures do not leave the loop, so this line is still reached.
    platform::DeviceInfo::setCurrentForTesting(nullptr);

    auto bar = std::make_shared<TSSearchBar>(Rect(0, 0, 300, 32));
    bar->layoutIfNeeded();
    const auto& field = bar->searchTextField();
    // Without an outset only the field itself; with one, that far around it and no further.
    EXPECT_FALSE(field->pointInside(Point(-4, 10), nullptr));
    field->setHitOutset(8);
    struct Row {
        Point point;
        bool inside;
    };
    const float w = field->bounds().size.width;
    const float h = field->bounds().size.height;
    // With an outset of 8, -7.5 is still inside on both axes, while -9 and h + 9 lie one point too
    // far.
    for (const Row& r :
        { Row { Point(-4, 10), true }, Row { Point(-7.5f, -7.5f), true }, Row { Point(w + 7, h + 7), true },
            Row { Point(-9, 10), false }, Row { Point(w / 2, h + 9), false } })
        EXPECT_EQ(field->pointInside(r.point, nullptr), r.inside) << r.point.x << "," << r.point.y;
}

TEST_F(SearchBarTest, TheBackgroundStretchesBetweenItsCaps)
{
    // A picture with red caps and a blue middle: the caps keep their width, the middle stretches.
    QImage pixels(41, 32, QImage::Format_ARGB32);
    // Blue survives in column 20 alone: 0 to 19 turn red and 21 to 40 green, so the two caps can
    // be told apart.
    pixels.fill(Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 41; ++x)
            if (x < 20 || x > 20)
                pixels.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    auto bar = std::make_shared<TSSearchBar>(Rect(0, 0, 200, 32));
    bar->setMarginLeft(0);
    bar->setMarginRight(0);
    // The insets leave one column to stretch. On a 200-point bar the caps take 0 to 19 and 180 to
    // 199, and blue fills the 160 points between.
    bar->setStretchableBackgroundImage(platform::Image::create(pixels)->resizable(
        platform::EdgeInsets(0, 20, 0, 20), platform::Image::ResizingMode::Stretch));
    // The field would otherwise cover the middle, where a pixel is sampled.
    bar->searchTextField()->setHidden(true);
    const auto image = bar->snapshotImage(1, true);
    ASSERT_TRUE(image);
    const QImage drawn = image->bitmap().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn.pixel(10, 16), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(100, 16), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(190, 16), qRgb(0, 255, 0));
}

// A new colour puts the default picture back; only the page's and the guide's colours make the bar
// opaque. The bar's tint is the link colour.
TEST_F(SearchBarTest, AColourBringsBackTheDefaultPictureAndOnlyTheGuidesColoursAreOpaque)
{
    auto bar = std::make_shared<TSSearchBar>(Rect(0, 0, 200, 32));
    EXPECT_EQ(bar->tintColor(), TSColorPalette::tessaryLinkColor());
    const auto other = platform::Image::create(QImage(41, 32, QImage::Format_ARGB32));
    const struct {
        const char* name;
        platform::Color colour;
        bool opaque;
    } rows[] = {
        { "page", TSColorPalette::pageColor(), true },
        { "guide", TSColorPalette::addMoreBackgroundColor(), true },
        { "clear", platform::Color::clear(), false },
        { "red", platform::Color::rgb(1, 0, 0), false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Put back for each row; without it, later rows would find the default picture already
        // there and prove nothing.
        bar->setStretchableBackgroundImage(other);
        bar->setBackgroundColor(row.colour);
        EXPECT_EQ(bar->isOpaque(), row.opaque);
        ASSERT_TRUE(bar->stretchableBackgroundImage());
        EXPECT_NE(bar->stretchableBackgroundImage(), other);
    }
}

} // namespace
