/*
 * Checks how the image view picks a size class, places and crops its picture, swaps in other
 * copies, fades, reports failures and draws its debug overlays. A test sets a remote image and
 * forces a layout, which looks in the shared cache and starts a load if needed; copies and
 * failures then reach the view as notifications, either from a real load on the fixture web server
 * or posted by the test. The view posts notifications of its own, which the fixture counts.
 * Spinner and fade follow a virtual clock moved by advance(), whereas downloads need the main loop
 * to be pumped. The cache, device, preferences and overlays are shared by the process and must be
 * put back.
 */
#include "images/TSImageView.h"
#include "foundation/TSPreferences.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "images/TSImageResizingOperation.h"
#include "images/TSImageViewDebugOverlays.h"
#include "platform/ui/Label.h"

#include "ImageFixtures.h"

#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Window.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

using platform::Rect;
using platform::Size;
using platform::ViewContentMode;

namespace {

std::shared_ptr<platform::Image> picture(int width, int height)
{
    return platform::Image::create(imagestest::testPicture(width, height));
}

class TSImageViewTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        auto device = std::make_shared<platform::DeviceInfo>();
        // Two pixels to a point: a view 150 points wide needs 300 pixels, and frames can fall on
        // half points.
        device->setScreenScale(2);
        platform::DeviceInfo::setCurrentForTesting(device);
        // A picture cached by an earlier test would otherwise be found at once, and no load would
        // start.
        TSImageCache::resetSharedCacheForTesting();
        window = platform::Window::create(Rect(0, 0, 768, 1024));
        auto& center = platform::NotificationCenter::defaultCenter();
        // The callbacks do not look at which view posted, so a test with two views reads one
        // shared set of counts.
        appearing = center.addObserver(
            TSImageViewImageAppearingNotification, {}, [this](const auto&) { ++appearingCount; });
        appeared = center.addObserver(
            TSImageViewImageDidAppearNotification, {}, [this](const auto&) { ++appearedCount; });
        failed = center.addObserver(
            TSImageViewImageFailedToLoadNotification, {}, [this](const auto&) { ++failedCount; });
    }
    void TearDown() override
    {
        TSImageCache::resetSharedCacheForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }

    std::shared_ptr<TSRemoteImage> remote(const QString& small, const QString& medium, const QString& large)
    {
        auto image = std::make_shared<TSRemoteImage>();
        image->setSmallURLString(small);
        image->setMediumURLString(medium);
        image->setLargeURLString(large);
        return image;
    }
    QString served(const char* path) const { return images.url(QString::fromLatin1(path)).absoluteString(); }

    // The view is put into the window and fills its frame by cropping. Tests that only ask for
    // sizes or frames create a view without a window instead.
    std::shared_ptr<TSImageView> shownView(const Rect& frame)
    {
        auto view = TSImageView::create(frame);
        view->setContentMode(ViewContentMode::ScaleAspectFill);
        window->addSubview(view);
        return view;
    }

    // Plays the end of a successful load without any network. The copy goes into the cache before
    // the notice is posted, so it can already be found there when a view reacts.
    void announce(const std::shared_ptr<TSRemoteImage>& image, std::shared_ptr<platform::Image> copy)
    {
        TSImageCache::sharedCache()->addImageToInMemoryCache(
            copy, image, TSImageCache::imageSizeForImage(copy));
        platform::NotificationCenter::defaultCenter().post(
            TSImageDidLoadNotification, std::make_shared<TSImageLoadNotice>(image->uniqueIdentifier(), copy));
    }

    imagestest::ImageServer images;
    std::shared_ptr<platform::Window> window;
    int appearingCount = 0;
    int appearedCount = 0;
    int failedCount = 0;
    platform::ObservationToken appearing;
    platform::ObservationToken appeared;
    platform::ObservationToken failed;
};

} // namespace

