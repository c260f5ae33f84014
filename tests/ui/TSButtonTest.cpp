#include "UITestSupport.h"

#include "foundation/TSColorPalette.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "ui/TSPaperButton.h"

using platform::ControlStateHighlighted;
using platform::ControlStateNormal;
using platform::ControlStateSelected;
using platform::EdgeInsets;
using platform::Point;
using platform::Rect;

namespace {

class CountingButton : public TSButton {
public:
    using TSButton::TSButton;
    void sizeDidChange() override
    {
        TSButton::sizeDidChange();
        ++sizeChanges;
    }
    int sizeChanges = 0;
};

class TSButtonTest : public uitest::UIKitTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        setTouchedWindow(window);
    }
};

TEST_F(TSButtonTest, HitInsetsEnlargeTheTouchAreaOfAVisibleInteractiveButton)
{
    const struct {
        const char* name;
        float yAboveTop;
        bool hidden;
        float alpha;
        bool interaction;
        bool hits;
    } rows[] = {
        { "12 above", 12, false, 1, true, true },
        { "20 above", 20, false, 1, true, false },
        { "hidden", 12, true, 1, true, false },
        { "alpha 0.01", 12, false, 0.01f, true, false },
        { "no interaction", 12, false, 1, false, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto button = std::make_shared<TSButton>(Rect(100, 100, 60, 30));
        button->setHitInsets(EdgeInsets(-16, -8, -16, -8));
        button->setHidden(row.hidden);
        button->setAlpha(row.alpha);
        button->setUserInteractionEnabled(row.interaction);
        EXPECT_EQ(button->hitTest(Point(30, -row.yAboveTop), nullptr) == button.get(), row.hits);
    }
    TSButton button;
    button.setHitOutset(8);
    EXPECT_EQ(button.hitInsets(), EdgeInsets(-8, -8, -8, -8));
}

TEST_F(TSButtonTest, HighlightOverlayShowsOnlyAfterTheDelay)
{
    auto button = std::make_shared<TSButton>(Rect(100, 100, 60, 30));
    button->setUseHighlightView(true);
    root->addSubview(button);

    // A short press never shows the overlay.
    down(Point(120, 110));
    advance(0.1);
    EXPECT_EQ(button->highlightView(), nullptr);
    up(Point(120, 110));
    advance(0.5);
    EXPECT_EQ(button->highlightView(), nullptr);

    // A long one shows it from the delay until the finger lifts.
    down(Point(120, 110));
    advance(0.14);
    EXPECT_EQ(button->highlightView(), nullptr);
    advance(0.02);
    ASSERT_NE(button->highlightView(), nullptr);
    EXPECT_FALSE(button->highlightView()->isHidden());
    EXPECT_EQ(button->highlightView()->frame(), button->bounds());
    EXPECT_EQ(button->highlightView()->backgroundColor(), TSColorPalette::buttonGrayOverlayColor());
    advance(0.14);
    up(Point(120, 110));
    EXPECT_TRUE(button->highlightView()->isHidden());
}

TEST_F(TSButtonTest, MaskImagesForTheStyle)
{
    auto button = std::make_shared<TSButton>();
    button->setImageMaskName(QStringLiteral("icon-back-mask.png"), 1, true);
    ASSERT_NE(button->imageForState(ControlStateSelected), nullptr);
    button->setImageMaskName(QStringLiteral("icon-back-mask.png"), 1, false);
    const auto normal = button->imageForState(ControlStateNormal);
    const auto highlighted = button->imageForState(ControlStateHighlighted);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(highlighted, nullptr);
    EXPECT_NE(normal, highlighted);
    // Not selectable: the selected states fall back to the normal image again.
    EXPECT_EQ(button->imageForState(ControlStateSelected), normal);
    // The stroke of the chevron is tinted with the light colour, the highlighted one half transparent.
    const QImage light = normal->uprightBitmap();
    const QImage faded = highlighted->uprightBitmap();
    const int scale = static_cast<int>(normal->scale());
    const QColor strokeLight = light.pixelColor(3 * scale, 10 * scale);
    const QColor strokeFaded = faded.pixelColor(3 * scale, 10 * scale);
    EXPECT_GT(strokeLight.alphaF(), 0.9);
    EXPECT_NEAR(strokeLight.redF(), 0.969, 0.02);
    EXPECT_NEAR(strokeFaded.alphaF(), 0.5, 0.06);
}

TEST_F(TSButtonTest, ImageOnTheRightAndSizeChanges)
{
    auto button = std::make_shared<CountingButton>(Rect(0, 0, 100, 30));
    auto image = platform::Image::create(QImage(20, 20, QImage::Format_ARGB32_Premultiplied), 1);
    button->setImage(image, ControlStateNormal);
    button->setImageOnRight(true);
    EXPECT_EQ(button->imageRectForContentRect(Rect(0, 0, 100, 30)).origin.x, 80);
    EXPECT_EQ(button->titleRectForContentRect(Rect(0, 0, 100, 30)).origin.x, 0);
    button->setFrame(Rect(40, 40, 100, 30));
    EXPECT_EQ(button->sizeChanges, 0);
    button->setFrame(Rect(40, 40, 100, 44));
    EXPECT_EQ(button->sizeChanges, 1);
}

TEST_F(TSButtonTest, PaperButtonSizes)
{
    auto button = std::make_shared<TSPaperButton>();
    button->setTitle(QStringLiteral("Done"));
    const float word = TSPaperButton::widthWithTitle(QStringLiteral("Done"), 0, true);
    EXPECT_EQ(button->frame().size.width, word);
    EXPECT_EQ(button->frame().size.height, 42);
    EXPECT_EQ(button->hitInsets(), EdgeInsets(-16, -8, -16, -8));

    button->setPossibleTitles({ QStringLiteral("Everything") });
    button->sizeToFit();
    EXPECT_EQ(
        button->frame().size.width, TSPaperButton::widthWithTitle(QStringLiteral("Everything"), 0, true));

    useDevice(platform::UserInterfaceIdiom::Phone, 2);
    EXPECT_EQ(TSPaperButton::defaultHeight(), 36);
    EXPECT_EQ(TSPaperButton::defaultFontSize(), 16);
}

TEST_F(TSButtonTest, PaperButtonBackStyles)
{
    // Unbordered: the arrow left of the title, 8 between, no paper margins.
    auto back = std::make_shared<TSPaperButton>();
    back->setTitle(QStringLiteral("Back"));
    back->setBordered(false);
    back->setStyle(4);
    back->sizeToFit();
    const auto arrow = back->imageForState(ControlStateNormal);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(back->frame().size.width,
        TSPaperButton::widthWithTitle(QStringLiteral("Back"), 4, false) - 16 + arrow->size().width + 8);
    EXPECT_EQ(back->backgroundImageForState(ControlStateNormal), nullptr);

    // Bordered: no background exists; logged, cleared, and the content still moves in by 8.
    testsupport::ExpectAssertions expected(1);
    auto bordered = std::make_shared<TSPaperButton>(Rect(0, 0, 100, 42));
    bordered->setStyle(4);
    EXPECT_EQ(bordered->backgroundImageForState(ControlStateNormal), nullptr);
    EXPECT_EQ(bordered->contentRectForBounds(Rect(0, 0, 100, 42)).origin.x, 8);
}

TEST_F(TSButtonTest, PaperButtonAppearanceUpdates)
{
    auto button = std::make_shared<TSPaperButton>();
    const int before = button->appearanceUpdateCount();
    button->setStyle(1);
    button->setStyle(1);
    EXPECT_EQ(button->appearanceUpdateCount(), before + 1);
    EXPECT_NE(button->backgroundImageForState(ControlStateNormal), nullptr);

    // Style 8 keeps what the caller gave it.
    auto custom = std::make_shared<TSPaperButton>();
    custom->setStyle(8);
    custom->setTitleColor(platform::Color::rgb(1, 0, 0), ControlStateNormal);
    custom->setBordered(false);
    custom->setTintColor(platform::Color::rgb(0, 1, 0));
    EXPECT_EQ(custom->titleColorForState(ControlStateNormal), platform::Color::rgb(1, 0, 0));

    // A disabled bordered done button: white at 0.8.
    auto done = std::make_shared<TSPaperButton>();
    done->setStyle(3);
    EXPECT_EQ(done->titleColorForState(platform::ControlStateDisabled), platform::Color::white(1, 0.8f));
    EXPECT_EQ(done->titleColorForState(ControlStateNormal), TSColorPalette::whiteTextColor());
    done->setTitle(QStringLiteral("Done"));
    uitest::renderForLooking(*done, QStringLiteral("paper-done"));
    button->setTitle(QStringLiteral("Share"));
    button->setStyle(0);
    uitest::renderForLooking(*button, QStringLiteral("paper-flat"));
    auto unbordered = std::make_shared<TSPaperButton>();
    unbordered->setTitle(QStringLiteral("Back"));
    unbordered->setBordered(false);
    unbordered->setStyle(4);
    unbordered->setBackgroundColor(TSColorPalette::pageColor());
    uitest::renderForLooking(*unbordered, QStringLiteral("paper-back"));
}

} // namespace
