/*
 * Charges elapsed time to the innermost open span, using a per-thread stack of kinds and one clock
 * mark. begin, end and take charge the time since the mark, then move it to now: Display from 0 to
 * 60 ns with Layout inside it from 30 to 50 yields 40 and 20. start() also empties the stack, so a
 * span open across it ends without effect.
 */
#include "platform/base/FrameTrace.h"

#include <chrono>

namespace platform {

namespace {

struct FrameTraceState {
    bool recording = false;
    // The open spans' kinds, innermost last; spans nested deeper than this are counted with the
    // deepest one kept.
    std::array<TraceKind, 32> open {};
    int depth = 0;
    int ignoredDepth = 0;
    // The innermost open span is charged up to this time; it means nothing while depth is 0.
    std::int64_t since = 0;
    FrameTrace::Totals totals;
};

thread_local FrameTraceState frameTraceState;

std::int64_t frameTraceNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool TraceSpan::recording()
{
    return frameTraceState.recording;
}

void FrameTrace::start()
{
    frameTraceState = FrameTraceState();
    frameTraceState.recording = true;
}

void FrameTrace::stop()
{
    // Spans already open still end and are charged; only new ones are turned away.
    frameTraceState.recording = false;
}

FrameTrace::Totals FrameTrace::take()
{
    auto& s = frameTraceState;
    if (s.depth > 0) {
        // The time of the spans still open up to now belongs to the totals taken.
        const std::int64_t now = frameTraceNow();
        s.totals.nanoseconds[std::size_t(s.open[std::size_t(s.depth - 1)])] += now - s.since;
        s.since = now;
    }
    const Totals taken = s.totals;
    // The stack stays, so an open span's later time goes to the next totals, though its count left
    // with these.
    s.totals = Totals();
    return taken;
}

const char* FrameTrace::name(TraceKind kind)
{
    switch (kind) {
    case TraceKind::PictureDecode:
        return "decode";
    case TraceKind::Snapshot:
        return "snapshot";
    case TraceKind::Layout:
        return "layout";
    case TraceKind::Display:
        return "display";
    case TraceKind::Scaling:
        return "scaling";
    }
    return "?";
}

void FrameTrace::begin(TraceKind kind)
{
    auto& s = frameTraceState;
    if (s.depth == int(s.open.size())) {
        ++s.ignoredDepth;
        return;
    }
    const std::int64_t now = frameTraceNow();
    if (s.depth > 0)
        s.totals.nanoseconds[std::size_t(s.open[std::size_t(s.depth - 1)])] += now - s.since;
    s.open[std::size_t(s.depth++)] = kind;
    ++s.totals.spans[std::size_t(kind)];
    s.since = now;
}

void FrameTrace::end()
{
    auto& s = frameTraceState;
    // Spans close innermost first, so those past the 32 kept must end before a kept one is popped.
    if (s.ignoredDepth > 0) {
        --s.ignoredDepth;
        return;
    }
    if (s.depth == 0)
        return; // started after the span began
    const std::int64_t now = frameTraceNow();
    s.totals.nanoseconds[std::size_t(s.open[std::size_t(--s.depth)])] += now - s.since;
    s.since = now;
}

} // namespace platform
