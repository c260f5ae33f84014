#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class RunLoop;

// The handle of a timer scheduled on a run loop. Destroying the handle or calling invalidate() cancels
// the timer; a one-shot timer is no longer valid once it has fired. Any thread may invalidate.
class Timer {
public:
    Timer(std::weak_ptr<RunLoop> runLoop, std::uint64_t id);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void invalidate();
    // Whether the timer will still fire: scheduled, not invalidated, and (when one-shot) not yet fired.
    bool isValid() const;

private:
    std::weak_ptr<RunLoop> runLoop_;
    std::uint64_t id_;
};

} // namespace platform