TEST_F(TSImageViewTest, AsksForTheSmallestClassThatCoversItsPixels)
{
    // The expected classes agree with a stretch of up to 1.25. In this case 320 points are 640
    // pixels, more than 500 × 1.25 = 625, so 1024 is needed. In the next, 150 points are 300
    // pixels, exactly 240 × 1.25, so 240 will do.
    EXPECT_EQ(TSImageView::preferredImageSizeForSize(
                  { 400, 300 }, { 320, 240 }, ViewContentMode::ScaleAspectFill, 1.25f),
        1024u);
    EXPECT_EQ(TSImageView::preferredImageSizeForSize(
                  { 500, 500 }, { 150, 150 }, ViewContentMode::ScaleAspectFill, 1.25f),
        240u);

    auto view = TSImageView::create(Rect(0, 0, 150, 150));
    view->setContentMode(ViewContentMode::ScaleAspectFill);
    auto image = remote(served("/image.png"), served("/image.png"), served("/large.jpg"));
    image->setWidth(800);
    image->setHeight(800);
    view->setRemoteImage(image);
    EXPECT_EQ(view->preferredImageSize(), 240u);
    // The cap wins over the view's need: the class drops from 240 to 100.
    view->setMaxImageSize(100);
    EXPECT_EQ(view->preferredImageSize(), 100u);
    // Without a known picture size, the view's longer side decides, uncapped.
    image->setWidth(0);
    EXPECT_EQ(view->preferredImageSize(), 240u);
}

TEST_F(TSImageViewTest, CropsAboutTheFocalPointOrAThirdFromTheTop)
{
    auto view = TSImageView::create(Rect(0, 0, 100, 100));
    view->setContentMode(ViewContentMode::ScaleAspectFill);
    struct Row {
        const char* name;
        Size picture;
        float ratio;
        Rect frame;
    };
    // The picture is scaled to fill, and the point at the given ratio is moved to the view's
    // middle. For 400 × 300 the width is 133.3, rounded up to 133.5, and x = 50 − 0.5 × 133.5 =
    // −16.75, rounded down to the half point −17. For 300 × 630, y = 50 − 0.33 × 210 = −19.3
    // becomes −19.5. For 300 × 400, y would be about +6 and leave a gap, so it is held at 0.
    const Row rows[] = {
        { "wide, centred", { 400, 300 }, 0.5f, Rect(-17, 0, 133.5f, 100) },
        { "tall, a third from the top", { 300, 630 }, 0.33f, Rect(0, -19.5f, 100, 210) },
        { "barely tall, clamped to the top edge", { 300, 400 }, 0.33f, Rect(0, 0, 100, 133.5f) },
    };
    for (const Row& row : rows) {
        // With no remote image there is no focal point, so the default applies: 0.5 when the sides
        // are cropped, 0.33 when top and bottom are.
        const float ratio
            = TSImageView::preferredCropCenterRatioForImageSize(row.picture, nullptr, view->bounds());
        EXPECT_FLOAT_EQ(ratio, row.ratio) << row.name;
        EXPECT_EQ(view->croppedImageViewFrameForImageWithSize(row.picture, ratio), row.frame) << row.name;
    }
    // The picture's edge meets the view's edge at the extremes.
    EXPECT_EQ(view->croppedImageViewFrameForImageWithSize({ 400, 300 }, 0).origin.x, 0);
    // Centring on ratio 1 would give 50 − 133.5 = −83.5 and uncover the right side, so x stops at
    // −33.5.
    EXPECT_EQ(view->croppedImageViewFrameForImageWithSize({ 400, 300 }, 1).origin.x, 100 - 133.5f);

    auto focused = remote(QString(), QString(), QStringLiteral("http://x/focus.jpg"));
    focused->setWidth(1000);
    focused->setHeight(1000);
    // The focal point is in pixels of the 1000 × 1000 picture, so it lies at 0.8 across and 0.2
    // down. Which of the two counts depends on the side that overflows: across for 400 × 300, down
    // for 300 × 400.
    focused->setHints(QStringLiteral("focus-800-200"));
    EXPECT_FLOAT_EQ(
        TSImageView::preferredCropCenterRatioForImageSize({ 400, 300 }, focused, view->bounds()), 0.8f);
    EXPECT_FLOAT_EQ(
        TSImageView::preferredCropCenterRatioForImageSize({ 300, 400 }, focused, view->bounds()), 0.2f);
}

