#include "pad/items/TSPadGridPopoverContents.h"

#include "foundation/TSRemoteAudioPlayer.h"
#include "pad/items/TSPadAudioControlsViewController.h"

std::shared_ptr<TSGridSocialCard> TSPadGridPopoverContents::makeSocialCard(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
    std::weak_ptr<TSGridSocialCardDelegate> delegate)
{
    // The social layer installs the card and its lists.
    (void)item;
    (void)delegate;
    return nullptr;
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeLikesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    (void)item;
    return nullptr;
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeSharesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    (void)item;
    return nullptr;
}

bool TSPadGridPopoverContents::hasAudioItem() const
{
    const auto player = TSRemoteAudioPlayer::shared();
    return player && player->isStreaming();
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeAudioPlaybackControls()
{
    const auto player = TSRemoteAudioPlayer::shared();
    if (!player)
        return nullptr;
    return std::make_shared<TSPadAudioControlsViewController>(player);
}

void TSPadGridPopoverContents::install()
{
    TSGridPopoverContents::setShared(std::make_shared<TSPadGridPopoverContents>());
}
