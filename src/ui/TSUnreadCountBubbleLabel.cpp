/*
 * Draws an unread count as text in a rounded pill. setUnreadCount turns the number into capped
 * text, sizeThatFits measures the count itself, and drawRect paints both pill and text without the
 * label's own drawing. Highlighting swaps the colours: the pill takes the text colour and the text
 * takes the ribbon colour.
 */
#include "ui/TSUnreadCountBubbleLabel.h"

#include "foundation/DeviceUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

TSUnreadCountBubbleLabel::TSUnreadCountBubbleLabel(const platform::Rect& frame)
    : Label(frame)
    , bubbleColor_(platform::Color::white(2.0f / 3))
{
    // Clear, so that what lies behind shows around the pill's rounded ends.
    setBackgroundColor(platform::Color::clear());
    setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 14 : 16, 3));
    setTextAlignment(platform::TextAlignment::Center);
    setTextColor(TSColorPalette::whiteTextColor());
}

void TSUnreadCountBubbleLabel::setUnreadCount(std::uint32_t count)
{
    unreadCount_ = count;
    // With a maximum of 99, a count of 99 gives "99" and 100 gives "99+".
    if (count > maxUnreadCount_)
        setText(QStringLiteral("%1+").arg(maxUnreadCount_));
    else
        setText(QString::number(count));
    setNeedsDisplay();
}

platform::Size TSUnreadCountBubbleLabel::sizeThatFits(platform::Size) const
{
    // Unless lessMargin_ is set, counts up to 99 are measured as "99", so the pill keeps one width
    // from 0 to 99; 150 is measured as itself.
    const std::uint32_t measured = lessMargin_ ? unreadCount_ : std::max<std::uint32_t>(unreadCount_, 99);
    const platform::Size text = ts_integralSizeWithFont(QString::number(measured), font());
    return platform::Size(text.width + (lessMargin_ ? 8 : 14), text.height + 2);
}

void TSUnreadCountBubbleLabel::drawRect(platform::GraphicsContext& context, const platform::Rect& /*dirty*/)
{
    const platform::Rect b = bounds();
    const platform::Rect rect = b;
    context.setFillColor(isHighlighted() ? textColor() : bubbleColor_);
    // Half the height, rounded down, makes the ends round: 19 gives a radius of 9.
    context.fillPath(platform::Path::roundedRect(b, std::floor(b.size.height / 2)));
    const platform::Color color = isHighlighted() ? TSColorPalette::ribbonColor() : textColor();
    const float height
        = ts_integralSizeWithFont(text(), font(), rect.size.width, platform::LineBreakMode::Clip).height;
    platform::Rect textRect = TSRectCenteredInRect(platform::Rect(0, 0, rect.size.width, height), rect);
    if (TSMainScreenScale() <= 1.5f && ts_systemVersionIs7_0OrGreater())
        textRect.origin.y -= 1;
    // The drawing starts at the rect's left; the label's alignment places the line within it.
    const float lineWidth = ts_integralSizeWithFont(text(), font()).width;
    // In a rect 30 wide a line of 16 moves right by 7 when centred and by 14 when right-aligned;
    // the zero floor keeps a wider line from starting left of the rect.
    if (textAlignment() == platform::TextAlignment::Center)
        textRect.origin.x += std::max(0.0f, (textRect.size.width - lineWidth) / 2);
    else if (textAlignment() == platform::TextAlignment::Right)
        textRect.origin.x += std::max(0.0f, textRect.size.width - lineWidth);
    ts_drawInRect(context, text(), textRect, font(), platform::LineBreakMode::Clip, color, std::nullopt);
}
