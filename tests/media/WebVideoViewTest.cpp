// Web video on the fake engine: the poster and its play button, the player page on a document of
// no origin, ready two seconds after it loaded, the page's full-screen signals, the navigations it
// may make, and failures.
#include "media/TSWebVideoPlayerViewController.h"
#include "media/TSWebVideoView.h"

#include "images/TSImageView.h"
#include "model/TSVideo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

using platform::URL;
using platform::WebViewNavigationType;

// Counts the calls instead of keeping flags, so a test can tell two reports from one.
class VideoOwner : public TSWebVideoViewDelegate {
public:
    void videoWillPlayFromWebVideoView(TSWebVideoView&) override { ++plays; }
    void videoWillStopFromWebVideoView(TSWebVideoView&) override { ++stops; }
    int plays = 0;
    int stops = 0;
};

// Each test starts with a view that has an item and an owner but hasn't been laid out. Time moves
// only when a test calls advance(), and pages load, fail or navigate only when the test tells the
// fake engine's page to.
class WebVideoViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        video = std::make_shared<TSVideo>();
        video->setTitle(QStringLiteral("Ferry at dawn"));
        // The file name in this markup is what the first test looks for to know that the item's
        // own HTML was loaded.
        video->setVideoEmbedHTML(
            QStringLiteral("<video src=\"https://video.example/ferry.mp4\" width=\"{width}\"></video>"));
        view = std::make_shared<TSWebVideoView>(platform::Rect(0, 0, 320, 180));
        view->setVideo(video);
        view->setDelegate(owner);
    }
    void TearDown() override
    {
        // Visible alerts are listed process-wide, so one left by the failure test would still be
        // counted in a later test.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        // The view is released while the base fixture's clock is still set up.
        view.reset();
        FrameClockTest::TearDown();
    }
    testsupport::FakeWebEngine engine;
    std::shared_ptr<TSVideo> video;
    std::shared_ptr<TSWebVideoView> view;
    std::shared_ptr<VideoOwner> owner = std::make_shared<VideoOwner>();
};

TEST_F(WebVideoViewTest, PosterThenPageThenPlaying)
{
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->videoWebView()) << "no page before play";
    // Layout before any tap already reports a stop to the owner. Only a minimum is checked, so the
    // number of layout passes doesn't matter.
    EXPECT_GE(owner->stops, 1);
    ASSERT_TRUE(view->posterOverlayView());
    EXPECT_TRUE(view->posterOverlayView()->viewWithTag(1)) << "the play button";
    // A 72-point square centred in 320 by 180: (320 - 72) / 2 is 124 and (180 - 72) / 2 is 54.
    EXPECT_EQ(view->posterOverlayView()->frame(), platform::Rect(124, 54, 72, 72));
    testsupport::renderForLooking(*view, QStringLiteral("web-video-poster"));

    view->playButtonTapped();
    view->playButtonTapped();
    // Each tap is reported to the owner, though the two taps share one page, as the page count
    // below shows.
    EXPECT_EQ(owner->plays, 2);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->videoWebView());
    EXPECT_TRUE(view->shouldShowSpinnyInOverlay());
    EXPECT_TRUE(view->posterOverlayView()->viewWithTag(2)) << "the spinner";
    // The load reaches the engine through the event queue, so the page's loads are read only after
    // pumping.
    testsupport::pumpEvents();
    auto& page = *engine.lastPage();
    ASSERT_EQ(page.loads().size(), 1u);
    // The item's page runs on a document of no origin, never one of this machine's.
    EXPECT_FALSE(page.loads().front().url.isValid());
    EXPECT_TRUE(page.loads().front().html.contains(QStringLiteral("ferry.mp4")));
    EXPECT_EQ(engine.pages().size(), 1u) << "a second tap made no second page";

    page.finishLoad();
    // The steps of 1.9 and 0.2 seconds fall on either side of the two-second wait, which counts
    // from the end of the load and not from the tap.
    advance(1.9);
    EXPECT_FALSE(view->isVideoReadyToPlay());
    advance(0.2);
    EXPECT_TRUE(view->isVideoReadyToPlay());
    // Readiness changes a state first. This layout pass then shows the page and hides the poster,
    // so the alpha values are read after it.
    view->layoutIfNeeded();
    EXPECT_FLOAT_EQ(view->videoWebView()->alpha(), 1);
    EXPECT_FLOAT_EQ(view->posterImageView()->alpha(), 0);
    // Other scripts may have run on the page too, so the list is filtered for the one that starts
    // playback.
    EXPECT_TRUE(page.scripts().filter(QStringLiteral("play()")).size() >= 1)
        << "the page's player was started";
}

