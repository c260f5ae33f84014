#pragma once

#include "platform/graphics/Geometry.h"

#include <QtGui/QTransform>

namespace platform {

// A 2-D affine transform (a, b, c, d, tx, ty) in the row-vector convention:
// x' = a·x + c·y + tx, y' = b·x + d·y + ty. `translated`, `scaled` and `rotated` put the new
// operation before the existing one (it acts first on points), as the platform's functions do;
// `concat(t2)` applies this transform first, then t2.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_)
        , b(b_)
        , c(c_)
        , d(d_)
        , tx(tx_)
        , ty(ty_)
    {
    }
    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform makeTranslation(float x, float y) { return { 1, 0, 0, 1, x, y }; }
    static constexpr AffineTransform makeScale(float sx, float sy) { return { sx, 0, 0, sy, 0, 0 }; }
    // Positive angles turn +x towards +y.
    static AffineTransform makeRotation(float angle);

    bool operator==(const AffineTransform&) const = default;
    bool isIdentity() const { return *this == identity(); }

    AffineTransform translated(float x, float y) const { return makeTranslation(x, y).concat(*this); }
    AffineTransform scaled(float sx, float sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform rotated(float angle) const { return makeRotation(angle).concat(*this); }
    // This transform, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; the transform itself when it cannot be inverted.
    AffineTransform inverted() const;

    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // Sizes ignore the translation; the result may be negative.
    Size apply(Size s) const { return { a * s.width + c * s.height, b * s.width + d * s.height }; }
    // The bounding box of the transformed corners; the null rect stays null.
    Rect apply(const Rect& r) const;

    QTransform toQTransform() const { return QTransform(a, b, c, d, tx, ty); }
    static AffineTransform fromQTransform(const QTransform& t)
    {
        return { float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()),
            float(t.dy()) };
    }
    QString description() const;
};

} // namespace platform
