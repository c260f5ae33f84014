// The image views' debug overlays as the reader makes them.
#include "app/TSImageViewDebugOverlayViews.h"

#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "settings/TSDebugFeatureView.h"

#include <gtest/gtest.h>

TEST(ImageViewDebugOverlayViews, AFailureReadsAsItsAddressLinkedAndItsReasonAndFeaturesGoToTheFeatureView)
{
    TSImageViewDebugOverlayViews overlays;
    const auto label = overlays.makeFailureLabel();
    // The label comes back as a more general type. The static cast further down is unchecked and
    // relies on this test.
    ASSERT_TRUE(std::dynamic_pointer_cast<TSLabel>(label));
    overlays.setFailure(*label, platform::URL(QStringLiteral("https://cdn.example/p/a.jpg")),
        QStringLiteral("The request timed out."));
    const auto text = std::static_pointer_cast<TSLabel>(label)->attributedString();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("https://cdn.example/p/a.jpg\nThe request timed out."));
    ASSERT_EQ(text->urlRanges().size(), 1u);
    EXPECT_EQ(text->urlAtLocation(0), QStringLiteral("https://cdn.example/p/a.jpg"));
    // The address has 27 characters, 0 to 26, and the newline is at 27, so 30 lies in the first
    // word of the reason. A link that ran on past the address would be caught here.
    EXPECT_TRUE(text->urlAtLocation(30).isNull()) << "the reason is no link";

    const auto view = overlays.makeFeatureView(platform::Rect(0, 0, 100, 80));
    const auto feature = std::dynamic_pointer_cast<TSDebugFeatureView>(view);
    ASSERT_TRUE(feature);
    platform::Path outline;
    outline.moveTo(platform::Point(10, 10));
    outline.lineTo(platform::Point(90, 10));
    outline.lineTo(platform::Point(50, 70));
    outline.closeSubpath();
    // The outline and the rectangles reach the feature view separately, as its path and as its
    // list of rectangles.
    overlays.setFeatures(*view, outline, { platform::Rect(0, 60, 100, 20) });
    ASSERT_TRUE(feature->bezierPath().has_value());
    // The triangle runs from 10 to 90 across and from 10 to 70 down, hence a box of 80 by 60 at
    // (10, 10).
    EXPECT_EQ(feature->bezierPath()->boundingBox(), platform::Rect(10, 10, 80, 60));
    EXPECT_EQ(feature->rectValues(), (std::vector<platform::Rect> { platform::Rect(0, 60, 100, 20) }));
}
