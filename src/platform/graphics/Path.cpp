/*
 * Builds vector paths on top of a QPainterPath and answers queries about them. Rectangles are
 * standardised before they reach Qt, and arcs are turned into cubic curves here, so their
 * direction and joining follow this class's rules. The fill rule is not kept with the path: it is
 * chosen for each query and set on a copy.
 */
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Path Path::rect(const Rect& r)
{
    Path p;
    p.addRect(r);
    return p;
}

Path Path::oval(const Rect& r)
{
    Path p;
    p.addEllipse(r);
    return p;
}

Path Path::roundedRect(const Rect& r, float radius)
{
    return roundedRect(r, radius, radius);
}

Path Path::roundedRect(const Rect& rect, float rx, float ry)
{
    // Standardising comes first because std::clamp needs an upper bound that is not below zero.
    // Each radius is then limited along its own axis: a radius of 30 in a 100 × 20 rectangle gives
    // rx 30 and ry 10, an elliptical corner.
    const Rect r = rect.standardized();
    rx = std::clamp(rx, 0.0f, r.size.width / 2);
    ry = std::clamp(ry, 0.0f, r.size.height / 2);
    Path p;
    p.path_.addRoundedRect(r.toQRectF(), rx, ry, Qt::AbsoluteSize);
    return p;
}

void Path::moveTo(Point p)
{
    path_.moveTo(p.toQPointF());
}

void Path::lineTo(Point p)
{
    path_.lineTo(p.toQPointF());
}

void Path::quadCurveTo(Point control, Point end)
{
    path_.quadTo(control.toQPointF(), end.toQPointF());
}

void Path::curveTo(Point c1, Point c2, Point end)
{
    path_.cubicTo(c1.toQPointF(), c2.toQPointF(), end.toQPointF());
}

void Path::addArc(Point center, float radius, float startAngle, float endAngle, bool clockwise)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    double sweep = double(endAngle) - double(startAngle);
    // Brings the sweep into the asked direction. From 0 to −π/2 with increasing angles, adding a
    // full turn gives 3π/2. A full turn or more is capped before fmod, which would reduce exactly
    // 2π to nothing.
    if (!clockwise) {
        if (sweep >= twoPi)
            sweep = twoPi;
        else {
            sweep = std::fmod(sweep, twoPi);
            if (sweep < 0)
                sweep += twoPi;
        }
    } else {
        if (sweep <= -twoPi)
            sweep = -twoPi;
        else {
            sweep = std::fmod(sweep, twoPi);
            if (sweep > 0)
                sweep -= twoPi;
        }
    }
    const double cx = center.x;
    const double cy = center.y;
    const double r = radius;
    const double a0 = startAngle;
    const QPointF start(cx + r * std::cos(a0), cy + r * std::sin(a0));
    // Qt would start a line on an empty path from (0, 0), so the first arc moves to its start
    // instead.
    if (path_.elementCount() == 0)
        path_.moveTo(start);
    else
        path_.lineTo(start);
    // Cubic segments of at most a quarter turn each.
    const int segments = std::max(1, int(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    // A full turn makes four steps of π/2. A zero sweep still makes one segment, which avoids
    // dividing by zero.
    const double step = sweep / segments;
    // The handle length, relative to the radius, that makes a cubic follow the circle: about
    // 0.5523 for a quarter turn. It takes the sign of step, so the handles also point the right
    // way for decreasing angles.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = a0;
    for (int i = 0; i < segments; ++i) {
        const double b = a + step;
        const QPointF p0(cx + r * std::cos(a), cy + r * std::sin(a));
        const QPointF p3(cx + r * std::cos(b), cy + r * std::sin(b));
        const QPointF c1(p0.x() - k * r * std::sin(a), p0.y() + k * r * std::cos(a));
        const QPointF c2(p3.x() + k * r * std::sin(b), p3.y() - k * r * std::cos(b));
        path_.cubicTo(c1, c2, p3);
        a = b;
    }
}

void Path::addRect(const Rect& r)
{
    path_.addRect(r.standardized().toQRectF());
}

void Path::addEllipse(const Rect& r)
{
    path_.addEllipse(r.standardized().toQRectF());
}

void Path::addPath(const Path& other, const AffineTransform& transform)
{
    // The identity test spares mapping every point in the common case of no transform.
    path_.addPath(transform.isIdentity() ? other.path_ : transform.toQTransform().map(other.path_));
}

void Path::closeSubpath()
{
    path_.closeSubpath();
}

std::optional<Point> Path::currentPoint() const
{
    // Qt reports (0, 0) as the position of an empty path, which could not be told from a real
    // point there.
    if (path_.elementCount() == 0)
        return std::nullopt;
    return Point::fromQPointF(path_.currentPosition());
}

Rect Path::boundingBox() const
{
    if (isEmpty())
        return Rect::null();
    return Rect::fromQRectF(path_.controlPointRect());
}

Rect Path::pathBoundingBox() const
{
    if (isEmpty())
        return Rect::null();
    return Rect::fromQRectF(path_.boundingRect());
}

// Goes through the copy with an explicit rule, because a QPainterPath fills odd-even by default
// and would leave holes where subpaths overlap.
bool Path::contains(Point p, bool evenOdd) const
{
    return qPainterPath(evenOdd).contains(p.toQPointF());
}

Path Path::transformed(const AffineTransform& t) const
{
    Path p;
    p.path_ = t.toQTransform().map(path_);
    return p;
}

QPainterPath Path::qPainterPath(bool evenOdd) const
{
    QPainterPath copy = path_;
    copy.setFillRule(evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return copy;
}

} // namespace platform
