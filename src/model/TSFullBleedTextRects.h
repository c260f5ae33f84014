#pragma once

#include "platform/graphics/Geometry.h"

#include <vector>

// The largest rectangles in the four corners of a frame that a picture's feature outline does not
// enter, so that a headline laid over the picture full bleed leaves its subject free. The outline is
// the remote image's feature points, in the picture's own pixels; the frame is in the same space.
// Pure functions: any thread.
class TSFullBleedTextRects {
public:
    // Four rectangles, largest first: the best of the top-left, top-right, bottom-left and
    // bottom-right candidates, a corner without any being the zero rectangle. Empty when there is no
    // outline. The frame is scanned in 30 steps of its height from the top down and from the bottom
    // up; a candidate counts only when it is wider than minRectangleWidth.
    static std::vector<platform::Rect> textRectsForFrame(const std::vector<platform::Point>& featurePoints,
        const platform::Rect& frame, float minRectangleWidth);

    // Where the horizontal line at height y crosses the outline, taken as a path from each point to
    // the next (not closed back to the first): the leftmost and rightmost crossing. A segment counts
    // only when y lies strictly between its ends, so flat segments and touching ends never do. With
    // no crossing, left is maxX and right is minX.
    struct Crossings {
        float left;
        float right;
    };
    static Crossings intersectionPointsOfLineWithYCoord(
        float y, const std::vector<platform::Point>& polygon, float minX, float maxX);
};
