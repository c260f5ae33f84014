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

TimingFunction TimingFunction::spring(double dampingRatio, double initialVelocity)
{
    TimingFunction function;
    function.springDamping_ = std::max(dampingRatio, 1e-3);
    function.springVelocity_ = initialVelocity;
    return function;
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

double TimingFunction::evaluateSpring(double x) const
{
    if (x >= 1)
        return 1;
    // The displacement from rest, y = value - 1, of a unit mass on a spring of natural frequency
    // omega (per animation duration) and damping ratio zeta, released at y = -1 with velocity v. Omega
    // is chosen so that the slowest decay of the motion reaches a thousandth at x = 1.
    const double zeta = springDamping_;
    const double v = springVelocity_;
    const double settle = std::log(1000.0);
    double y = 0;
    if (zeta > 1) {
        const double q = std::sqrt(zeta * zeta - 1);
        // zeta - q computed without cancellation.
        const double slow = 1 / (zeta + q);
        const double omega = settle / slow;
        const double r1 = -omega * slow;
        const double r2 = -omega * (zeta + q);
        const double a = (v + r2) / (r1 - r2);
        const double b = -1 - a;
        y = a * std::exp(r1 * x) + b * std::exp(r2 * x);
    } else if (zeta == 1) {
        const double omega = settle * 1.5;
        y = (-1 + (v - omega) * x) * std::exp(-omega * x);
    } else {
        const double omega = settle / zeta;
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        const double c2 = (v - zeta * omega) / damped;
        y = std::exp(-zeta * omega * x) * (-std::cos(damped * x) + c2 * std::sin(damped * x));
    }
    return 1 + y;
}

double TimingFunction::evaluate(double x) const
{
    x = std::clamp(x, 0.0, 1.0);
    if (isSpring())
        return evaluateSpring(x);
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
    if (isSpring())
        return QStringLiteral("<TimingFunction spring %1, %2>").arg(springDamping_).arg(springVelocity_);
    return QStringLiteral("<TimingFunction (%1, %2) (%3, %4)>").arg(c1x_).arg(c1y_).arg(c2x_).arg(c2y_);
}

} // namespace platform
