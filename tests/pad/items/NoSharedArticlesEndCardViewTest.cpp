/*
 * Lays the end card out in a 480 by 480 frame, once as a phone and once as a tablet, and checks
 * its fonts and the spacing of its parts. The fixture replaces the process-wide current device
 * before the test body builds the view and clears it afterwards. The same view is then squeezed to
 * a height of 100 to check that centring still holds when the block does not fit.
 */
#include "HeaderSummaryTestSupport.h"

#include "foundation/TSPreferences.h"
#include "items/TSNoSharedArticlesEndCardView.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

namespace {

class EndCardIdiom : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(
            GetParam() ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(device);
    }
    void TearDown() override { platform::DeviceInfo::setCurrentForTesting(nullptr); }
};

// The block of title, divider, description and picture is centred vertically, 20 apart, each centred
// horizontally; the type is larger on a tablet.
TEST_P(EndCardIdiom, BlockIsCentredWithTwentyBetweenItsParts)
{
    const bool phone = GetParam();
    auto view = std::make_shared<TSNoSharedArticlesEndCardView>(platform::Rect(0, 0, 480, 480));
    view->setBackgroundColor(platform::Color::white(1, 1));
    view->layoutSubviews();
    const auto title = view->noSharedArticlesLabel()->frame();
    const auto divider = view->dividerLineView()->frame();
    const auto description = view->noSharedArticlesDescriptionLabel()->frame();
    const auto image = view->noSharedArticlesImageView()->frame();

    EXPECT_FLOAT_EQ(view->noSharedArticlesLabel()->attributedString()->font()->pointSize(), phone ? 18 : 22);
    EXPECT_FLOAT_EQ(
        view->noSharedArticlesDescriptionLabel()->attributedString()->font()->pointSize(), phone ? 14 : 18);
    // Compares the title with its own upper-case form, so the wording may change while the
    // capitals stay checked.
    EXPECT_EQ(view->noSharedArticlesLabel()->attributedString()->string(),
        view->noSharedArticlesLabel()->attributedString()->string().toUpper());
    EXPECT_EQ(divider.size, platform::Size(50, 2));
    EXPECT_LE(description.size.width, 480 - 48);
    EXPECT_GT(image.size.height, 0);
    EXPECT_FLOAT_EQ(divider.origin.y, title.maxY() + 20);
    EXPECT_FLOAT_EQ(description.origin.y, divider.maxY() + 20);
    EXPECT_FLOAT_EQ(image.origin.y, description.maxY() + 20);
    // The gap above the title must match the gap below the picture: a block 300 high would run
    // from 90 to 390, leaving 90 on both sides. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(title.origin.y, 480 - image.maxY(), 1);
    for (const auto& f : { title, divider, description, image })
        EXPECT_NEAR(f.origin.x + f.size.width / 2, 240, 0.5f);
    headersummarytest::renderForLooking(
        *view, phone ? QStringLiteral("end-card-phone") : QStringLiteral("end-card-tablet"));

    // Shorter than its block: centred all the same, overflowing both edges.
    view->setFrame(platform::Rect(0, 0, 480, 100));
    view->layoutSubviews();
    EXPECT_LT(view->noSharedArticlesLabel()->frame().origin.y, 0);
    // A block 300 high in a height of 100 would start at -100 and end at 200, so it sticks out by
    // 100 at the top and at the bottom.
    EXPECT_NEAR(-view->noSharedArticlesLabel()->frame().origin.y,
        view->noSharedArticlesImageView()->frame().maxY() - 100, 1);
}

INSTANTIATE_TEST_SUITE_P(Idioms, EndCardIdiom, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("phone") : std::string("tablet"); });

} // namespace
