#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// The kinds of work that can make a display frame late, as the main thread's spans name them.
enum class TraceKind : std::uint8_t {
    PictureDecode, // compressed picture data turned into pixels
    Snapshot, // a page drawn into a picture of its own for the flip
    Layout, // a view's layoutSubviews
    Display, // a layer's content drawn anew (drawRect into its bitmap)
    Scaling, // a picture filtered to a new size on the way to the screen
};
inline constexpr std::size_t kTraceKindCount = 5;

// Where a thread's time goes, span by span, for the benchmarks that look at their slowest frames.
// Recording is per thread and off until start(); a span on a thread that is not recording costs a
// thread-local test. Spans nest: a span's time is its own, without the spans inside it (a snapshot's
// layout counts as layout), so the kinds add up to no more than the time spent.
class FrameTrace {
public:
    struct Totals {
        std::array<std::int64_t, kTraceKindCount> nanoseconds {};
        std::array<std::int32_t, kTraceKindCount> spans {};
    };

    // Starts or stops recording on the calling thread; starting empties its totals.
    static void start();
    static void stop();
    // The calling thread's totals since the last take (or start), which empties them.
    static Totals take();
    static const char* name(TraceKind kind);

private:
    friend class TraceSpan;
    static void begin(TraceKind kind);
    static void end();
};

// Counts the time from its making to its end against a kind, on a recording thread.
class TraceSpan {
public:
    explicit TraceSpan(TraceKind kind)
    {
        if (recording())
            FrameTrace::begin(kind), active_ = true;
    }
    ~TraceSpan()
    {
        if (active_)
            FrameTrace::end();
    }
    TraceSpan(const TraceSpan&) = delete;
    TraceSpan& operator=(const TraceSpan&) = delete;

private:
    static bool recording();
    bool active_ = false;
};

} // namespace platform
