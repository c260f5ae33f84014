// The audio controls on the silent output: the play/pause button's look and taps, the scrubber's
// drag, the info view's stack and the playback view's geometry (rendered to look at).
#include "MediaTestSupport.h"

#include "images/TSImageView.h"
#include "items/TSAudioPlayerNotifications.h"
#include "layout/text/TSLabel.h"
#include "media/TSAudioInfoView.h"
#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlaybackTimeScrubber.h"
#include "media/TSAudioPlaybackView.h"
#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "media/TSNanoAudioPlaybackViewController.h"
#include "model/TSAudio.h"
#include "model/TSItemFactory.h"
#include "platform/base/NotificationCenter.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/NullAudioPlayer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Label.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

using mediatest::audioItem;
using mediatest::feedOf;
using mediatest::writeWaveFile;

namespace {

class PlaybackButtonHost : public TSAudioPlaybackButtonDelegate {
public:
    std::shared_ptr<TSFeed> playbackFeedForAudioPlaybackButton(platform::View&) override { return feed; }
    void playbackButtonDidChangePlaybackState(platform::View&) override { ++changes; }
    std::shared_ptr<TSFeed> feed;
    int changes = 0;
};

class AudioControlsTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        silent = std::make_unique<mediatest::SilentSharedPlayer>();
        player = silent->player;
    }
    void TearDown() override
    {
        player.reset();
        silent.reset();
        FrameClockTest::TearDown();
    }
    std::shared_ptr<TSAudio> track(const QString& id, double seconds)
    {
        return audioItem(id, writeWaveFile(folder, id + QStringLiteral(".wav"), seconds));
    }

    QTemporaryDir folder;
    std::unique_ptr<mediatest::SilentSharedPlayer> silent;
    std::shared_ptr<TSAudioPlayer> player;
};

// The button shows "play" unless the player plays or buffers its item, and tells its host of each
// change; while a scrubber is dragged it holds still.
TEST_F(AudioControlsTest, TheButtonFollowsThePlayerForItsItem)
{
    const auto a = track(QStringLiteral("a"), 100);
    const auto b = track(QStringLiteral("b"), 100);
    auto host = std::make_shared<PlaybackButtonHost>();
    host->feed = feedOf({ a, b });
    auto button = TSAudioPlaybackButton::playbackButtonWithStyle(0);
    button->setAudioItem(a);
    button->setDelegate(host);
    button->sizeToFit();
    EXPECT_EQ(button->frame().size, platform::Size(44, 44));
    button->layoutIfNeeded();
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Play);

    button->playbackButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(player->audioItem(), a);
    EXPECT_EQ(player->feed(), host->feed);
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Buffering);
    EXPECT_TRUE(button->isBuffering());
    testsupport::pumpEvents();
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Pause);
    EXPECT_GE(host->changes, 2);

    // Another item buffering puts this one back to "play".
    player->beginStreamingAudioItem(b, host->feed);
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Play);

    // While a scrubber is dragged, nothing changes the look.
    player->beginStreamingAudioItem(a, host->feed);
    testsupport::pumpEvents();
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Pause);
    TSAudioPlaybackTimeScrubber scrubber;
    scrubber.timeScrubberBeganScrubbing();
    EXPECT_FALSE(player->isStreaming()) << "the drag paused playback";
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Pause);
    scrubber.timeScrubberChangeCanceled();
    EXPECT_TRUE(player->isStreaming()) << "and resumes it";

    // A tap on pause pauses, with its reason.
    button->playbackButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_FALSE(player->isStreaming());
    EXPECT_EQ(button->shownAction(), TSAudioPlaybackButton::Play);
}

