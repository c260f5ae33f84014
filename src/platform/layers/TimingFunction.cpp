#include "platform/layers/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace platform {

TimingFunction::TimingFunction(float c1x, float c1y, float c2x, float c2y)
    : c1x_(std::clamp(c1x, 0.0f, 1.0f))
    , c1y_(c1y)
    , c2x_(std::clamp(c2x, 0.0f, 1.0f))
    , c2y_(c2y)
{
}

TimingFunction TimingFunction::named(Name name)
{
    switch (name) {
    case Name::Linear:
        return {};
    case Name::EaseIn:
        return { 0.42f, 0, 1, 1 };
    case Name::EaseOut:
        return { 0, 0, 0.58f, 1 };
    case Name::EaseInEaseOut:
        return { 0.42f, 0, 0.58f, 1 };
    case Name::Default:
        return { 0.25f, 0.1f, 0.25f, 1 };
    }
    return {};
}

void TimingFunction::getControlPoint(int index, float* x, float* y) const
{
    const float xs[4] = { 0, c1x_, c2x_, 1 };
    const float ys[4] = { 0, c1y_, c2y_, 1 };
    const int i = std::clamp(index, 0, 3);
    if (x)
        *x = xs[i];
    if (y)
        *y = ys[i];
}

namespace {

// One coordinate of the cubic with end points 0 and 1 and inner control values p1, p2.
double bezier(double t, double p1, double p2)
{
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double t, double p1, double p2)
{
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

} // namespace

double TimingFunction::evaluate(double x) const
{
    x = std::clamp(x, 0.0, 1.0);
    if (c1x_ == c1y_ && c2x_ == c2y_)
        return x;
    // Find the curve parameter whose x is the given time: Newton steps from x itself, falling back
    // to bisection where the slope is too flat to trust (x is monotonic in t for clamped controls).
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(t, c1x_, c2x_) - x;
        if (std::fabs(error) < 1e-9)
            return bezier(t, c1y_, c2y_);
        const double slope = bezierSlope(t, c1x_, c2x_);
        if (std::fabs(slope) < 1e-6)
            break;
        t -= error / slope;
        if (t < 0 || t > 1)
            break;
    }
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = bezier(t, c1x_, c2x_);
        if (std::fabs(value - x) < 1e-9)
            break;
        if (value < x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) / 2;
    }
    return bezier(t, c1y_, c2y_);
}

QString TimingFunction::description() const
{
    return QStringLiteral("<TimingFunction (%1, %2) (%3, %4)>").arg(c1x_).arg(c1y_).arg(c2x_).arg(c2y_);
}

} // namespace platform
