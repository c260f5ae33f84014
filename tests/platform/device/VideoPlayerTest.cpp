// The video player stand-in: the playing flag, the address, and their notifications.
#include "platform/device/VideoPlayer.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(VideoPlayer, PlayingFlagFollowsPlayAndStop)
{
    // The player is shared by the whole process, so its state is cleared before and after the
    // test.
    VideoPlayer::resetForTesting();
    VideoPlayer& player = VideoPlayer::shared();
    int changes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kVideoPlayerPlaybackStateDidChangeNotification, nullptr, [&](const Notification&) { ++changes; });
    // An empty address neither starts playback nor enters the list of played addresses, which ends
    // with two entries.
    player.play(URL());
    EXPECT_FALSE(player.isPlaying()) << "nothing to play";
    player.play(URL(QStringLiteral("https://video.example.com/ad.mp4")));
    player.play(URL(QStringLiteral("https://video.example.com/next.mp4")));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.contentURL().absoluteString(), "https://video.example.com/next.mp4");
    player.pause();
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.played().size(), 2u);
    // The flag turned on with the first address and off once for pause and stop together.
    // Replacing the address during playback does not count as a change.
    EXPECT_EQ(changes, 2);
    VideoPlayer::resetForTesting();
}

} // namespace
