#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

// What one thread has learnt of how the painter lays glyphs from its glyph cache, so that it can
// lay them itself with the same pixels: each glyph's coverage at each place it takes within a
// pixel (1/64 px steps), learnt by having the painter draw that glyph in white on a clear image,
// where the drawn alpha is the coverage. The painter puts a cached glyph at the pixel column its
// position falls in and the row nearest it, plus the glyph's own offset, which is learnt with it.
//
// Each thread has its own (fonts belong to threads), bounded in glyphs and bytes and dropped
// whole when full.
class GlyphCache {
public:
    // One glyph at one place: `width` × `height` coverage bytes, their first column from the
    // column the glyph's position falls in and their first row from the row nearest it.
    struct Coverage {
        int left = 0, top = 0, width = 0, height = 0;
        std::unique_ptr<std::uint8_t[]> bits; // null: the glyph inks nothing
    };
    // A face's glyphs at one scale, drawn with one set of render hints; `reach` bounds the pixels
    // any of its glyphs may ink, from the glyph's pixel (left and up negative).
    struct Face;
    struct Reach {
        int left = 0, up = 0, right = 0, down = 0;
    };

    static GlyphCache& local();

    // The face named by `key` (held while the face is kept; `font` is this thread's font for it)
    // at scales `sx`, `sy`. Null when it has been found not to draw as the painter does. May drop
    // everything learnt first, when full.
    Face* face(const std::shared_ptr<const void>& key, qreal sx, qreal sy, QPainter::RenderHints hints,
        const Reach& reach);
    const Reach& reachOf(const Face& face) const;

    struct Wanted {
        quint32 glyph;
        int fraction; // of the glyph's device x, in 1/64 px
    };
    // Learns what `wanted` needs and is not known yet, drawing with `font`, for the text numbered
    // `text` (each text recorded has a number of its own). A glyph's place is learnt once other
    // text than the one that first drew it draws it again (the next frame's): text drawn once, as
    // a page's first frame or a snapshot, costs little more than the painter's drawing.
    enum class Learnt {
        ready, // all of `wanted` is known
        later, // some of it is new to this text: the painter draws it this time
        never, // the face turned out not to draw as the painter does: it is not used again
    };
    [[nodiscard]] Learnt learn(
        Face& face, const QRawFont& font, const std::vector<Wanted>& wanted, std::uint64_t text);
    // What was learnt of `glyph` at `fraction`, or null.
    const Coverage* find(const Face& face, quint32 glyph, int fraction) const;

    // The colour as the painter lays it in its glyph blits: premultiplied, as a pixel. Only colours
    // of the plain RGB kind.
    std::uint32_t pixelOf(const QColor& color);

    std::size_t glyphCount() const { return glyphs_; }
    std::size_t byteCount() const { return bytes_; }
    void clear();

    // Bounds of what one thread keeps: glyph shapes (a glyph takes a few across its places) and
    // the bytes of their coverage and tables.
    static constexpr std::size_t kMaxGlyphs = 16384;
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
    static constexpr std::size_t kMaxFaces = 64;

    GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();

private:
    bool learnNow(Face& face, const QRawFont& font, const std::vector<Wanted>& wanted);
    bool drawsAsThePainter(Face& face, const QRawFont& font, quint32 glyph);

    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<quint64, std::uint32_t> pixels_;
    std::size_t glyphs_ = 0, bytes_ = 0;
};

} // namespace platform
