#include "platform/graphics/Typesetter.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QRawFont>
#include <QtGui/QTextCharFormat>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

constexpr char16_t kObjectReplacement = 0xFFFC;
constexpr char16_t kZeroWidthSpace = 0x200B;

bool isParagraphSeparator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028) || c == QChar(0x85);
}

std::shared_ptr<const Font> defaultFont()
{
    static const std::shared_ptr<const Font> font = [] {
        std::shared_ptr<const Font> f = Font::withName(QStringLiteral("Helvetica"), 12);
        if (!f)
            f = Font::systemFont(12);
        return f;
    }();
    return font;
}

} // namespace

Typesetter::Typesetter(QString text, std::vector<AttributedRun> runs)
    : text_(std::move(text))
    , runs_(std::move(runs))
{
    defaults_.font = defaultFont();
    const int n = int(text_.size());
    attributeIndex_.assign(size_t(n), -1);
    layoutText_ = text_;
    for (size_t i = 0; i < runs_.size(); ++i) {
        const TextRange r = runs_[i].range;
        const int from = std::clamp(r.location, 0, n);
        const int to = std::clamp(r.end(), from, n);
        for (int k = from; k < to; ++k)
            attributeIndex_[size_t(k)] = int(i);
    }
    for (int k = 0; k < n; ++k) {
        const QChar c = layoutText_[k];
        const int a = attributeIndex_[size_t(k)];
        if ((a >= 0 && runs_[size_t(a)].placeholder) || c == QChar(kObjectReplacement)
            || isParagraphSeparator(c))
            layoutText_[k] = QChar(kZeroWidthSpace);
    }
}

Typesetter::~Typesetter() = default;

const TextAttributes& Typesetter::attributesAt(int index) const
{
    if (index < 0 || index >= length() || attributeIndex_[size_t(index)] < 0)
        return defaults_;
    return runs_[size_t(attributeIndex_[size_t(index)])].attributes;
}

const TextPlaceholder* Typesetter::placeholderAt(int index) const
{
    if (index < 0 || index >= length() || attributeIndex_[size_t(index)] < 0)
        return nullptr;
    const auto& p = runs_[size_t(attributeIndex_[size_t(index)])].placeholder;
    return p ? &*p : nullptr;
}

std::vector<Typesetter::Segment> Typesetter::segments(int start, int end) const
{
    std::vector<Segment> out;
    for (int k = start; k < end; ++k) {
        const int a = attributeIndex_[size_t(k)];
        const bool placeholder = a >= 0 && runs_[size_t(a)].placeholder;
        // Each placeholder is a segment of its own, so that its glyph run maps to one object.
        if (!out.empty() && out.back().attributes == a && !placeholder)
            ++out.back().range.length;
        else
            out.push_back({ { k, 1 }, a });
    }
    return out;
}

QTextCharFormat Typesetter::formatFor(int a) const
{
    const TextAttributes& attributes = a >= 0 ? runs_[size_t(a)].attributes : defaults_;
    const std::shared_ptr<const Font>& font = attributes.font ? attributes.font : defaults_.font;
    QTextCharFormat format;
    QFont qfont = font ? font->qFont() : QFont();
    float spacing = attributes.kern;
    // A placeholder's stand-in is a zero-width space widened to the placeholder's width; its
    // height comes from the placeholder's box alone (see line()).
    if (a >= 0 && runs_[size_t(a)].placeholder)
        spacing = runs_[size_t(a)].placeholder->width;
    format.setFont(qfont, QTextCharFormat::FontPropertiesAll);
    if (spacing != 0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(spacing);
    }
    return format;
}

