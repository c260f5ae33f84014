#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Timer;

// The readiness of a player or of its current item; the platform's numbers.
enum class AudioPlayerStatus : std::int32_t { Unknown = 0, ReadyToPlay = 1, Failed = 2 };

// A streaming audio player: one current item (a stream address), a rate (0 paused, 1 playing), a
// position, seeking, and the changes reported through callbacks on the main thread, never from
// inside the call that caused them. The item's status starts Unknown when an item is set and
// becomes ReadyToPlay once the stream can play (its duration known then, when it has one) or Failed.
// The player does not play by itself: play() sets the rate to 1, which takes effect at once even
// while the item still loads (the position moves once it is ready).
//
// make() gives the installed kind: Qt Multimedia's player on a machine with an audio output,
// otherwise a silent output that loads the stream and keeps time on the run loop's clock (so that
// tests step it on the virtual clock). Main thread.
class AudioPlayer {
public:
    struct Callbacks {
        // The rate changed (old, new).
        std::function<void(float, float)> rateDidChange;
        // The player's own status changed (Failed: it can play nothing more; make a new one).
        std::function<void()> statusDidChange;
        std::function<void()> itemStatusDidChange;
        // The current item played to its end (the rate falls to 0 after this).
        std::function<void()> itemDidPlayToEnd;
    };

    virtual ~AudioPlayer();

    static std::unique_ptr<AudioPlayer> make();
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
    // What make() makes from now on; an empty factory puts the default choice back.
    static void setFactory(Factory factory);

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // The stream to play from now on, from its start (invalid: no item). The rate stays as it is.
    virtual void replaceCurrentItem(const URL& url) = 0;
    virtual bool hasCurrentItem() const = 0;
    virtual AudioPlayerStatus itemStatus() const = 0;
    virtual ErrorPtr itemError() const = 0;
    // Seconds; none while unknown, and for a stream without an end.
    virtual std::optional<double> itemDuration() const = 0;
    virtual AudioPlayerStatus status() const = 0;
    virtual ErrorPtr error() const = 0;

    virtual float rate() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Seconds from the item's start; none without an item.
    virtual std::optional<double> currentTime() const = 0;
    virtual void seekToTime(double seconds) = 0;

    // Calls `tick` with the position every `interval` seconds of the run loop's clock while the rate
    // is not 0. One observer; another replaces it, an empty one removes it.
    void setPeriodicTimeObserver(double interval, std::function<void(double)> tick);

protected:
    const Callbacks& callbacks() const { return callbacks_; }
    // Subclasses call these as things change; they keep the periodic observer in step.
    void reportRateChange(float oldRate, float newRate);
    void reportStatusChange();
    void reportItemStatusChange();
    void reportPlayedToEnd();

private:
    void updatePeriodicTimer();

    Callbacks callbacks_;
    double tickInterval_ = 0;
    std::function<void(double)> tick_;
    std::unique_ptr<Timer> tickTimer_;
};

} // namespace platform
