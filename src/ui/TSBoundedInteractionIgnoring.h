#pragma once

#include "platform/base/ConstructionKey.h"

#include <cstdint>
#include <memory>

// One begin of the application's ignoring of touches that ends exactly once: when end() is called,
// when the object goes away (a completion that held it was dropped), or at the latest after its
// bound, so that a lost animation completion never leaves the application deaf to touches.
class TSBoundedInteractionIgnoring {
public:
    // Begins ignoring now; the bound is in seconds of the run loop's clock.
    static std::shared_ptr<TSBoundedInteractionIgnoring> begin(double bound);
    ~TSBoundedInteractionIgnoring();
    TSBoundedInteractionIgnoring(const TSBoundedInteractionIgnoring&) = delete;
    TSBoundedInteractionIgnoring& operator=(const TSBoundedInteractionIgnoring&) = delete;

    void end();
    bool isEnded() const { return ended_; }

    // Slack added to an animation's duration to make a bound.
    static constexpr double kSlack = 1.0;

private:
    using Key = platform::ConstructionKey<TSBoundedInteractionIgnoring>;

public:
    explicit TSBoundedInteractionIgnoring(Key) { }

private:
    bool ended_ = false;
    std::uint64_t timer_ = 0;
};
