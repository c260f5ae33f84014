/*
 * Measures the section title button of the page header and checks its title, arrow, logotype, font
 * size and highlight colour. No window or grid is involved: a button gets a feed from feedNamed,
 * and the tests call sizeThatFits and layoutSubviews on it directly. Because nothing schedules a
 * layout here, a frame or colour is read only after layoutSubviews has been called by hand. The
 * logotype provider and the current device are shared by the whole process, so they are put back
 * after use.
 */
#include "HeaderSummaryTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSGridTitleButton.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cmath>
#include <memory>

namespace {

// Feed and section get the same identifier. The defaults name a section that differs from its
// service ("sec/1" on "web"), so it does not count as a publisher's main section; passing the same
// text for both makes it one.
std::shared_ptr<TSFeed> feedNamed(const QString& name, const QString& identifier = QStringLiteral("sec/1"),
    const QString& serviceName = QStringLiteral("web"))
{
    auto feed = std::make_shared<TSFeed>(identifier);
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(identifier);
    section->setDisplayName(name);
    section->setServiceName(serviceName);
    feed->setSection(section);
    return feed;
}

// At scale 1 the size in points equals the size in pixels.
std::shared_ptr<platform::Image> solidImage(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    bitmap.fill(Qt::darkRed);
    return platform::Image::create(bitmap, 1);
}

class GridTitleButtonTest : public ::testing::Test {
protected:
    void SetUp() override { TSPreferences::sharedInstance()->registerStandardUserDefaults(); }
    // An empty provider takes away the one a test installed, so no later test sees its logotypes.
    void TearDown() override { TSGridTitleButton::setLogotypeProvider({}); }

