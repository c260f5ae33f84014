/*
 * Passes remote playback commands on to the shared audio player, storing the caller's reason on it
 * before the call that starts or stops the sound. The commands make the player if there is none
 * yet, while the two queries only look for an existing one, so asking about playback never creates
 * it.
 */
#include "media/TSAudioRemoteControls.h"

#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"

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

std::optional<TSRemoteAudioPlayer::PageAudio> TSAudioRemoteControls::pageAudio() const
{
    const auto player = TSAudioPlayer::sharedPlayerIfMade();
    // A player without an item gives the same answer as no player at all.
    if (!player || !player->audioItem())
        return std::nullopt;
    const auto audio = player->audioItem();
    PageAudio page;
    page.audioURLString = audio->audioURLString();
    // Buffering is tested first, so an item that is both buffering and streaming reports 2; 3
    // means streaming without buffering, and 1 neither.
    page.state = player->isBufferingAudioItem(audio) ? 2 : player->isStreamingAudioItem(audio) ? 3 : 1;
    page.currentTime = player->currentTime();
    return page;
}
