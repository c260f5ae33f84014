#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {
class View;
}

// A label with the text, font, text colour and background set in that order and sized to fit its
// text. Without a background colour it is transparent and not opaque.
std::shared_ptr<platform::Label> labelWithText(const QString& text,
    std::shared_ptr<const platform::Font> font, const platform::Color& color,
    std::optional<platform::Color> backgroundColor);
// The same on white.
std::shared_ptr<platform::Label> labelWithText(
    const QString& text, std::shared_ptr<const platform::Font> font, const platform::Color& color);

// Places the label vertically so that its capital letters are centred on the other view's frame:
// y = other.y + (other.height − capHeight) / 2 + ascender − capHeight, with the label font's metrics.
// Both frames are taken as they are, so the two views should share a superview.
void centerTextVerticallyWith(platform::Label* label, const platform::View* other);