// Play on the current, paused item resumes it while more than two whole seconds remain, and always
// when its length is not known; near its end it starts again.
TEST_F(AudioControlsTest, PlayResumesUnlessAtTheEnd)
{
    const struct {
        const char* name;
        double duration;
        double at;
        bool resumes;
    } rows[] = {
        { "ten seconds left", 100.5, 90, true },
        { "three whole seconds left", 100.5, 97, true },
        { "two whole seconds left", 100.5, 98.0, false },
        { "no length known", 0, 50, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto a = track(QStringLiteral("a"), 200);
        player->beginStreamingAudioItem(a, nullptr);
        testsupport::pumpEvents();
        a->setDuration(row.duration);
        player->seekToTime(row.at);
        player->pauseStreaming();
        auto button = TSAudioPlaybackButton::playbackButtonWithStyle(1);
        button->setAudioItem(a);
        button->layoutIfNeeded();
        const double before = player->currentTime();
        button->playButtonTapped();
        if (row.resumes) {
            EXPECT_TRUE(player->isStreaming());
            EXPECT_DOUBLE_EQ(player->currentTime(), before);
        } else {
            EXPECT_TRUE(player->isBuffering()) << "started again from its beginning";
            EXPECT_DOUBLE_EQ(player->currentTime(), 0);
        }
        player->resetPlayerAndClearFeed();
    }
}

// A lift seeks to where the finger left the thumb, and the time told just after the seek does not
// move the thumb back.
TEST_F(AudioControlsTest, TheScrubberSeeksWhereItWasLifted)
{
    const auto a = track(QStringLiteral("a"), 100);
    player->beginStreamingAudioItem(a, nullptr);
    testsupport::pumpEvents();
    auto scrubber = std::make_shared<TSAudioPlaybackTimeScrubber>(platform::Rect(0, 0, 200, 24));
    scrubber->updateCurrentTime();
    EXPECT_FLOAT_EQ(scrubber->maximumValue(), 100);
    scrubber->timeScrubberBeganScrubbing();
    scrubber->setValue(42);
    scrubber->timeScrubberSelectedNewValue();
    EXPECT_NEAR(player->currentTime(), 42, 1e-6);
    EXPECT_TRUE(player->isStreaming());
    scrubber->setValue(42);
    advance(1.0 / 30);
    EXPECT_FLOAT_EQ(scrubber->value(), 42) << "the first time after the seek is ignored";
    advance(0.5);
    EXPECT_GT(scrubber->value(), 42.3f);
    scrubber->accessibilityIncrement();
    EXPECT_NEAR(player->currentTime(), 52, 1.01);
    EXPECT_FALSE(scrubber->accessibilityLabel().isEmpty());
}

// The info view: a title without artist or album is the title alone; a podcast never shows its
// album.
TEST_F(AudioControlsTest, TheInfoViewStacksWhatTheItemHas)
{
    auto info = std::make_shared<TSAudioInfoView>(platform::Rect(0, 0, 200, 200));
    const auto a = track(QStringLiteral("a"), 10);
    info->setAudioItem(a);
    info->layoutIfNeeded();
    EXPECT_FLOAT_EQ(
        info->sizeThatFits(platform::Size(200, 200)).height, info->titleLabelHeightWithWidth(200));
    EXPECT_EQ(info->accessibilityLabelText(), "Track a");
    EXPECT_FLOAT_EQ(info->sizeThatFits(platform::Size(200, 3)).height, 3) << "no more than offered";
    const auto podcast = track(QStringLiteral("p"), 10);
    podcast->setArtist(QStringLiteral("Quay Choir"));
    podcast->setAlbum(QStringLiteral("Tides"));
    podcast->setAudioType(TSAudio::kTSAudioTypePodcast);
    info->setAudioItem(podcast);
    EXPECT_FALSE(info->shouldShowAlbumLabel());
    EXPECT_EQ(info->accessibilityLabelText(), "Track p, Quay Choir");
}

// The tablet's popover: 380 × 310, the text beside the 88-point art, the time row 10 below the
// taller of the two, the controls row below it; the times in minutes, or hours for a long item.
TEST_F(AudioControlsTest, ThePlaybackViewLaysOutItsRows)
{
    const auto a = track(QStringLiteral("a"), 10);
    a->setArtist(QStringLiteral("Quay Choir"));
    a->setAlbum(QStringLiteral("Harbour Sounds"));
    player->beginStreamingAudioItem(a, feedOf({ a }));
    testsupport::pumpEvents();
    auto controller = std::make_shared<TSAudioPlaybackViewController>();
    EXPECT_EQ(controller->contentSizeForViewInPopover(), platform::Size(380, 310));
    controller->view()->layoutIfNeeded();
    const auto& view = controller->audioPlaybackView();
    ASSERT_TRUE(view);
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentFrame(), platform::Rect(16, 16, 348, 278));
    EXPECT_EQ(view->albumArtView()->frame(), platform::Rect(16, 16, 88, 88));
    EXPECT_EQ(view->audioInfoView()->frame(), platform::Rect(118, 11, 246, 198));
    EXPECT_FLOAT_EQ(view->timeElapsedLabel()->frame().minY(), 219);
    EXPECT_EQ(view->timeElapsedLabel()->text(), "00:00");
    EXPECT_EQ(view->timeRemainingLabel()->text(), "-00:10");
    EXPECT_GT(view->playBackButton()->frame().minY(), view->timeScrubber()->frame().maxY());
    advance(2.0);
    testsupport::renderForLooking(*controller->view(), QStringLiteral("audio-playback-tablet"));

    a->setDuration(7200);
    view->updateTimeElapsedAndRemainingLabelsWithCurrentTime(3725);
    EXPECT_EQ(view->timeElapsedLabel()->text(), "01:02:05");
    EXPECT_EQ(view->timeRemainingLabel()->text(), "-00:57:55");

    // The skip buttons skip, naming both reasons.
    view->skipForwardButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_FALSE(player->isStreaming());

    // The phone's drawer: dark, following the player's item.
    auto drawer = std::make_shared<TSNanoAudioPlaybackViewController>();
    drawer->view()->setFrame(platform::Rect(0, 0, 320, TSNanoAudioPlaybackViewController::kDrawerHeight));
    drawer->audioPlaybackView()->setStyle(1);
    drawer->view()->layoutIfNeeded();
    drawer->audioPlaybackView()->layoutIfNeeded();
    EXPECT_EQ(drawer->audioItem(), a);
    testsupport::renderForLooking(*drawer->view(), QStringLiteral("audio-playback-phone"));
}

