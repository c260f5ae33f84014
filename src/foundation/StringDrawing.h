#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Label.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {
class GraphicsContext;
}

// Draws the text (with the label's line-break modes) into the context within rect, from its top-left corner,
// wrapped and cut as the line-break mode says, in colour. With a shadow colour the text is first drawn in it,
// moved by the offset (one point down by default), and then in colour over it. Answers the size of the drawn
// text.
platform::Size ts_drawInRect(platform::GraphicsContext& context, const QString& text,
    const platform::Rect& rect, std::shared_ptr<const platform::Font> font,
    platform::LineBreakMode lineBreakMode, const platform::Color& color,
    std::optional<platform::Color> shadowColor, platform::Size shadowOffset = platform::Size(0, 1));
