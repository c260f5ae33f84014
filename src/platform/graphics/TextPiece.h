#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

// Text recorded to be drawn later: glyph runs and bars (underlines) in one user space, each with
// its colour, and once handed on, the map to the target's pixels, the opacity and the painter's
// hints it is drawn with. It can then be drawn a band of rows at a time, by several threads at
// once, with the pixels of drawing it all at once.
//
// A font's engine and its glyph cache belong to the thread that made them, so the glyphs are
// drawn with their own fonts only on the thread that recorded them; any other thread draws them
// with fonts of the same face and size that it made itself and keeps. After it is handed on a
// piece is only read.
class TextPiece {
public:
    TextPiece();

    // The glyphs of `run` with the line's origin at `at`, in `color`. `laidOutWith` is the font
    // the text was laid out with: the run's own font is that font or one of its fallbacks.
    void addGlyphs(const QPointF& at, const QGlyphRun& run, const QColor& color, const QFont& laidOutWith);
    // A filled rect, as underlines are drawn.
    void addBar(const QRectF& bar, const QColor& color);
    bool isEmpty() const { return items_.empty(); }

    // Draws everything now with the painter as it stands (pen and transform as it sets them).
    void draw(QPainter& painter) const;

    // What drawing later takes from the painter it would have been drawn with. False when a font of
    // the text cannot be made again on another thread: then it is to be drawn now.
    [[nodiscard]] bool setDrawing(const QTransform& userToPixels, qreal opacity, QPainter::RenderHints hints);
    // The target's pixels it may touch: every glyph's and bar's box, a little larger.
    QRect pixelBounds() const { return bounds_; }

    // Sets the caller's clip, intersected with what the painter clips already, on a painter over
    // the target's pixels.
    using Clip = std::function<void(QPainter& painter)>;
    // Draws what falls in rows [y0, y1] of a target image of `width` pixels a row and `format`,
    // whose first row starts at `bits`: those rows alone are painted, as they would be by drawing
    // the whole piece into the target under the same clip.
    void drawRows(uchar* bits, int width, qsizetype bytesPerLine, QImage::Format format, int y0, int y1,
        const Clip& clip) const;
    // The same for several pieces under one clip, in order, with one painter for the band.
    static void drawRows(const std::vector<std::shared_ptr<const TextPiece>>& pieces, uchar* bits, int width,
        qsizetype bytesPerLine, QImage::Format format, int y0, int y1, const Clip& clip);
    // A clip of rectangles, each set with the painter's setClipRect under its own map, in order.
    // Its pixels are known without the painter, so glyphs can be laid under it without one.
    struct ClipRect {
        QTransform q;
        QRectF rect;
    };
    using ClipRects = std::vector<ClipRect>;
    static void drawRows(const std::vector<std::shared_ptr<const TextPiece>>& pieces, uchar* bits, int width,
        qsizetype bytesPerLine, QImage::Format format, int y0, int y1, const ClipRects& clip);

    // The face, size and rendering of a run's font: made again on another thread, it draws the same
    // pixels.
    struct FontRecipe;

private:
    struct Item {
        bool bar = false;
        QColor color;
        QPointF at;
        QRectF rect; // a bar's
        QGlyphRun glyphs; // drawn as it is on the recording thread only
        QList<quint32> indexes;
        QList<QPointF> positions;
        QGlyphRun::GlyphRunFlags flags;
        QFont laidOutWith; // until the recipe is made
        std::shared_ptr<const FontRecipe> recipe;
        int top = 0, bottom = -1; // pixel rows, once handed on
    };
    QGlyphRun glyphsOn(const Item& item, bool recordingThread) const;
    struct Band;
    // Draws the items that reach into the band's rows, as a painter clipped to those rows would.
    void drawItems(Band& band) const;
    // The pieces that reach into the band, in order.
    static void drawItems(const std::vector<std::shared_ptr<const TextPiece>>& pieces, Band& band);
    // Where glyphs can be laid without a painter: premultiplied ARGB pixels, of which the painter
    // would touch those in `kept` alone.
    struct Pixels {
        uchar* bits;
        qsizetype bytesPerLine;
        QRect kept;
    };
    // Lays the glyphs of `item` (in the font `recipe` names) that reach into the kept pixels, as
    // the painter would under `userToPixels` and `hints` at full opacity, from what this thread
    // learnt of them. False, having drawn nothing, where that is not certain to give the painter's
    // pixels: then the painter draws them.
    bool layGlyphs(const Item& item, const std::shared_ptr<const FontRecipe>& recipe, const Pixels& target,
        const QTransform& userToPixels, QPainter::RenderHints hints, bool recordingThread) const;

    // Fills the glyphs of `item` as the painter does glyphs too large for its glyph cache, from
    // outlines this thread keeps; false, having drawn nothing, for glyphs the painter would draw
    // from its cache or a font whose outlines do not say what it draws.
    bool fillOutlines(QPainter& painter, const Item& item, bool recordingThread) const;

    std::thread::id recordedOn_;
    std::uint64_t number_; // each piece's own
    std::vector<Item> items_;
    QTransform userToPixels_;
    qreal opacity_ = 1;
    QPainter::RenderHints hints_;
    // Whether the map, opacity and hints are ones whose glyphs can be laid without the painter.
    bool laysGlyphs_ = false;
    QRect bounds_;
};

} // namespace platform
