/*
 * Measures text by two routes: single-line forms take the font's horizontal advance, and the
 * wrapped form lays out each paragraph with QTextLayout and counts lines. Heights are whole
 * multiples of the font's line height, not the layout's own. The shrinking form first settles on a
 * font, then hands over to the single-line form with a width. Empty text measures zero in both
 * directions.
 */
#include "platform/graphics/StringMeasuring.h"

#include <QtCore/QStringList>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float advance(const QString& text, const Font& font)
{
    return static_cast<float>(font.metrics().horizontalAdvance(text));
}

// Lines of text without their line breaks; a final line feed ends the last line rather than
// starting an empty one.
QStringList paragraphs(const QString& text)
{
    // "a\n" splits into "a" and an empty part, which is dropped, leaving one line. "a\n\n" keeps
    // one empty part and so counts two lines.
    QStringList parts = text.split(u'\n');
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

} // namespace

Size sizeWithFont(const QString& text, const Font& font)
{
    if (text.isEmpty())
        return Size(0, 0);
    return Size(advance(text, font), font.lineHeight());
}

Size sizeWithFont(const QString& text, const Font& font, float width, LineBreakMode)
{
    if (text.isEmpty())
        return Size(0, 0);
    // A negative width counts as zero, so the result is never negative because of it.
    return Size(std::min(advance(text, font), std::max(width, 0.0f)), font.lineHeight());
}

Size sizeWithFont(const QString& text, const Font& font, Size constraint, LineBreakMode mode)
{
    if (text.isEmpty() || constraint.width <= 0)
        return Size(0, 0);
    const float lineHeight = font.lineHeight();
    // A height of 50 with lines of 20 gives 2 lines, and a height of 10 gives 0, raised to 1
    // below. Without a positive line height, one line is assumed instead of dividing.
    const double fit = lineHeight > 0 ? std::floor(static_cast<double>(constraint.height) / lineHeight) : 1.0;
    // The cap is tested before the cast, since converting a huge or NaN value to int is undefined.
    // An unlimited height therefore means 1 << 30 lines.
    const int maxLines = fit >= 1 << 30 || std::isnan(fit) ? 1 << 30 : std::max(1, static_cast<int>(fit));
    QTextOption option;
    option.setWrapMode(mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    qreal widest = 0;
    for (const QString& paragraph : paragraphs(text)) {
        if (lines >= maxLines)
            break;
        // An empty paragraph takes up a line but adds no width, so it needs no layout.
        if (paragraph.isEmpty()) {
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, font.qFont());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && lines < maxLines;
             line = layout.createLine()) {
            // The width must be set before the line is measured, as this is what decides which
            // characters fall on it.
            line.setLineWidth(constraint.width);
            widest = std::max(widest, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
    }
    // The natural width can exceed the constraint, so it is cut back to it.
    return Size(
        std::min(static_cast<float>(widest), constraint.width), static_cast<float>(lines) * lineHeight);
}

Size sizeWithFont(const QString& text, const Font& font, float minFontSize, float* actualFontSize,
    float width, LineBreakMode mode)
{
    float size = font.pointSize();
    std::shared_ptr<Font> current;
    const Font* used = &font;
    // Half-point steps, as labels shrink, until the text fits or the minimum is reached.
    while (advance(text, *used) > width && size - 0.5f >= std::max(minFontSize, 0.5f)) {
        size -= 0.5f;
        // Each size is made from the original font. If none is returned, the last usable font
        // stays in use while size still goes down, so the loop ends. current keeps alive the font
        // that used points to.
        if (auto smaller = font.withSize(size)) {
            current = std::move(smaller);
            used = current.get();
        }
    }
    if (actualFontSize)
        *actualFontSize = used->pointSize();
    return sizeWithFont(text, *used, width, mode);
}

} // namespace platform
