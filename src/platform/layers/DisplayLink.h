#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Calls back once per display frame (60 per second on the media clock, the virtual clock in tests)
// on the main run loop. The target is held weakly: once it is gone the link stops itself. While
// running, the run loop keeps the link alive; invalidate() ends it for good.
class DisplayLink : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kFrameDuration = 1.0 / 60.0;
    static constexpr double kPausedCheckInterval = 1.0;

    // Not running until added to the run loop.
    static std::shared_ptr<DisplayLink> create(
        std::weak_ptr<Object> target, std::function<void(DisplayLink&)> callback);
    DisplayLink(Key, std::weak_ptr<Object> target, std::function<void(DisplayLink&)> callback);
    ~DisplayLink() override;

    // Starts the frames on the main run loop; nothing after invalidate().
    void addToRunLoop();
    void invalidate();
    bool isValid() const { return valid_; }

    // A paused link keeps its place on the run loop but skips its callbacks; it wakes only once a
    // second then, to notice that its target is gone, so that a link at rest costs nothing.
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    // Frames between callbacks (1 = every frame); values below 1 count as 1.
    int32_t frameInterval() const { return frameInterval_; }
    void setFrameInterval(int32_t interval);

    // The media time of the frame being delivered (0 before the first).
    double timestamp() const { return timestamp_; }
    // The time of one frame, whatever the interval.
    double duration() const { return kFrameDuration; }

private:
    void schedule();
    void reschedule();
    void tick();

    std::weak_ptr<Object> target_;
    std::function<void(DisplayLink&)> callback_;
    bool valid_ = true;
    bool paused_ = false;
    int32_t frameInterval_ = 1;
    double timestamp_ = 0;
    std::uint64_t timer_ = 0;
    std::shared_ptr<DisplayLink> self_; // the run loop's hold while scheduled
};

} // namespace platform
