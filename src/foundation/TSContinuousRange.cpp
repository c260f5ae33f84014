/*
 * Works on float intervals by comparing their ends; a union is built through the checking
 * constructor.
 */
#include "foundation/TSContinuousRange.h"

#include "platform/base/Logger.h"

#include <algorithm>
#include <functional>

TSContinuousRange::TSContinuousRange(float startPosition, float endPosition)
    : start_(startPosition)
    , end_(endPosition)
{
    TS_ASSERT(startPosition <= endPosition,
        QStringLiteral("Cannot create a continuous range with start position greater than end position"));
}

bool TSContinuousRange::intersects(const TSContinuousRange& other) const
{
    // Strict: 0 to 5 and 5 to 9 compare 5 < 5, so they do not intersect.
    return std::max(start_, other.start_) < std::min(end_, other.end_);
}

TSContinuousRange TSContinuousRange::unionWith(const TSContinuousRange& other) const
{
    TS_ASSERT(intersects(other), QStringLiteral("Attempting to union to discontiguous ranges!"));
    return TSContinuousRange(std::min(start_, other.start_), std::max(end_, other.end_));
}

std::size_t TSContinuousRange::hash() const
{
    // Reads the same two ends as operator==, so equal ranges hash alike.
    return std::hash<float>()(start_) ^ std::hash<float>()(end_);
}
