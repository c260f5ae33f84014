#pragma once

#include "foundation/TSContinuousRange.h"

#include <unordered_set>

// Stretches of one axis merged as they are added, so that totalLength counts every position
// covered at least once: the unique time watched of a video, where a stretch played twice counts
// once. Stored ranges never overlap; ranges that only touch stay separate. Main thread.
class TSMutableContinuousRangeSet {
public:
    using Ranges = std::unordered_set<TSContinuousRange, TSContinuousRange::Hash>;

    // Merges the stretch with every stored range it overlaps. A stretch given backwards (start
    // after end) is turned round first, so it adds its length rather than taking it away.
    void addRange(float startPosition, float endPosition);
    // The sum of the stored ranges' lengths.
    float totalLength() const;

    const Ranges& continuousRanges() const { return ranges_; }

private:
    Ranges ranges_;
};
