/*
 * Draws a single string with its first baseline one ascent below the top of the bounds, clipped to
 * them. The setters run on the main thread, store the value and ask for a new display, even when
 * the value is the same.
 */
#include "platform/layers/TextLayer.h"

#include "platform/base/ThreadCheck.h"

#include <QtGui/QPainter>

namespace platform {

std::shared_ptr<TextLayer> TextLayer::create()
{
    return std::make_shared<TextLayer>();
}

void TextLayer::setString(const QString& string)
{
    TS_ASSERT_MAIN_THREAD();
    string_ = string;
    setNeedsDisplay();
}

void TextLayer::setFont(std::shared_ptr<Font> font)
{
    TS_ASSERT_MAIN_THREAD();
    font_ = std::move(font);
    setNeedsDisplay();
}

void TextLayer::setForegroundColor(const Color& color)
{
    TS_ASSERT_MAIN_THREAD();
    foregroundColor_ = color;
    setNeedsDisplay();
}

void TextLayer::drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const
{
    if (string_.isEmpty() || foregroundColor_.alpha() <= 0)
        return;
    // The fallback is not stored: font() stays null until a font is set.
    const std::shared_ptr<Font> font = font_ ? font_ : Font::systemFont(36);
    painter.save();
    painter.setTransform(toPixels);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Set after the transform, so the bounds are taken in the layer's coordinates; intersecting
    // keeps a clip the caller has set.
    painter.setClipRect(bounds().toQRectF(), Qt::IntersectClip);
    QColor color = foregroundColor_.toQColor();
    color.setAlphaF(color.alphaF() * opacity);
    painter.setPen(color);
    painter.setFont(font->qFont());
    // The first line's ascent below the top, as a label sets it.
    const QPointF origin(bounds().origin.x, bounds().origin.y + font->metrics().ascent());
    // Qt takes this point as the left end of the baseline: with the bounds' top at 0 and an ascent
    // of 30, it lies at y = 30.
    painter.drawText(origin, string_);
    painter.restore();
}

std::shared_ptr<Layer> TextLayer::makeEmptyCopy() const
{
    return std::make_shared<TextLayer>();
}

// The fields are copied one by one, so a new one must be added here too; the font object itself is
// shared.
void TextLayer::copyStateFrom(const Layer& other)
{
    Layer::copyStateFrom(other);
    // A presentation copy is made by makeEmptyCopy of the layer it copies: always one of ours.
    const auto& text = static_cast<const TextLayer&>(other);
    string_ = text.string_;
    font_ = text.font_;
    foregroundColor_ = text.foregroundColor_;
}

} // namespace platform