std::unique_ptr<QTextLayout> Typesetter::layoutFor(int start, int end) const
{
    const std::vector<Segment> parts = segments(start, end);
    // Text in one font without letter spacing (most labels' text) is laid out in that font with no
    // formats: the same glyphs, without resolving a format's font for the range.
    if (parts.size() == 1) {
        const int a = parts.front().attributes;
        const TextAttributes& attributes = a >= 0 ? runs_[size_t(a)].attributes : defaults_;
        const std::shared_ptr<const Font>& font = attributes.font ? attributes.font : defaults_.font;
        if (font && attributes.kern == 0 && !(a >= 0 && runs_[size_t(a)].placeholder)) {
            auto layout = std::make_unique<QTextLayout>(layoutText_.mid(start, end - start), font->qFont());
            layout->setCacheEnabled(true);
            return layout;
        }
    }
    auto layout = std::make_unique<QTextLayout>(
        layoutText_.mid(start, end - start), (defaults_.font ? defaults_.font->qFont() : QFont()));
    QList<QTextLayout::FormatRange> formats;
    for (const Segment& s : parts)
        formats.append({ s.range.location - start, s.range.length, formatFor(s.attributes) });
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    return layout;
}

qreal Typesetter::overhangOf(int start, int end) const
{
    // The deepest a glyph of the range's fonts reaches past its advance (a negative right bearing).
    qreal overhang = 0;
    const auto consider = [&](const std::shared_ptr<const Font>& font) {
        if (font)
            overhang = std::max<qreal>(overhang, font->rightOverhang());
    };
    consider(defaults_.font);
    for (const Segment& s : segments(start, end))
        if (s.attributes >= 0)
            consider(runs_[size_t(s.attributes)].attributes.font);
    return overhang;
}

int Typesetter::suggestLineBreak(int start, float width) const
{
    const int n = length();
    if (start < 0 || start >= n)
        return 0;
    int paragraphEnd = start;
    while (paragraphEnd < n && !isParagraphSeparator(text_[paragraphEnd]))
        ++paragraphEnd;
    int separator = 0;
    if (paragraphEnd < n) {
        separator = 1;
        if (text_[paragraphEnd] == u'\r' && paragraphEnd + 1 < n && text_[paragraphEnd + 1] == u'\n')
            separator = 2;
    }
    if (paragraphEnd == start)
        return separator;
    // A line never holds more characters than this many points of width could; laying out only
    // that much keeps long paragraphs from being shaped over and over.
    const double cap = std::max(256.0, double(width) * 2 + 64);
    const int end = int(std::min<double>(paragraphEnd, start + cap));
    const float room = std::max(0.0f, width);
    auto layout = layoutFor(start, end);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // The wrap counts the ink of a line's last glyph beyond its advance (a round or italic letter's
    // overhang) as width, but lines are measured, sized and drawn by their advances: a label sized
    // to its measured width would lose its last word. So the break is sought with room for the
    // overhang and kept when the advances of what it holds fit; otherwise the line is laid out
    // again (its glyphs already shaped) at the strict width.
    const qreal overhang = overhangOf(start, end);
    line.setLineWidth(room + overhang);
    if (overhang > 0 && line.horizontalAdvance() > room + 1e-3)
        line.setLineWidth(room);
    int count = line.textLength();
    layout->endLayout();
    count = std::max(1, count);
    if (start + count >= paragraphEnd)
        count = paragraphEnd - start + separator;
    return count;
}

