#include "foundation/TSMutableContinuousRangeSet.h"

#include <utility>
#include <vector>

void TSMutableContinuousRangeSet::addRange(float startPosition, float endPosition)
{
    if (startPosition > endPosition)
        std::swap(startPosition, endPosition);
    TSContinuousRange merged(startPosition, endPosition);
    // The stored ranges never overlap one another, so any stored range that meets the grown range
    // met the new stretch or a range already merged: one pass finds them all.
    std::vector<TSContinuousRange> absorbed;
    for (const TSContinuousRange& range : ranges_) {
        if (merged.intersects(range)) {
            merged = merged.unionWith(range);
            absorbed.push_back(range);
        }
    }
    for (const TSContinuousRange& range : absorbed)
        ranges_.erase(range);
    ranges_.insert(merged);
}

float TSMutableContinuousRangeSet::totalLength() const
{
    float total = 0;
    for (const TSContinuousRange& range : ranges_)
        total += range.length();
    return total;
}
