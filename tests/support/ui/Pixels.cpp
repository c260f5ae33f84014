#include "support/ui/Pixels.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

std::string rgba(QRgb pixel)
{
    char text[40];
    std::snprintf(
        text, sizeof text, "rgba(%d, %d, %d, %d)", qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel));
    return text;
}

} // namespace

::testing::AssertionResult pixelNear(QRgb actual, QRgb expected, int tolerance, Alpha alpha)
{
    const bool matches = std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance
        && (alpha == Alpha::Ignored || std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance);
    if (matches)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << rgba(actual) << " is not within " << tolerance << " of " << rgba(expected)
        << (alpha == Alpha::Ignored ? " (alpha ignored)" : "");
}

int largestColourDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return largest;
}

bool isBlank(const QImage& image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace testsupport
