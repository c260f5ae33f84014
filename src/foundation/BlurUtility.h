#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Frosted-glass pictures: an image blurred (three box passes, close to a Gaussian), its saturation
// changed and a tint laid over it, in five ready-made looks. The result is drawn at the main
// screen's scale. Each call uses only its own bitmaps and may run off the main thread.

// radius: the blur's standard deviation in points (no blur at or below the smallest float step);
// tint: laid over everything with normal blending; saturation: 1 unchanged, 0 gray, below 0 inverted
// colours; mask: where it is white (or opaque) the blurred picture covers the original. Null, with
// an error line, for an image smaller than a point either way, or an image or mask without pixels.
std::shared_ptr<platform::Image> applyBlurWithRadius(const std::shared_ptr<platform::Image>& image,
    float radius, const std::optional<platform::Color>& tintColor, float saturationDeltaFactor,
    const std::shared_ptr<platform::Image>& maskImage);

std::shared_ptr<platform::Image> applyLightEffect(const std::shared_ptr<platform::Image>& image);
std::shared_ptr<platform::Image> applyExtraLightEffect(const std::shared_ptr<platform::Image>& image);
std::shared_ptr<platform::Image> applyDarkEffect(const std::shared_ptr<platform::Image>& image);
// The colour's components at alpha 0.6 over a blur of 10 with inverted colours.
std::shared_ptr<platform::Image> applyTintEffectWithColor(
    const std::shared_ptr<platform::Image>& image, const platform::Color& color);
std::shared_ptr<platform::Image> ts_applyBackgroundBlurEffect(const std::shared_ptr<platform::Image>& image);

// The odd box size (pixels) whose three passes approximate a Gaussian of the radius (points) at the
// screen scale.
int TSBlurBoxKernelSize(float radius, float screenScale);
// The 4 × 4 saturation matrix for pixels laid out blue, green, red, alpha in memory, in 256ths.
std::array<std::int16_t, 16> TSSaturationMatrix(float saturationDeltaFactor);
