/*
 * Paints a tab button for each control state by tinting one mask image, and keeps that painting in
 * step with the bar's style. Construction and a change of style both end in updateAppearance,
 * which reads the item's mask name again and replaces the images set earlier, so nothing carries
 * over from the previous style. Nothing here watches the item: if its mask name changes,
 * updateAppearance has to be called again.
 */
#include "TSNanoTabBarItemView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "platform/graphics/Image.h"

#include <QtGui/QImage>

namespace {

// A one-point square of the colour, stretched under a selected tab.
std::shared_ptr<platform::Image> nanoTabBarFillImage(const platform::Color& color)
{
    QImage bitmap(1, 1, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color.toQColor());
    return platform::Image::create(std::move(bitmap));
}

platform::Color nanoTabBarRGB(float r, float g, float b)
{
    return platform::Color::rgb(r, g, b);
}

} // namespace

TSNanoTabBarItemView::TSNanoTabBarItemView(std::shared_ptr<TSNanoTabBarItem> item, std::uint32_t style)
    : platform::Button(platform::ButtonType::Custom, platform::Rect())
    , tabBarItem_(std::move(item))
    , style_(style)
{
    // Called directly because setStyle returns early when the value equals style_, which the
    // initialiser has already set.
    updateAppearance();
}

TSNanoTabBarItemView::~TSNanoTabBarItemView() = default;

void TSNanoTabBarItemView::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateAppearance();
}

platform::Color TSNanoTabBarItemView::backgroundColorForStyle(std::uint32_t style)
{
    return style == 0 ? TSColorPalette::tabBarBackgroundColor() : TSColorPalette::pageColor();
}

void TSNanoTabBarItemView::updateAppearance()
{
    const QString name = tabBarItem_ ? tabBarItem_->maskImageName() : QString();
    const bool dark = style_ != 1;
    const platform::Color background = backgroundColorForStyle(dark ? 0 : 1);
    const platform::Color normal
        = dark ? TSColorPalette::tabBarUnselectedColor() : nanoTabBarRGB(0.784f, 0.78f, 0.784f);
    const platform::Color highlighted
        = dark ? TSColorPalette::tabBarSelctedColor() : nanoTabBarRGB(0, 0.463f, 0.659f);
    // In style 0 a selected tab keeps the normal icon colour, since the fill beneath it marks the
    // selection. Style 1 has no fill, so the icon itself changes colour.
    const platform::Color selected
        = dark ? TSColorPalette::tabBarUnselectedColor() : nanoTabBarRGB(0.094f, 0.604f, 0.788f);
    const platform::Color selectedHighlighted = dark ? selected : nanoTabBarRGB(0, 0.463f, 0.659f);
    // The icon is made against the colour it will sit on, so this must stay the same colour as the
    // fill set at the end.
    const platform::Color selectedBackground = dark ? TSColorPalette::tabBarSelctedColor() : background;
    auto icon = [&](const platform::Color& color, const platform::Color& on) {
        return name.isEmpty() ? nullptr : imageWithMaskImageNamed(name, color, std::nullopt, on);
    };
    setImage(icon(normal, background), platform::ControlStateNormal);
    setImage(icon(highlighted, background), platform::ControlStateHighlighted);
    setImage(icon(selected, selectedBackground), platform::ControlStateSelected);
    setImage(icon(selectedHighlighted, selectedBackground),
        platform::ControlStateSelected | platform::ControlStateHighlighted);
    // Null in style 1, and still set below, so that a change from style 0 replaces the old fill.
    const auto fill = dark ? nanoTabBarFillImage(TSColorPalette::tabBarSelctedColor()) : nullptr;
    setBackgroundImage(fill, platform::ControlStateSelected);
    setBackgroundImage(fill, platform::ControlStateSelected | platform::ControlStateHighlighted);
}
