/*
 * Builds, combines, inverts and prints affine transforms, and maps rects to bounding boxes. Each
 * method returns a new value; `translated`, `scaled` and `rotated` all go through `concat`, so the
 * order of operations is settled there.
 */
#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform AffineTransform::makeRotation(float angle)
{
    const float s = std::sin(angle);
    const float k = std::cos(angle);
    return { k, s, -s, k, 0, 0 };
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    // Scaling by 2 and then moving by 10 gives tx = 10, so x = 3 lands on 16; the other way round
    // tx is 20 and x = 3 lands on 26.
    return { a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
        tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty };
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    // A NaN determinant compares unequal to 0, so finiteness is tested as well.
    if (det == 0 || !std::isfinite(det))
        return *this;
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return { ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id) };
}

Rect AffineTransform::apply(const Rect& rect) const
{
    if (rect.isNull())
        return rect;
    const Rect r = rect.standardized();
    // Any corner can become an extreme: a quarter turn takes {0, 0, 4, 2} to about {-2, 0, 2, 4}.
    const Point corners[4] = { apply(r.origin), apply(Point(r.origin.x + r.size.width, r.origin.y)),
        apply(Point(r.origin.x, r.origin.y + r.size.height)),
        apply(Point(r.origin.x + r.size.width, r.origin.y + r.size.height)) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

QString AffineTransform::description() const
{
    return QStringLiteral("[%1, %2, %3, %4, %5, %6]")
        .arg(geometryNumberText(a), geometryNumberText(b), geometryNumberText(c), geometryNumberText(d),
            geometryNumberText(tx), geometryNumberText(ty));
}

} // namespace platform
