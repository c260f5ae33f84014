/*
 * Converts between text indexes and horizontal positions on a laid-out line, works out its
 * alignment offset and draws its runs. Index conversions use the first line of layout_, whose
 * cursor positions count from zero, so range_.location is subtracted on the way in and added on
 * the way out. Drawing gathers the glyphs and underlines of all runs into one TextPiece and passes
 * it to the context in a single call.
 */
#include "platform/graphics/TextLine.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextPiece.h"

#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <algorithm>

namespace platform {

float TextLine::offsetForIndex(int index) const
{
    if (!layout_ || layout_->lineCount() == 0)
        return 0;
    // For a range at 10 with length 5, index 12 asks for cursor 2, and index 20 is held at 5, the
    // line's end.
    return float(layout_->lineAt(0).cursorToX(std::clamp(index - range_.location, 0, range_.length)));
}

float TextLine::penOffsetForFlush(float flushFactor, float flowWidth) const
{
    // Trailing spaces do not count as width. With a flow width of 200, a line of 110 and 10 of
    // trailing space, 100 is free and a factor of 0.5 gives 50. A line wider than the flow gives
    // 0, not a negative offset.
    return std::max(0.0f, (flowWidth - (width_ - trailingWhitespace_)) * std::clamp(flushFactor, 0.0f, 1.0f));
}

int TextLine::indexForPosition(float x) const
{
    if (!layout_ || layout_->lineCount() == 0)
        return range_.location;
    return range_.location + layout_->lineAt(0).xToCursor(x);
}

void TextLine::draw(GraphicsContext& context, Point origin) const
{
    if (runs_.empty())
        return;
    TextPiece piece;
    for (const GlyphRun& run : runs_) {
        if (run.isPlaceholder)
            continue;
        const QColor color = run.attributes.color ? run.attributes.color->toQColor() : QColor(Qt::black);
        // y grows downwards here, so subtracting the offset raises the run. The underline uses the
        // same point and moves with the glyphs.
        const QPointF at(origin.x, origin.y - run.attributes.baselineOffset);
        if (!run.glyphs.glyphIndexes().isEmpty())
            piece.addGlyphs(
                at, run.glyphs, color, run.attributes.font ? run.attributes.font->qFont() : QFont());
        addUnderline(piece, run, at, run.x, run.x + run.width, color);
    }
    context.drawText(std::move(piece));
}

void TextLine::addUnderline(
    TextPiece& piece, const GlyphRun& run, const QPointF& at, float x1, float x2, const QColor& color)
{
    if (run.attributes.underlineStyle == 0 || run.width <= 0)
        return;
    // A run without a valid raw font still gets an underline, 1 thick and 1 below the baseline. A
    // valid font's thickness is held to at least 0.5 before style 2 doubles it.
    const QRawFont raw = run.glyphs.rawFont();
    const qreal thickness = std::max<qreal>(raw.isValid() ? raw.lineThickness() : 1, 0.5)
        * (run.attributes.underlineStyle == 2 ? 2 : 1);
    const qreal position = raw.isValid() ? raw.underlinePosition() : 1;
    const QColor lineColor
        = run.attributes.underlineColor ? run.attributes.underlineColor->toQColor() : color;
    const QRectF bar(at.x() + x1, at.y() + position, x2 - x1, thickness);
    piece.addBar(bar, lineColor);
    // The second bar starts two thicknesses below the first, leaving a gap of one: with thickness
    // 1, the bars cover 0 to 1 and 2 to 3 below the underline position.
    if (run.attributes.underlineStyle == 9)
        piece.addBar(bar.translated(0, thickness * 2), lineColor);
}

} // namespace platform
