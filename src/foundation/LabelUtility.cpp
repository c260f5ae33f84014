/*
 * Builds labels that come back already sized to their text, and sets a label's y origin from
 * another view's frame and the label's own font metrics. The text and font go in before the one
 * sizeToFit call, because the size follows from both.
 */
#include "foundation/LabelUtility.h"

#include "foundation/ViewUtility.h"

std::shared_ptr<platform::Label> labelWithText(const QString& text,
    std::shared_ptr<const platform::Font> font, const platform::Color& color,
    std::optional<platform::Color> backgroundColor)
{
    auto label = platform::Label::create(platform::Rect());
    label->setText(text);
    label->setFont(std::move(font));
    label->setTextColor(color);
    if (backgroundColor) {
        label->setBackgroundColor(*backgroundColor);
    } else {
        // An opaque view promises to fill its bounds, so the clear colour goes together with
        // opaque turned off.
        label->setBackgroundColor(platform::Color::clear());
        label->setOpaque(false);
    }
    label->sizeToFit();
    return label;
}

std::shared_ptr<platform::Label> labelWithText(
    const QString& text, std::shared_ptr<const platform::Font> font, const platform::Color& color)
{
    return labelWithText(text, std::move(font), color, platform::Color::white(1));
}

void centerTextVerticallyWith(platform::Label* label, const platform::View* other)
{
    if (!label || !label->font())
        return;
    // Without another view an empty rect stands in, so y then comes from the font metrics alone.
    const platform::Rect frame = other ? other->frame() : platform::Rect();
    const double capHeight = label->font()->capHeight();
    const double ascender = label->font()->ascender();
    const double y
        = double(frame.origin.y) + (double(frame.size.height) - capHeight) / 2 + ascender - capHeight;
    setFrameOriginY(label, float(y));
}
