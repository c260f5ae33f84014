// The media layer's pieces on the phone's timeline, as the application installs them: the audio
// page's play/pause button, the header's audio button and the inline video of a video page.
#include "media/MediaTestSupport.h"

#include "foundation/TSPreferences.h"
#include "images/TSImageView.h"
#include "layout/text/TSLabel.h"
#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlayer.h"
#include "media/TSNanoAudioPlaybackViewController.h"
#include "media/TSWebVideoView.h"
#include "model/TSSection.h"
#include "model/TSVideo.h"
#include "phone/parts/TSNanoParts.h"
#include "phone/timeline/TSNanoHighDensityView.h"
#include "phone/timeline/TSNanoMediaParts.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineAudioView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineVideoView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace {

// The timeline above the views: it writes down what they send up the responder chain.
class NanoMediaListeningTimeline : public platform::View {
public:
    // The frame equals the screen size the fixture gives the device, 320 by 568, and the tests use
    // its bounds for full pages and for the window.
    NanoMediaListeningTimeline()
        : platform::View(platform::Rect(0, 0, 320, 568))
    {
        // Each message adds one entry, so comparing the whole list also catches a message sent
        // twice or one that should not have come.
        handle(kTSNanoAudioViewDidTapPlayButton, [this](TSNanoTimelineItemView*) { heard << "audio play"; });
        handle(kTSNanoVideoDidPlay, [this](TSNanoTimelineItemView*) { heard << "video play"; });
        handle(kTSNanoAudioControlsButtonTapped, [this](platform::Control*) { heard << "audio controls"; });
    }
    QStringList heard;
};

// Which hint was asked for, on which view.
class NanoMediaHinting : public TSHinting {
public:
    // The views are kept as bare pointers for comparing identity only; the list does not keep them
    // alive.
    std::vector<std::pair<QString, platform::View*>> asked;

protected:
    // Records the request in place of drawing a hint, so a test can count how often one was asked
    // for.
    void showHintWithTag(platform::View& view, const QString& tag) override
    {
        asked.emplace_back(tag, &view);
    }
};

class NanoMediaPartsTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs; it copes with the
        // player not having been made yet, as resetting an empty pointer does nothing.
        ASSERT_TRUE(folder.isValid());
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(1);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The tests read the shared player through this object, so it has to exist before a button
        // is tapped or streaming starts.
        silent = std::make_unique<mediatest::SilentSharedPlayer>();
        TSNanoParts::install();
    }
    void TearDown() override
    {
        // The installed makers and the stored button lifetime live outside the fixture, so both
        // are undone here; otherwise they could carry over into the next test of the process.
        TSNanoMediaParts::setMakers({});
        platform::UserDefaults::standard()->removeObjectForKey(
            QStringLiteral("AudioPlayerPlaybackButtonLifetime"));
        silent.reset();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // Writes a wave file of the given length into the temporary folder, named after the id, so the
    // tracks of one test need different ids: "a" gives a.wav.
    std::shared_ptr<TSAudio> track(const QString& id, double seconds)
    {
        return mediatest::audioItem(
            id, mediatest::writeWaveFile(folder, id + QStringLiteral(".wav"), seconds));
    }

    QTemporaryDir folder;
    std::unique_ptr<mediatest::SilentSharedPlayer> silent;
    std::shared_ptr<NanoMediaListeningTimeline> timeline = std::make_shared<NanoMediaListeningTimeline>();
};

TEST_F(NanoMediaPartsTest, AnAudioPagePlaysItsTrackFromTheButtonBesideTheArt)
{
    const auto a = track(QStringLiteral("a"), 100);
    a->setTitle(QStringLiteral("Rain returns"));
    a->setArtist(QStringLiteral("The Weather Band"));
    const auto feed = mediatest::feedOf({ a, track(QStringLiteral("b"), 50) });
    auto view = std::make_shared<TSNanoTimelineAudioView>();
    view->setItem(a);
    view->setFeed(feed);
    view->setFrame(timeline->bounds());
    timeline->addSubview(view);
    view->layoutIfNeeded();

    // The view hands out a general button; the cast succeeds only when the installed parts
    // supplied the media layer's own class, which the checks on its item and style need.
    auto* button = dynamic_cast<TSAudioPlaybackButton*>(view->playbackButton());
    ASSERT_TRUE(button) << "the player's own button";
    EXPECT_EQ(button->audioItem(), a);
    EXPECT_EQ(button->style(), 2) << "the phone's white set";
    // The two edges come from different rectangles: the right one from the page's content, the
    // bottom one from the art.
    EXPECT_EQ(button->frame().maxX(), view->itemContentFrame().maxX());
    EXPECT_EQ(button->frame().maxY(), view->albumArtView()->frame().maxY());
    testsupport::renderForLooking(*view, QStringLiteral("nano-audio-page"));

    // A person's tap on it, through the window.
    auto window = platform::Window::create(timeline->bounds());
    window->addSubview(timeline);
    window->makeKeyAndVisible();
    testsupport::TouchDriver touches;
    touches.setTouchedWindow(window);
    // Converting to a null view gives window coordinates, which the touch driver's points are in;
    // the button's own frame is relative to its superview and could miss once nested.
    const platform::Rect shown = button->convertRectToView(button->bounds(), nullptr);
    touches.tap(platform::Point(shown.midX(), shown.midY()));
    EXPECT_EQ(timeline->heard, QStringList({ "audio play" }));
    EXPECT_EQ(silent->player->audioItem(), a);
    EXPECT_EQ(silent->player->feed(), feed) << "the page's feed plays on";
}

