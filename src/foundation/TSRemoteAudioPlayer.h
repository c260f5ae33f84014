#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the window's remote-control commands and the web pages ask of the audio player. The media
// folder installs the player; until it does, nothing is installed, the commands are dropped and
// pages hear of no audio. Each command names the reason recorded with the player's usage event.
// Main thread.
class TSRemoteAudioPlayer {
public:
    virtual ~TSRemoteAudioPlayer();

    virtual bool isStreaming() const = 0;
    virtual void pauseStreaming(const QString& reason) = 0;
    virtual void resumeStreaming(const QString& reason) = 0;
    virtual void skipForward(const QString& reason) = 0;
    virtual void skipBack(const QString& reason) = 0;

    // What a web page is told of the player's item, if it has one (and the player was made).
    struct PageAudio {
        QString audioURLString;
        std::int32_t state = 1; // 1 paused, 2 buffering, 3 playing
        double currentTime = 0;
    };
    virtual std::optional<PageAudio> pageAudio() const = 0;

    static std::shared_ptr<TSRemoteAudioPlayer> shared();
    static void setShared(std::shared_ptr<TSRemoteAudioPlayer> player);
};
