// The cover's flip tab: its size, and the band of light that sweeps the chevron and the word only.
#include "toc/TSFlipHintView.h"

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Label.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/ScreenScale.h"

#include <gtest/gtest.h>

namespace {

class FlipHintViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        testsupport::useTabletDevice();
        ASSERT_NE(TSFlipHintView::font(), nullptr);
    }
    void TearDown() override
    {
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // The brightest pixel of a column of the tab drawn at scale 1.
    static int brightestInColumn(const QImage& picture, int x)
    {
        int brightest = 0;
        for (int y = 0; y < picture.height(); ++y)
            brightest = std::max(brightest, qGray(picture.pixel(x, y)));
        return brightest;
    }
};

TEST_F(FlipHintViewTest, SizesItselfAroundTheChevronAndTheWord)
{
    auto hint = std::make_shared<TSFlipHintView>(platform::Rect(30, 40, 500, 500));
    const auto chevron = TSFlipHintView::chevronImage();
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(hint->frame().origin, platform::Point(0, 0));
    EXPECT_FLOAT_EQ(hint->frame().height(), TSFlipHintView::kHeight);
    EXPECT_FLOAT_EQ(hint->frame().width(),
        12 + chevron->size().width + 12 + hint->flipHintStaticLabel()->frame().width() + 16);
    // Stopping a tab never started only shows the still label.
    hint->stopAnimatingFlipHint();
    EXPECT_FALSE(hint->flipHintStaticLabel()->isHidden());
    EXPECT_EQ(hint->flipHintGradient(), nullptr);
}

TEST_F(FlipHintViewTest, TheBandSweepsTheChevronAndTheWordOnly)
{
    auto hint = std::make_shared<TSFlipHintView>();
    hint->startAnimatingFlipHint();
    EXPECT_TRUE(hint->isAnimatingFlipHint());
    EXPECT_TRUE(hint->flipHintStaticLabel()->isHidden());
    ASSERT_NE(hint->flipHintGradient()->mask(), nullptr);
    platform::Transaction::flush();

    const float gapX = 12 + TSFlipHintView::chevronImage()->size().width + 6; // between the two
    const float wordX = hint->flipHintStaticLabel()->frame().midX();
    int brightestInWord = 0;
    // Over one sweep the band passes the word; the black of the tab around it stays black.
    for (int step = 0; step < 20; ++step) {
        advance(TSFlipHintView::kSweepDuration / 20);
        const QImage picture = platform::LayerRenderer::renderImage(*hint->layer(), 1)->bitmap();
        EXPECT_LT(brightestInColumn(picture, int(gapX)), 8) << "the gap at step " << step;
        EXPECT_LT(qGray(picture.pixel(int(wordX), 2)), 8) << "above the word at step " << step;
        brightestInWord = std::max(brightestInWord, brightestInColumn(picture, int(wordX)));
        if (step == 10)
            testsupport::renderForLooking(*hint, QStringLiteral("flip-hint-mid-sweep"), 2);
    }
    EXPECT_GT(brightestInWord, 230) << "the white of the band shows in the word";
    hint->stopAnimatingFlipHint();
    testsupport::renderForLooking(*hint, QStringLiteral("flip-hint-still"), 2);

    // Stopped: the still grey label again, no band.
    hint->stopAnimatingFlipHint();
    EXPECT_FALSE(hint->isAnimatingFlipHint());
    EXPECT_FALSE(hint->flipHintStaticLabel()->isHidden());
    // Started twice: the sweep starts over.
    hint->startAnimatingFlipHint();
    advance(0.5);
    hint->startAnimatingFlipHint();
    platform::Transaction::flush();
    const auto shown
        = std::static_pointer_cast<platform::GradientLayer>(hint->flipHintGradient()->presentationLayer());
    EXPECT_NEAR(shown->startPoint().x, 1.1f, 0.05f);
}

} // namespace
