#include "support/ui/Geometry.h"

#include <cmath>

namespace platform {

void PrintTo(const Point& point, std::ostream* os)
{
    *os << point.description().toStdString();
}

void PrintTo(const Size& size, std::ostream* os)
{
    *os << size.description().toStdString();
}

void PrintTo(const Rect& rect, std::ostream* os)
{
    *os << rect.description().toStdString();
}

} // namespace platform

namespace testsupport {

namespace {

bool within(float actual, float expected, float tolerance)
{
    return actual == expected || std::fabs(actual - expected) <= tolerance;
}

} // namespace

::testing::AssertionResult near(platform::Point actual, platform::Point expected, float tolerance)
{
    if (within(actual.x, expected.x, tolerance) && within(actual.y, expected.y, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.description().toStdString() << " is not within "
                                         << tolerance << " of " << expected.description().toStdString();
}

::testing::AssertionResult near(const platform::Rect& actual, const platform::Rect& expected, float tolerance)
{
    const bool matches = expected.isNull()
        ? actual.isNull()
        : !actual.isNull() && within(actual.origin.x, expected.origin.x, tolerance)
            && within(actual.origin.y, expected.origin.y, tolerance)
            && within(actual.size.width, expected.size.width, tolerance)
            && within(actual.size.height, expected.size.height, tolerance);
    if (matches)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.description().toStdString() << " is not within "
                                         << tolerance << " of " << expected.description().toStdString();
}

} // namespace testsupport
