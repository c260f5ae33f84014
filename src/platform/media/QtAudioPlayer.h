#pragma once

#include "platform/media/AudioPlayer.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QObject;

namespace platform {

// The player on Qt Multimedia, out loud through the machine's default audio output.
class QtAudioPlayer final : public AudioPlayer {
public:
    QtAudioPlayer();
    ~QtAudioPlayer() override;

    // Whether this machine can play out loud here: a GUI application on a real display (not the
    // offscreen one), an audio output, and TESSARY_AUDIO_OUTPUT not set to "null".
    static bool canPlayHere();

    void replaceCurrentItem(const URL& url) override;
    bool hasCurrentItem() const override { return url_.isValid(); }
    AudioPlayerStatus itemStatus() const override { return itemStatus_; }
    ErrorPtr itemError() const override { return itemError_; }
    std::optional<double> itemDuration() const override;
    AudioPlayerStatus status() const override { return AudioPlayerStatus::ReadyToPlay; }
    ErrorPtr error() const override { return nullptr; }

    float rate() const override { return rate_; }
    void play() override;
    void pause() override;
    std::optional<double> currentTime() const override;
    void seekToTime(double seconds) override;

private:
    void setRate(float rate);
    void mediaStatusChanged();
    void failed(const QString& message);
    // Sends the sound to the machine's output of that name (the default when none is called so).
    void useOutput(const QString& route);

    std::unique_ptr<QObject> context_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    URL url_;
    AudioPlayerStatus itemStatus_ = AudioPlayerStatus::Unknown;
    ErrorPtr itemError_;
    float rate_ = 0;
    std::shared_ptr<void> routeToken_;
};

} // namespace platform
