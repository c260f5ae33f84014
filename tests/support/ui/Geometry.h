#pragma once

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {

// Points, sizes and rects by their descriptions in failure messages.
void PrintTo(const Point& point, std::ostream* os);
void PrintTo(const Size& size, std::ostream* os);
void PrintTo(const Rect& rect, std::ostream* os);

} // namespace platform

namespace testsupport {

// Whether each coordinate lies within the tolerance of the expected one, for EXPECT_TRUE: the
// failure names both values. A null rect matches only a null rect.
::testing::AssertionResult near(platform::Point actual, platform::Point expected, float tolerance = 0);
::testing::AssertionResult near(
    const platform::Rect& actual, const platform::Rect& expected, float tolerance = 0);

} // namespace testsupport
