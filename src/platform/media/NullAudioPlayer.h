#pragma once

#include "platform/media/AudioPlayer.h"

#include <QtCore/QByteArray>

#include <memory>

namespace platform {

class Timer;
class URLConnection;

// A player for a machine without an audio output (headless runs, tests): it loads the stream's
// beginning to learn whether it plays at all and, for a WAVE file, how long it is, plays nothing
// out loud, and keeps the position on the run loop's clock (the virtual one in tests), ending the
// item when the position reaches its duration. A stream of another kind plays without an end. A
// stream whose server answers nothing stays loading.
class NullAudioPlayer final : public AudioPlayer {
public:
    NullAudioPlayer();
    ~NullAudioPlayer() override;

    void replaceCurrentItem(const URL& url) override;
    bool hasCurrentItem() const override { return url_.isValid(); }
    AudioPlayerStatus itemStatus() const override { return itemStatus_; }
    ErrorPtr itemError() const override { return itemError_; }
    std::optional<double> itemDuration() const override { return duration_; }
    AudioPlayerStatus status() const override { return AudioPlayerStatus::ReadyToPlay; }
    ErrorPtr error() const override { return nullptr; }

    float rate() const override { return rate_; }
    void play() override;
    void pause() override;
    std::optional<double> currentTime() const override;
    void seekToTime(double seconds) override;

    // What the stream's first bytes say of its length: a WAVE file's data size over its byte rate;
    // none for anything else. Exposed for tests.
    static std::optional<double> waveDuration(const QByteArray& head);

private:
    class Loader;
    friend class Loader;

    void setRate(float rate);
    bool isRunning() const { return rate_ != 0 && itemStatus_ == AudioPlayerStatus::ReadyToPlay; }
    void startClock();
    void stopClock();
    void scheduleEnd();
    void loaderDidFinish(std::optional<double> duration, ErrorPtr error);

    URL url_;
    std::shared_ptr<Loader> loader_;
    std::shared_ptr<URLConnection> connection_;
    AudioPlayerStatus itemStatus_ = AudioPlayerStatus::Unknown;
    ErrorPtr itemError_;
    std::optional<double> duration_;
    float rate_ = 0;
    double position_ = 0; // while not running
    std::optional<double> runningSince_; // the clock's media time when the position was position_
    std::unique_ptr<Timer> endTimer_;
    // Moves on with each new item, so late news of an old one is dropped.
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
