#include "foundation/TSRemoteAudioPlayer.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSRemoteAudioPlayer>;
}

TSRemoteAudioPlayer::~TSRemoteAudioPlayer() = default;

std::shared_ptr<TSRemoteAudioPlayer> TSRemoteAudioPlayer::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSRemoteAudioPlayer::setShared(std::shared_ptr<TSRemoteAudioPlayer> player)
{
    platform::installedSlot<Slot>().set(std::move(player));
}
