/*
 * Draws a column of titles and turns touches on it into picks. drawRect and titleIndexAt work out
 * the same centred top from kLineHeight, so the title found is the one drawn under the finger; a
 * change to one needs the same change in the other. Touches that begin or move go through pick,
 * which reports a title through onPick_ only when it differs from lastPicked_.
 */
#include "platform/ui/TableViewIndex.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Touch.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

TableViewIndex::TableViewIndex()
{
    setOpaque(false);
    setBackgroundColor(Color::clear());
    setNeedsDisplay();
}

TableViewIndex::~TableViewIndex() = default;

void TableViewIndex::setTitles(const QStringList& titles)
{
    if (titles_ == titles)
        return;
    titles_ = titles;
    setNeedsDisplay();
}

std::int32_t TableViewIndex::titleIndexAt(float y) const
{
    if (titles_.isEmpty())
        return -1;
    const float top = (bounds().height() - kLineHeight * float(titles_.size())) / 2;
    // With 3 titles in a height of 100, top is (100 - 42) / 2 = 29. A y of 50 gives 21 / 14 = 1.5,
    // so index 1; a y of 10 gives -2, which the clamp turns into 0.
    const auto i = std::int32_t(std::floor((y - top) / kLineHeight));
    return std::clamp(i, 0, std::int32_t(titles_.size()) - 1);
}

void TableViewIndex::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    const Rect b = bounds();
    const float top = (b.height() - kLineHeight * float(titles_.size())) / 2;
    const Color tint = tintColor();
    const QStringList titles = titles_;
    context.drawWith([&](QPainter& painter) {
        QFont font = Font::boldSystemFont(11)->qFont();
        painter.setFont(font);
        painter.setPen(tint.toQColor());
        for (qsizetype i = 0; i < titles.size(); ++i)
            painter.drawText(
                QRectF(0, top + float(i) * kLineHeight, b.width(), kLineHeight), Qt::AlignCenter, titles[i]);
    });
}

void TableViewIndex::pick(const TouchSet& touches)
{
    if (touches.empty())
        return;
    const std::int32_t i = titleIndexAt(touches.front()->locationInView(this).y);
    // Small moves within one title stop here, so the callback runs once until the finger reaches
    // another title.
    if (i < 0 || i == lastPicked_)
        return;
    lastPicked_ = i;
    if (onPick_)
        onPick_(i);
}

void TableViewIndex::touchesBegan(const TouchSet& touches, const Event& /*event*/)
{
    // Forgetting the last pick lets a new touch on the same title report it again.
    lastPicked_ = -1;
    pick(touches);
}

void TableViewIndex::touchesMoved(const TouchSet& touches, const Event& /*event*/)
{
    pick(touches);
}

void TableViewIndex::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/)
{
    lastPicked_ = -1;
}

void TableViewIndex::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/)
{
    lastPicked_ = -1;
}

} // namespace platform
