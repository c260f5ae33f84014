#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextAttributes.h"

#include <QtGui/QColor>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>

#include <memory>
#include <vector>

namespace platform {

class GraphicsContext;
class TextPiece;
class Typesetter;

// One laid-out line: typographic metrics, glyph runs and drawing. Positions are relative to the
// line's origin on the baseline, x growing rightwards and y downwards.
class TextLine {
public:
    // Made only by the typesetter.
    explicit TextLine(ConstructionKey<TextLine>) { }
    TextRange stringRange() const { return range_; }
    // Typographic width including trailing white space.
    float width() const { return width_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float leading() const { return leading_; }
    float trailingWhitespaceWidth() const { return trailingWhitespace_; }

    struct GlyphRun {
        TextRange stringRange;
        TextAttributes attributes;
        bool isPlaceholder = false;
        // Glyph positions relative to the line origin on the baseline (y down).
        QGlyphRun glyphs;
        // Horizontal extent of the run within the line.
        float x = 0;
        float width = 0;
    };
    const std::vector<GlyphRun>& glyphRuns() const { return runs_; }
    // The x of the caret before the character at `index` (a string index, not line-relative).
    float offsetForIndex(int index) const;
    // Where to start the pen so that the line sits flush left (0), centred (0.5) or flush right (1)
    // in `flowWidth`, trailing white space hanging outside; 0 when the line is wider.
    float penOffsetForFlush(float flushFactor, float flowWidth) const;
    // The string index of the caret nearest to x.
    int indexForPosition(float x) const;

    // Draws the line with its baseline starting at `origin` in the context's user space, glyphs
    // upright when user space grows downwards.
    void draw(GraphicsContext& context, Point origin) const;
    // Adds a run's underline (single, thick or double, by its attributes) from x1 to x2 along the
    // baseline at `at`, in `color` unless the run names an underline colour of its own.
    static void addUnderline(
        TextPiece& piece, const GlyphRun& run, const QPointF& at, float x1, float x2, const QColor& color);

private:
    friend class Typesetter;
    static std::shared_ptr<TextLine> make()
    {
        return std::make_shared<TextLine>(ConstructionKey<TextLine>());
    }
    TextRange range_;
    float width_ = 0, ascent_ = 0, descent_ = 0, leading_ = 0, trailingWhitespace_ = 0;
    std::vector<GlyphRun> runs_;
    std::unique_ptr<QTextLayout> layout_;
};

} // namespace platform