TEST_F(NanoMediaPartsTest, ADensePageShowsATracksArtAsItsPictureWithThePlayButtonOnIt)
{
    const auto a = track(QStringLiteral("a"), 100);
    a->setTitle(QStringLiteral("Rain returns"));
    a->setArtist(QStringLiteral("The Weather Band"));
    const auto feed = mediatest::feedOf({ a });
    auto view = std::make_shared<TSNanoTimelineAudioView>();
    view->setItem(a);
    view->setFeed(feed);
    view->setCanUseHighDensityLayout(true); // a franchise's page of several items
    // The dense layout is asked for by the flag above together with this low frame, and the
    // assertion after layout confirms it was chosen before the rest is read.
    view->setFrame(platform::Rect(0, 0, 320, 190));
    view->setBackgroundColor(view->preferredBackgroundColor()); // as its page does
    timeline->addSubview(view);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->shouldUseHighDensityLayout());
    auto* dense = view->highDensityView();
    ASSERT_TRUE(dense);
    // The art view is the page's own, moved into the dense view rather than copied: the same
    // object is the override picture and now has the dense view as its superview.
    EXPECT_EQ(dense->imageOverrideView().get(), static_cast<platform::View*>(view->albumArtView()));
    EXPECT_EQ(view->albumArtView()->superview(), dense);
    // A square over the title, as an album's cover is.
    const platform::Rect art = view->albumArtView()->frame();
    EXPECT_EQ(art, dense->imageRect());
    EXPECT_FLOAT_EQ(art.size.width, art.size.height);
    EXPECT_NEAR(art.midX(), dense->bounds().midX(), 0.5);
    auto* button = dynamic_cast<TSAudioPlaybackButton*>(view->playbackButton());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->superview(), view->albumArtView()) << "on the art";
    // A centre is given in the superview's coordinates, and the button is now a child of the art,
    // so it is compared with the art's bounds, not its frame. An art of 200 by 200 would put it at
    // 100, 100.
    EXPECT_EQ(button->center(),
        platform::Point(view->albumArtView()->bounds().midX(), view->albumArtView()->bounds().midY()));
    ASSERT_TRUE(dense->titleLabel());
    EXPECT_FLOAT_EQ(dense->titleFont()->pointSize(), 16);
    testsupport::renderForLooking(*view, QStringLiteral("nano-audio-dense"));

    // A person plays the track from the dense page.
    auto window = platform::Window::create(timeline->bounds());
    window->addSubview(timeline);
    window->makeKeyAndVisible();
    testsupport::TouchDriver touches;
    touches.setTouchedWindow(window);
    const platform::Rect shown = button->convertRectToView(button->bounds(), nullptr);
    touches.tap(platform::Point(shown.midX(), shown.midY()));
    EXPECT_EQ(timeline->heard, QStringList({ "audio play" }));
    EXPECT_EQ(silent->player->audioItem(), a);

    // On a page of its own again, the art and its button are the view's.
    view->setFullPage(true);
    // Leaving the dense layout has to undo the reparenting: after the new frame and a layout pass
    // the art and the same button object are children of the page again, the art at its full-page
    // 200 by 200.
    view->setFrame(timeline->bounds());
    view->layoutIfNeeded();
    EXPECT_EQ(view->albumArtView()->superview(), view.get());
    EXPECT_EQ(view->albumArtView()->frame().size, platform::Size(200, 200));
    EXPECT_EQ(button->superview(), view.get());
    EXPECT_EQ(button->frame().maxY(), view->albumArtView()->frame().maxY());
}