std::shared_ptr<TextLine> Typesetter::line(int start, int count) const
{
    start = std::clamp(start, 0, length());
    const int end = std::clamp(start + count, start, length());
    auto line = TextLine::make();
    line->range_ = { start, end - start };
    if (end == start)
        return line;
    line->layout_ = layoutFor(start, end);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    line->layout_->setTextOption(option);
    line->layout_->beginLayout();
    QTextLine q = line->layout_->createLine();
    q.setLineWidth(1e7);
    line->layout_->endLayout();

    float ascent = 0;
    float descent = 0;
    float leading = 0;
    const auto xOf = [&](int index) { return float(q.cursorToX(index - start)); };
    // Metrics come from the fonts of the runs (raised or lowered by their baseline offsets) and
    // from the boxes of placeholders.
    for (const Segment& s : segments(start, end)) {
        const TextPlaceholder* placeholder = s.attributes >= 0 && runs_[size_t(s.attributes)].placeholder
            ? &*runs_[size_t(s.attributes)].placeholder
            : nullptr;
        TextLine::GlyphRun run;
        run.stringRange = s.range;
        run.attributes = s.attributes >= 0 ? runs_[size_t(s.attributes)].attributes : defaults_;
        run.isPlaceholder = placeholder != nullptr;
        run.x = std::min(xOf(s.range.location), xOf(s.range.end()));
        run.width = std::fabs(xOf(s.range.end()) - xOf(s.range.location));
        if (placeholder) {
            ascent = std::max(ascent, placeholder->ascent);
            descent = std::max(descent, placeholder->descent);
            line->runs_.push_back(run);
            continue;
        }
        const auto glyphRuns = q.glyphRuns(s.range.location - start, s.range.length);
        if (glyphRuns.isEmpty()) {
            line->runs_.push_back(run);
            continue;
        }
        // With font fallback one segment gives several glyph runs; each character belongs to the
        // first of them whose font has it.
        std::vector<TextRange> ranges(size_t(glyphRuns.size()));
        if (glyphRuns.size() == 1) {
            ranges[0] = s.range;
        } else {
            std::vector<std::pair<int, int>> spans(size_t(glyphRuns.size()), { INT_MAX, INT_MIN });
            for (int k = s.range.location; k < s.range.end();) {
                const char32_t c = QChar::isHighSurrogate(text_[k].unicode()) && k + 1 < s.range.end()
                        && QChar::isLowSurrogate(text_[k + 1].unicode())
                    ? QChar::surrogateToUcs4(text_[k], text_[k + 1])
                    : text_[k].unicode();
                const int units = c > 0xFFFF ? 2 : 1;
                size_t owner = size_t(glyphRuns.size()) - 1;
                for (qsizetype g = 0; g < glyphRuns.size(); ++g)
                    if (glyphRuns[g].rawFont().supportsCharacter(uint(c))) {
                        owner = size_t(g);
                        break;
                    }
                spans[owner].first = std::min(spans[owner].first, k);
                spans[owner].second = std::max(spans[owner].second, k + units);
                k += units;
            }
            for (size_t g = 0; g < spans.size(); ++g)
                ranges[g] = spans[g].first <= spans[g].second
                    ? TextRange { spans[g].first, spans[g].second - spans[g].first }
                    : TextRange { s.range.location, 0 };
        }
        for (qsizetype g = 0; g < glyphRuns.size(); ++g) {
            const QRawFont raw = glyphRuns[g].rawFont();
            const float offset = run.attributes.baselineOffset;
            ascent = std::max(ascent, float(raw.ascent()) + offset);
            descent = std::max(descent, float(raw.descent()) - offset);
            leading = std::max(leading, float(raw.leading()));
            TextLine::GlyphRun part = run;
            part.stringRange = ranges[size_t(g)];
            part.x = std::min(xOf(part.stringRange.location), xOf(part.stringRange.end()));
            part.width = std::fabs(xOf(part.stringRange.end()) - xOf(part.stringRange.location));
            QGlyphRun moved = glyphRuns[g];
            QList<QPointF> positions = moved.positions();
            for (QPointF& p : positions)
                p.ry() -= q.ascent();
            moved.setPositions(positions);
            part.glyphs = moved;
            line->runs_.push_back(part);
        }
    }
    line->ascent_ = ascent;
    line->descent_ = descent;
    line->leading_ = leading;
    // The caret after the last character stands past any trailing white space.
    int visibleEnd = end;
    while (visibleEnd > start
        && (text_[visibleEnd - 1].isSpace() || isParagraphSeparator(text_[visibleEnd - 1])))
        --visibleEnd;
    const float full = float(q.cursorToX(end - start));
    const float visible = float(q.cursorToX(visibleEnd - start));
    line->width_ = full;
    line->trailingWhitespace_ = std::max(0.0f, full - visible);
    return line;
}

} // namespace platform
