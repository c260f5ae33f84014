// Glyph coverage laid over pixels eight at a time, against one at a time.
#include "platform/graphics/GlyphBlend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace platform;

namespace {

TEST(GlyphBlend, EightAtATimeGivesThePixelsOfOneAtATime)
{
    std::mt19937 random(7);
    const auto byte = [&] { return std::uint32_t(random() & 0xff); };
    // Coverage as glyphs have it: runs of none and of full, edges between.
    const auto coverage = [&] {
        const std::uint32_t kind = random() % 4;
        return std::uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : byte());
    };
    const std::uint32_t colours[] = { 0xff102030u, 0x80402010u, 0x01010101u, 0u, 0xffffffffu };
    for (const std::uint32_t colour : colours) {
        SCOPED_TRACE(colour);
        for (int n : { 1, 7, 8, 9, 16, 23, 64 }) {
            std::vector<std::uint32_t> pixels(std::size_t(n) + 3);
            std::vector<std::uint8_t> cover(pixels.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // Premultiplied pixels, opaque, clear and between, and a few that are not (colour
                // above alpha), which must come out the same too.
                const std::uint32_t a = i % 5 == 0 ? 255 : i % 5 == 1 ? 0 : byte();
                const auto channel = [&] { return i % 7 == 3 ? byte() : a ? byte() % (a + 1) : 0; };
                pixels[i] = a << 24 | channel() << 16 | channel() << 8 | channel();
                cover[i] = coverage();
            }
            std::vector<std::uint32_t> plain = pixels, eight = pixels;
            // From an unaligned start.
            blendGlyphRowPlain(plain.data() + 1, cover.data() + 1, n, colour);
            if (!blendGlyphRowEight(eight.data() + 1, cover.data() + 1, n, colour))
                GTEST_SKIP() << "this processor has no eight-pixel path";
            EXPECT_EQ(eight, plain) << n << " pixels";
        }
    }
}

// A whole glyph laid at once, rows of it at a stride within wider rows of pixels, with the runs of
// full coverage a large glyph's strokes have (which an opaque colour simply fills): each row as the
// pixel-by-pixel path lays it, and nothing outside the glyph's pixels touched.
TEST(GlyphBlend, AWholeGlyphGivesThePixelsOfItsRowsOneAtATime)
{
    std::mt19937 random(11);
    const auto byte = [&] { return std::uint32_t(random() & 0xff); };
    const int stride = 40, coverStride = 37;
    for (const std::uint32_t colour : { 0xff202224u, 0xffffffffu, 0x99112233u }) {
        SCOPED_TRACE(colour);
        for (const int n : { 3, 8, 13, 24, 37 }) {
            const int rows = 9;
            std::vector<std::uint32_t> pixels(std::size_t(stride) * (rows + 2));
            for (auto& p : pixels) {
                const std::uint32_t a = random() % 3 ? 255 : byte();
                p = a << 24 | (byte() % (a + 1)) << 16 | (byte() % (a + 1)) << 8 | (byte() % (a + 1));
            }
            std::vector<std::uint8_t> cover(std::size_t(coverStride) * rows);
            for (std::size_t i = 0; i < cover.size(); ++i) {
                const std::size_t run = (i / 11) % 3; // runs of none, full and edges
                cover[i] = std::uint8_t(run == 0 ? 0 : run == 1 ? 255 : byte());
            }
            std::vector<std::uint32_t> plain = pixels, whole = pixels;
            for (int row = 0; row < rows; ++row)
                blendGlyphRowPlain(
                    plain.data() + stride * (row + 1) + 2, cover.data() + coverStride * row, n, colour);
            blendGlyph(whole.data() + stride + 2, stride, cover.data(), coverStride, n, rows, colour);
            EXPECT_EQ(whole, plain) << n << " wide";
        }
    }
}

} // namespace
