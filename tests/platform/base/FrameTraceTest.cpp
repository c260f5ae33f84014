// The spans the slow-frame benchmarks read: counted per kind on the thread that records, nowhere
// else, and emptied by each take.
#include "platform/base/FrameTrace.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

class FrameTraceTest : public ::testing::Test {
protected:
    void TearDown() override { FrameTrace::stop(); }
};

TEST_F(FrameTraceTest, SpansCountOnlyWhileTheirThreadRecordsAndEachTakeEmptiesTheTotals)
{
    {
        const TraceSpan before(TraceKind::Layout);
    }
    FrameTrace::start();
    EXPECT_EQ(FrameTrace::take().spans[std::size_t(TraceKind::Layout)], 0) << "a span before the start";
    {
        const TraceSpan snapshot(TraceKind::Snapshot);
        const TraceSpan layout(TraceKind::Layout);
        {
            const TraceSpan display(TraceKind::Display);
        }
        {
            const TraceSpan display(TraceKind::Display);
        }
    }
    // Another thread's spans are its own, and it does not record.
    std::thread([] { const TraceSpan decode(TraceKind::PictureDecode); }).join();
    const FrameTrace::Totals totals = FrameTrace::take();
    EXPECT_EQ(totals.spans[std::size_t(TraceKind::Snapshot)], 1);
    EXPECT_EQ(totals.spans[std::size_t(TraceKind::Layout)], 1);
    EXPECT_EQ(totals.spans[std::size_t(TraceKind::Display)], 2);
    EXPECT_EQ(totals.spans[std::size_t(TraceKind::PictureDecode)], 0);
    for (const auto nanoseconds : totals.nanoseconds)
        EXPECT_GE(nanoseconds, 0);
    EXPECT_EQ(FrameTrace::take().spans[std::size_t(TraceKind::Display)], 0);

    // A span open across a take counts once, in the totals it began in; its time goes on.
    {
        const TraceSpan scaling(TraceKind::Scaling);
        EXPECT_EQ(FrameTrace::take().spans[std::size_t(TraceKind::Scaling)], 1);
    }
    const FrameTrace::Totals after = FrameTrace::take();
    EXPECT_EQ(after.spans[std::size_t(TraceKind::Scaling)], 0);
    EXPECT_GE(after.nanoseconds[std::size_t(TraceKind::Scaling)], 0);
    FrameTrace::stop();
    {
        const TraceSpan stopped(TraceKind::Layout);
    }
    FrameTrace::start();
    EXPECT_EQ(FrameTrace::take().spans[std::size_t(TraceKind::Layout)], 0);
}

} // namespace
