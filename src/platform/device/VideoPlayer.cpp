/*
 * Play, pause and stop all go through setPlaying, which posts only when the flag flips.
 */
#include "platform/device/VideoPlayer.h"

#include "platform/base/NotificationCenter.h"

namespace platform {

VideoPlayer& VideoPlayer::shared()
{
    static VideoPlayer player;
    return player;
}

void VideoPlayer::resetForTesting()
{
    VideoPlayer& p = shared();
    // Written directly, so a reset posts no notification.
    p.playing_ = false;
    p.url_ = URL();
    p.played_.clear();
}

void VideoPlayer::play(const URL& url)
{
    if (!url.isValid())
        return;
    // The address is set before the flag, so an observer of the start reads the new one.
    url_ = url;
    played_.push_back(url);
    setPlaying(true);
}

void VideoPlayer::pause()
{
    setPlaying(false);
}

void VideoPlayer::stop()
{
    setPlaying(false);
}

void VideoPlayer::setPlaying(bool playing)
{
    // Playing a second address while one plays changes contentURL without a notification.
    if (playing_ == playing)
        return;
    playing_ = playing;
    NotificationCenter::defaultCenter().post(
        kVideoPlayerPlaybackStateDidChangeNotification, SenderIdentity::ofAddress(this));
}

} // namespace platform