TEST_F(TSImageViewTest, ZoomGrowsTheFrameAboutItsCentre)
{
    auto view = TSImageView::create(Rect(0, 0, 200, 100));
    view->setContentMode(ViewContentMode::ScaleAspectFill);
    view->setZoomFactor(1.5f);
    // Without zoom the picture fills the view exactly at 200 × 100. At 1.5 it is 300 × 150, and
    // the extra 100 and 50 are split evenly, giving −50 and −25.
    EXPECT_EQ(view->imageViewFrameForImage(picture(400, 200)), Rect(-50, -25, 300, 150));
}

TEST_F(TSImageViewTest, AspectFitLetsTouchesOnTheBandsThrough)
{
    auto view = shownView(Rect(0, 0, 200, 200));
    view->setContentMode(ViewContentMode::ScaleAspectFit);
    view->setStaticImage(picture(400, 200));
    view->layoutIfNeeded();
    // Scaled to the full width, the picture is 100 points high, which leaves a band of 50 above
    // and below.
    EXPECT_EQ(view->imageView()->frame(), Rect(0, 50, 200, 100));
    EXPECT_EQ(view->sizeThatFits({ 500, 500 }), Size(200, 100));
    // The first point, at y = 20, lies in the upper band, so the view does not claim the touch.
    // The second falls on the picture.
    EXPECT_EQ(view->hitTest({ 100, 20 }, nullptr), nullptr);
    EXPECT_NE(view->hitTest({ 100, 100 }, nullptr), nullptr);
}

TEST_F(TSImageViewTest, ACachedPictureAppearsInTheFirstLayoutWithoutFadeOrSpinner)
{
    auto image = remote(served("/image.png"), QString(), served("/large.jpg"));
    TSImageCache::sharedCache()->addImageToInMemoryCache(picture(240, 180), image, 240);
    auto view = shownView(Rect(0, 0, 120, 90));
    // The fade is switched on deliberately, so the full alpha after one layout shows that a cached
    // picture skips it.
    view->setAppearAnimation(1);
    view->setRemoteImage(image);
    // Nothing is pumped and the clock is not moved: the cached picture has to be in place when
    // this layout returns.
    view->layoutIfNeeded();
    ASSERT_TRUE(view->loadedImage());
    EXPECT_EQ(view->loadedImage()->size(), Size(240, 180));
    EXPECT_EQ(appearedCount, 1);
    EXPECT_EQ(view->imageView()->alpha(), 1.0f);
    EXPECT_FALSE(view->isShowingSpinnyView());
    EXPECT_TRUE(view->imageHasAppearedCompletely());

    // The same remote image again keeps picture, crop and zoom.
    view->setZoomFactor(1.2f);
    // This is a new object with the same URLs, so the view must recognise the image by its content
    // and not by its pointer.
    view->setRemoteImage(remote(served("/image.png"), QString(), served("/large.jpg")));
    EXPECT_EQ(view->zoomFactor(), 1.2f);
    EXPECT_TRUE(view->loadedImage());
}

TEST_F(TSImageViewTest, ASlowLoadShowsTheSpinnerAfterATenthThenFadesThePictureIn)
{
    // The server holds this answer until releaseStalls(), so the spinner's timing depends on the
    // virtual clock and not on the network.
    auto image = remote(served("/delayed.jpg"), served("/delayed.jpg"), served("/delayed.jpg"));
    advance(1.0);
    auto view = shownView(Rect(0, 0, 200, 150));
    view->setAppearAnimation(1);
    advance(0.2);
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    EXPECT_TRUE(view->isLoadingRemoteImage());
    // Just under a tenth of a second, and the next step makes it 0.11, so the two checks enclose
    // the moment the spinner is due.
    advance(0.09);
    EXPECT_FALSE(view->isShowingSpinnyView());
    advance(0.02);
    EXPECT_TRUE(view->isShowingSpinnyView());
    EXPECT_EQ(view->backgroundColor(), view->loadingBackgroundColor());

    images.server.releaseStalls();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return view->loadedImage() != nullptr; }, 10));
    EXPECT_FALSE(view->isShowingSpinnyView());
    // Appearing is announced when the fade starts and appeared when it ends, so one count is ahead
    // of the other during the fade.
    EXPECT_EQ(appearingCount, 1);
    EXPECT_EQ(appearedCount, 0);
    testsupport::pumpEvents();
    advance(0.2);
    EXPECT_EQ(appearedCount, 0);
    // This brings the time since the picture arrived to 0.45 seconds; at 0.2 the fade was still
    // running.
    advance(0.25);
    EXPECT_EQ(appearedCount, 1);
    // The loading colour gives way to clear once the picture has appeared and the view is laid out
    // again.
    view->layoutIfNeeded();
    EXPECT_EQ(view->backgroundColor(), platform::Color::clear());
}

