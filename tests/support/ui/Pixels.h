#pragma once

#include <QtGui/QRgb>

class QImage;
#include <gtest/gtest.h>

namespace testsupport {

enum class Alpha { Ignored, Compared };

// Whether each colour channel (and the alpha channel when compared) lies within the tolerance of
// the expected one, for EXPECT_TRUE: the failure names both colours.
::testing::AssertionResult pixelNear(QRgb actual, QRgb expected, int tolerance, Alpha alpha = Alpha::Ignored);

// The largest difference of a colour channel (alpha aside) between two pictures of one size, pixel
// by pixel.
int largestColourDifference(const QImage& a, const QImage& b);

// Whether a screen picture shows nothing: null, or one colour on a 7-pixel sampling grid.
bool isBlank(const QImage& image);

} // namespace testsupport
