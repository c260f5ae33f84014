#include "foundation/StringDrawing.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLine.h"
#include "platform/graphics/Typesetter.h"
#include "platform/ui/Label.h"

namespace {

// The label's layout serves as the line breaker and truncator, so drawn strings break and cut as
// labels do; the lines are then drawn from the rect's top.
platform::Size drawOnce(platform::GraphicsContext& context, const QString& text, const platform::Rect& rect,
    const std::shared_ptr<const platform::Font>& font, platform::LineBreakMode mode,
    const platform::Color& color)
{
    const auto label = platform::Label::create();
    label->setFont(font);
    label->setLineBreakMode(mode);
    label->setText(text);
    const auto layout = label->layoutFor(rect.size.width, rect.size.height, 0);
    if (!layout.font)
        return platform::Size();
    float baseline = rect.minY() + layout.font->ascender();
    for (const QString& line : layout.lines) {
        if (!line.isEmpty()) {
            platform::AttributedRun run;
            run.range = platform::TextRange { 0, int(line.size()) };
            run.attributes.font = layout.font;
            run.attributes.color = color;
            platform::Typesetter typesetter(line, { run });
            typesetter.line(0, int(line.size()))->draw(context, platform::Point(rect.minX(), baseline));
        }
        baseline += layout.font->lineHeight();
    }
    return platform::Size(layout.width, layout.height);
}

} // namespace

platform::Size ts_drawInRect(platform::GraphicsContext& context, const QString& text,
    const platform::Rect& rect, std::shared_ptr<const platform::Font> font,
    platform::LineBreakMode lineBreakMode, const platform::Color& color,
    std::optional<platform::Color> shadowColor, platform::Size shadowOffset)
{
    if (text.isEmpty() || !font)
        return platform::Size();
    if (shadowColor) {
        const platform::Rect moved(rect.origin.x + shadowOffset.width, rect.origin.y + shadowOffset.height,
            rect.size.width, rect.size.height);
        drawOnce(context, text, moved, font, lineBreakMode, *shadowColor);
    }
    return drawOnce(context, text, rect, font, lineBreakMode, color);
}
