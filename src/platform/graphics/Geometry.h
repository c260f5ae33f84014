#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

// Points, sizes and rects in points, single precision, with the mobile platform's own rules:
// rects may have negative sizes and are standardised by every function that reads their edges,
// the null rect (origin at infinity) is what an empty intersection gives and is ignored by unions,
// and the infinite rect covers everything.

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }
    static constexpr Point zero() { return {}; }
    bool operator==(const Point&) const = default;
    QPointF toQPointF() const { return { x, y }; }
    static Point fromQPointF(const QPointF& p) { return { float(p.x()), float(p.y()) }; }
    QString description() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }
    static constexpr Size zero() { return {}; }
    bool operator==(const Size&) const = default;
    QSizeF toQSizeF() const { return { width, height }; }
    static Size fromQSizeF(const QSizeF& s) { return { float(s.width()), float(s.height()) }; }
    QString description() const;
};

struct EdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;

    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(float t, float l, float b, float r)
        : top(t)
        , left(l)
        , bottom(b)
        , right(r)
    {
    }
    static constexpr EdgeInsets zero() { return {}; }
    bool operator==(const EdgeInsets&) const = default;
    QString description() const;
};

enum class RectEdge { MinX, MinY, MaxX, MaxY };

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h)
    {
    }
    static constexpr Rect zero() { return {}; }
    // The result of intersecting rects that do not meet: an origin at +infinity and no size.
    static constexpr Rect null()
    {
        return { std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0, 0 };
    }
    // The rect that holds every other rect.
    static constexpr Rect infinite() { return { -FLT_MAX / 2, -FLT_MAX / 2, FLT_MAX, FLT_MAX }; }

    // Field-by-field identity; use equalTo for the platform's equality of standardised rects.
    bool operator==(const Rect&) const = default;

    bool isNull() const
    {
        return origin.x == std::numeric_limits<float>::infinity()
            || origin.y == std::numeric_limits<float>::infinity();
    }
    bool isInfinite() const { return *this == infinite(); }
    // Null, or no width, or no height.
    bool isEmpty() const;

    // Negative sizes turned positive by moving the origin; the null rect stays as it is.
    Rect standardized() const;

    float minX() const;
    float midX() const;
    float maxX() const;
    float minY() const;
    float midY() const;
    float maxY() const;
    float width() const { return std::fabs(size.width); }
    float height() const { return std::fabs(size.height); }

    // Both rects standardised, then compared; two null rects are equal.
    bool equalTo(const Rect& other) const;

    // Standardised and shrunk by dx on both sides and dy at top and bottom; the null rect when a
    // side would become negative (negative amounts grow the rect).
    Rect insetBy(float dx, float dy) const;
    Rect offsetBy(float dx, float dy) const;
    // The smallest rect holding both; a null rect is ignored, an empty one is not.
    Rect unionWith(const Rect& other) const;
    // The common part; the null rect when they do not meet. Rects that only touch meet along a
    // line: the result has zero width or height and is not null.
    Rect intersection(const Rect& other) const;
    bool intersects(const Rect& other) const { return !intersection(other).isNull(); }
    // Origin floored, far edges raised: the smallest whole-point rect holding this one.
    Rect integral() const;
    // Splits off a slice of `amount` (clamped to 0…extent) from an edge; the rest is the remainder.
    void divide(Rect* slice, Rect* remainder, float amount, RectEdge edge) const;
    // Half-open: the min edges belong to the rect, the max edges do not.
    bool contains(Point p) const;
    // Whether the union with the other rect is this rect.
    bool contains(const Rect& other) const;

    // The platform's edge-inset operation: plain arithmetic, no standardising.
    Rect inset(const EdgeInsets& insets) const
    {
        return { origin.x + insets.left, origin.y + insets.top, size.width - (insets.left + insets.right),
            size.height - (insets.top + insets.bottom) };
    }

    QRectF toQRectF() const { return { origin.x, origin.y, size.width, size.height }; }
    static Rect fromQRectF(const QRectF& r)
    {
        return { float(r.x()), float(r.y()), float(r.width()), float(r.height()) };
    }
    // "{{x, y}, {w, h}}" with the shortest exact spelling of each number.
    QString description() const;
};

// The platform's "%g"-like spelling of a float used in the geometry descriptions.
QString geometryNumberText(float value);

} // namespace platform
