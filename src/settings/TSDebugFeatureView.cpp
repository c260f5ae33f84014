/*
 * Draws an optional red outline and a set of half-transparent blue rectangles on a clear view that
 * takes no touches.
 */
#include "settings/TSDebugFeatureView.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"

TSDebugFeatureView::TSDebugFeatureView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(platform::Color::clear());
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void TSDebugFeatureView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    if (bezierPath_) {
        context.setStrokeColor(platform::Color::rgb(1, 0, 0));
        context.strokePath(*bezierPath_);
    }
    // Set after the outline is stroked, so only the rectangles are see-through; where they overlap
    // the blue grows denser.
    context.setAlpha(0.5f);
    context.setFillColor(platform::Color::rgb(0, 0, 1));
    for (const auto& rect : rectValues_)
        context.fillRect(rect);
}
