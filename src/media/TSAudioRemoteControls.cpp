#include "media/TSAudioRemoteControls.h"

#include "media/TSAudioPlayer.h"

bool TSAudioRemoteControls::isStreaming() const
{
    const auto player = TSAudioPlayer::sharedPlayerIfMade();
    return player && player->isStreaming();
}

void TSAudioRemoteControls::pauseStreaming(const QString& reason)
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStopReasonString(reason);
    player->pauseStreaming();
}

void TSAudioRemoteControls::resumeStreaming(const QString& reason)
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStartReasonString(reason);
    player->resumeStreaming();
}

void TSAudioRemoteControls::skipForward(const QString& reason)
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStartReasonString(reason);
    player->setListenUsageEventStopReasonString(reason);
    player->skipForward();
}

void TSAudioRemoteControls::skipBack(const QString& reason)
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStartReasonString(reason);
    player->setListenUsageEventStopReasonString(reason);
    player->skipBack();
}
