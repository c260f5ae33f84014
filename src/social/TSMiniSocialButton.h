#pragma once

#include "ui/TSButton.h"

#include <cstdint>
#include <memory>

namespace platform {
class Font;
class Image;
} // namespace platform

// The small text-and-icon button: a social count under a phone item, and the general small button
// of covers, bars and rows, optionally bordered. Its style picks the title colours (0 light over
// pictures, 1 dark, 2 grey, 3 link); each setter restyles only when its value changes. Main thread.
class TSMiniSocialButton : public TSButton {
public:
    explicit TSMiniSocialButton(const platform::Rect& frame = platform::Rect());

    QString className() const override { return QStringLiteral("TSMiniSocialButton"); }

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);
    std::int32_t titleFontWeight() const { return titleFontWeight_; }
    void setTitleFontWeight(std::int32_t weight);

    static std::int32_t defaultTitleFontWeight() { return 1; }
    static std::shared_ptr<const platform::Font> titleFontWithWeight(std::int32_t weight);
    static std::shared_ptr<const platform::Font> defaultTitleFont();
    static platform::Size sizeForTitle(const QString& title, bool bordered);
    static platform::Size sizeForTitle(const QString& title, bool bordered, std::int32_t weight);
    // Image width, plus 6 and the title's width when there are both; the taller of the two; a
    // border adds 16 to the width and 8 to the height.
    static platform::Size sizeForTitle(const QString& title,
        const std::shared_ptr<const platform::Font>& font, const std::shared_ptr<platform::Image>& image,
        bool bordered);

    void updateAppearance();
    // The kit's mask images in the kit's button style that matches this one's.
    void setImageMaskName(const QString& maskName, bool selectable,
        std::optional<platform::Color> backgroundColor = std::nullopt);
    bool hasImageAndText() const;

    platform::Size sizeThatFits(platform::Size size) const override;
    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;

private:
    std::int32_t style_ = 0;
    bool bordered_ = false;
    std::int32_t titleFontWeight_ = defaultTitleFontWeight();
};
