#pragma once

#include "platform/graphics/Image.h"

#include <cstddef>
#include <deque>
#include <memory>

// Page pictures a turn has let go, held until the pages rest. Handing a page-sized picture's memory
// back costs the main thread about a millisecond wherever its last reference goes: the allocator
// returns memory freed on another thread to the heap that made it (the main thread's, where pages
// are pictured), which gives it back to the system at its next request there, whenever that is.
// Dropped as a turn starts, that lands in the turn's first frame, and dropped on a background queue
// at some later frame; held, it is dropped here, on the main thread, among the work the pages do at
// rest.
class TSHeldPictures {
public:
    // At most this many are held: turns in quick succession, with no rest between them, let the
    // oldest go at once rather than keep a page's picture each.
    static constexpr std::size_t kMostHeld = 2;

    TSHeldPictures() = default;
    TSHeldPictures(const TSHeldPictures&) = delete;
    TSHeldPictures& operator=(const TSHeldPictures&) = delete;

    void hold(std::shared_ptr<platform::Image> picture);
    void releaseAll() { held_.clear(); }
    std::size_t count() const { return held_.size(); }

private:
    std::deque<std::shared_ptr<platform::Image>> held_;
};
