// The shared audio player on the silent output, on the virtual clock: the queue of a feed, play,
// pause, seek, skipping both ways, the end of an item and of the feed, failures, the route, and
// what it tells the system and the usage log.
#include "MediaTestSupport.h"

#include "foundation/ApplicationUtility.h"
#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "platform/base/NotificationCenter.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/NowPlayingInfoCenter.h"
#include "platform/media/NullAudioPlayer.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/VirtualClockTest.h"
#include "usage/TSUsageEventV1.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

using mediatest::audioItem;
using mediatest::feedOf;
using mediatest::writeWaveFile;

namespace {

// Every notification of the player, in order, with the title of the item it names.
class AudioNewsRecorder {
public:
    AudioNewsRecorder()
    {
        for (const QString* name : { &kTSAudioPlayerPlaybackItemDidChangeNotification,
                 &kTSAudioPlayerBufferingDidStartNotification, &kTSAudioPlayerBufferingDidFinishNotification,
                 &kTSAudioPlayerPlaybackItemDidUpdateDurationNotification,
                 &kTSAudioPlayerPlaybackDidStartNotification, &kTSAudioPlayerPlaybackDidPauseNotification,
                 &kTSAudioPlayerPlaybackDidFinishNotification, &kTSAudioPlayerPlaybackDidFailNotification,
                 &kTSAudioPlayerFeedDidFinishPlayingNotification, &kTSAudioPlayerDidResetNotification,
                 &kTSAudioPlayerDidStartAirplay, &kTSAudioPlayerDidEndAirplay }) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                *name, {}, [this, name](const platform::Notification& n) {
                    const auto item = std::dynamic_pointer_cast<TSAudio>(n.sender());
                    QString shortName = *name;
                    shortName.remove(QStringLiteral("kTSAudioPlayer")).remove(QStringLiteral("Notification"));
                    news << (item ? shortName + QLatin1Char(' ') + item->remoteID() : shortName);
                }));
        }
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            kTSAudioPlayerCurrentTimeDidChangeNotification, {}, [this](const platform::Notification& n) {
                ++ticks;
                lastTime = n.userInfo().value(kTSAudioPlayerCurrentTimeKey).toDouble();
            }));
    }
    QStringList take() { return std::exchange(news, {}); }
    QStringList news;
    int ticks = 0;
    double lastTime = -1;
    std::vector<platform::ObservationToken> tokens;
};

class AudioPlayerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        silent = std::make_unique<mediatest::SilentSharedPlayer>();
        player = silent->player;
    }
    void TearDown() override
    {
        player.reset();
        silent.reset();
        platform::AudioSession::shared().routeDidChange(platform::AudioSession::kDefaultRoute);
        platform::NowPlayingInfoCenter::shared().setNowPlayingInfo(platform::Value());
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<TSAudio> track(const QString& id, double seconds, bool canAutoplay = true)
    {
        return audioItem(id, writeWaveFile(folder, id + QStringLiteral(".wav"), seconds), canAutoplay);
    }
    // The file's head is read on the next turn of the loop; the item is ready after it.
    void settle() { testsupport::pumpEvents(); }

    QTemporaryDir folder;
    testsupport::ScopedRecordingUsage usage;
    std::unique_ptr<mediatest::SilentSharedPlayer> silent;
    std::shared_ptr<TSAudioPlayer> player;
    AudioNewsRecorder recorder;
};

TEST(NullAudioPlayer, ReadsTheLengthOfAWaveFileOnly)
{
    EXPECT_DOUBLE_EQ(*platform::NullAudioPlayer::waveDuration(mediatest::waveFile(2.5)), 2.5);
    EXPECT_FALSE(platform::NullAudioPlayer::waveDuration(QByteArray("ID3\x03 an mp3 stream")));
    EXPECT_FALSE(platform::NullAudioPlayer::waveDuration(mediatest::waveFile(1).left(30)))
        << "cut before its data";
}