TEST_F(TSImageViewTest, AnInterruptedFadeAnnouncesNothing)
{
    advance(1.0);
    auto view = shownView(Rect(0, 0, 200, 150));
    view->setAppearAnimation(1);
    advance(0.2);
    view->setStaticImage(picture(400, 300));
    EXPECT_EQ(appearingCount, 1);
    testsupport::pumpEvents();
    advance(0.1);
    // Leaves the window a tenth of a second into the fade. The appearing notice is already out, so
    // an observer cannot count on an appeared notice following each one.
    view->removeFromSuperview();
    advance(1.0);
    EXPECT_EQ(appearedCount, 0);
}

TEST_F(TSImageViewTest, AFailedLoadIsAnnouncedOnceAndKeepsACopyShown)
{
    // All three addresses are missing, so no other size can come to the rescue.
    auto image = remote(served("/missing.jpg"), served("/missing.jpg"), served("/missing.jpg"));
    auto view = shownView(Rect(0, 0, 200, 150));
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return failedCount > 0; }, 10));
    // A second announcement of the same failure would come through here and spoil the count of
    // one.
    testsupport::pumpEvents();
    EXPECT_EQ(failedCount, 1);
    EXPECT_TRUE(image->didFailToLoad());
    EXPECT_FALSE(view->isLoadingRemoteImage());
    EXPECT_TRUE(view->failedImageError());

    // With a smaller copy on screen, a failure of the better one changes nothing visible.
    auto shown = remote(served("/missing.jpg"), served("/missing.jpg"), served("/other-missing.jpg"));
    auto second = shownView(Rect(0, 0, 200, 150));
    second->setRemoteImage(shown);
    second->layoutIfNeeded();
    // Both notices are posted by hand with no pumping in between, which fixes the order: the
    // smaller copy is on screen before the failure arrives.
    announce(shown, picture(100, 75));
    ASSERT_TRUE(second->loadedImage());
    platform::NotificationCenter::defaultCenter().post(TSImageFailedToLoadNotification,
        std::make_shared<TSImageLoadNotice>(shown->uniqueIdentifier(), nullptr));
    // The count is still the one from the first view. The second keeps its picture, and its remote
    // image is not marked as failed.
    EXPECT_EQ(failedCount, 1);
    EXPECT_TRUE(second->loadedImage());
    EXPECT_FALSE(shown->didFailToLoad());
}

TEST_F(TSImageViewTest, BetterCopiesReplaceThePictureByTheSwapRules)
{
    auto image = remote(served("/none1.jpg"), served("/none2.jpg"), served("/none3.jpg"));
    image->setWidth(1000);
    image->setHeight(750);
    auto view = shownView(Rect(0, 0, 200, 150)); // asks for 500 on a 2× screen
    // With loading paused, only the copies announced below can reach the view.
    TSImageCache::sharedCache()->pauseLoading();
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    ASSERT_EQ(view->preferredImageSize(), 500u);

    // The first copy is shown although 240 is below the class of 500, since nothing is on screen
    // yet.
    auto small = picture(240, 180);
    announce(image, small);
    EXPECT_EQ(view->loadedImage(), small);
    // Larger on both sides while the shown one is below the class on both: replaced.
    auto large = picture(1000, 750);
    announce(image, large);
    EXPECT_EQ(view->loadedImage(), large);
    // A copy of the same size is not swapped in.
    announce(image, picture(1000, 750));
    EXPECT_EQ(view->loadedImage(), large);
}

