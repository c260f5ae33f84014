/*
 * Finds text space in a frame's corners by sweeping a horizontal line down from the top and then
 * up from the bottom. Each sweep keeps the outermost outline crossings met so far, so the free
 * width at either side can only shrink as the height grows, and the largest area on the way wins.
 */
#include "model/TSFullBleedTextRects.h"

#include <algorithm>
#include <array>

using platform::Point;
using platform::Rect;

TSFullBleedTextRects::Crossings TSFullBleedTextRects::intersectionPointsOfLineWithYCoord(
    float y, const std::vector<Point>& polygon, float minX, float maxX)
{
    // Starts inverted so that min and max can only move the ends outward; a line without crossings
    // thus leaves the full width free on both sides.
    Crossings crossings { maxX, minX };
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        Point lower = polygon[i - 1];
        Point upper = polygon[i];
        if (lower.y > upper.y)
            std::swap(lower, upper);
        // The strict test also drops flat segments, so the slope below is never zero when it
        // divides.
        if (!(lower.y < y && y < upper.y))
            continue;
        float x;
        // A vertical segment has no finite slope, so its x is taken directly.
        if (lower.x == upper.x) {
            x = lower.x;
        } else {
            // For (0,0) to (10,20) the slope is 2 and the intercept 0, so y = 10 crosses at x = 5.
            const float slope = (upper.y - lower.y) / (upper.x - lower.x);
            const float intercept = upper.y - upper.x * slope;
            x = (y - intercept) / slope;
        }
        crossings.left = std::min(crossings.left, x);
        crossings.right = std::max(crossings.right, x);
    }
    return crossings;
}

std::vector<Rect> TSFullBleedTextRects::textRectsForFrame(
    const std::vector<Point>& featurePoints, const Rect& frame, float minRectangleWidth)
{
    if (featurePoints.empty())
        return {};
    const float x = frame.origin.x;
    const float y = frame.origin.y;
    const float w = frame.size.width;
    const float h = frame.size.height;
    const float step = h / 30;

    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    std::array<Rect, 4> best {};
    std::array<float, 4> bestArea {};
    const auto offer = [&](Corner corner, const Rect& candidate) {
        const float area = candidate.size.width * candidate.size.height;
        // Areas start at zero, so candidates of no height or negative width never count, and on a
        // tie the earlier one stays.
        if (area > bestArea[corner] && candidate.size.width > minRectangleWidth) {
            best[corner] = candidate;
            bestArea[corner] = area;
        }
    };

    // A zero step would never move the line; such a frame has no height to offer anyway.
    if (step > 0) {
        float left = x + w;
        float right = x;
        for (float line = y; line < y + h; line += step) {
            const Crossings c = intersectionPointsOfLineWithYCoord(line, featurePoints, x, x + w);
            left = std::min(left, c.left);
            right = std::max(right, c.right);
            const float height = line - y;
            offer(TopLeft, Rect(x, y, left - x, height));
            offer(TopRight, Rect(right, y, x + w - right, height));
        }
        // The upward sweep starts afresh, since crossings near the top do not limit the bottom
        // corners.
        left = x + w;
        right = x;
        for (float line = y + h; line > y; line -= step) {
            const Crossings c = intersectionPointsOfLineWithYCoord(line, featurePoints, x, x + w);
            left = std::min(left, c.left);
            right = std::max(right, c.right);
            const float height = (y + h) - line;
            offer(BottomLeft, Rect(x, line, left - x, height));
            offer(BottomRight, Rect(right, line, x + w - right, height));
        }
    }

    std::vector<Rect> out(best.begin(), best.end());
    // Stable, so corners of equal area keep the order of the Corner enum.
    std::stable_sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
        return a.size.width * a.size.height > b.size.width * b.size.height;
    });
    return out;
}
