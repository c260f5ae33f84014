#pragma once

#include <QtGui/QImage>

#include <array>
#include <cstdint>

namespace platform::ImageFilters {

// Pixel operations on 4-byte images (converted to premultiplied ARGB32 when given another format).
// On this little-endian layout a pixel lies in memory as blue, green, red, alpha, and the channel
// order of colorMatrix follows memory order.

// One pass of a k × k box average (k odd; an even k is raised by one), edge pixels extended.
QImage boxConvolve(const QImage& source, int k);

// out[c] = (Σ in[r] · matrix[r·4 + c]) / divisor, clamped to 0…255, for memory-order channels
// (rows: input channel, columns: output channel), with no biases.
QImage colorMatrix(const QImage& source, const std::array<std::int16_t, 16>& matrix, int divisor);

// Blocks of `scale` pixels, each the colour of its centre sample, on a grid anchored at `center`.
QImage pixellate(const QImage& source, int scale, QPointF center = QPointF(150, 150));

// Brightens or darkens by 2^ev (the exposure adjustment of photo filters), in premultiplied space.
QImage adjustExposure(const QImage& source, float ev);

// A close approximation of a Gaussian blur of the given standard deviation: three box passes.
QImage gaussianBlur(const QImage& source, float sigma);

} // namespace platform::ImageFilters
