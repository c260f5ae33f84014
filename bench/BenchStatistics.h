#pragma once

// Order statistics of timing samples: the benchmarks report medians and high percentiles of frames
// and of interleaved pairs, which a stray slow sample on a shared machine does not move.

#include <algorithm>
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

} // namespace benchstats
