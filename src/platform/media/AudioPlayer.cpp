/*
 * Chooses the player that make() returns and holds what the players share: the callbacks and the
 * periodic observer. Subclasses report each change through here, and a rate report also starts or
 * stops the observer's timer, which is wanted only while rate() is not 0.
 */
#include "platform/media/AudioPlayer.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/media/NullAudioPlayer.h"
#include "platform/media/QtAudioPlayer.h"

namespace platform {

namespace {
using AudioPlayerFactorySlot = AudioPlayer::Factory;
}

AudioPlayer::~AudioPlayer() = default;

std::unique_ptr<AudioPlayer> AudioPlayer::make()
{
    if (auto factory = installedSlot<AudioPlayerFactorySlot>().get())
        return factory();
    if (QtAudioPlayer::canPlayHere())
        return std::make_unique<QtAudioPlayer>();
    return std::make_unique<NullAudioPlayer>();
}

void AudioPlayer::setFactory(Factory factory)
{
    installedSlot<AudioPlayerFactorySlot>().set(std::move(factory));
}

void AudioPlayer::setPeriodicTimeObserver(double interval, std::function<void(double)> tick)
{
    TS_ASSERT_MAIN_THREAD();
    tickInterval_ = interval;
    tick_ = std::move(tick);
    // Dropped first so that a new interval takes effect: updatePeriodicTimer() keeps a timer that
    // is still valid.
    tickTimer_.reset();
    updatePeriodicTimer();
}

void AudioPlayer::updatePeriodicTimer()
{
    const bool wanted = tick_ && tickInterval_ > 0 && rate() != 0;
    if (!wanted) {
        tickTimer_.reset();
        return;
    }
    if (tickTimer_ && tickTimer_->isValid())
        return;
    // A player without an item has no time, so the tick gets 0.
    tickTimer_ = RunLoop::main().scheduleTimer(tickInterval_, true, [this] {
        if (tick_)
            tick_(currentTime().value_or(0));
    });
}

void AudioPlayer::reportRateChange(float oldRate, float newRate)
{
    // This asks the subclass for rate(), so the new rate must be stored before the report.
    updatePeriodicTimer();
    if (callbacks_.rateDidChange)
        callbacks_.rateDidChange(oldRate, newRate);
}

void AudioPlayer::reportStatusChange()
{
    if (callbacks_.statusDidChange)
        callbacks_.statusDidChange();
}

void AudioPlayer::reportItemStatusChange()
{
    if (callbacks_.itemStatusDidChange)
        callbacks_.itemStatusDidChange();
}

void AudioPlayer::reportPlayedToEnd()
{
    if (callbacks_.itemDidPlayToEnd)
        callbacks_.itemDidPlayToEnd();
}

} // namespace platform
