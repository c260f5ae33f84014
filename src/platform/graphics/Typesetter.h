#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class GraphicsContext;

// A span of UTF-16 code units.
struct TextRange {
    int location = 0;
    int length = 0;
    int end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// What a run of text looks like. A run without a font uses Helvetica at 12 points, as the
// platform does; without a colour it is black.
struct TextAttributes {
    std::shared_ptr<const Font> font;
    std::optional<Color> color;
    // Extra advance after each character, in points.
    float kern = 0;
    // 0 none, 1 single, 2 thick, 9 double (the platform's numbering).
    int underlineStyle = 0;
    std::optional<Color> underlineColor;
    // Points to raise the run's glyphs above the baseline (negative lowers them).
    float baselineOffset = 0;
};

// An inline object (an image) taking one character: a box of the given width that stands
// `ascent` above and `descent` below the baseline.
struct TextPlaceholder {
    float ascent = 0;
    float descent = 0;
    float width = 0;
};

struct AttributedRun {
    TextRange range;
    TextAttributes attributes;
    std::optional<TextPlaceholder> placeholder;
};

class TextLine;

// Breaks and lays out attributed text on QTextLayout. The text's characters keep their UTF-16
// indexes throughout; runs may leave gaps (default attributes) and later runs override earlier ones
// where they overlap. Fonts fall back per character for scripts the run's font lacks (CJK faces,
// colour emoji) through the font's family list.
class Typesetter {
public:
    Typesetter(QString text, std::vector<AttributedRun> runs);
    ~Typesetter();

    const QString& text() const { return text_; }
    int length() const { return int(text_.size()); }

    // How many characters from `start` fit in `width`: breaks at word boundaries when it can and
    // inside a word when a word alone is too wide, at least one character while any remain. The
    // count includes trailing white space and a paragraph separator that ends the line.
    int suggestLineBreak(int start, float width) const;
    // The line of exactly these characters.
    std::shared_ptr<TextLine> line(int start, int length) const;

    const TextAttributes& attributesAt(int index) const;
    const TextPlaceholder* placeholderAt(int index) const;

private:
    friend class TextLine;
    struct Segment {
        TextRange range;
        int attributes = -1; // index into runs_, −1 for the defaults
    };
    std::vector<Segment> segments(int start, int end) const;
    QTextCharFormat formatFor(int attributes) const;
    std::unique_ptr<QTextLayout> layoutFor(int start, int end) const;

    QString text_;
    QString layoutText_; // placeholders and separators as zero-width stand-ins
    std::vector<AttributedRun> runs_;
    std::vector<int> attributeIndex_; // per code unit, −1 for none
    TextAttributes defaults_;
};

// One laid-out line: typographic metrics, glyph runs and drawing. Positions are relative to the
// line's origin on the baseline, x growing rightwards and y downwards.
class TextLine {
public:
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

private:
    friend class Typesetter;
    TextLine() = default;
    TextRange range_;
    float width_ = 0, ascent_ = 0, descent_ = 0, leading_ = 0, trailingWhitespace_ = 0;
    std::vector<GlyphRun> runs_;
    std::unique_ptr<QTextLayout> layout_;
};

} // namespace platform