    // The frame is 600 × 52, wide enough for the short titles to be set without a cut. Enabled or
    // not matters for the size, because an enabled button adds room for its arrow.
    static std::shared_ptr<TSGridTitleButton> button(const QString& name, bool enabled)
    {
        auto b = std::make_shared<TSGridTitleButton>(platform::Rect(0, 0, 600, 52));
        b->setFeed(feedNamed(name));
        b->setEnabled(enabled);
        return b;
    }
};

// The name becomes part of the test's name and of the rendered file's name, so it must be unique
// and made of letters, digits or underscores. The title is UTF-8.
struct TitleCase {
    const char* name;
    const char* title;
};

class GridTitleButtonTitles : public GridTitleButtonTest, public ::testing::WithParamInterface<TitleCase> { };

// The width is the text's + 16, plus the gap and the arrow while enabled; the title sits 8 in and the
// arrow 8 after it, both centred in the button's height.
TEST_P(GridTitleButtonTitles, SizesAndPlacesTitleAndArrow)
{
    const QString title = QString::fromUtf8(GetParam().title);
    auto disabled = button(title, false);
    // The text is measured apart from the button, in the width left after the margins: 600 - 2 × 8
    // = 584. The arrow is no part of it, so the same measure serves for both buttons.
    const platform::Size text = TSLabel::sizeWithAttributedString(
        disabled->titleAttributedStringWithinSize(platform::Size(584, 52)).get(), nullptr,
        platform::Size(584, 52), 1, false);
    EXPECT_FALSE(disabled->shouldShowDownArrow());
    // The text's width is rounded up and given one more point. For a text 30.4 wide the label is
    // 31 + 1 = 32 and the button 32 + 16 = 48.
    EXPECT_FLOAT_EQ(disabled->sizeThatFits(platform::Size(600, 52)).width, std::ceil(text.width) + 1 + 16);

    auto enabled = button(title, true);
    ASSERT_TRUE(enabled->shouldShowDownArrow());
    const float arrowWidth = enabled->downArrowImage()->size().width;
    const platform::Size fit = enabled->sizeThatFits(platform::Size(600, 52));
    // With the same 30.4 and an arrow 10 wide: 48 + 8 + 10 = 66.
    EXPECT_FLOAT_EQ(fit.width, std::ceil(text.width) + 1 + 16 + 8 + arrowWidth);

    // Given exactly the width it asked for, so the positions below also show that the measured
    // size and the layout agree.
    enabled->setFrame(platform::Rect(0, 0, fit.width, 52));
    enabled->layoutSubviews();
    const platform::Rect label = enabled->sectionTitleLabel()->frame();
    EXPECT_FLOAT_EQ(label.origin.x, 8);
    // Half of the height of 52.
    EXPECT_NEAR(label.origin.y + label.size.height / 2, 26, 0.5f);
    ASSERT_TRUE(enabled->downArrowImageView());
    // For a label 32 wide the arrow starts at 8 + 32 + 8 = 48; an arrow 10 wide then ends 8 short
    // of the button's width of 66.
    EXPECT_FLOAT_EQ(enabled->downArrowImageView()->frame().origin.x, 8 + label.size.width + 8);
    EXPECT_EQ(enabled->sectionTitleLabel()->superview(), enabled.get());
    EXPECT_EQ(enabled->accessibilityLabel(), title);
    headersummarytest::renderForLooking(
        *enabled, QStringLiteral("grid-title-") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Texts, GridTitleButtonTitles,
    ::testing::Values(TitleCase { "short", "Tech" },
        TitleCase { "long", "The Weekly Review of Science and Culture" },
        TitleCase { "cjk", "科技新闻与评论" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTitleButtonTest, EmptyTitleHasNoArrowAndMaxWidthCuts)
{
    // The button is enabled, so it is the missing title alone that removes the arrow.
    auto empty = button(QString(), true);
    EXPECT_FALSE(empty->shouldShowDownArrow());

    auto b = button(QStringLiteral("A Rather Long Section Title For The Header"), true);
    const float full = b->sizeThatFits(platform::Size(1000, 52)).width;
    // Zero means no limit, not a width of nothing.
    b->setMaxWidth(0);
    EXPECT_FLOAT_EQ(b->sizeThatFits(platform::Size(1000, 52)).width, full);
    // The limit covers the whole button, with its margins and arrow, and not just the text.
    b->setMaxWidth(120);
    EXPECT_FLOAT_EQ(b->sizeThatFits(platform::Size(1000, 52)).width, 120);
}

TEST_F(GridTitleButtonTest, PublisherMainSectionShowsLogotypeOthersNeedTheFlag)
{
    // Only "paper" has a logotype; for any other service the provider gives null.
    TSGridTitleButton::setLogotypeProvider([](const QString& service, bool) {
        return service == QStringLiteral("paper") ? solidImage(90, 24) : nullptr;
    });

    auto main = std::make_shared<TSGridTitleButton>(platform::Rect(0, 0, 400, 52));
    // The section's identifier equals its service name, which marks the publisher's main section.
    main->setFeed(feedNamed(QStringLiteral("The Paper"), QStringLiteral("paper"), QStringLiteral("paper")));
    EXPECT_TRUE(main->showsLogotypeImage());
    // Disabled so that no arrow adds to the width: 90 + 16 = 106.
    main->setEnabled(false);
    EXPECT_FLOAT_EQ(main->sizeThatFits(platform::Size(400, 52)).width, 90 + 16);
    main->layoutSubviews();
    // Centred in the height: (52 - 24) / 2 = 14.
    EXPECT_TRUE(testsupport::near(main->logotypeImageView()->frame(), platform::Rect(8, 14, 90, 24)));
    EXPECT_EQ(main->titleView(), main->logotypeImageView());
    // The label stays but is made transparent, while titleView points to the logotype.
    EXPECT_FLOAT_EQ(main->sectionTitleLabel()->alpha(), 0);

    auto other = feedNamed(QStringLiteral("Sports"), QStringLiteral("paper/sports"), QStringLiteral("paper"));
    auto sub = std::make_shared<TSGridTitleButton>(platform::Rect(0, 0, 400, 52));
    sub->setFeed(other);
    EXPECT_FALSE(sub->showsLogotypeImage());
    // Changed on the section that the button already has. The answer follows without another
    // setFeed, so it must be worked out from the section when asked and not kept from before.
    other->section()->mutableSectionInfo().set(QStringLiteral("showLogotypeImage"), platform::Value(true));
    EXPECT_TRUE(sub->showsLogotypeImage());
}

// On a phone a title too wide for one line at 16 points is set at 14 and may wrap to two lines; a
// tablet keeps its size and one line.
TEST_F(GridTitleButtonTest, PhoneTitleShrinksOnceTabletTitleNever)
{
    const QString title = QStringLiteral("The Weekly Review of Science, Culture and the Arts");
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(device);
    auto phone = button(title, false);
    // The font has to be there before its size is read below.
    ASSERT_TRUE(phone->titleAttributedStringWithinSize(platform::Size(200, 44))->font());
    EXPECT_EQ(phone->sectionTitleLabel()->maxNumberOfLines(), 2u);
    // The size follows the width asked for in each call: the same button answers 14 for 200 and 16
    // for 2000.
    EXPECT_FLOAT_EQ(phone->titleAttributedStringWithinSize(platform::Size(200, 44))->font()->pointSize(), 14);
    EXPECT_FLOAT_EQ(
        phone->titleAttributedStringWithinSize(platform::Size(2000, 44))->font()->pointSize(), 16);
    // Each page's header makes a button of its own: the next title is measured as itself.
    auto shortTitle = button(QStringLiteral("World"), false);
    EXPECT_FLOAT_EQ(
        shortTitle->titleAttributedStringWithinSize(platform::Size(200, 44))->font()->pointSize(), 16);
    EXPECT_FLOAT_EQ(phone->titleAttributedStringWithinSize(platform::Size(200, 44))->font()->pointSize(), 14);
    // The phone has to be gone before the next button is built, as that one stands for the tablet.
    platform::DeviceInfo::setCurrentForTesting(nullptr);

    auto tablet = button(title, false);
    EXPECT_EQ(tablet->sectionTitleLabel()->maxNumberOfLines(), 1u);
    // The same width of 200 that made the phone's title shrink.
    EXPECT_FLOAT_EQ(tablet->titleAttributedStringWithinSize(platform::Size(200, 52))->font()->pointSize(),
        sectionTitleFontSize());
}

TEST_F(GridTitleButtonTest, HighlightRecoloursAtNextLayout)
{
    auto b = button(QStringLiteral("Tech"), true);
    b->layoutSubviews();
    // The colour before the highlight is checked first, so that the second check proves a change.
    EXPECT_EQ(b->sectionTitleLabel()->textColor(), TSColorPalette::textColor());
    b->setHighlighted(true);
    b->layoutSubviews();
    EXPECT_EQ(b->sectionTitleLabel()->textColor(), TSColorPalette::buttonHighlightedColor());
}

} // namespace
