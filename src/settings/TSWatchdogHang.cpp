/*
 * Keeps the values given at construction; the stacks are moved in, which spares copying every
 * frame.
 */
#include "settings/TSWatchdogHang.h"

TSWatchdogHang::TSWatchdogHang(double startInterval, double duration, std::vector<Backtrace> backtraces)
    : startInterval_(startInterval)
    , duration_(duration)
    , backtraces_(std::move(backtraces))
{
}

TSWatchdogHang::~TSWatchdogHang() = default;
