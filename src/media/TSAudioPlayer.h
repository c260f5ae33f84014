#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Date.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class TSAudio;
class TSFeed;
class TSUsageEventV1;
namespace platform {
class AudioPlayer;
}

// The program's one audio player. It streams the audio items of a section's feed one at a time,
// walks forward and back through the feed's playable items, announces every change of its state
// (TSAudioPlayerNotifications.h), keeps the now-playing information current, notices the sound
// moving to or from an external route, and records one listen usage event for each stretch of
// playback. The internal player is the platform's (out loud where the machine has an audio output,
// silent and keeping time otherwise). Main thread only.
class TSAudioPlayer : public platform::Object {
    using Key = platform::ConstructionKey<TSAudioPlayer>;

public:
    static std::shared_ptr<TSAudioPlayer> sharedPlayer();
    // Null until sharedPlayer() first made it.
    static std::shared_ptr<TSAudioPlayer> sharedPlayerIfMade();
    // Drops the shared player (tests).
    static void resetSharedPlayer();

    explicit TSAudioPlayer(Key);
    ~TSAudioPlayer() override;
    QString className() const override { return QStringLiteral("TSAudioPlayer"); }

    // The routes that count as leaving the device (Bluetooth counts as AirPlay throughout).
    static bool isExternalRoute(const QString& routeName);
    // Two items are the same audio when they are equal (class and remote identifier).
    static bool isSameAudio(const std::shared_ptr<TSAudio>& a, const std::shared_ptr<TSAudio>& b);
    static constexpr double kSkipBackRestartThreshold = 3.0;
    static constexpr double kTimeInterval = 1.0 / 30.0;

    // --- State -------------------------------------------------------------------------------------
    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    const std::vector<std::shared_ptr<TSAudio>>& audioFeedItems() const { return audioFeedItems_; }
    const std::optional<platform::Date>& lastPlaybackSessionEndDate() const
    {
        return lastPlaybackSessionEndDate_;
    }
    const QString& listenUsageEventStartReasonString() const { return startReason_; }
    void setListenUsageEventStartReasonString(const QString& reason) { startReason_ = reason; }
    const QString& listenUsageEventStopReasonString() const { return stopReason_; }
    void setListenUsageEventStopReasonString(const QString& reason) { stopReason_ = reason; }
    bool isBuffering() const { return buffering_; }
    bool hasFinishedPlayingAtLeastOneItemAndShouldSkipForwardAfterAnyFailures() const
    {
        return skipAfterFailures_;
    }
    const std::shared_ptr<TSUsageEventV1>& listenUsageEvent() const { return listenUsageEvent_; }
    bool listenUsageEventDidUseAirPlay() const { return listenUsageEventDidUseAirPlay_; }
    platform::AudioPlayer& internalPlayer() const { return *player_; }

    // --- Playback ----------------------------------------------------------------------------------
    void beginStreamingAudioItem(const std::shared_ptr<TSAudio>& item, const std::shared_ptr<TSFeed>& feed);
    void pauseStreaming();
    void resumeStreaming();
    // Whole seconds.
    void seekToTime(double seconds);
    double currentTime() const;
    void skipBack();
    void skipForward();
    void resetPlayerAndClearFeed();

    bool isStreaming() const;
    bool isStreamingAudioItem(const std::shared_ptr<TSAudio>& item) const;
    bool isBufferingAudioItem(const std::shared_ptr<TSAudio>& item) const;
    bool canStreamAudioItem(const std::shared_ptr<TSAudio>& item) const;
    bool airPlayIsActive() const;
    QString audioRouteName() const;

    void updateNowPlayingInfoCenter();
    void beginInterruption();
    void endInterruptionWithFlags(std::uint32_t flags);

    std::shared_ptr<TSAudio> previousAudioItem() const;
    std::shared_ptr<TSAudio> nextAudioItem() const;
    void updateAudioFeedItems();
    void audioRouteDidChangeWithDictionary(const platform::Value& change);

    // The program's "audio" link (the item as its dictionary): "pause" pauses the player; any other
    // action resumes the item when it is the current one (the same address), else starts it in the
    // feed given (the selected section's).
    void performAudioCommand(
        const platform::Value& itemDictionary, bool pause, const std::shared_ptr<TSFeed>& feed);

private:
    void setUpNewInternalPlayer();
    void setUpNewPlayerItemAndBeginStreamingWithAudioItem(const std::shared_ptr<TSAudio>& item);
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    void setAudioItem(const std::shared_ptr<TSAudio>& item);
    void setBuffering(bool buffering);
    void itemStatusDidChange();
    void playerStatusDidChange();
    void rateDidChange(float oldRate, float newRate);
    void playerItemDidFinishPlaying();
    void playbackDidFailWithItem(const std::shared_ptr<TSAudio>& item, const platform::ErrorPtr& error);
    void tryFinishListenUsageEvent();
    void imageDidBecomeReady(const QString& uniqueIdentifier);
    void postCurrentTime(double seconds);
    std::ptrdiff_t indexOfCurrentItem() const;

    std::unique_ptr<platform::AudioPlayer> player_;
    std::shared_ptr<TSAudio> audioItem_;
    std::shared_ptr<TSFeed> feed_;
    std::vector<std::shared_ptr<TSAudio>> audioFeedItems_;
    std::optional<platform::Date> lastPlaybackSessionEndDate_;
    QString startReason_;
    QString stopReason_;
    bool buffering_ = false;
    bool wasStreamingBeforeInterruption_ = false;
    bool skipAfterFailures_ = false;
    std::shared_ptr<TSUsageEventV1> listenUsageEvent_;
    bool listenUsageEventDidUseAirPlay_ = false;
    platform::ObservationToken feedLoadingToken_;
    std::vector<platform::ObservationToken> tokens_;
};
