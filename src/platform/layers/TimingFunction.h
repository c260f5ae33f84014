#pragma once

#include <QtCore/QString>

namespace platform {

// The pacing of an animation: a cubic Bézier curve from (0, 0) to (1, 1) through two control points,
// mapping the fraction of time elapsed (x) to the fraction of change made (y); or a damped spring
// released at 0 that comes to rest at 1 by the end of the animation.
class TimingFunction {
public:
    enum class Name { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

    // Linear.
    TimingFunction() = default;
    TimingFunction(float c1x, float c1y, float c2x, float c2y);
    static TimingFunction named(Name name);
    static TimingFunction linear() { return named(Name::Linear); }
    static TimingFunction easeIn() { return named(Name::EaseIn); }
    static TimingFunction easeOut() { return named(Name::EaseOut); }
    static TimingFunction easeInEaseOut() { return named(Name::EaseInEaseOut); }
    // A spring with the damping ratio (1 critical, above it no overshoot, below it oscillating) and
    // the initial velocity, in whole changes per animation duration, stiff enough that what is left
    // of its motion at the end is a thousandth of the change; the last value is exactly 1.
    static TimingFunction spring(double dampingRatio, double initialVelocity);
    bool isSpring() const { return springDamping_ > 0; }

    // Control point 0 is (0, 0), 1 and 2 are the given ones, 3 is (1, 1); a spring's are linear's.
    void getControlPoint(int index, float* x, float* y) const;
    // The curve's y at x; x is clamped to 0…1.
    double evaluate(double x) const;

    bool operator==(const TimingFunction&) const = default;
    QString description() const;

private:
    double evaluateSpring(double x) const;

    float c1x_ = 0, c1y_ = 0, c2x_ = 1, c2y_ = 1;
    double springDamping_ = 0;
    double springVelocity_ = 0;
};

} // namespace platform
