#pragma once

#include "platform/graphics/Image.h"

#include <cstddef>
#include <deque>
#include <memory>

// Page pictures a turn has let go, held until the pages rest. Handing a page-sized picture's memory
// back costs the main thread about a millisecond however it is freed: the allocator returns memory
// freed on another thread to the heap that made it, which gives it back to the system at that
// heap's next request on the main thread. Dropped as a turn starts, that lands in the turn's first
// frame; held, it lands among the work the pages do at rest (their pictures being taken ahead).
class TSHeldPictures {
public:
    // At most this many are held: turns in quick succession, with no rest between them, let the
    // oldest go at once rather than keep a page's picture each.
    static constexpr std::size_t kMostHeld = 2;

    TSHeldPictures() = default;
    TSHeldPictures(const TSHeldPictures&) = delete;
    TSHeldPictures& operator=(const TSHeldPictures&) = delete;
    ~TSHeldPictures() { releaseAll(); }

    void hold(std::shared_ptr<platform::Image> picture);
    // Lets every held picture go, each one's last reference dropped off the main thread.
    void releaseAll();
    std::size_t count() const { return held_.size(); }

    // Drops the picture's last reference on a background queue; one still held elsewhere stays.
    static void release(std::shared_ptr<platform::Image> picture);

private:
    std::deque<std::shared_ptr<platform::Image>> held_;
};