// An item starts buffering, becomes ready, plays on the clock and pauses; the listen event runs from
// start to pause with the reasons named for it, and the reasons go with it.
TEST_F(AudioPlayerTest, PlaysOnTheClockAndPausesWithOneListenEvent)
{
    const auto a = track(QStringLiteral("a"), 10);
    player->setListenUsageEventStartReasonString(QStringLiteral("inAppPlayButton"));
    const std::int32_t activity = TSNetworkActivityCount();
    player->beginStreamingAudioItem(a, feedOf({ a }));
    EXPECT_EQ(recorder.take(), QStringList({ "PlaybackItemDidChange a", "BufferingDidStart a" }));
    EXPECT_TRUE(player->isBufferingAudioItem(a));
    EXPECT_FALSE(player->isStreamingAudioItem(a));
    EXPECT_EQ(TSNetworkActivityCount(), activity + 1) << "buffering holds the activity indicator";
    settle();
    EXPECT_EQ(TSNetworkActivityCount(), activity);
    EXPECT_EQ(recorder.take(),
        QStringList({ "BufferingDidFinish a", "PlaybackDidStart a", "PlaybackItemDidUpdateDuration a" }));
    EXPECT_DOUBLE_EQ(a->duration(), 10);
    EXPECT_TRUE(player->isStreamingAudioItem(a));

    advance(1.0);
    EXPECT_NEAR(player->currentTime(), 1.0, 1e-6);
    EXPECT_GE(recorder.ticks, 29) << "the time is told thirty times a second";
    EXPECT_NEAR(recorder.lastTime, 1.0, 0.04);

    player->setListenUsageEventStopReasonString(QStringLiteral("inAppPauseButton"));
    player->pauseStreaming();
    EXPECT_EQ(recorder.take(), QStringList({ "PlaybackDidPause a" }));
    EXPECT_TRUE(player->lastPlaybackSessionEndDate());
    const int ticks = recorder.ticks;
    advance(1.0);
    EXPECT_EQ(recorder.ticks, ticks) << "no time while paused";
    EXPECT_NEAR(player->currentTime(), 1.0, 1e-6);

    const auto listen = usage.service->last<TSUsageEventV1>(QStringLiteral("listen"));
    ASSERT_TRUE(listen);
    EXPECT_EQ(
        listen->interactionDataValueForKey(QStringLiteral("startReason")).toString(), "inAppPlayButton");
    EXPECT_EQ(
        listen->interactionDataValueForKey(QStringLiteral("stopReason")).toString(), "inAppPauseButton");
    EXPECT_TRUE(player->listenUsageEventStartReasonString().isEmpty()) << "a reason names one start";
    EXPECT_TRUE(player->listenUsageEventStopReasonString().isEmpty()) << "a reason names one stop";

    // A later stretch nobody explains carries no old reason.
    player->resumeStreaming();
    player->pauseStreaming();
    const auto second = usage.service->last<TSUsageEventV1>(QStringLiteral("listen"));
    ASSERT_NE(second, listen);
    EXPECT_TRUE(second->interactionDataValueForKey(QStringLiteral("startReason")).toString().isEmpty());
    EXPECT_TRUE(second->interactionDataValueForKey(QStringLiteral("stopReason")).toString().isEmpty());
}

// The queue is the feed's playable audio, each address once; skips pass over items that may not
// start by themselves; the current item is found by its address.
TEST_F(AudioPlayerTest, TheQueueSkipsWhatMayNotAutoplayAndDuplicates)
{
    const auto a = track(QStringLiteral("a"), 10);
    const auto b = track(QStringLiteral("b"), 10, false);
    const auto c = track(QStringLiteral("c"), 10);
    const auto copyOfA = audioItem(QStringLiteral("a2"), a->audioURLString());
    const auto silent = audioItem(QStringLiteral("s"), QString());
    player->beginStreamingAudioItem(a, feedOf({ a, b, copyOfA, silent, c }));
    ASSERT_EQ(player->audioFeedItems().size(), 3u);
    EXPECT_EQ(player->audioFeedItems()[1], b);
    EXPECT_EQ(player->nextAudioItem(), c);
    EXPECT_FALSE(player->previousAudioItem());

    settle();
    recorder.take();
    player->skipForward();
    EXPECT_EQ(player->audioItem(), c);
    EXPECT_EQ(recorder.take(),
        QStringList({ "PlaybackDidPause a", "PlaybackItemDidChange c", "BufferingDidStart c" }));
    EXPECT_TRUE(player->hasFinishedPlayingAtLeastOneItemAndShouldSkipForwardAfterAnyFailures());
    EXPECT_EQ(player->previousAudioItem(), a);

    // A copy of the current item made from the same address finds its place.
    player->beginStreamingAudioItem(copyOfA, player->feed());
    EXPECT_EQ(player->nextAudioItem(), c);
    // An item started directly plays even though it may not start by itself.
    player->beginStreamingAudioItem(b, player->feed());
    EXPECT_EQ(player->audioItem(), b);
    // An item without an address is refused and changes nothing.
    recorder.take();
    player->beginStreamingAudioItem(silent, player->feed());
    EXPECT_EQ(recorder.take(), QStringList({ "PlaybackDidFail s" }));
    EXPECT_EQ(player->audioItem(), b);
}