// The route button shows only with a second output to choose; it offers the machine's outputs, and
// choosing one sends the players' sound there and announces the new route.
TEST_F(AudioControlsTest, TheRouteButtonChoosesAmongTheMachinesOutputs)
{
    auto& session = platform::AudioSession::shared();
    std::vector<QString> outputs { QStringLiteral("Built-in Speakers") };
    session.setRoutesProvider([&outputs] { return outputs; });
    QStringList followed;
    const auto token = session.followChosenRoute([&followed](const QString& route) { followed << route; });
    const auto a = track(QStringLiteral("a"), 10);
    player->beginStreamingAudioItem(a, feedOf({ a }));
    testsupport::pumpEvents();
    auto controller = std::make_shared<TSAudioPlaybackViewController>();
    controller->view()->layoutIfNeeded();
    const auto& view = controller->audioPlaybackView();
    ASSERT_TRUE(view);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->airPlayButton());
    EXPECT_TRUE(view->airPlayButton()->superview()->isHidden()) << "one output, nothing to choose";
    EXPECT_FALSE(view->airPlayButtonTapped());

    outputs.push_back(QStringLiteral("USB Headset"));
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->airPlayButton()->superview()->isHidden());
    const auto sheet = view->airPlayButtonTapped();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->numberOfButtons(), 3) << "two outputs and Cancel";
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("USB Headset"));
    sheet->tapButtonAtIndex(1);
    testsupport::pumpEvents();
    EXPECT_EQ(session.routeName(), QStringLiteral("USB Headset"));
    EXPECT_EQ(followed, QStringList { QStringLiteral("USB Headset") });

    session.chooseRoute(QStringLiteral("Built-in Speakers"));
    session.routeDidChange(platform::AudioSession::kDefaultRoute);
    session.setRoutesProvider({});
}

} // namespace
