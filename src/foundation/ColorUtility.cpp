/*
 * Converts between packed integers, hex text and Color values, and derives new colours from given
 * ones. Text is scanned into an integer first and then takes the same integer-to-colour path that
 * callers can use directly; the way back rounds channels to bytes, packs them and pads the text.
 * The functions share no state, so they can be called in any order.
 */
#include "foundation/ColorUtility.h"

#include <algorithm>
#include <cmath>

using platform::Color;

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<std::uint32_t> scanHex(const QString& string)
{
    if (string.isEmpty())
        return std::nullopt;
    const auto trimmed = [](QChar c) { return c == u' ' || c == u'\t' || c == u'#'; };
    qsizetype begin = 0;
    qsizetype end = string.size();
    while (begin < end && trimmed(string[begin]))
        ++begin;
    while (end > begin && trimmed(string[end - 1]))
        --end;
    // The prefix is looked for after the trimming, so "#0x1F" gives 31. A bare "0x" leaves no
    // digits and yields nothing.
    if (end - begin >= 2 && string[begin] == u'0' && (string[begin + 1] == u'x' || string[begin + 1] == u'X'))
        begin += 2;
    // 64 bits leave room for one more digit on top of the largest 32-bit value, so the cap below
    // is applied before anything can wrap: "1FFFFFFFF" ends as 0xFFFFFFFF.
    std::uint64_t value = 0;
    qsizetype digits = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const int digit = hexDigit(string[i].unicode());
        if (digit < 0)
            break;
        // An overlong number saturates, as the platform's scanner does.
        value = std::min<std::uint64_t>(value * 16 + std::uint64_t(digit), 0xFFFFFFFFu);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return std::uint32_t(value);
}

std::uint32_t channelByte(float value)
{
    // Values in range are scaled and then rounded to the nearest byte, so 0.5 becomes 127.5 and
    // then 128.
    const float clamped = value > 1 ? 255.0f : value < 0 ? 0.0f : value * 255;
    return std::uint32_t(std::round(clamped));
}

} // namespace

Color colorWithRGBHex(std::uint32_t value)
{
    return Color::rgb(
        float((value >> 16) & 255) / 255, float((value >> 8) & 255) / 255, float(value & 255) / 255, 1);
}

Color colorWithARGBHex(std::uint32_t value)
{
    // Alpha comes from the top byte, so a value with only six digits, such as 0xFF0000, makes a
    // fully transparent colour.
    return Color::rgb(float((value >> 16) & 255) / 255, float((value >> 8) & 255) / 255,
        float(value & 255) / 255, float(value >> 24) / 255);
}

std::optional<Color> colorWithRGBHexString(const QString& string)
{
    const auto value = scanHex(string);
    if (!value)
        return std::nullopt;
    return colorWithRGBHex(*value);
}

std::optional<Color> colorWithARGBHexString(const QString& string)
{
    const auto value = scanHex(string);
    if (!value)
        return std::nullopt;
    return colorWithARGBHex(*value);
}

std::uint32_t hexUnsignedIntegerFromColorIncludingAlpha(const Color& color, bool includeAlpha)
{
    // Read without the components' vector: button images' cache keys are made from colours on
    // every layout.
    float red = 0, green = 0, blue = 0;
    if (color.space() == Color::Space::Gray) {
        color.getWhite(&red, nullptr);
        green = blue = red;
    } else {
        color.getRGBA(&red, &green, &blue, nullptr);
    }
    std::uint32_t result = channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue);
    if (includeAlpha)
        result |= channelByte(color.alpha()) << 24;
    return result;
}

QString hexStringFromColorIncludingAlpha(const Color& color, bool includeAlpha)
{
    // The padding keeps leading zeros: pure blue without alpha gives "0000FF", not "FF".
    return QStringLiteral("%1")
        .arg(hexUnsignedIntegerFromColorIncludingAlpha(color, includeAlpha), includeAlpha ? 8 : 6, 16,
            QLatin1Char('0'))
        .toUpper();
}

float ts_luminance(const Color& color)
{
    // Fewer than four components means a gray, whose level comes first.
    const std::vector<float> c = color.components();
    if (c.size() < 4)
        return c[0];
    return float(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]);
}

std::optional<Color> colorWithWhiteAlphaBakedInBackgroundColor(
    float white, float alpha, const std::optional<Color>& background)
{
    if (!background || background->alpha() < 1)
        return std::nullopt;
    const std::vector<float> c = background->components();
    // Ordinary "over" blending: white 1 with alpha 0.25 over a component of 0.4 gives 0.25 + 0.75
    // * 0.4 = 0.55.
    const auto blend = [&](float component) { return white * alpha + (1 - alpha) * component; };
    if (background->space() == Color::Space::Gray)
        return Color::white(blend(c[0]), 1);
    return Color::rgb(blend(c[0]), blend(c[1]), blend(c[2]), 1);
}

Color ts_colorWithMaxSaturation(const Color& color, float maxSaturation, float minBrightness)
{
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    float alpha = 0;
    color.getHSBA(&hue, &saturation, &brightness, &alpha);
    // The alpha read above is dropped. With limits 0.08 and 0.8, saturation 0.5 and brightness 0.3
    // become 0.08 and 0.8, while a paler, brighter colour keeps its own values.
    return Color::hsb(hue, std::min(saturation, maxSaturation), std::max(brightness, minBrightness), 1);
}

Color ts_pastelColor(const Color& color)
{
    return ts_colorWithMaxSaturation(color, 0.08f, 0.8f);
}
