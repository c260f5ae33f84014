#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"

#include <QtGui/QPainterPath>

#include <optional>

namespace platform {

// A vector path: subpaths of lines, quadratic and cubic curves and arcs. Containment uses the
// non-zero winding rule unless asked for even-odd, as the platform's paths do.
class Path {
public:
    Path() = default;
    static Path rect(const Rect& rect);
    static Path oval(const Rect& rect);
    static Path roundedRect(const Rect& rect, float cornerRadius);
    // Each corner radius is limited to half the shorter side.
    static Path roundedRect(const Rect& rect, float radiusX, float radiusY);

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point end);
    void curveTo(Point control1, Point control2, Point end);
    // An arc around `center`; angles in radians, increasing from +x towards +y (clockwise on a
    // y-down screen). `clockwise` follows the platform's path function: false sweeps towards
    // increasing angles, true towards decreasing ones. A line joins the current point to the arc's
    // start; without a current point the arc starts a subpath.
    void addArc(Point center, float radius, float startAngle, float endAngle, bool clockwise);
    void addRect(const Rect& rect);
    void addEllipse(const Rect& rect);
    void addPath(const Path& other, const AffineTransform& transform = {});
    void closeSubpath();

    bool isEmpty() const { return path_.elementCount() == 0; }
    std::optional<Point> currentPoint() const;
    // The box of all points including curve control points; the null rect for an empty path.
    Rect boundingBox() const;
    // The tight box of the drawn shape; the null rect for an empty path.
    Rect pathBoundingBox() const;
    // Points on a shape's left and top edges are inside, on its right and bottom edges outside.
    bool contains(Point p, bool evenOdd = false) const;
    Path transformed(const AffineTransform& t) const;

    const QPainterPath& qPainterPath() const { return path_; }
    QPainterPath qPainterPath(bool evenOdd) const;

private:
    QPainterPath path_;
};

} // namespace platform
