#pragma once

// Order statistics of timing samples: the benchmarks report medians and high percentiles of frames
// and of interleaved pairs, which a stray slow sample on a shared machine does not move. And the
// wall-clock timers the samples are taken with.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace benchstats {

// The sample at fraction p (0 to 1) of the sorted samples; 0 when there are none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

inline double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

// Milliseconds from start until now.
inline double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The wall time of one call of f, in milliseconds and in nanoseconds.
template <typename F> double milliseconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return millisecondsSince(start);
}

template <typename F> double nanoseconds(F&& f)
{
    return milliseconds(f) * 1e6;
}

// The mean wall time of one of `calls` calls of f, in nanoseconds.
template <typename F> double nanosecondsPerCall(F&& f, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        f();
    return millisecondsSince(start) * 1e6 / calls;
}

} // namespace benchstats
