#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

// A layer that draws one string in a font and colour from the top left of its bounds, on one line
// (what does not fit is cut off at the bounds' right edge). Made for masks cut to a word.
class TextLayer : public Layer {
public:
    static std::shared_ptr<TextLayer> create();

    const QString& string() const { return string_; }
    void setString(const QString& string);
    // The system font of 36 points until one is set.
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);
    // White by default.
    const Color& foregroundColor() const { return foregroundColor_; }
    void setForegroundColor(const Color& color);

    void drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const override;

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override;
    void copyStateFrom(const Layer& other) override;

private:
    QString string_;
    std::shared_ptr<Font> font_;
    Color foregroundColor_ = Color::white(1, 1);
};

} // namespace platform
