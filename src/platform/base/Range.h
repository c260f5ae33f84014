#pragma once

#include <QtCore/QString>

#include <algorithm>

namespace platform {

// The location that means "nothing found". It is the 32-bit platform value on purpose: it is stored
// in files and defaults and sent by the server, so it must read back as the same number.
inline constexpr qsizetype NotFound = 0x7FFFFFFF;

// A span of UTF-16 code units in a QString: location and length, as the platform's ranges are.
// The fields are QString's own index type, so no range arithmetic narrows or overflows, even for
// {NotFound, n}.
struct Range {
    qsizetype location = 0;
    qsizetype length = 0;

    constexpr Range() = default;
    constexpr Range(qsizetype loc, qsizetype len)
        : location(loc)
        , length(len)
    {
    }
    static constexpr Range notFound() { return Range(NotFound, 0); }
    // The whole of a text.
    static Range of(const QString& text) { return Range(0, text.size()); }

    constexpr bool isNotFound() const { return location == NotFound; }
    constexpr bool isFound() const { return location != NotFound; }
    constexpr bool isEmpty() const { return length == 0; }
    // One past the last unit.
    constexpr qsizetype max() const { return location + length; }

    // The platform's "location in range": location <= index < max().
    constexpr bool contains(qsizetype index) const { return index >= location && index - location < length; }
    // Every unit of `other` lies in this range; an empty range lies in any range that reaches its
    // location.
    constexpr bool contains(Range other) const { return other.location >= location && other.max() <= max(); }
    // Fits inside a text of the given length.
    constexpr bool isWithin(qsizetype textLength) const
    {
        return location >= 0 && length >= 0 && location <= textLength && length <= textLength - location;
    }

    constexpr bool operator==(const Range&) const = default;
};

// The overlap of two ranges. Ranges that do not touch give {0, 0}; ranges that only touch give an
// empty range at the meeting point, as the platform's intersection does.
constexpr Range intersection(Range a, Range b)
{
    if (a.location > b.max() || b.location > a.max())
        return Range(0, 0);
    const qsizetype loc = std::max(a.location, b.location);
    const qsizetype end = std::min(a.max(), b.max());
    return Range(loc, end - loc);
}

// The smallest range covering both (the gap between them included).
constexpr Range unionRange(Range a, Range b)
{
    const qsizetype loc = std::min(a.location, b.location);
    const qsizetype end = std::max(a.max(), b.max());
    return Range(loc, end - loc);
}

} // namespace platform
