#pragma once

#include "layout/text/TSTypesetter.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextLine.h"

#include <QtGui/QGlyphRun>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class GraphicsContext;
}

// One laid-out line of a typesetter's text, possibly stretched or squeezed to a width
// (justification spreads the difference over the spaces between words, or over the gaps between
// characters in a line without spaces). Positions are relative to the line's origin on the
// baseline, y down.
class TSTextLine {
public:
    // The line of exactly these characters of the typesetter's text.
    static std::shared_ptr<TSTextLine> make(
        std::shared_ptr<const TSTypesetter> typesetter, int start, int length);

    const std::shared_ptr<const TSTypesetter>& typesetter() const { return typesetter_; }
    // The characters of the typesetter's text the line shows.
    platform::TextRange stringRange() const { return line_->stringRange(); }
    // Typographic width, trailing white space included.
    float width() const { return line_->width() + extra_; }
    float ascent() const { return line_->ascent(); }
    float descent() const { return line_->descent(); }
    float leading() const { return line_->leading(); }
    float trailingWhitespaceWidth() const { return line_->trailingWhitespaceWidth(); }
    const std::vector<platform::TextLine::GlyphRun>& glyphRuns() const { return line_->glyphRuns(); }

    // The caret x before the character at a string index of the typesetter's text.
    float offsetForIndex(int index) const;
    // The same before any justification: where the characters sit at their natural spacing.
    float naturalOffsetForIndex(int index) const { return line_->offsetForIndex(index); }
    float penOffsetForFlush(float flushFactor, float flowWidth) const;

    // A copy whose visible width is exactly `width`; null when the line has no gap to spread over.
    std::shared_ptr<TSTextLine> justified(float width) const;

    void draw(platform::GraphicsContext& context, platform::Point origin) const;

private:
    TSTextLine() = default;
    float shiftBefore(int index) const;

    std::shared_ptr<const TSTypesetter> typesetter_;
    std::shared_ptr<platform::TextLine> line_;
    // Justification: string indexes after which each gap widens by perGap_.
    std::vector<int> gaps_;
    float perGap_ = 0;
    float extra_ = 0;
    // The glyph runs with each glyph moved past the gaps before it, found by the first drawing: a
    // line is drawn frame after frame, and asking where its gaps fall shapes it again each time.
    struct GapOffsets {
        std::once_flag found;
        std::vector<QGlyphRun> runs; // one for each of the line's glyph runs
    };
    std::shared_ptr<GapOffsets> gapOffsets_;
};
