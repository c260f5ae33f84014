#pragma once

#include <QtCore/QString>

#include <memory>

// What the window's remote-control commands ask of the audio player. The media subsystem installs
// the player; until it does, nothing is installed and the commands are dropped. Each call names the
// reason recorded with the player's usage event. Main thread.
class TSRemoteAudioPlayer {
public:
    virtual ~TSRemoteAudioPlayer();

    virtual bool isStreaming() const = 0;
    virtual void pauseStreaming(const QString& reason) = 0;
    virtual void resumeStreaming(const QString& reason) = 0;
    virtual void skipForward(const QString& reason) = 0;
    virtual void skipBack(const QString& reason) = 0;

    static std::shared_ptr<TSRemoteAudioPlayer> shared();
    static void setShared(std::shared_ptr<TSRemoteAudioPlayer> player);
};
