#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

// A shared object that hot paths on any thread ask for, read without taking its owner's lock each
// time: each thread keeps what it last read with the value of `generation` it read it at, and calls
// `read` (which takes the lock) again only once the generation has moved. The owner bumps the
// generation after each replacement, so a thread that read the old object reads again at its next
// call; what a thread keeps stays alive through its own reference.
//
// Each caller's lambda is a type of its own, so each call site keeps its own copies.
template <typename T, typename Read>
std::shared_ptr<T> keptPerThread(const std::atomic<std::uint64_t>& generation, Read&& read)
{
    thread_local std::uint64_t keptAt = 0;
    thread_local std::shared_ptr<T> kept;
    const std::uint64_t now = generation.load(std::memory_order_acquire);
    if (keptAt != now || !kept) {
        kept = read();
        keptAt = now;
    }
    return kept;
}

} // namespace platform
