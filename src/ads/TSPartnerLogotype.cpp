/*
 * Measures the trimmed name on one line, opens an image context of just that size and draws the
 * text into it, so the picture has no margin of its own. A step that yields nothing ends in a null
 * image, which callers have to expect.
 */
#include "ads/TSPartnerLogotype.h"

#include "foundation/StringDrawing.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Screen.h"

#include <cmath>

std::shared_ptr<platform::Image> TSPartnerLogotype::draw(const QString& name, bool translucent, bool phone)
{
    const QString text = name.trimmed();
    if (text.isEmpty())
        return nullptr;
    std::shared_ptr<const platform::Font> font = platform::Font::withName(
        QStringLiteral("TiemposText-Medium"), phone ? kPhonePointSize : kTabletPointSize);
    // Without the named face the bold system font takes over at the same point size.
    if (!font)
        font = platform::Font::boldSystemFont(phone ? kPhonePointSize : kTabletPointSize);
    const platform::Size fitted
        = platform::sizeWithFont(text, *font, kMaximumWidth, platform::LineBreakMode::TruncatingTail);
    // Rounded up to whole points so the text still fits its own rectangle: 120.3 by 28.6 becomes
    // 121 by 29.
    const platform::Size size(std::ceil(fitted.width), std::ceil(fitted.height));
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    auto context
        = platform::GraphicsContext::createImageContext(size, false, platform::Screen::mainScreen().scale());
    if (!context)
        return nullptr;
    const platform::Color ink = translucent ? platform::Color::white(1) : platform::Color::white(0.1f);
    ts_drawInRect(*context, text, platform::Rect(0, 0, size.width, size.height), font,
        platform::LineBreakMode::TruncatingTail, ink, std::nullopt);
    return context->makeImage();
}
