#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QtGui/QTransform>

namespace platform {

// A 4×4 transform in the row-vector convention ([x y z 1] · M), as layers use it: the translation
// sits in m41…m43 and perspective in m34 (m34 = −1/eyeDistance). As with AffineTransform,
// `translated`, `scaled` and `rotated` put the new operation first, and `concat(t2)` applies this
// transform first, then t2.
struct Transform3D {
    float m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    float m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    float m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    float m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static constexpr Transform3D identity() { return {}; }
    static Transform3D makeTranslation(float tx, float ty, float tz);
    static Transform3D makeScale(float sx, float sy, float sz);
    // A rotation by `angle` about the axis (x, y, z), turning +x towards +y for the z axis; the
    // identity for a zero axis.
    static Transform3D makeRotation(float angle, float x, float y, float z);
    static Transform3D makeAffine(const AffineTransform& t);

    bool operator==(const Transform3D&) const = default;
    bool isIdentity() const { return *this == identity(); }
    // Whether the transform is exactly a 2-D affine transform (no z, no perspective).
    bool isAffine() const;
    AffineTransform affine() const { return { m11, m12, m21, m22, m41, m42 }; }

    Transform3D translated(float tx, float ty, float tz) const
    {
        return makeTranslation(tx, ty, tz).concat(*this);
    }
    Transform3D scaled(float sx, float sy, float sz) const { return makeScale(sx, sy, sz).concat(*this); }
    Transform3D rotated(float angle, float x, float y, float z) const
    {
        return makeRotation(angle, x, y, z).concat(*this);
    }
    Transform3D concat(const Transform3D& then) const;
    // The inverse; the transform itself when it cannot be inverted.
    Transform3D inverted() const;

    struct Point3D {
        float x = 0, y = 0, z = 0;
    };
    // The point through the matrix with the perspective divide (w of the result).
    Point3D apply(Point3D p) const;
    Point apply(Point p) const
    {
        const Point3D r = apply(Point3D { p.x, p.y, 0 });
        return { r.x, r.y };
    }

    // The projective 2-D transform that draws the plane z = 0 under this transform.
    QTransform toQTransformForPlane() const
    {
        return QTransform(m11, m12, m14, m21, m22, m24, m41, m42, m44);
    }

    const float* data() const { return &m11; }
    float* data() { return &m11; }
};

} // namespace platform
