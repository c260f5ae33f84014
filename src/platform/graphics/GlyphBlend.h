#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A row of glyph coverage (0…255 a pixel) laid over premultiplied ARGB pixels in one premultiplied
// colour, with the painter's arithmetic for its glyph blits: s = colour × coverage, then
// pixel = s + pixel × (255 − alpha of s), each product rounded as (t + t / 256 + 128) / 256.
// Eight pixels at a time on processors that can, the same result either way.
void blendGlyphRow(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour);

// A glyph's `rows` rows of `n` coverage bytes (each `coverageStride` bytes after the one above)
// laid over as many rows of pixels (each `stride` pixels after the one above), each as
// blendGlyphRow lays it.
void blendGlyph(std::uint32_t* dst, std::ptrdiff_t stride, const std::uint8_t* coverage,
    std::ptrdiff_t coverageStride, int n, int rows, std::uint32_t colour);

// The two ways, for tests to hold against each other: one pixel at a time, and eight at a time
// (false when this processor cannot, having drawn nothing).
void blendGlyphRowPlain(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour);
bool blendGlyphRowEight(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t colour);

} // namespace platform
