/*
 * Converts colours between gray, RGB, HSB, packed hex and QColor. All the factories fill the same
 * three component fields, and a gray stores its white in each of them, so the conversions to RGBA,
 * HSB, hex and QColor need no case for the space. The space still counts in `components`,
 * `getWhite`, `description` and equality, where white(1) differs from rgb(1, 1, 1).
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color Color::rgb(float red, float green, float blue, float alpha)
{
    Color c;
    c.space_ = Space::RGB;
    c.c0_ = red;
    c.c1_ = green;
    c.c2_ = blue;
    c.alpha_ = alpha;
    return c;
}

Color Color::white(float white, float alpha)
{
    Color c;
    c.space_ = Space::Gray;
    c.c0_ = c.c1_ = c.c2_ = white;
    c.alpha_ = alpha;
    return c;
}

Color Color::hsb(float hue, float saturation, float brightness, float alpha)
{
    // `fmod` keeps the sign of the hue, so negative hues are moved up by one turn: -0.25 becomes
    // 0.75, then 4.5 after scaling, which is sector 4 with f = 0.5. At full saturation and
    // brightness that gives rgb(0.5, 0, 1).
    float h = std::fmod(hue, 1.0f);
    if (h < 0)
        h += 1;
    h *= 6;
    // A tiny negative hue can round to exactly 1 after the shift, making h 6; the limit keeps it
    // in the last sector, where f = 1 still yields red.
    const int sector = std::min(5, int(std::floor(h)));
    const float f = h - float(sector);
    const float v = brightness;
    const float p = v * (1 - saturation);
    const float q = v * (1 - saturation * f);
    const float t = v * (1 - saturation * (1 - f));
    switch (sector) {
    case 0:
        return rgb(v, t, p, alpha);
    case 1:
        return rgb(q, v, p, alpha);
    case 2:
        return rgb(p, v, t, alpha);
    case 3:
        return rgb(p, q, v, alpha);
    case 4:
        return rgb(t, p, v, alpha);
    default:
        return rgb(v, p, q, alpha);
    }
}

Color Color::fromRGBHex(std::uint32_t value)
{
    return rgb(
        float((value >> 16) & 0xFF) / 255, float((value >> 8) & 0xFF) / 255, float(value & 0xFF) / 255, 1);
}

Color Color::fromARGBHex(std::uint32_t value)
{
    return fromRGBHex(value).withAlpha(float(value >> 24) / 255);
}

Color Color::fromQColor(const QColor& color)
{
    return rgb(float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF()));
}

std::vector<float> Color::components() const
{
    if (space_ == Space::Gray)
        return { c0_, alpha_ };
    return { c0_, c1_, c2_, alpha_ };
}

Color Color::withAlpha(float alpha) const
{
    Color c = *this;
    c.alpha_ = alpha;
    return c;
}

void Color::getRGBA(float* red, float* green, float* blue, float* alpha) const
{
    if (red)
        *red = c0_;
    if (green)
        *green = c1_;
    if (blue)
        *blue = c2_;
    if (alpha)
        *alpha = alpha_;
}

bool Color::getWhite(float* white, float* alpha) const
{
    if (space_ != Space::Gray)
        return false;
    if (white)
        *white = c0_;
    if (alpha)
        *alpha = alpha_;
    return true;
}

void Color::getHSBA(float* hue, float* saturation, float* brightness, float* alpha) const
{
    const float maxC = std::max({ c0_, c1_, c2_ });
    const float minC = std::min({ c0_, c1_, c2_ });
    const float delta = maxC - minC;
    float h = 0;
    // Without a spread between the components there is no hue to compute, and dividing by `delta`
    // would fail; grays report hue 0 and saturation 0.
    if (delta > 0) {
        if (maxC == c0_)
            h = std::fmod((c1_ - c2_) / delta, 6.0f);
        else if (maxC == c1_)
            h = (c2_ - c0_) / delta + 2;
        else
            h = (c0_ - c1_) / delta + 4;
        h /= 6;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
        // reported as 0.917.
        if (h < 0)
            h += 1;
    }
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = maxC > 0 ? delta / maxC : 0;
    if (brightness)
        *brightness = maxC;
    if (alpha)
        *alpha = alpha_;
}

std::uint32_t Color::argbHex() const
{
    // Clamping comes before packing because a component above 1 would spill into the neighbouring
    // byte. 0.5 becomes 127.5 and rounds to 128 (0x80).
    const auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(alpha_) << 24 | byte(c0_) << 16 | byte(c1_) << 8 | byte(c2_);
}

QColor Color::toQColor() const
{
    const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return QColor::fromRgbF(unit(c0_), unit(c1_), unit(c2_), unit(alpha_));
}

QString Color::description() const
{
    if (space_ == Space::Gray)
        return QStringLiteral("gray %1 alpha %2").arg(double(c0_)).arg(double(alpha_));
    return QStringLiteral("rgb %1 %2 %3 alpha %4")
        .arg(double(c0_))
        .arg(double(c1_))
        .arg(double(c2_))
        .arg(double(alpha_));
}

} // namespace platform