TEST_F(TSImageViewTest, ASmallerCopyReplacesALargeOneWhenItCoversTheClass)
{
    auto image = remote(served("/none1.jpg"), served("/none2.jpg"), served("/none3.jpg"));
    image->setWidth(1000);
    image->setHeight(750);
    auto view = shownView(Rect(0, 0, 90, 60)); // asks for 240 on a 2× screen
    // With loading paused, the two announced copies are the only ones that can arrive.
    TSImageCache::sharedCache()->pauseLoading();
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    auto large = picture(1000, 750);
    announce(image, large);
    ASSERT_EQ(view->loadedImage(), large);
    ASSERT_EQ(view->preferredImageSize(), 240u);
    // The shown picture is far above the class, and 240 × 180 just meets it, so here a swap to
    // fewer pixels is allowed.
    auto smaller = picture(240, 180);
    announce(image, smaller);
    EXPECT_EQ(view->loadedImage(), smaller);
}

TEST_F(TSImageViewTest, AvoidingLargerSizesKeepsTheFirstPicture)
{
    auto image = remote(served("/none1.jpg"), served("/none2.jpg"), served("/none3.jpg"));
    auto view = shownView(Rect(0, 0, 200, 150));
    view->setShouldAvoidUpdatingToLargerImageSize(true);
    TSImageCache::sharedCache()->pauseLoading();
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    auto first = picture(240, 180);
    announce(image, first);
    // The same pair of sizes, in a view of the same frame, is swapped in the test of the swap
    // rules. Here the flag holds the first picture, even though it is below the view's 400 pixels.
    announce(image, picture(1000, 750));
    EXPECT_EQ(view->loadedImage(), first);
}

TEST_F(TSImageViewTest, ContactPicturesAreKeptUpToALimitAndDroppedOnAMemoryWarning)
{
    // The contact pictures are kept in a static cache that outlives single tests, so the count has
    // to start from nothing.
    TSImageView::clearAddressBookImageCacheForTesting();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imagestest::testPicture(8, 8).save(&buffer, "PNG");
    }
    for (qsizetype i = 0; i < TSImageView::kAddressBookImageCacheLimit + 10; ++i) {
        auto record = std::make_shared<TSRemoteImage::AddressBookRecord>();
        // The picture bytes are the same each time, so only the record ID tells one contact from
        // the next.
        record->recordID = std::int32_t(i + 1);
        record->imageData = png;
        auto view = shownView(Rect(0, 0, 40, 40));
        view->setRemoteImage(TSRemoteImage::remoteImageForAddressBookRecord(record));
        view->layoutIfNeeded();
        // A contact's picture is decoded from the record's own data during this layout, with no
        // load to wait for.
        ASSERT_TRUE(std::dynamic_pointer_cast<platform::Image>(view->image())) << i;
        view->removeFromSuperview();
    }
    // Ten more contacts were shown than the limit allows, so the count has to stop exactly at it.
    EXPECT_EQ(TSImageView::addressBookImageCacheCountForTesting(), TSImageView::kAddressBookImageCacheLimit);
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification, nullptr);
    EXPECT_EQ(TSImageView::addressBookImageCacheCountForTesting(), 0);
}

TEST_F(TSImageViewTest, AViewOfZeroSizeNeverAsksTheCache)
{
    auto image = remote(served("/image.png"), served("/image.png"), served("/large.jpg"));
    auto view = shownView(Rect());
    view->setRemoteImage(image);
    view->layoutIfNeeded();
    // No pending URL means that the layout queued no load, although the image has addresses that
    // could be fetched.
    EXPECT_TRUE(TSImageCache::sharedCache()->imageLoader()->pendingURLs().empty());
}

