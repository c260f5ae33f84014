#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <vector>

namespace platform {

// Posted (sender: the player) when the player starts or stops playing.
inline const QString kVideoPlayerPlaybackStateDidChangeNotification
    = QStringLiteral("VideoPlayerPlaybackStateDidChangeNotification");

// The movie player for video content. Nothing decodes video here: the player keeps the "playing"
// flag and the address being played, so that the screens around it behave as they would (and tests
// can see what was played); the screens show their own poster meanwhile. Main thread.
class VideoPlayer {
public:
    static VideoPlayer& shared();
    static void resetForTesting();

    // Starts playing the address (an invalid one plays nothing and changes nothing).
    void play(const URL& url);
    // Pause and stop both end playing; the address stays until another plays.
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    const URL& contentURL() const { return url_; }
    // Every address played, in order.
    const std::vector<URL>& played() const { return played_; }

private:
    void setPlaying(bool playing);

    bool playing_ = false;
    URL url_;
    std::vector<URL> played_;
};

} // namespace platform
