/*
 * Computes layout geometry on plain value types: fitting, centring, ratios, insets and the
 * rotation for an interface orientation. Fitting hands its result to TSRectCenteredInRect, which
 * rounds its offsets through TSRoundToScreenGrid, the one place here that asks the screen. The
 * functions for cutting a strip off a rect build a one-sided inset and apply it. No state is kept
 * between calls.
 */
#include "foundation/GeometryUtility.h"

#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::EdgeInsets;
using platform::Point;
using platform::Rect;
using platform::Size;

float TSRoundToScreenGrid(float value)
{
    return platform::Screen::mainScreen().roundToPixelGrid(value);
}

Rect TSRectScaledToFitRect(
    const Rect& content, const Rect& bounds, float maximumScale, bool center, bool round)
{
    const Size c = content.size;
    const Size b = bounds.size;
    Size result = c;
    // Content of 200 x 100 in bounds of 100 x 100 gives ratios 0.5 and 1, so the width takes the
    // bounds' 100 and the height becomes 50. Content of 10 x 10 with a maximum of 3 would need a
    // factor of 10, so it stops at 30 x 30.
    if (double(maximumScale) > 1.01 || c.width > b.width || c.height > b.height) {
        const float sx = b.width / c.width;
        const float sy = b.height / c.height;
        const float s = std::min(sx, sy);
        if (s > maximumScale)
            result = Size(c.width * maximumScale, c.height * maximumScale);
        else if (std::fabs(double(sx) - double(sy)) < 0.01)
            result = b;
        else if (sy < sx)
            result = Size(c.width * s, b.height);
        else
            result = Size(b.width, c.height * s);
    }
    Rect rect = center ? TSRectCenteredInRect(Rect(Point(), result), bounds) : Rect(bounds.origin, result);
    if (round) {
        // Rounding can go up past the bounds: a width of 100.5 in bounds of 100.5 rounds to 101
        // and is brought back to 100.5.
        rect.size.width = std::min(std::round(rect.size.width), b.width);
        rect.size.height = std::min(std::round(rect.size.height), b.height);
    }
    return rect;
}

Rect TSRectCenteredInRect(const Rect& rect, const Rect& bounds)
{
    // The offset is rounded, not the final origin, so the result lies on the grid when the bounds'
    // origin does. A width of 33 in 100 gives 33.5, kept at scale 2 and rounded to 34 at scale 1.
    // A rect larger than the bounds gets a negative offset and overhangs both sides.
    const float dx = TSRoundToScreenGrid((bounds.size.width - rect.size.width) / 2);
    const float dy = TSRoundToScreenGrid((bounds.size.height - rect.size.height) / 2);
    return Rect(bounds.origin.x + dx, bounds.origin.y + dy, rect.size.width, rect.size.height);
}

Rect TSRectTransposed(const Rect& rect)
{
    return Rect(rect.origin.y, rect.origin.x, rect.size.height, rect.size.width);
}

float TSPointDistance(Point a, Point b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Squares and their sum are held in double and narrowed once, so large coordinates do not
    // overflow or lose digits on the way.
    return std::sqrt(float(double(dx) * dx + double(dy) * dy));
}

Point TSPointAdd(Point a, Point b)
{
    return Point(a.x + b.x, a.y + b.y);
}

Point TSRectGetCenter(const Rect& rect)
{
    return Point(rect.midX(), rect.midY());
}

float TSSizeAspectRatio(Size size)
{
    return size.height > 0 ? size.width / size.height : 0;
}

float TSSizeShortToLongRatio(Size size)
{
    // Written as negated comparisons so that a NaN side also gives 0. Sizes 3 x 4 and 4 x 3 both
    // give 0.75.
    if (!(size.width > 0) || !(size.height > 0))
        return 0;
    return std::min(size.width / size.height, size.height / size.width);
}

bool TSSizeIsPortrait(const Rect& rect)
{
    return !(rect.size.height > 0) || rect.size.width / rect.size.height < 1;
}

bool TSSizeIsLandscape(const Rect& rect)
{
    // The exact negation of TSSizeIsPortrait; change both together, or some rect will be neither
    // or both.
    return rect.size.height > 0 && !(rect.size.width / rect.size.height < 1);
}

Size TSSizeFloor(Size size)
{
    return Size(std::floor(size.width), std::floor(size.height));
}

Size TSSizeCeil(Size size)
{
    return Size(std::ceil(size.width), std::ceil(size.height));
}

Rect TSRectUnionIgnoringZero(const Rect& a, const Rect& b)
{
    // Lets a running union start from the zero rect without pulling the result towards the origin.
    if (a == Rect::zero())
        return b;
    if (b == Rect::zero())
        return a;
    return a.unionWith(b);
}

Rect TSRectRemovingTop(const Rect& rect, float amount)
{
    return rect.inset(TSEdgeInsetsTop(amount));
}

Rect TSRectRemovingLeft(const Rect& rect, float amount)
{
    return rect.inset(TSEdgeInsetsLeft(amount));
}

Rect TSRectRemovingBottom(const Rect& rect, float amount)
{
    return rect.inset(TSEdgeInsetsBottom(amount));
}

Rect TSRectRemovingRight(const Rect& rect, float amount)
{
    return rect.inset(TSEdgeInsetsRight(amount));
}

EdgeInsets TSEdgeInsetsTop(float value)
{
    // The sides are passed in the order top, left, bottom, right.
    return EdgeInsets(value, 0, 0, 0);
}

EdgeInsets TSEdgeInsetsLeft(float value)
{
    return EdgeInsets(0, value, 0, 0);
}

EdgeInsets TSEdgeInsetsBottom(float value)
{
    return EdgeInsets(0, 0, value, 0);
}

EdgeInsets TSEdgeInsetsRight(float value)
{
    return EdgeInsets(0, 0, 0, value);
}

platform::AffineTransform TSTransformForInterfaceOrientation(platform::InterfaceOrientation orientation)
{
    double angle = 0;
    switch (orientation) {
    case platform::InterfaceOrientation::PortraitUpsideDown:
        angle = std::numbers::pi;
        break;
    case platform::InterfaceOrientation::LandscapeRight:
        angle = std::numbers::pi / 2;
        break;
    case platform::InterfaceOrientation::LandscapeLeft:
        angle = 3 * std::numbers::pi / 2;
        break;
    default:
        // Portrait and unlisted values need no turn and skip the trigonometry, which keeps the
        // identity exact.
        return platform::AffineTransform::identity();
    }
    return platform::AffineTransform::makeRotation(float(angle));
}
