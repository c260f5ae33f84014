/*
 * Checks the zoom limits, centring, rotation and pinch-to-close of the full-screen picture view.
 * Each test builds a view through showing() with a picture and a screen size chosen so that the
 * expected scales are easy to work out. The owner only counts closings, which arrive after the
 * gesture has ended.
 */
#include "images/TSImageView.h"
#include "pad/items/TSImageScrollView.h"
#include "platform/graphics/Image.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

class PinchOwner : public TSImageScrollViewFullscreenDelegate {
public:
    void didPinchClosedImageScrollView(TSImageScrollView&) override { ++closes; }
    int closes = 0;
};

class ImageScrollViewTest : public testsupport::VirtualClockTest {
protected:
    // The image is made at scale 1, so one pixel of the bitmap is one point and the sizes can be
    // divided directly.
    std::shared_ptr<TSImageScrollView> showing(platform::Size picture, platform::Size screen)
    {
        QImage bitmap(int(picture.width), int(picture.height), QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::gray);
        auto imageView = std::make_shared<TSImageView>(platform::Rect(0, 0, picture.width, picture.height));
        imageView->setStaticImage(platform::Image::create(bitmap, 1));
        auto view = TSImageScrollView::create(platform::Rect(0, 0, screen.width, screen.height));
        view->setImageView(imageView);
        view->setFullscreenDelegate(owner);
        return view;
    }
    std::shared_ptr<PinchOwner> owner = std::make_shared<PinchOwner>();
};

TEST_F(ImageScrollViewTest, LargePictureOpensFittedAndZoomsAtLeastFourTimes)
{
    auto view = showing(platform::Size(2000, 1000), platform::Size(1000, 800));
    view->setInitialZoomScale();
    // Width allows 1000 / 2000 = 0.5 and height 800 / 1000 = 0.8; the smaller one fits the whole
    // picture.
    EXPECT_FLOAT_EQ(view->zoomScale(), 0.5f);
    EXPECT_FLOAT_EQ(view->minimumZoomScale(), 0.5f);
    EXPECT_FLOAT_EQ(view->maximumZoomScale(), 4);

    // A long thin picture fills the screen only beyond four times.
    auto thin = showing(platform::Size(100, 4000), platform::Size(1000, 800));
    // Filling the width takes 1000 / 100 = 10, which is above the floor of four.
    EXPECT_FLOAT_EQ(thin->maximumZoomScale(), 10);
}

TEST_F(ImageScrollViewTest, SmallPictureIsCentred)
{
    auto view = showing(platform::Size(200, 100), platform::Size(1000, 800));
    view->layoutSubviews();
    // Half of the free space on each axis: (1000 − 200) / 2 = 400 and (800 − 100) / 2 = 350.
    EXPECT_EQ(view->imageView()->frame().origin, platform::Point(400, 350));
}

TEST_F(ImageScrollViewTest, RotationKeepsAFittedPictureFittedAndAZoomedOneZoomed)
{
    auto view = showing(platform::Size(2000, 1000), platform::Size(1000, 800));
    view->setInitialZoomScale();
    view->setFrame(platform::Rect(0, 0, 800, 1000));
    // The new width now limits it: 800 / 2000 = 0.4.
    EXPECT_FLOAT_EQ(view->zoomScale(), 0.4f);

    view->setZoomScale(2);
    view->setFrame(platform::Rect(0, 0, 1000, 800));
    EXPECT_FLOAT_EQ(view->zoomScale(), 2);
}

TEST_F(ImageScrollViewTest, PinchedClosedTellsTheOwnerOnceOnTheNextTurn)
{
    auto view = showing(platform::Size(2000, 1000), platform::Size(1000, 800));
    view->setInitialZoomScale();
    view->zoomBegan();
    view->zoomChanged(0.5f, platform::Point(500, 400));
    view->zoomChanged(0.4f, platform::Point(500, 400));
    const platform::AffineTransform letGo = view->imageView()->transform();
    view->zoomEnded();
    // The owner is not called from inside zoomEnded(); the call comes once the clock moves on.
    EXPECT_EQ(owner->closes, 0);
    advance(1);
    EXPECT_EQ(owner->closes, 1);
    // The picture stayed where the user let go instead of springing back.
    EXPECT_EQ(view->imageView()->transform(), letGo);
}

} // namespace
