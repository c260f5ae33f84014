#include "layout/text/TSTextLine.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextPiece.h"

#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <algorithm>

std::shared_ptr<TSTextLine> TSTextLine::make(
    std::shared_ptr<const TSTypesetter> typesetter, int start, int length)
{
    std::shared_ptr<TSTextLine> line(new TSTextLine());
    line->line_ = typesetter->typesetter().line(start, length);
    line->typesetter_ = std::move(typesetter);
    return line;
}

float TSTextLine::shiftBefore(int index) const
{
    if (gaps_.empty())
        return 0;
    // Every gap that ends before the character widens what comes after it.
    const auto count = std::lower_bound(gaps_.begin(), gaps_.end(), index) - gaps_.begin();
    return perGap_ * float(count);
}

float TSTextLine::offsetForIndex(int index) const
{
    return line_->offsetForIndex(index) + shiftBefore(index);
}

float TSTextLine::penOffsetForFlush(float flushFactor, float flowWidth) const
{
    const float visible = width() - trailingWhitespaceWidth();
    return std::max(0.0f, (flowWidth - visible) * std::clamp(flushFactor, 0.0f, 1.0f));
}

std::shared_ptr<TSTextLine> TSTextLine::justified(float targetWidth) const
{
    const QString& text = typesetter_->text();
    const platform::TextRange range = stringRange();
    int visibleEnd = range.end();
    while (visibleEnd > range.location
        && (text[visibleEnd - 1].isSpace() || text[visibleEnd - 1] == QChar(0x2029)))
        --visibleEnd;
    // Gaps are the spaces between words; a line without any spreads over its characters instead,
    // as CJK text is set. A gap is recorded as the index of the character after it.
    std::vector<int> gaps;
    for (int i = range.location; i < visibleEnd; ++i)
        if (text[i] == u' ' || text[i] == QChar(0x3000))
            gaps.push_back(i + 1);
    if (gaps.empty()) {
        for (int i = range.location + 1; i < visibleEnd; ++i)
            if (!text[i].isLowSurrogate() && text[i].category() != QChar::Mark_NonSpacing)
                gaps.push_back(i);
    }
    if (gaps.empty())
        return nullptr;
    const float visible = line_->width() - line_->trailingWhitespaceWidth();
    std::shared_ptr<TSTextLine> copy(new TSTextLine(*this));
    copy->gaps_ = std::move(gaps);
    copy->gapOffsets_ = std::make_shared<GapOffsets>();
    copy->perGap_ = (targetWidth - visible) / float(copy->gaps_.size());
    copy->extra_ = targetWidth - visible;
    return copy;
}

void TSTextLine::draw(platform::GraphicsContext& context, platform::Point origin) const
{
    if (gaps_.empty()) {
        line_->draw(context, origin);
        return;
    }
    // The glyphs' places depend on the line alone: found once, on the first drawing.
    std::call_once(gapOffsets_->found, [this] {
        std::vector<float> gapX;
        gapX.reserve(gaps_.size());
        for (int gap : gaps_)
            gapX.push_back(line_->offsetForIndex(gap) - 0.01f);
        for (const auto& run : line_->glyphRuns()) {
            // Glyphs move with the gaps before them; a glyph belongs after a gap once it
            // stands at or beyond the caret of the character that follows the gap.
            QGlyphRun moved = run.glyphs;
            if (!run.isPlaceholder && !moved.glyphIndexes().isEmpty()) {
                QList<QPointF> positions = moved.positions();
                for (QPointF& p : positions) {
                    const auto count
                        = std::upper_bound(gapX.begin(), gapX.end(), float(p.x())) - gapX.begin();
                    p.rx() += perGap_ * float(count);
                }
                moved.setPositions(positions);
            }
            gapOffsets_->runs.push_back(std::move(moved));
        }
    });
    platform::TextPiece piece;
    const auto& runs = line_->glyphRuns();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        if (run.isPlaceholder)
            continue;
        const QColor color = run.attributes.color ? run.attributes.color->toQColor() : QColor(Qt::black);
        const QPointF at(origin.x, origin.y - run.attributes.baselineOffset);
        if (!run.glyphs.glyphIndexes().isEmpty())
            piece.addGlyphs(at, gapOffsets_->runs[i], color,
                run.attributes.font ? run.attributes.font->qFont() : QFont());
        platform::TextLine::addUnderline(piece, run, at, run.x + shiftBefore(run.stringRange.location),
            run.x + run.width + shiftBefore(run.stringRange.end()), color);
    }
    context.drawText(std::move(piece));
}
