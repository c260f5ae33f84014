#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace platform {
class Operation;
}

// One service's disk work, run on the shared disk queue one operation at a time in the order it was
// asked for: a deletion never overtakes the save of the same file, and a load sees every save asked
// for before it. Add from the main thread; the wait from any thread that the work does not need.
class TSUsageDiskLine : public std::enable_shared_from_this<TSUsageDiskLine> {
public:
    void add(std::shared_ptr<platform::Operation> operation);
    // Blocks until every operation added so far has finished. On the main thread it lets the shared
    // disk queue go if a page turn holds it back.
    void waitUntilIdle();
    bool isIdle() const;

private:
    void startNextLocked(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<platform::Operation>> waiting_;
    bool running_ = false;
};