// At the end of an item its end is told (its button and page hear it), and the next starts by
// itself; at the end of the feed the player stays on the last item, paused at its end.
TEST_F(AudioPlayerTest, PlaysThroughTheFeedTellingEachEnd)
{
    const auto a = track(QStringLiteral("a"), 1);
    const auto c = track(QStringLiteral("c"), 1);
    player->beginStreamingAudioItem(a, feedOf({ a, c }));
    settle();
    recorder.take();
    advance(1.05);
    EXPECT_EQ(recorder.take(),
        QStringList({ "PlaybackDidFinish a", "PlaybackDidPause a", "PlaybackItemDidChange c",
            "BufferingDidStart c" }));
    const auto ended = usage.service->last<TSUsageEventV1>(QStringLiteral("listen"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->interactionDataValueForKey(QStringLiteral("stopReason")).toString(), "playbackFinished");
    settle();
    EXPECT_EQ(recorder.take(),
        QStringList({ "BufferingDidFinish c", "PlaybackDidStart c", "PlaybackItemDidUpdateDuration c" }));
    advance(1.05);
    EXPECT_EQ(recorder.take(),
        QStringList({ "PlaybackDidFinish c", "PlaybackDidPause c", "FeedDidFinishPlaying" }));
    EXPECT_EQ(player->audioItem(), c);
    EXPECT_FALSE(player->isStreaming());
    EXPECT_NEAR(recorder.lastTime, 1.0, 1e-6) << "the time told is the item's end";
}

// Seeks land on whole seconds; skipping back before 3 s goes to the previous item (or, on the
// first, to its start); from 3 s on it restarts the item and plays, even when paused.
TEST_F(AudioPlayerTest, SeeksAndSkipsBack)
{
    const auto a = track(QStringLiteral("a"), 10);
    const auto c = track(QStringLiteral("c"), 10);
    player->beginStreamingAudioItem(a, feedOf({ a, c }));
    settle();
    player->seekToTime(1.4);
    EXPECT_NEAR(player->currentTime(), 1.0, 1e-6);
    advance(1.0);
    recorder.take();
    player->skipBack();
    EXPECT_EQ(recorder.take(), QStringList({ "PlaybackDidPause a", "FeedDidFinishPlaying" }));
    EXPECT_NEAR(player->currentTime(), 0, 1e-6);
    EXPECT_FALSE(player->isStreaming());

    player->seekToTime(3.0);
    player->skipBack();
    EXPECT_NEAR(player->currentTime(), 0, 1e-6);
    EXPECT_TRUE(player->isStreaming()) << "restarted, though it was paused";

    player->skipForward();
    settle();
    EXPECT_EQ(player->audioItem(), c);
    player->seekToTime(2.0);
    recorder.take();
    player->skipBack();
    EXPECT_EQ(player->audioItem(), a);
}

// The first item of a feed the person started that cannot be played resets the player; the
// system's now-playing information goes with it.
TEST_F(AudioPlayerTest, AFailedFirstItemResetsThePlayer)
{
    testsupport::LoopbackServer server;
    server.serve("/missing.wav", "gone", "text/plain", 404);
    const auto missing
        = audioItem(QStringLiteral("m"), server.url(QStringLiteral("/missing.wav")).absoluteString());
    player->beginStreamingAudioItem(missing, feedOf({ missing }));
    EXPECT_TRUE(platform::NowPlayingInfoCenter::shared().nowPlayingInfo().isValid());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !player->audioItem(); }, 10));
    EXPECT_EQ(recorder.take(),
        QStringList({ "PlaybackItemDidChange m", "BufferingDidStart m", "BufferingDidFinish m",
            "PlaybackDidFail m", "DidReset" }));
    EXPECT_FALSE(player->feed());
    EXPECT_FALSE(player->lastPlaybackSessionEndDate());
    EXPECT_FALSE(platform::NowPlayingInfoCenter::shared().nowPlayingInfo().isValid())
        << "nothing plays any more";
}