TEST_F(NanoMediaPartsTest, TheHeadersAudioButtonComesWithPlaybackAndLingersForItsLifetime)
{
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("AudioPlayerPlaybackButtonLifetime"), platform::Value(5.0));
    auto header = std::make_shared<TSNanoTimelineHeaderView>();
    auto feed = mediatest::feedOf({});
    feed->setSection(TSSection::sectionWithIdentifier("radio", "Radio"));
    header->setFeed(feed);
    header->setFrame(platform::Rect(0, 0, 320, 64));
    timeline->addSubview(header);
    header->layoutIfNeeded();
    // Passes when the button does not exist yet as well as when it exists but is transparent.
    EXPECT_FALSE(header->audioControlsButton() && header->audioControlsButton()->alpha() > 0);
    auto hinting = std::make_shared<NanoMediaHinting>();
    TSHinting::setShared(hinting);

    // The button appears with the playback, and its hint points at it once it is in place.
    const auto a = track(QStringLiteral("a"), 100);
    silent->player->beginStreamingAudioItem(a, mediatest::feedOf({ a }));
    testsupport::pumpEvents();
    ASSERT_TRUE(header->audioControlsButton());
    EXPECT_EQ(header->audioControlsButton()->alpha(), 1);
    // Exactly one hint is expected; the same count is checked again after the pause, so a repeated
    // request would show as 2.
    ASSERT_EQ(hinting->asked.size(), 1u);
    EXPECT_EQ(hinting->asked.front(),
        std::make_pair(QStringLiteral("timelineAudioControlsViewAppeared"),
            static_cast<platform::View*>(header->audioControlsButton())));
    header->audioControlsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(timeline->heard, QStringList({ "audio controls" }));

    // While the drawer shows, the audio button is all the header shows.
    header->setButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls);
    EXPECT_EQ(header->audioControlsButton()->alpha(), 1);
    EXPECT_EQ(header->closeButton()->alpha(), 0);
    header->setButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::None);

    // Paused, it stays for the lifetime (and its hint is not asked again); coming back to the
    // reader after that takes it away.
    silent->player->pauseStreaming();
    testsupport::pumpEvents();
    EXPECT_EQ(header->audioControlsButton()->alpha(), 1);
    EXPECT_EQ(hinting->asked.size(), 1u);
    TSHinting::setShared(nullptr);
    // Six seconds are past the stored lifetime of 5, yet the button stays: running out of time
    // does not by itself hide it. The header looks again when the application becomes active.
    advance(6);
    EXPECT_EQ(header->audioControlsButton()->alpha(), 1) << "nothing asked yet";
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidBecomeActiveNotification, nullptr);
    // The flush commits the change of alpha that the notification started, and the second after it
    // lets the fade finish; read earlier, alpha could still be above 0.
    platform::Transaction::flush();
    advance(1);
    EXPECT_EQ(header->audioControlsButton()->alpha(), 0);
}

TEST_F(NanoMediaPartsTest, AVideoPagePlaysInPlaceAndStopsWhenItLeavesTheScreen)
{
    auto video = std::make_shared<TSVideo>();
    video->setRemoteID(QStringLiteral("v"));
    video->setTitle(QStringLiteral("Storm over the valley"));
    video->setYouTubeVideoID(QStringLiteral("abc123"));
    auto view = std::make_shared<TSNanoTimelineVideoView>();
    view->setItem(video);
    view->setFeed(mediatest::feedOf({}));
    view->setFrame(timeline->bounds());
    timeline->addSubview(view);
    view->layoutIfNeeded();

    auto* web = dynamic_cast<TSWebVideoView*>(view->webVideoView());
    ASSERT_TRUE(web) << "the inline player in place of the bare poster";
    EXPECT_FALSE(view->posterView());
    EXPECT_EQ(web->video(), video);
    EXPECT_EQ(web->posterImageContentMode(), 2) << "a YouTube poster fills its frame";
    EXPECT_EQ(web->frame(), view->mediaContentFrame());
    // The point is the middle of the video in the page's coordinates; a tap there belongs to the
    // player, so the page must not treat it as a wish to see the details.
    EXPECT_FALSE(view->shouldShowDetailsForTapLocation(
        platform::Point(web->frame().midX(), web->frame().midY()), view.get()));
    ASSERT_TRUE(view->titleLabel());
    EXPECT_GE(view->titleLabel()->frame().origin.y, web->frame().maxY());
    testsupport::renderForLooking(*view, QStringLiteral("nano-video-page"));

    // A person's tap on the play button, through the window.
    auto window = platform::Window::create(timeline->bounds());
    window->addSubview(timeline);
    window->makeKeyAndVisible();
    testsupport::TouchDriver touches;
    touches.setTouchedWindow(window);
    const platform::Rect poster = web->convertRectToView(web->bounds(), nullptr);
    touches.tap(platform::Point(poster.midX(), poster.midY()));
    EXPECT_EQ(timeline->heard, QStringList({ "video play" }));
    EXPECT_TRUE(web->videoHasStartedLoading());
    // By the time the video plays, the item is stored as last viewed: the value is the remote id
    // "v" given above, not the video id "abc123".
    EXPECT_EQ(platform::UserDefaults::standard()->stringForKey(QStringLiteral("LastViewedItemRemoteID")),
        QStringLiteral("v"));
    // The page is told directly that it is going, while it is still in the window, so the stop
    // comes from this call and not from the view being removed.
    view->willDisappear();
    EXPECT_FALSE(web->videoHasStartedLoading()) << "leaving the screen stops the video";
}

} // namespace
