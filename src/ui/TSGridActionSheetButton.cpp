/*
 * Lays out a button as a square icon with its title beneath, and draws a replacement icon when no
 * artwork is found. The image button base class asks for the insets here when it places the icon,
 * while the title rectangle is measured from the text. The highlight is fitted last, because it
 * depends on where the title and the icon ended up.
 */
#include "ui/TSGridActionSheetButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/StringFormatting.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

TSGridActionSheetButton::TSGridActionSheetButton(const platform::Rect& frame)
    : TSImageButton(frame)
{
    setTitleColor(platform::Color::white(0.4f, 1), platform::ControlStateNormal);
    titleLabel()->setFont(titleFont());
    titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    titleLabel()->setNumberOfLines(2);
}

// Shared by the label and by the measuring in titleRectForContentRect; with different fonts the
// measured rectangle would not fit the drawn text.
std::shared_ptr<const platform::Font> TSGridActionSheetButton::titleFont()
{
    return defaultFontOfSize(14, 2);
}

platform::EdgeInsets TSGridActionSheetButton::imageEdgeInsets() const
{
    const platform::Size size = bounds().size;
    // Splits the width left over evenly on both sides: an 80 wide button gives (80 - 48) / 2 = 16.
    // The bottom inset takes all height beyond 48, which keeps the icon at the top.
    const float side = std::ceil((size.width - kIconSize) / 2);
    return platform::EdgeInsets(0, side, size.height - kIconSize, side);
}

platform::Rect TSGridActionSheetButton::titleRectForContentRect(const platform::Rect& contentRect) const
{
    const QString text = titleForState(platform::ControlStateNormal);
    platform::Size size;
    // An empty title keeps the zero size. Otherwise the width is the limit and the huge height
    // leaves wrapping free to add lines.
    if (!text.isEmpty())
        size = ts_integralSizeWithFont(text, titleFont(), platform::Size(contentRect.size.width, 1e6f),
            platform::LineBreakMode::WordWrap);
    return platform::Rect(
        TSRoundToPixelGrid((contentRect.size.width - size.width) / 2), kIconSize, size.width, size.height);
}

void TSGridActionSheetButton::layoutHighlightView()
{
    // The base class runs first, so that the overlay exists with its own frame before it is
    // extended here.
    TSImageButton::layoutHighlightView();
    auto* overlay = highlightView();
    if (!overlay)
        return;
    if (!titleForState(platform::ControlStateNormal).isEmpty()) {
        // The title frame is read next and would be out of date if layout were still pending.
        layoutIfNeeded();
        const platform::Rect title = titleLabel()->frame();
        platform::Rect frame = title.unionWith(overlay->frame());
        // The union reaches the lower of the two bottoms; this cuts it at the title. With a top at
        // 0 and a title from 48 to 82, the height is 82.
        frame.size.height = title.maxY() - frame.origin.y;
        overlay->setFrame(frame);
    } else {
        overlay->setFrame(remoteImageView()->frame());
    }
}

std::shared_ptr<platform::Object> TSGridActionSheetButton::iconOrMonogram(
    const QString& imageName, const QString& label)
{
    if (auto found = imageName.isEmpty() ? nullptr : ts_imageNamed(imageName))
        return found;
    constexpr float kSize = kIconSize;
    const float scale = platform::Screen::mainScreen().scale();
    auto context = platform::GraphicsContext::createImageContext(platform::Size(kSize, kSize), false, scale);
    if (!context)
        return nullptr;
    // The remainder is 0 to 359, so the hue stays below 1, and equal labels get equal colours. A
    // hash of 725 leaves 5, a hue of about 0.014.
    const float hue = float(qHash(label) % 360u) / 360.0f;
    context->setFillColor(platform::Color::hsb(hue, 0.55f, 0.75f));
    context->fillPath(platform::Path::roundedRect(platform::Rect(0, 0, kSize, kSize), 10));
    const QString initial = label.left(1).toUpper();
    const auto font = platform::Font::boldSystemFont(24);
    // A first drawing into a throwaway context serves only to learn the size of the initial, which
    // the second drawing needs for centring. A 20 by 30 result puts the origin at 14, 9. Without a
    // scratch context, 24 by 24 is assumed.
    auto scratch = platform::GraphicsContext::createImageContext(platform::Size(kSize, kSize), false, 1);
    const auto size = scratch ? ts_drawInRect(*scratch, initial, platform::Rect(0, 0, kSize, kSize), font,
                          platform::LineBreakMode::Clip, platform::Color::white(1), std::nullopt)
                              : platform::Size(kSize / 2, kSize / 2);
    ts_drawInRect(*context, initial,
        platform::Rect((kSize - size.width) / 2, (kSize - size.height) / 2, size.width, size.height), font,
        platform::LineBreakMode::Clip, platform::Color::white(1), std::nullopt);
    return context->makeImage();
}
