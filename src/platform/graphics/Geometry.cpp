/*
 * Implements the rect arithmetic and the text forms of points, sizes, insets and rects. Rects may
 * carry negative sizes, so nearly every operation first calls `standardized`, which gives the same
 * area with its origin at the least corner. The null rect is handled ahead of the arithmetic,
 * because shifting or resizing it would turn it into an ordinary rect.
 */
#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <charconv>

namespace platform {

QString geometryNumberText(float value)
{
    char buffer[32];
    // `to_chars` writes the shortest text that reads back as the same float, so 0.1f prints as
    // 0.1, whatever the locale. It adds no terminating zero, hence the explicit length.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString Point::description() const
{
    return QStringLiteral("{%1, %2}").arg(geometryNumberText(x), geometryNumberText(y));
}

QString Size::description() const
{
    return QStringLiteral("{%1, %2}").arg(geometryNumberText(width), geometryNumberText(height));
}

QString EdgeInsets::description() const
{
    return QStringLiteral("{%1, %2, %3, %4}")
        .arg(geometryNumberText(top), geometryNumberText(left), geometryNumberText(bottom),
            geometryNumberText(right));
}

QString Rect::description() const
{
    return QStringLiteral("{%1, %2}").arg(origin.description(), size.description());
}

Rect Rect::standardized() const
{
    if (isNull())
        return *this;
    Rect r = *this;
    // The origin moves before the sign is flipped: x = 10 with width -10 becomes x = 0 with width
    // 10.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

bool Rect::isEmpty() const
{
    // Negative sizes do not count as empty, since they still describe an area.
    return isNull() || size.width == 0 || size.height == 0;
}

float Rect::minX() const
{
    return standardized().origin.x;
}

float Rect::midX() const
{
    const Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}

float Rect::maxX() const
{
    const Rect r = standardized();
    return r.origin.x + r.size.width;
}

float Rect::minY() const
{
    return standardized().origin.y;
}

float Rect::midY() const
{
    const Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}

float Rect::maxY() const
{
    const Rect r = standardized();
    return r.origin.y + r.size.height;
}

bool Rect::equalTo(const Rect& other) const
{
    return standardized() == other.standardized();
}

Rect Rect::insetBy(float dx, float dy) const
{
    if (isNull())
        return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // An inset that uses up the size exactly leaves a rect of zero size; one that goes further
    // gives null. At width 10, dx = 5 leaves width 0 and dx = 6 gives null. Negative insets grow
    // the rect.
    if (r.size.width < 0 || r.size.height < 0)
        return null();
    return r;
}

Rect Rect::offsetBy(float dx, float dy) const
{
    if (isNull())
        return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::unionWith(const Rect& other) const
{
    // Null adds nothing to a union, but an empty rect that is not null still stretches it: {0, 0,
    // 10, 10} with {20, 5, 0, 0} gives {0, 0, 20, 10}.
    if (isNull())
        return other.standardized();
    if (other.isNull())
        return standardized();
    const Rect a = standardized();
    const Rect b = other.standardized();
    const float x = std::min(a.origin.x, b.origin.x);
    const float y = std::min(a.origin.y, b.origin.y);
    const float right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return { x, y, right - x, bottom - y };
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    const Rect a = standardized();
    const Rect b = other.standardized();
    const float x = std::max(a.origin.x, b.origin.x);
    const float y = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rects that merely touch give a rect of zero width or height, not null: {0, 0, 10, 10} and
    // {10, 0, 5, 10} meet in {10, 0, 0, 10}.
    if (right < x || bottom < y)
        return null();
    return { x, y, right - x, bottom - y };
}

Rect Rect::integral() const
{
    if (isNull())
        return *this;
    const Rect r = standardized();
    const float x = std::floor(r.origin.x);
    const float y = std::floor(r.origin.y);
    // The far edge is rounded, not the size: x = 0.5 with width 1 ends at 1.5, so the result runs
    // from 0 to 2, where rounding the width alone would cut it off at 1.
    const float right = std::ceil(r.origin.x + r.size.width);
    const float bottom = std::ceil(r.origin.y + r.size.height);
    return { x, y, right - x, bottom - y };
}

void Rect::divide(Rect* slice, Rect* remainder, float amount, RectEdge edge) const
{
    Rect s = null();
    Rect rest = null();
    if (!isNull()) {
        const Rect r = standardized();
        const bool horizontal = edge == RectEdge::MinX || edge == RectEdge::MaxX;
        const float extent = horizontal ? r.size.width : r.size.height;
        // `clamp` needs a limit that is not below zero, which the standardized size provides.
        // Taking 30 off the MaxX edge of a rect 100 wide at x = 0 gives a slice from 70 to 100;
        // taking 150 gives the whole rect and a remainder of width 0.
        const float a = std::clamp(amount, 0.0f, extent);
        s = r;
        rest = r;
        switch (edge) {
        case RectEdge::MinX:
            s.size.width = a;
            rest.origin.x += a;
            rest.size.width -= a;
            break;
        case RectEdge::MaxX:
            s.origin.x = r.origin.x + r.size.width - a;
            s.size.width = a;
            rest.size.width -= a;
            break;
        case RectEdge::MinY:
            s.size.height = a;
            rest.origin.y += a;
            rest.size.height -= a;
            break;
        case RectEdge::MaxY:
            s.origin.y = r.origin.y + r.size.height - a;
            s.size.height = a;
            rest.size.height -= a;
            break;
        }
    }
    // Both results are worked out in locals first, so either output may be the rect being divided.
    if (slice)
        *slice = s;
    if (remainder)
        *remainder = rest;
}

bool Rect::contains(Point p) const
{
    if (isNull())
        return false;
    const Rect r = standardized();
    // The near edges belong to the rect and the far edges do not, so a point on the border shared
    // by two neighbours lies in just one of them, and a rect of zero width or height contains no
    // point.
    return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y
        && p.y < r.origin.y + r.size.height;
}

bool Rect::contains(const Rect& other) const
{
    // A rect lies inside when adding it changes nothing. A null `other` therefore counts as
    // contained, and so does an empty rect on the far edge, where the point test says no.
    return unionWith(other).equalTo(*this);
}

} // namespace platform
