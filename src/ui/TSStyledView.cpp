/*
 * Runs a caller-supplied block on each redraw with the full bounds, not the dirty rect; an empty
 * block adds nothing.
 */
#include "ui/TSStyledView.h"

TSStyledView::TSStyledView(const platform::Rect& frame)
    : View(frame)
{
}

void TSStyledView::setDrawRectBlock(DrawRectBlock block)
{
    drawRectBlock_ = std::move(block);
    setNeedsDisplay();
}

void TSStyledView::drawRect(platform::GraphicsContext& context, const platform::Rect& rect)
{
    View::drawRect(context, rect);
    if (drawRectBlock_)
        drawRectBlock_(context, bounds());
}
