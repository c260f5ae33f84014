#pragma once

#include <compare>

namespace platform {

// An instant: seconds since 1970-01-01 00:00:00 UTC, as a double.
class Date {
public:
    // 2001-01-01 00:00:00 UTC, the reference date, in seconds since 1970.
    static constexpr double kReferenceDateSince1970 = 978307200.0;

    constexpr Date() = default;
    static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds); }
    static constexpr Date fromTimeIntervalSinceReferenceDate(double seconds)
    {
        return Date(seconds + kReferenceDateSince1970);
    }
    // The current wall time of the installed clock (the virtual clock in tests).
    static Date now();
    // The same to within a few milliseconds, cheaper to read: for dates that are far off anyway (an
    // item's default expiry, read for thousands of items per feed).
    static Date nowCoarse();
    static constexpr Date distantPast() { return fromTimeIntervalSinceReferenceDate(-63114076800.0); }
    static constexpr Date distantFuture() { return fromTimeIntervalSinceReferenceDate(63113904000.0); }

    constexpr double timeIntervalSince1970() const { return seconds_; }
    constexpr double timeIntervalSinceReferenceDate() const { return seconds_ - kReferenceDateSince1970; }
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    double timeIntervalSinceNow() const;
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double seconds)
        : seconds_(seconds)
    {
    }
    double seconds_ = 0.0;
};

} // namespace platform