// A page with a media element is started by its script; a page of its own player, which has none,
// gets a click in its middle, where its play button is.
TEST_F(WebVideoViewTest, APageWithoutAMediaElementIsStartedWithAClickInItsMiddle)
{
    // Each round makes its own view, so no load state carries over. The engine is shared, which is
    // why lastPage() is read again each time.
    for (const bool hasMedia : { true, false }) {
        SCOPED_TRACE(hasMedia ? "a media element" : "a player of its own");
        // Plays the page's part: the play script is answered with whether a media element was
        // found, and other scripts get an empty value. The view chooses between script and click
        // by this answer.
        engine.setScriptHandler([hasMedia](const QString& script) {
            return script.contains(QStringLiteral("play()")) ? platform::Value(hasMedia) : platform::Value();
        });
        auto shown = std::make_shared<TSWebVideoView>(platform::Rect(0, 0, 320, 180));
        shown->setVideo(video);
        shown->playButtonTapped();
        shown->layoutIfNeeded();
        testsupport::pumpEvents();
        auto& page = *engine.lastPage();
        page.finishLoad();
        // Goes past the two-second wait, since playback is started only once the page counts as
        // ready.
        advance(2.1);
        // Lets the script's answer and any click that follows from it arrive before the clicks are
        // read.
        testsupport::pumpEvents();
        if (hasMedia) {
            EXPECT_TRUE(page.clicks().empty());
        } else {
            ASSERT_EQ(page.clicks().size(), 1u);
            // The middle of the 320 by 180 view, in the view's own points.
            EXPECT_EQ(page.clicks().front(), platform::Point(160, 90));
        }
    }
}

TEST_F(WebVideoViewTest, ThePageMayOnlyNavigateAsItsPlayer)
{
    view->playButtonTapped();
    view->layoutIfNeeded();
    testsupport::pumpEvents();
    auto& page = *engine.lastPage();
    page.finishLoad();
    testsupport::ExpectAssertions any(::testing::_);
    // Address and cause both count. An https address the page opens by itself passes, as an
    // embedded player's redirect would. A file address is refused even with the same cause, and an
    // https address is refused when it comes from a clicked link.
    EXPECT_TRUE(
        page.navigate(URL(QStringLiteral("https://player.example/embed/1")), WebViewNavigationType::Other));
    page.finishLoad();
    EXPECT_FALSE(page.navigate(URL(QStringLiteral("file:///etc/passwd")), WebViewNavigationType::Other));
    EXPECT_FALSE(
        page.navigate(URL(QStringLiteral("https://elsewhere.example/")), WebViewNavigationType::LinkClicked));
    EXPECT_FALSE(
        page.navigate(URL(QStringLiteral("tessary://showSection/x")), WebViewNavigationType::LinkClicked));

    // Full screen: the page signals it handles it, then enters; leaving it ends the player.
    EXPECT_FALSE(page.navigate(
        URL(QStringLiteral("tessary:willHandleFullscreenVideo")), WebViewNavigationType::Other));
    EXPECT_TRUE(view->webViewHandlingFullscreen());
    EXPECT_FALSE(
        page.navigate(URL(QStringLiteral("tessary:videoWillEnterFullscreen")), WebViewNavigationType::Other));
    ASSERT_TRUE(view->webVideoPlayerViewController());
    // The web view that was playing is moved into the full-screen controller, so no second page is
    // made.
    EXPECT_EQ(view->videoWebView()->superview(), view->webVideoPlayerViewController()->view().get());
    // Leaving full screen is a complete reset. The controller, the started state and the web view
    // all go, and the video doesn't carry on inline.
    platform::NotificationCenter::defaultCenter().post(kTSMoviePlayerWillExitFullscreenNotification);
    EXPECT_FALSE(view->webVideoPlayerViewController());
    EXPECT_FALSE(view->videoHasStartedLoading());
    EXPECT_FALSE(view->videoWebView());
}

TEST_F(WebVideoViewTest, FailuresShowTheAlertExceptThePluginsTakeOver)
{
    video->setVimeoClipID(QStringLiteral("123"));
    view->playButtonTapped();
    view->layoutIfNeeded();
    testsupport::pumpEvents();
    // Both failures have the same domain, so the code decides. Code 204 leaves the load running
    // and shows no alert, while the time-out below ends it with one.
    engine.lastPage()->failLoad(platform::Error::create(platform::NSURLErrorDomain, 204, "plug-in"));
    EXPECT_TRUE(view->videoHasStartedLoading()) << "the plug-in took the load over";
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    engine.lastPage()->failLoad(
        platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorTimedOut, "slow"));
    EXPECT_FALSE(view->videoHasStartedLoading());
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    // The started state is cleared at once, but the page and the overlay are rebuilt in layout, so
    // the checks need this pass.
    view->layoutIfNeeded();
    EXPECT_FALSE(view->videoWebView());
    EXPECT_TRUE(view->posterOverlayView()->viewWithTag(1)) << "back to the play button";
}

// The full-screen player alone: a video address, shown when its page finished, closed by a tap.
TEST_F(WebVideoViewTest, TheFullScreenPlayerLoadsOnlyWebAddresses)
{
    auto player = std::make_shared<TSWebVideoPlayerViewController>();
    player->setVideoUrl(URL(QStringLiteral("https://video.example/ferry")));
    // Called for its effect: the first access builds the view and starts the load, so the address
    // has to be set before it.
    player->view();
    testsupport::pumpEvents();
    ASSERT_TRUE(player->videoWebView());
    EXPECT_FLOAT_EQ(player->videoWebView()->alpha(), 0);
    engine.lastPage()->finishLoad();
    // The page shows as soon as its load ends. Unlike the inline view, this player has no
    // two-second wait, and the clock isn't advanced here.
    EXPECT_FLOAT_EQ(player->videoWebView()->alpha(), 1);
    EXPECT_FALSE(engine.lastPage()->navigate(URL(QStringLiteral("tessary://showSection/x"))));
}

} // namespace
