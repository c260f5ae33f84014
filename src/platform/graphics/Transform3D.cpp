/*
 * Builds, multiplies, inverts and applies 4×4 float matrices. The make functions start from the
 * identity that a default-constructed value holds and set only the entries they need. The header's
 * translated, scaled and rotated pass such a matrix to concat as the left operand, so the new
 * operation reaches a point first. concat and inverted read the fields through data() as sixteen
 * floats in row order, so m11 to m44 must keep their declaration order.
 */
#include "platform/graphics/Transform3D.h"

#include <cmath>

namespace platform {

Transform3D Transform3D::makeTranslation(float tx, float ty, float tz)
{
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D Transform3D::makeScale(float sx, float sy, float sz)
{
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3D::makeRotation(float angle, float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return identity();
    x /= length;
    y /= length;
    z /= length;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float k = 1 - c;
    // Rows are the images of the unit axes (row vectors), so this is the transpose of the
    // column-vector rotation matrix.
    Transform3D t;
    // A quarter turn about z has c = 0, s = 1, k = 1, so the first row becomes (0, 1, 0) and +x
    // lands on +y.
    t.m11 = c + x * x * k;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = x * y * k - z * s;
    t.m22 = c + y * y * k;
    t.m23 = y * z * k + x * s;
    t.m31 = x * z * k + y * s;
    t.m32 = y * z * k - x * s;
    t.m33 = c + z * z * k;
    return t;
}

Transform3D Transform3D::makeAffine(const AffineTransform& a)
{
    Transform3D t;
    t.m11 = a.a;
    t.m12 = a.b;
    t.m21 = a.c;
    t.m22 = a.d;
    t.m41 = a.tx;
    t.m42 = a.ty;
    return t;
}

bool Transform3D::isAffine() const
{
    // The comparisons are exact, so a rounding residue in any of these entries makes the answer
    // false.
    return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 && m34 == 0
        && m43 == 0 && m44 == 1;
}

Transform3D Transform3D::concat(const Transform3D& b) const
{
    Transform3D r;
    const float* x = data();
    const float* y = b.data();
    float* out = r.data();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += x[i * 4 + k] * y[k * 4 + j];
            out[i * 4 + j] = sum;
        }
    return r;
}

Transform3D Transform3D::inverted() const
{
    // Gauss-Jordan elimination with partial pivoting, in double for a stable result.
    double m[4][8];
    const float* src = data();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            m[i][j] = src[i * 4 + j];
            m[i][j + 4] = i == j ? 1 : 0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        // No usable pivot is left, as in column 2 of makeScale(1, 1, 0).
        if (m[pivot][col] == 0)
            return *this;
        if (pivot != col)
            for (int j = 0; j < 8; ++j)
                std::swap(m[pivot][j], m[col][j]);
        // Copied first, because the loop overwrites m[col][col] at j == col; f below is copied for
        // the same reason.
        const double p = m[col][col];
        for (int j = 0; j < 8; ++j)
            m[col][j] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == col || m[r][col] == 0)
                continue;
            const double f = m[r][col];
            for (int j = 0; j < 8; ++j)
                m[r][j] -= f * m[col][j];
        }
    }
    Transform3D result;
    float* out = result.data();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = float(m[i][j + 4]);
    return result;
}

Transform3D::Point3D Transform3D::apply(Point3D p) const
{
    const float x = p.x * m11 + p.y * m21 + p.z * m31 + m41;
    const float y = p.x * m12 + p.y * m22 + p.z * m32 + m42;
    const float z = p.x * m13 + p.y * m23 + p.z * m33 + m43;
    const float w = p.x * m14 + p.y * m24 + p.z * m34 + m44;
    // A zero w has no finite projection, so the point is returned undivided. With m34 = −1/500, z
    // = 100 gives w = 0.8, and x = 80 becomes 100.
    if (w == 0 || w == 1)
        return { x, y, z };
    return { x / w, y / w, z / w };
}

} // namespace platform
