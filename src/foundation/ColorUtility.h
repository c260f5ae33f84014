#pragma once

#include "platform/graphics/Color.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

// Colours from and to hexadecimal integers and text (server records carry colours as hex text),
// perceived luminance, a gray baked onto an opaque background and derived pastel colours. Colours are
// immutable values; an absent colour is std::nullopt. Any thread.

// 0xRRGGBB (the top byte is ignored), opaque.
platform::Color colorWithRGBHex(std::uint32_t value);
// 0xAARRGGBB.
platform::Color colorWithARGBHex(std::uint32_t value);
// Hex text with optional spaces, tabs and "#" around it and an optional "0x"; scanning stops at
// the first character that is not a hex digit ("fff" is 0x000FFF, not a shorthand). Nothing for
// empty text or text that starts without a hex digit.
std::optional<platform::Color> colorWithRGBHexString(const QString& string);
std::optional<platform::Color> colorWithARGBHexString(const QString& string);

// RRGGBB (a gray gives its level three times), each channel clamped to 0…1 and rounded to a byte;
// with alpha, AARRGGBB.
std::uint32_t hexUnsignedIntegerFromColorIncludingAlpha(const platform::Color& color, bool includeAlpha);
// The same as upper-case hex text: eight digits with alpha, six without.
QString hexStringFromColorIncludingAlpha(const platform::Color& color, bool includeAlpha);

// 0.3 red + 0.59 green + 0.11 blue; a gray colour's level.
float ts_luminance(const platform::Color& color);

// The opaque colour that a gray of the white level and alpha shows over the background: nothing
// when there is no background or it is not opaque. Keeps the background's space.
std::optional<platform::Color> colorWithWhiteAlphaBakedInBackgroundColor(
    float white, float alpha, const std::optional<platform::Color>& background);

// The receiver's hue with its saturation capped at the maximum and its brightness raised to at
// least the minimum, opaque.
platform::Color ts_colorWithMaxSaturation(
    const platform::Color& color, float maxSaturation, float minBrightness);
// Saturation at most 0.08, brightness at least 0.8: the loading background made from a picture's
// main colour.
platform::Color ts_pastelColor(const platform::Color& color);
