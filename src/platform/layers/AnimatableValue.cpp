/*
 * Blends property values by flattening each into a list of floats, doing the arithmetic float by
 * float and rebuilding a value of the first one's kind. sameShape decides whether that route is
 * open: both values need the same variant alternative and equally many floats. Where it is not,
 * linear blending becomes a switch at half-way, and the cubic form falls back to the linear one
 * between its two middle values.
 */
#include "platform/layers/AnimatableValue.h"

#include <cstddef>

namespace platform {

namespace {

// A value's components for per-component arithmetic; false for the kinds without them.
bool components(const AnimatableValue& v, std::vector<float>* out)
{
    out->clear();
    if (const auto* f = std::get_if<float>(&v)) {
        out->push_back(*f);
    } else if (const auto* p = std::get_if<Point>(&v)) {
        *out = { p->x, p->y };
    } else if (const auto* s = std::get_if<Size>(&v)) {
        *out = { s->width, s->height };
    } else if (const auto* r = std::get_if<Rect>(&v)) {
        *out = { r->origin.x, r->origin.y, r->size.width, r->size.height };
    } else if (const auto* t = std::get_if<Transform3D>(&v)) {
        out->assign(t->data(), t->data() + 16);
    } else if (const auto* c = std::get_if<Color>(&v)) {
        float r, g, b, a;
        c->getRGBA(&r, &g, &b, &a);
        *out = { r, g, b, a };
    } else if (const auto* cs = std::get_if<std::vector<Color>>(&v)) {
        for (const Color& c : *cs) {
            float r, g, b, a;
            c.getRGBA(&r, &g, &b, &a);
            out->insert(out->end(), { r, g, b, a });
        }
    } else if (const auto* fs = std::get_if<std::vector<float>>(&v)) {
        *out = *fs;
    } else {
        return false;
    }
    return true;
}

// The value of the same kind (and length) as `like` made from components.
AnimatableValue fromComponents(const AnimatableValue& like, const std::vector<float>& c)
{
    // The case numbers are positions in the AnimatableValue variant, with std::monostate at 0,
    // float at 1 and the float array at 8, so reordering the variant means renumbering here. No
    // case checks the length of c: it must match what components() gives for `like`.
    switch (like.index()) {
    case 1:
        return c[0];
    case 2:
        return Point(c[0], c[1]);
    case 3:
        return Size(c[0], c[1]);
    case 4:
        return Rect(c[0], c[1], c[2], c[3]);
    case 5: {
        Transform3D t;
        std::copy(c.begin(), c.begin() + 16, t.data());
        return t;
    }
    case 6:
        return Color::rgb(c[0], c[1], c[2], c[3]);
    case 7: {
        std::vector<Color> colors;
        for (std::size_t i = 0; i + 3 < c.size(); i += 4)
            colors.push_back(Color::rgb(c[i], c[i + 1], c[i + 2], c[i + 3]));
        return colors;
    }
    case 8:
        return c;
    default:
        return like;
    }
}

// Kinds are compared before counts, so a Point and a Size, two floats each, do not blend. The two
// lists are meaningful only when this returns true.
bool sameShape(
    const AnimatableValue& a, const AnimatableValue& b, std::vector<float>* ca, std::vector<float>* cb)
{
    return a.index() == b.index() && components(a, ca) && components(b, cb) && ca->size() == cb->size();
}

} // namespace

AnimatableValue interpolateValues(const AnimatableValue& a, const AnimatableValue& b, double t)
{
    std::vector<float> ca, cb;
    if (!sameShape(a, b, &ca, &cb))
        return t >= 0.5 ? b : a;
    // At both ends the input itself is returned, so no rounding creeps into the first or last
    // frame.
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    for (std::size_t i = 0; i < ca.size(); ++i)
        ca[i] = float(ca[i] + (double(cb[i]) - ca[i]) * t);
    return fromComponents(a, ca);
}

AnimatableValue cubicInterpolateValues(const AnimatableValue& p0, const AnimatableValue& p1,
    const AnimatableValue& p2, const AnimatableValue& p3, double t)
{
    std::vector<float> c0, c1, c2, c3;
    if (!sameShape(p1, p2, &c1, &c2) || !sameShape(p1, p0, &c1, &c0) || !sameShape(p2, p3, &c2, &c3))
        return interpolateValues(p1, p2, t);
    const double t2 = t * t, t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    std::vector<float> out(c1.size());
    for (std::size_t i = 0; i < c1.size(); ++i) {
        // The slope at p1 and at p2 is half the distance between that point's neighbours. For 0,
        // 0, 10, 40 at t = 0.5, m1 is 5 and m2 is 20, which gives 0.625 + 5 - 2.5 = 3.125.
        const double m1 = (double(c2[i]) - c0[i]) / 2;
        const double m2 = (double(c3[i]) - c1[i]) / 2;
        out[i] = float(h00 * c1[i] + h10 * m1 + h01 * c2[i] + h11 * m2);
    }
    return fromComponents(p1, out);
}

float floatValue(const AnimatableValue& value)
{
    const auto* f = std::get_if<float>(&value);
    return f ? *f : 0.0f;
}

} // namespace platform
