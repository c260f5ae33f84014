#pragma once

#include <QtGui/QImage>

#include <array>
#include <cstdint>
#include <optional>

// The frosted-glass effect's pixel work, on premultiplied 8-bit pixels throughout: three box passes
// along the rows, three down the columns, then optionally a saturation matrix; and the layering of
// the result over the picture and under a tint. The passes work 16 bytes a step on bands of rows and
// blocks of columns that stay in the cache; a large image is split over the CPU queue's threads, the
// calling thread taking its share.

// Blurs `image` (converted to premultiplied ARGB32 first when it is neither that nor opaque RGB32):
// each pass a box of k pixels (k odd; an even k is raised by one), edges extended, every pass
// rounded to 8 bits. Pixels `image` shares with another image are left to it: the result is new.
// saturation, when given: the 4 × 4 matrix of TSSaturationMatrix in 256ths, applied after the blur.
void TSBlurThreePasses(QImage& image, int k, const std::array<std::int16_t, 16>* saturation);

// Lays `image` over `under` (the same size, each premultiplied ARGB32 or opaque RGB32), then `tint`
// (a premultiplied pixel) over both, into `image`, which becomes premultiplied ARGB32: what drawing
// each over the last computes, d = s + d · (255 − αs) / 255 per channel, the quotient rounded as
// (x + x / 256 + 128) / 256. Nothing changes when the sizes differ.
void TSLayOver(QImage& image, const QImage& under, std::optional<QRgb> tint);

// At most this many threads share one image (1: the calling thread alone). 0 restores the default:
// the CPU queue's width, the processor count. For benchmarks comparing the two.
void TSSetBlurThreadLimit(int threads);