// What the system shows of the playing item: its texts, with the section's name standing in for a
// missing album.
TEST_F(AudioPlayerTest, NowPlayingNamesTheSectionForAMissingAlbum)
{
    const auto a = track(QStringLiteral("a"), 10);
    a->setArtist(QStringLiteral("Quay Choir"));
    player->beginStreamingAudioItem(a, feedOf({ a }));
    const platform::Value info = platform::NowPlayingInfoCenter::shared().nowPlayingInfo();
    EXPECT_EQ(info.value(QStringLiteral("title")).toString(), "Track a");
    EXPECT_EQ(info.value(QStringLiteral("artist")).toString(), "Quay Choir");
    EXPECT_EQ(info.value(QStringLiteral("albumTitle")).toString(), "Harbour Sounds on Tessary");
    player->beginStreamingAudioItem(a, nullptr);
    EXPECT_EQ(platform::NowPlayingInfoCenter::shared()
                  .nowPlayingInfo()
                  .value(QStringLiteral("albumTitle"))
                  .toString(),
        "Tessary");
}

// The sound leaving by a headset counts as an external route: the start is told and the listen
// event marked; a move between two external routes tells nothing.
TEST_F(AudioPlayerTest, ExternalRoutesAreToldAndMarked)
{
    const auto a = track(QStringLiteral("a"), 10);
    player->beginStreamingAudioItem(a, feedOf({ a }));
    settle();
    recorder.take();
    auto& session = platform::AudioSession::shared();
    session.routeDidChange(QStringLiteral("HeadphonesBT"));
    EXPECT_EQ(recorder.take(), QStringList({ "DidStartAirplay" }));
    EXPECT_TRUE(player->airPlayIsActive());
    session.routeDidChange(QStringLiteral("AirPlay"));
    EXPECT_TRUE(recorder.take().isEmpty());
    player->pauseStreaming();
    const auto listen = usage.service->last<TSUsageEventV1>(QStringLiteral("listen"));
    ASSERT_TRUE(listen);
    EXPECT_TRUE(listen->interactionDataValueForKey(QStringLiteral("airPlay")).toBool());
    recorder.take();
    session.routeDidChange(QStringLiteral("Speaker"));
    EXPECT_EQ(recorder.take(), QStringList({ "DidEndAirplay" }));

    // An interruption's end resumes only with exactly the resume flag.
    player->resumeStreaming();
    player->beginInterruption();
    player->pauseStreaming();
    player->endInterruptionWithFlags(3);
    EXPECT_FALSE(player->isStreaming());
    player->resumeStreaming();
    player->beginInterruption();
    player->pauseStreaming();
    player->endInterruptionWithFlags(1);
    EXPECT_TRUE(player->isStreaming());
}

// The program's "audio" link: the current item's address resumes it, another starts in the feed
// given, "pause" pauses.
TEST_F(AudioPlayerTest, TheAudioLinkPlaysResumesAndPauses)
{
    const auto a = track(QStringLiteral("a"), 10);
    const auto feed = feedOf({ a });
    platform::Value::Dictionary link;
    link.set(QStringLiteral("type"), QStringLiteral("audio"));
    link.set(QStringLiteral("id"), QStringLiteral("a"));
    link.set(QStringLiteral("audioURL"), a->audioURLString());
    player->performAudioCommand(link.build(), false, feed);
    settle();
    ASSERT_TRUE(player->audioItem());
    EXPECT_EQ(player->audioItem()->audioURLString(), a->audioURLString());
    EXPECT_EQ(player->feed(), feed);
    player->performAudioCommand(link.build(), true, feed);
    EXPECT_FALSE(player->isStreaming());
    const auto current = player->audioItem();
    player->performAudioCommand(link.build(), false, feed);
    EXPECT_TRUE(player->isStreaming());
    EXPECT_EQ(player->audioItem(), current) << "resumed, not started again";
}

} // namespace
