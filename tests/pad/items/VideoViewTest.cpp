/*
 * Drives a video item view from poster to web player and back, with a fake web engine and a clock
 * that moves when a test advances it. Selecting the view starts a wait; when that has passed, the
 * embed markup is loaded into a hidden web view. Once the page has finished loading and settled,
 * the player is shown, its play button is clicked and the shared audio stream is paused.
 * Deselection or a failed load returns the view to its poster. The tests run a layout after moving
 * the clock, before they read the subviews.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSRemoteAudioPlayer.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "model/TSVideo.h"
#include "pad/items/TSVideoView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"
#include "support/ui/FakeWebEngine.h"
#include "ui/TSProgressView.h"

using namespace itemviewsa;
using platform::Rect;

namespace {

class VideoViewTest : public ItemViewsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the fake engine is made before the view so that it
        // is already there when the view wants a web page.
        ItemViewsTest::SetUp();
        engine = std::make_unique<testsupport::FakeWebEngine>();
        video = std::make_shared<TSVideo>();
        video->setRemoteID(QStringLiteral("video"));
        video->setTitle(QStringLiteral("River cleanup"));
        video->setSourceURLString(QStringLiteral("https://video.example/watch/1"));
        video->setVideoSiteURLString(QStringLiteral("https://video.example/watch/1"));
        video->setVideoEmbedHTML(QStringLiteral("<iframe src=\"https://video.example/embed/1\"></iframe>"));
        view = std::make_shared<TSVideoView>(Rect(0, 0, 700, 560));
        view->setFeed(feed());
        view->setItem(video);
        root->addSubview(view);
        view->layoutIfNeeded();
    }
    void TearDown() override
    {
        // Order matters here: the view leaves the tree and is released first, then any open alert
        // is dismissed, and the clock moves on a second so that work still pending can run while
        // the engine exists. The engine goes after that, ahead of the base fixture.
        view->removeFromSuperview();
        view.reset();
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        advance(1);
        engine.reset();
        ItemViewsTest::TearDown();
    }
    void selectAndWait(double seconds)
    {
        // Layout runs on both sides of the wait: first so that the selection is laid out before
        // time passes, then so that whatever the wait started shows in the subviews.
        view->setSelected(true);
        view->layoutIfNeeded();
        advance(seconds);
        view->layoutIfNeeded();
    }

    std::unique_ptr<testsupport::FakeWebEngine> engine;
    std::shared_ptr<TSVideo> video;
    std::shared_ptr<TSVideoView> view;
};

TEST_F(VideoViewTest, SelectedVideoTakesTheLargestThreeByTwoFrameAtTheTop)
{
    // The width decides here: 600 wide gives 600 / 1.5 = 400 high, which fits into 500. The frame
    // keeps its origin, and the spare 100 points stay below it.
    EXPECT_EQ(TSVideoView::selectedVideoFrameInFrame(Rect(10, 20, 600, 500)), Rect(10, 20, 600, 400));
    // The height decides here: 900 wide would need 600 high, but there is 450, so the width
    // becomes 450 * 1.5 = 675. The spare 225 is split between the sides, and 112.5 comes out as
    // 113.
    EXPECT_EQ(TSVideoView::selectedVideoFrameInFrame(Rect(0, 0, 900, 450)), Rect(113, 0, 675, 450));
}

TEST_F(VideoViewTest, APauseAfterSelectionLoadsThePlayerWithoutATap)
{
    EXPECT_FALSE(view->videoWebView());
    ASSERT_TRUE(view->posterImageView());
    EXPECT_FALSE(view->posterOverlayView()->isHidden());

    // Deselected within the second: nothing loads.
    view->setSelected(true);
    advance(0.5);
    view->setSelected(false);
    // The clock now stands 1.5 seconds after the selection, so a wait that survived the
    // deselection would have ended by now and made a web view.
    advance(1);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->hasUserTappedPosterImage());
    EXPECT_FALSE(view->videoWebView());

    // 1.1 seconds takes the clock just past the one-second pause. The web view then exists but
    // stays at alpha 0, with the progress view showing, because its page has not finished loading.
    selectAndWait(1.1);
    ASSERT_TRUE(view->videoWebView());
    EXPECT_EQ(view->videoWebView()->alpha(), 0);
    EXPECT_TRUE(view->posterOverlayView()->isHidden());
    ASSERT_TRUE(view->progressView());
    EXPECT_EQ(
        view->videoWebView()->frame(), TSVideoView::selectedVideoFrameInFrame(view->mediaContentFrame()));
}

namespace {

// An audio player that starts out streaming and keeps the reason of each pause. Pausing also turns
// the streaming flag off, so code that asks isStreaming afterwards sees the effect.
struct RecordingAudioPlayer : TSRemoteAudioPlayer {
    bool isStreaming() const override { return streaming; }
    void pauseStreaming(const QString& reason) override
    {
        streaming = false;
        pauses << reason;
    }
    void resumeStreaming(const QString&) override { streaming = true; }
    void skipForward(const QString&) override { }
    void skipBack(const QString&) override { }
    std::optional<PageAudio> pageAudio() const override { return std::nullopt; }
    bool streaming = true;
    QStringList pauses;
};

} // namespace

TEST_F(VideoViewTest, ThePlayerPageHasNoLocalOriginAndItsPlayButtonIsPressedOnceItSettles)
{
    const auto audio = std::make_shared<RecordingAudioPlayer>();
    TSRemoteAudioPlayer::setShared(audio);
    // A shared_ptr built with a deleter runs it even when the pointer is null. The shared player
    // is therefore uninstalled when the test ends, also when a failed ASSERT returns early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { TSRemoteAudioPlayer::setShared(nullptr); });
    selectAndWait(1.1);
    auto* page = engine->lastPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->loads().size(), 1u);
    const auto& load = page->loads().front();
    EXPECT_FALSE(load.html.isEmpty());
    // No base address: neither localhost nor any plain-http origin.
    EXPECT_TRUE(load.url.absoluteString().isEmpty()) << load.url.absoluteString().toStdString();
    EXPECT_TRUE(page->mediaPlaybackRequiresUserAction());

    page->finishLoad();
    // A finished load is not enough. After 0.5 seconds the view is still loading, with no click
    // and no pause; after 0.5 + 0.6 = 1.1 seconds it is loaded. The settling time lies between the
    // two.
    advance(0.5);
    EXPECT_EQ(view->state(), TSVideoView::kStateLoading);
    EXPECT_TRUE(audio->pauses.isEmpty());
    EXPECT_TRUE(page->clicks().empty());
    advance(0.6);
    view->layoutIfNeeded();
    EXPECT_EQ(view->state(), TSVideoView::kStateLoaded);
    EXPECT_TRUE(view->isMovieReadyToPlay());
    // The loaded player stops the shared audio stream once.
    EXPECT_EQ(audio->pauses, QStringList { QStringLiteral("video") });
    EXPECT_EQ(view->videoWebView()->alpha(), 1);
    EXPECT_EQ(view->posterImageView()->alpha(), 0);
    // The player's play button, in the middle of its page, is pressed once, as a click; no script
    // starts playback behind the page's back.
    const auto frame = view->videoWebView()->bounds();
    ASSERT_EQ(page->clicks().size(), 1u);
    EXPECT_EQ(page->clicks().front(), platform::Point(frame.size.width / 2, frame.size.height / 2));
    for (const QString& script : page->scripts())
        EXPECT_TRUE(script.startsWith(QStringLiteral("document.body.style.width="))) << script.toStdString();

    // Deselecting takes the player away and brings the poster back.
    view->setSelected(false);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->videoWebView());
    EXPECT_EQ(view->posterImageView()->alpha(), 1);
    EXPECT_FALSE(view->hasUserTappedPosterImage());
}

TEST_F(VideoViewTest, AFailedPageAlertsOnceAndATapRetries)
{
    selectAndWait(1.1);
    // The failure takes the web view away and clears the tapped flag while the view stays
    // selected, so the poster is back and can take the tap below.
    engine->lastPage()->failLoad(platform::Error::create(QStringLiteral("NSURLErrorDomain"), -1009));
    advance(0.1);
    view->layoutIfNeeded();
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(view->state(), TSVideoView::kStateLoading);
    EXPECT_FALSE(view->videoWebView());
    EXPECT_FALSE(view->hasUserTappedPosterImage());
    EXPECT_EQ(view->posterImageView()->alpha(), 1);

    // The tap skips the pause after selection: the player is there after a layout, with the clock
    // unmoved. One load on the last page means that a new page was made, since the failed one
    // already had a load of its own. The alert count stays at 1 because the first alert is still
    // open and no second one joined it.
    EXPECT_TRUE(view->handleTapOnSubview(view->posterImageView().get(), {}));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->videoWebView());
    EXPECT_EQ(engine->lastPage()->loads().size(), 1u);
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
}

} // namespace

namespace {

TEST_F(VideoViewTest, RendersThePosterWithItsPlayGlyph)
{
    auto poster = std::make_shared<TSRemoteImage>();
    poster->setLargeURLString(QStringLiteral("https://images.invalid/poster.jpg"));
    poster->setWidth(1024);
    poster->setHeight(768);
    video->setPosterImage(poster);
    // The view already holds this video from SetUp, so the item is cleared and set again to make
    // it take in the poster added since.
    view->setItem(nullptr);
    view->setItem(video);
    view->setBackgroundColor(TSColorPalette::pageColor());
    view->layoutIfNeeded();
    // The picture is read from the folder named by the environment variable. Without that variable
    // the path starts at the root, and the ASSERT stops the test if no image loads.
    auto photo = platform::Image::createWithContentsOfFile(
        qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/ipad-landscape-page2-small.jpg"));
    ASSERT_TRUE(photo);
    auto& imageView = *view->posterImageView();
    // The poster's address ends in .invalid, a domain reserved so that it never resolves, so the
    // picture has to come from memory. It is cached under the size the image view asks for, before
    // the image is set again.
    TSImageCache::sharedCache()->addImageToInMemoryCache(photo, poster, imageView.preferredImageSize());
    imageView.setRemoteImage(nullptr);
    imageView.setRemoteImage(poster);
    advance(1);
    ASSERT_TRUE(view->posterOverlayView()->viewWithTag(1));
    EXPECT_FALSE(view->posterOverlayView()->isHidden());
    EXPECT_NEAR(view->posterOverlayView()->frame().midX(), view->posterImageView()->frame().midX(), 0.5f);
    renderForLooking(*view, QStringLiteral("video-poster"));
}

} // namespace
