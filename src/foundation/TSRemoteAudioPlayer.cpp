#include "foundation/TSRemoteAudioPlayer.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSRemoteAudioPlayerSlot = std::shared_ptr<TSRemoteAudioPlayer>;
}

TSRemoteAudioPlayer::~TSRemoteAudioPlayer() = default;

std::shared_ptr<TSRemoteAudioPlayer> TSRemoteAudioPlayer::shared()
{
    return platform::installedSlot<TSRemoteAudioPlayerSlot>().get();
}

void TSRemoteAudioPlayer::setShared(std::shared_ptr<TSRemoteAudioPlayer> player)
{
    platform::installedSlot<TSRemoteAudioPlayerSlot>().set(std::move(player));
}
