#pragma once

#include <cstddef>

// An immutable stretch of positions on one axis, from start to end. Start should not lie after
// end: such a range raises the non-fatal assertion and keeps both values as given (its length is
// then negative). Ranges that merely touch do not intersect.
class TSContinuousRange {
public:
    TSContinuousRange() = default; // 0 to 0
    TSContinuousRange(float startPosition, float endPosition);

    float startPosition() const { return start_; }
    float endPosition() const { return end_; }
    float length() const { return end_ - start_; }

    // Whether the larger start lies strictly before the smaller end.
    bool intersects(const TSContinuousRange& other) const;
    // From the smaller start to the larger end; ranges that do not intersect raise the non-fatal
    // assertion first and are covered all the same.
    TSContinuousRange unionWith(const TSContinuousRange& other) const;

    bool operator==(const TSContinuousRange& other) const
    {
        return start_ == other.start_ && end_ == other.end_;
    }
    std::size_t hash() const;

    struct Hash {
        std::size_t operator()(const TSContinuousRange& range) const { return range.hash(); }
    };

private:
    float start_ = 0;
    float end_ = 0;
};
