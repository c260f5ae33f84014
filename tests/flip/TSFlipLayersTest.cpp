// The small types the engine folds pages with: flaps and their angle, snapshot containers, the
// container view's touch area, blank pages and the preloading answer of page views.
#include "flip/TSFlapLayer.h"
#include "flip/TSFlipBlankView.h"
#include "flip/TSFlipContainerView.h"
#include "flip/TSFlipHalfViews.h"
#include "flip/TSFlipViewDataSource.h"
#include "flip/TSFoldedLayer.h"
#include "flip/TSSnapshotContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

namespace {

// Has no window of its own: a test that needs one makes it, and the others work on loose views and
// layers.
class FlipLayersTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // One test makes a window key, so the application is reset before the next test starts.
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
};

TEST_F(FlipLayersTest, AFlapStartsWithoutPagesAndReadsItsAngleFromItsTransform)
{
    auto flap = TSFlapLayer::create();
    EXPECT_EQ(flap->topLayerIndex(), kTSFlipIndexNotFound);
    EXPECT_EQ(flap->bottomLayerIndex(), kTSFlipIndexNotFound);
    EXPECT_EQ(TSFlipLayerAngle(flap.get(), false), 0.0f);
    // The equality check above can't tell the two zeros apart, since -0 compares equal to +0; the
    // sign bit can.
    EXPECT_FALSE(std::signbit(TSFlipLayerAngle(flap.get(), false))) << "+0, not −0";
    // The angle is in radians: -2 × 180 / π gives the -114.592 degrees expected in the description
    // below.
    flap->setValueForKeyPath(QStringLiteral("transform.rotation.x"), -2.0f);
    EXPECT_NEAR(TSFlipLayerAngle(flap.get(), false), -2.0f, 1e-5);
    // A null layer reads as angle 0, so callers may ask before a flap exists.
    EXPECT_EQ(TSFlipLayerAngle(nullptr, true), 0.0f);
    EXPECT_TRUE(flap->description().startsWith(
        QStringLiteral("<TSFlapLayer (top 2147483647, bottom 2147483647), angle (-114.592 m")));
    TSFoldedLayer fold;
    EXPECT_EQ(fold.topAngle(), 0.0f) << "no flap: 0";
    EXPECT_TRUE(fold.topLayer() && fold.bottomLayer());
}

TEST_F(FlipLayersTest, AContainerWithBothKindsOfContentIsReportedOncePerChange)
{
    TSSnapshotContainer container;
    auto image = Image::create(QImage(4, 4, QImage::Format_RGB32), 1);
    container.setSnapshotImage(image);
    container.setSnapshotImage(image); // the same: not checked again
    // Placed after the two image calls, so the one expected assertion belongs to the view that
    // joins the image.
    testsupport::ExpectAssertions once(1);
    container.setTopSnapshotView(View::create());
    EXPECT_TRUE(container.snapshotImage() && container.topSnapshotView()) << "both are kept";
}

TEST_F(FlipLayersTest, TheContainerTakesTouchesAboveItsTopWithinTheScreen)
{
    auto window = Window::create(Rect(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    // The container covers window heights 20 to 1024, so a point's y in the container is 20 less
    // than in the window.
    auto container = TSFlipContainerView::create(Rect(0, 20, 768, 1004));
    EXPECT_FALSE(container->pointInside(Point(100, -10), nullptr)) << "in no window: the plain test";
    window->addSubview(container);
    // y -10 is window y 10: above the container but still on screen, so it counts as inside.
    EXPECT_TRUE(container->pointInside(Point(100, -10), nullptr));
    // y -30 is window y -10, off the screen. The upward reach ends at the window's edge.
    EXPECT_FALSE(container->pointInside(Point(100, -30), nullptr));
    // Below the container's height of 1004 nothing is added; this point is window y 1030.
    EXPECT_FALSE(container->pointInside(Point(100, 1010), nullptr));
    EXPECT_FALSE(container->pointInside(Point(800, 10), nullptr));
}

TEST_F(FlipLayersTest, TheFoldsHangInTheMiddleOfTheContainerWhereverItIsPlaced)
{
    auto container = TSFlipContainerView::create(Rect(0, 20, 768, 1004));
    container->setTransformLayer(TransformLayer::create());
    container->layer()->addSublayer(container->transformLayer());
    // Called directly, because the container is in no window here.
    container->layoutSubviews();
    // Half of 768 by 1004, in the container's own coordinates. If the frame's origin were counted
    // by mistake, y would be 522 instead of 502.
    EXPECT_EQ(container->transformLayer()->position(), Point(384, 502));
}

TEST_F(FlipLayersTest, ABlankPageGivesNewWhiteHalvesEachTime)
{
    TSFlipBlankView blank;
    EXPECT_TRUE(blank.shouldFlipUseTopAndBottomViews());
    // Both halves are held at the same time, so the pointers can't match or differ merely through
    // reuse of freed memory.
    auto a = blank.topHalfView(), b = blank.topHalfView();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->backgroundColor(), Color::white(1, 1));
    EXPECT_TRUE(TSFlipViewUsesHalfViews(&blank));
    auto plain = View::create();
    EXPECT_FALSE(TSFlipViewUsesHalfViews(plain.get()));
}

// Answers false because a plain view gets true; an answer of true would look the same as the
// default.
class OwnAnswer : public View, public TSSnapshotPreloading {
public:
    bool shouldPreloadSnapshotForFlipping() override { return false; }
};

TEST_F(FlipLayersTest, APageViewMayAnswerForItselfWhetherToPreload)
{
    auto plain = View::create();
    EXPECT_TRUE(TSShouldPreloadSnapshotForFlipping(*plain));
    OwnAnswer own;
    // The function is handed the page as a view, yet the answer comes from the preloading
    // interface that its class also implements.
    EXPECT_FALSE(TSShouldPreloadSnapshotForFlipping(own));
}

} // namespace
