#pragma once

#include "foundation/TSRemoteAudioPlayer.h"

// The window's remote commands (the keyboard's media keys, a headset's buttons) and the other
// callers below the media layer, on the shared audio player: each names its reason for the
// player's listen event first. Installed at start.
class TSAudioRemoteControls : public TSRemoteAudioPlayer {
public:
    bool isStreaming() const override;
    void pauseStreaming(const QString& reason) override;
    void resumeStreaming(const QString& reason) override;
    void skipForward(const QString& reason) override;
    void skipBack(const QString& reason) override;
    std::optional<PageAudio> pageAudio() const override;
};
