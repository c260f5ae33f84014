/*
 * Lays a text out once, in the constructor, with QTextLayout, and answers caret, hit-test and
 * drawing requests from that fixed result. Lines are placed in rows of one height, lineHeight_, so
 * a vertical position converts to a line number by division. Moving the caret up or down combines
 * the caret rectangle with the hit test. A changed text, font or width needs a new object.
 */
#include "platform/ui/EditableTextLayout.h"

#include "platform/graphics/GraphicsContext.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

// QTextLayout breaks lines at a line separator, not at a newline; the swap is one character for
// one, so the caller's indexes stay valid. layout_ is declared before font_, so it reads the font
// before the move.
EditableTextLayout::EditableTextLayout(
    const QString& text, std::shared_ptr<const Font> font, float width, TextAlignment alignment)
    : layout_(std::make_unique<QTextLayout>(
        QString(text).replace(QChar(u'\n'), QChar::LineSeparator), font->qFont()))
    , font_(std::move(font))
{
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    lineHeight_ = std::ceil(font_->lineHeight());
    ascent_ = font_->ascender();
    layout_->beginLayout();
    float y = 0;
    float widest = 0;
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid())
            break;
        if (width > 0)
            line.setLineWidth(width);
        else
            line.setLineWidth(1e6);
        const float used = static_cast<float>(line.naturalTextWidth());
        widest = std::max(widest, used);
        // Alignment needs a set width: with width 100 and a line using 60, x is 20 when centred
        // and 40 when right-aligned.
        float x = 0;
        if (width > 0 && alignment == TextAlignment::Center)
            x = (width - used) / 2;
        else if (width > 0 && alignment == TextAlignment::Right)
            x = width - used;
        line.setPosition(QPointF(x, y));
        y += lineHeight_;
    }
    layout_->endLayout();
    usedWidth_ = std::ceil(widest);
    const float height = std::max(lineHeight_, y);
    size_ = Size(width > 0 ? width : usedWidth_, height);
}

// Defined where QTextLayout is a complete type, which unique_ptr needs to delete it; the header
// merely declares it.
EditableTextLayout::~EditableTextLayout() = default;

int EditableTextLayout::lineCount() const
{
    return std::max(1, layout_->lineCount());
}

Rect EditableTextLayout::caretRect(qsizetype index) const
{
    if (layout_->lineCount() == 0)
        return Rect(0, 0, 2, lineHeight_);
    // The text's length is itself a valid index: the caret after the last character.
    index = std::clamp<qsizetype>(index, 0, layout_->text().size());
    QTextLine line = layout_->lineForTextPosition(static_cast<int>(index));
    if (!line.isValid())
        line = layout_->lineAt(layout_->lineCount() - 1);
    // A caret after a line's trailing newline sits at the start of the next line.
    if (index > 0 && index == layout_->text().size()
        && layout_->text().at(index - 1) == QChar::LineSeparator) {
        return Rect(0, static_cast<float>(line.y()) + lineHeight_, 2, lineHeight_);
    }
    const float x = static_cast<float>(line.cursorToX(static_cast<int>(index)));
    return Rect(std::floor(x), static_cast<float>(line.y()), 2, lineHeight_);
}

qsizetype EditableTextLayout::indexAtPoint(Point point) const
{
    const int count = layout_->lineCount();
    if (count == 0)
        return 0;
    // Flooring before the cast keeps points above the block apart from row 0: with rows of 20, y =
    // -5 gives -1, and y = 45 gives row 2.
    int lineIndex = static_cast<int>(std::floor(point.y / lineHeight_));
    if (lineIndex < 0)
        return 0;
    if (lineIndex >= count)
        return layout_->text().size();
    QTextLine line = layout_->lineAt(lineIndex);
    return line.xToCursor(point.x);
}

qsizetype EditableTextLayout::indexOnAdjacentLine(qsizetype index, int direction) const
{
    const Rect caret = caretRect(index);
    // Aims at the middle of the neighbouring row. With rows of 20 and a caret at y = 20, direction
    // 1 gives 50 (row 2) and -1 gives 10 (row 0); from row 0, -1 gives -10, the text's start.
    const float y = caret.origin.y + lineHeight_ / 2 + direction * lineHeight_;
    if (y < 0)
        return 0;
    if (y >= size_.height)
        return layout_->text().size();
    return indexAtPoint(Point(caret.origin.x, y));
}

void EditableTextLayout::draw(GraphicsContext& context, Point origin, const Style& style) const
{
    context.drawWith([&](QPainter& painter) {
        QList<QTextLayout::FormatRange> formats;
        if (style.selection.isFound() && !style.selection.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(style.selection.location);
            range.length = static_cast<int>(style.selection.length);
            range.format.setBackground(style.selectionColor.toQColor());
            formats.append(range);
        }
        if (style.marked.isFound() && !style.marked.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(style.marked.location);
            range.length = static_cast<int>(style.marked.length);
            range.format.setFontUnderline(true);
            range.format.setBackground(QColor(0, 122, 255, 40));
            formats.append(range);
        }
        painter.setPen(style.textColor.toQColor());
        layout_->draw(&painter, QPointF(origin.x, origin.y), formats);
        // An empty selection marks the caret's place, so highlight and caret exclude each other.
        // Filled last, the caret lies over the text.
        if (style.showCaret && style.selection.isFound() && style.selection.isEmpty()) {
            const Rect caret = caretRect(style.selection.location);
            painter.fillRect(QRectF(origin.x + caret.origin.x, origin.y + caret.origin.y, caret.size.width,
                                 caret.size.height),
                style.caretColor.toQColor());
        }
    });
}

} // namespace platform
