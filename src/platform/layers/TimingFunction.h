#pragma once

#include <QtCore/QString>

namespace platform {

// The pacing of an animation: a cubic Bézier curve from (0, 0) to (1, 1) through two control points,
// mapping the fraction of time elapsed (x) to the fraction of change made (y).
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

    // Control point 0 is (0, 0), 1 and 2 are the given ones, 3 is (1, 1).
    void getControlPoint(int index, float* x, float* y) const;
    // The curve's y at x; x is clamped to 0…1.
    double evaluate(double x) const;

    bool operator==(const TimingFunction&) const = default;
    QString description() const;

private:
    float c1x_ = 0, c1y_ = 0, c2x_ = 1, c2y_ = 1;
};

} // namespace platform