TEST_F(TSImageViewTest, DrawsTheCroppedPicture)
{
    auto view = shownView(Rect(0, 0, 100, 100));
    // A tall picture with a red top-left quarter, scaled to 100 × 200 points and cropped a third
    // from its top: y = 50 − 0.33 × 200 = −16, so the red block (25.5 × 50.5 points) shows down to 34.5.
    view->setStaticImage(picture(200, 400));
    view->layoutIfNeeded();
    EXPECT_EQ(view->imageView()->frame(), Rect(0, -16, 100, 200));
    // At scale 1 one pixel stands for one point, so the coordinates below can be read as view
    // points.
    auto snapshot = view->snapshotImage(1);
    ASSERT_TRUE(snapshot);
    const QImage pixels = snapshot->bitmap();
    ASSERT_EQ(pixels.size(), QSize(100, 100));
    // The thresholds leave room for the slight colour shifts that scaling brings, so pure red is
    // not required.
    auto isRed = [&](int x, int y) {
        const QColor c = pixels.pixelColor(x, y);
        return c.red() > 180 && c.blue() < 90;
    };
    // Two samples lie inside the red block of 25.5 × 34.5 visible points. The other three lie
    // below it, to its right and in the opposite corner.
    EXPECT_TRUE(isRed(5, 5));
    EXPECT_TRUE(isRed(20, 30));
    EXPECT_FALSE(isRed(5, 40));
    EXPECT_FALSE(isRed(40, 10));
    EXPECT_FALSE(isRed(97, 97));
}

TEST_F(TSImageViewTest, DebugFramesConvertBetweenPicturePixelsAndViewPoints)
{
    const Rect inner(-10, 5, 200, 100);
    const Rect face(100, 40, 30, 20);
    // Scale first, then shift by the inner view's origin: x = 100 × 0.5 − 10 = 40, y = 40 × 0.5 +
    // 5 = 25, and the size halves to 15 × 10. The inverse must return exactly the frame it started
    // from.
    const Rect shown = TSImageView::frameForImageRelativeFrame(face, inner, 0.5f, false);
    EXPECT_EQ(shown, Rect(40, 25, 15, 10));
    EXPECT_EQ(TSImageView::imageFrameForRelativeFrame(shown, inner, 0.5f), face);
    // Flipped frames count from the bottom of the inner view.
    EXPECT_EQ(TSImageView::frameForImageRelativeFrame(face, inner, 0.5f, true), Rect(40, 75, 15, 10));
    EXPECT_EQ(TSImageView::pointForImageRelativeFrame({ 20, 40 }, 0.5f, inner), platform::Point(0, 25));
}

namespace {

// Stands in for the text engine's linked label and the internal tools' feature view.
class RecordingDebugOverlays : public TSImageViewDebugOverlays {
public:
    // Plain views are enough here, because the checks read what was passed to the setters and not
    // what is drawn.
    std::shared_ptr<platform::View> makeFailureLabel() override { return platform::View::create(); }
    void setFailure(platform::View&, const platform::URL& url, const QString& description) override
    {
        failure = url.absoluteString() + QStringLiteral(" / ") + description;
    }
    std::shared_ptr<platform::View> makeFeatureView(const Rect& frame) override
    {
        return platform::View::create(frame);
    }
    void setFeatures(platform::View&, const platform::Path& outline, const std::vector<Rect>& rects) override
    {
        // Updates are counted, but only the latest outline and rectangles are kept.
        ++featureUpdates;
        outlineBounds = outline.boundingBox();
        textRects = rects;
    }
    QString failure;
    int featureUpdates = 0;
    Rect outlineBounds;
    std::vector<Rect> textRects;
};

} // namespace

