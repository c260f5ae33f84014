#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <vector>

namespace platform {

// A colour that remembers the space it was made in: gray colours have (white, alpha), RGB colours
// (red, green, blue, alpha). Components are kept as given (not clamped), in single precision.
class Color {
public:
    enum class Space : std::uint8_t { Gray, RGB };

    Color() = default; // opaque black in RGB
    static Color rgb(float red, float green, float blue, float alpha = 1);
    static Color white(float white, float alpha = 1);
    // Hue, saturation and brightness in 0…1 (hue 1 is the same as 0); made in RGB.
    static Color hsb(float hue, float saturation, float brightness, float alpha = 1);
    // 0xRRGGBB, opaque; the top byte is ignored.
    static Color fromRGBHex(std::uint32_t rgb);
    // 0xAARRGGBB.
    static Color fromARGBHex(std::uint32_t argb);
    static Color clear() { return white(0, 0); }
    static Color fromQColor(const QColor& color);

    Space space() const { return space_; }
    // Gray: {white, alpha}; RGB: {red, green, blue, alpha}.
    std::vector<float> components() const;
    float alpha() const { return alpha_; }
    Color withAlpha(float alpha) const;

    // Red, green and blue of either space (a gray gives its white three times).
    void getRGBA(float* red, float* green, float* blue, float* alpha) const;
    // Only gray colours answer; false for RGB colours, outputs untouched.
    bool getWhite(float* white, float* alpha) const;
    void getHSBA(float* hue, float* saturation, float* brightness, float* alpha) const;
    // 0xAARRGGBB from the components rounded to bytes (clamped to 0…1 first).
    std::uint32_t argbHex() const;

    QColor toQColor() const;
    bool operator==(const Color&) const = default;
    QString description() const;

private:
    Space space_ = Space::RGB;
    float c0_ = 0, c1_ = 0, c2_ = 0;
    float alpha_ = 1;
};

} // namespace platform
