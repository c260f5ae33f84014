/*
 * Drives a picture view's zoom and crop motions by stepping a test clock with advance(), so the
 * checks fall at known moments of a motion. Their timing rests on a half-second wait followed by
 * the given duration, both counted from the animate call. RecordingMotionDelegate counts how
 * motions end, and the tests read those counts beside the view's zoom factor, crop centre and
 * image frame.
 */
#include "toc/TSKenBurnsImageView.h"
#include "images/TSAnimatedImageView.h"
#include "platform/graphics/Image.h"
#include "support/ui/FrameClockTest.h"
#include "toc/TSKenBurnsImageViewDelegate.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

class RecordingMotionDelegate : public TSImageViewDelegate, public TSKenBurnsImageViewDelegate {
public:
    // As the cover does: the picture's crop centre moves only by the motion.
    bool shouldPreventAutomaticCropCenterRatioUpdate(TSImageView&) override { return true; }
    int completed = 0;
    int cancelled = 0;
    void imageViewDidCompleteKenBurnsAnimation(TSKenBurnsImageView&) override { ++completed; }
    void imageViewDidCancelKenBurnsAnimation(TSKenBurnsImageView&) override { ++cancelled; }
};

class KenBurnsImageViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        view = std::make_shared<TSKenBurnsImageView>(platform::Rect(0, 0, 400, 300));
        // The delegate derives from two interfaces, so the cast picks the one setDelegate takes.
        // The counters show that the end-of-motion calls reach the same object through the other.
        view->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(delegate));
        // The picture is wider in shape than the view: scaled to the view's height of 300 it would
        // be 600 wide, 200 more than fits.
        QImage picture(800, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        view->setStaticImage(platform::Image::create(picture));
        view->layoutIfNeeded();
    }
    void TearDown() override
    {
        view.reset();
        FrameClockTest::TearDown();
    }

    std::shared_ptr<RecordingMotionDelegate> delegate = std::make_shared<RecordingMotionDelegate>();
    std::shared_ptr<TSKenBurnsImageView> view;
};

TEST_F(KenBurnsImageViewTest, ZoomWaitsHalfASecondThenEasesToItsEndAndReports)
{
    view->setZoomFactor(1.25f);
    view->layoutIfNeeded();
    const platform::Rect zoomed = view->imageView()->frame();
    view->animateZoomFactorTo(1.0f, 6.0);
    EXPECT_TRUE(view->isAnimating());
    // Still inside the wait. The later steps bring the total to 3.5 s, 3 s into the motion, and
    // then to 6.6 s, past its end at 6.5 s.
    advance(0.4);
    EXPECT_EQ(view->zoomFactor(), 1.25f);
    advance(3.1); // half way through the motion
    EXPECT_NEAR(view->zoomFactor(), 1.125f, 0.01f);
    EXPECT_LT(view->imageView()->frame().size.width, zoomed.size.width);
    advance(3.1);
    EXPECT_EQ(view->zoomFactor(), 1.0f);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(delegate->completed, 1);
    EXPECT_EQ(delegate->cancelled, 0);
}

TEST_F(KenBurnsImageViewTest, FreezeHoldsThePictureAndResumeJumpsToWhereItWouldBe)
{
    view->setCropCenterRatio(0.4f);
    view->animateCropCenterRatioTo(0.6f, 4.0);
    advance(1.5); // one second into the motion
    view->pauseAnimations();
    view->pauseAnimations(); // twice changes nothing
    const float frozen = view->cropCenterRatio();
    const platform::Rect frozenFrame = view->imageView()->frame();
    // A quarter of the time has gone, so the value lies between the start and the midpoint.
    EXPECT_GT(frozen, 0.4f);
    EXPECT_LT(frozen, 0.5f);
    advance(1.0);
    EXPECT_EQ(view->cropCenterRatio(), frozen);
    EXPECT_EQ(view->imageView()->frame(), frozenFrame);
    EXPECT_TRUE(view->isAnimating());

    view->resumeAnimations();
    advance(0.05);
    // The motion's clock ran on while frozen: two seconds in, the middle.
    EXPECT_NEAR(view->cropCenterRatio(), 0.5f, 0.01f);
    // The total is now 5.55 s, and the motion was due to end at 4.5 s despite the freeze.
    advance(3.0);
    EXPECT_EQ(view->cropCenterRatio(), 0.6f);
    EXPECT_EQ(delegate->completed, 1);
}

TEST_F(KenBurnsImageViewTest, CancellingEndsInPlace)
{
    // Nothing running: no report.
    view->cancelAnimationsAndNotify(true);
    EXPECT_EQ(delegate->cancelled, 0);

    view->setZoomFactor(1.25f);
    view->animateZoomFactorTo(1.0f, 6.0);
    advance(3.5);
    const float midway = view->zoomFactor();
    view->cancelAnimationsAndNotify(true);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(delegate->cancelled, 1);
    // Runs to 8.5 s, beyond the planned end at 6.5 s, so a motion still alive would change the
    // zoom or report completion.
    advance(5);
    EXPECT_EQ(view->zoomFactor(), midway);
    EXPECT_EQ(delegate->completed, 0);

    // A new motion ends a running one early, and a frozen view can still be cancelled.
    view->animateZoomFactorTo(1.0f, 6.0);
    view->animateCropCenterRatioTo(0.6f, 6.0);
    EXPECT_EQ(delegate->cancelled, 2);
    view->pauseAnimations();
    // Called without asking for a report, so the count stays at 2 while the freeze is lifted.
    view->cancelAnimations();
    EXPECT_FALSE(view->isFrozen());
    EXPECT_EQ(delegate->cancelled, 2);
}

} // namespace