TEST_F(TSImageViewTest, TheDebugOverlayNamesTheFiguresAndDrawsTheFeaturesForTesters)
{
    auto overlays = std::make_shared<RecordingDebugOverlays>();
    TSImageViewDebugOverlays::setShared(overlays);
    const auto preferences = TSPreferences::sharedInstance();
    preferences->setShouldDebugRemoteImageViews(true);

    // A 400 x 300 picture with a feature outline across its middle, shown at 200 x 150.
    auto image = remote(served("/a.jpg"), served("/a.jpg"), served("/a.jpg"));
    image->setWidth(400);
    image->setHeight(300);
    // The corners span x from 100 to 300 and y from 50 to 250 in picture pixels. Shown at half
    // size, that becomes the rectangle at 50, 25 measuring 100 × 100 that is expected further
    // down.
    image->setFeatureHints(QStringLiteral("feat-100-50,feat-300-50,feat-300-250,feat-100-250"));
    auto view = shownView(Rect(0, 0, 200, 150));
    view->setRemoteImage(image);
    auto copy = picture(400, 300);
    // The figures travel on the picture itself, and the label is built from them: 0.25 seconds is
    // written as 250ms and 1.5 as 1.50s, after the byte count. They are set before the copy is
    // announced, so they are there when the view lays out.
    copy->setLoadingStats(
        platform::Value::Dictionary({
                                        { kTSImageLoadingDataLengthKey, platform::Value(2048) },
                                        { kTSImageLoadingWaitDurationKey, platform::Value(0.5) },
                                        { kTSImageLoadingLoadDurationKey, platform::Value(0.25) },
                                        { kTSImageLoadingResizeDurationKey, platform::Value(1.5) },
                                    })
            .build());
    announce(image, copy);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->loadedImage());
    ASSERT_TRUE(view->debugOverlayLabel());
    // A short wait is left out, a long resize named.
    EXPECT_TRUE(
        view->debugOverlayLabel()->text().startsWith(QStringLiteral("2048, load=250ms, resize=1.50s\n")))
        << view->debugOverlayLabel()->text().toStdString();
    ASSERT_TRUE(view->debugFeatureView());
    EXPECT_EQ(view->debugFeatureView()->frame(), view->bounds());
    // A layout may run more than once, so the number of updates has only a lower bound.
    EXPECT_GE(overlays->featureUpdates, 1);
    // The outline, from picture pixels to the view's points (a 400 x 300 picture filling 200 x 150).
    EXPECT_EQ(overlays->outlineBounds, Rect(50, 25, 100, 100));

    // Off again: the overlay goes.
    preferences->setShouldDebugRemoteImageViews(false);
    // The overlays are brought in line with the preference during layout, so the view is made to
    // lay out again after the switch.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->debugOverlayLabel());
    EXPECT_FALSE(view->debugFeatureView());

    // A failed picture is named for internal testers only, through the installed label.
    auto missing = remote(served("/missing.jpg"), served("/missing.jpg"), served("/missing.jpg"));
    auto failing = shownView(Rect(0, 0, 200, 150));
    failing->setRemoteImage(missing);
    failing->layoutIfNeeded();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return failedCount > 0; }, 10));
    testsupport::pumpEvents();
    failing->setNeedsLayout();
    failing->layoutIfNeeded();
    // The load has failed, but internal testing is still off, so the layout makes no label.
    EXPECT_FALSE(failing->failureLabel());
    preferences->setInternalTesting(true);
    failing->setNeedsLayout();
    failing->layoutIfNeeded();
    ASSERT_TRUE(failing->failureLabel());
    EXPECT_TRUE(overlays->failure.startsWith(served("/missing.jpg"))) << overlays->failure.toStdString();
    // The fixture's TearDown touches neither the preferences nor the overlays, so the test puts
    // them back itself.
    preferences->setInternalTesting(false);
    TSImageViewDebugOverlays::setShared(nullptr);
}

namespace {

// A picture still on its way when the program ends: the load's worker is left waiting for an answer
// that never comes, and must not take the process down as the program's statics go.
TEST(TSImageViewAtExit, AViewStillDownloadingLetsTheProgramEnd)
{
    // In this style the death test runs the test program afresh for the child process instead of
    // only forking, which matters once threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the server is really holding a request; 3 means that no
    // download was under way, so the test cannot pass without one. std::exit destroys statics but
    // not the locals of this block, so the view, the window and the server still exist while the
    // program shuts down.
    EXPECT_EXIT(
        {
            imagestest::ImageServer images;
            auto window = platform::Window::create(Rect(0, 0, 768, 1024));
            auto view = TSImageView::create(Rect(0, 0, 200, 150));
            window->addSubview(view);
            auto image = std::make_shared<TSRemoteImage>();
            image->setSmallURLString(images.url(QStringLiteral("/delayed.jpg")).absoluteString());
            view->setRemoteImage(image);
            view->layoutIfNeeded();
            testsupport::pumpUntil([&] { return images.server.stalledCount() > 0; }, 10);
            std::exit(images.server.stalledCount() > 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
