#include "ui/TSPaperButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

using platform::Color;
using platform::ControlStateDisabled;
using platform::ControlStateHighlighted;
using platform::ControlStateNormal;
using platform::Rect;
using platform::Size;

TSPaperButton::TSPaperButton(const Rect& frame)
    : TSButton(frame)
{
    setBordered(true);
    shouldAdjustFontForStyle_ = true;
    setAdjustsImageWhenHighlighted(false);
    setExclusiveTouch(true);
    setHitInsets(platform::EdgeInsets(-16, -8, -16, -8));
    titleLabel()->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    style_ = 0;
    updateAppearance();
}

float TSPaperButton::defaultHeight()
{
    return TSIsPhoneIdiom() ? 36 : 42;
}

float TSPaperButton::defaultFontSize()
{
    return TSIsPhoneIdiom() ? 16 : 18;
}

bool TSPaperButton::isTranslucentStyle(std::int32_t style)
{
    return style == 1 || style == 5;
}

std::shared_ptr<const platform::Font> TSPaperButton::textFontForStyle(std::int32_t style, bool /*bordered*/)
{
    return defaultFontOfSize(defaultFontSize(), (style == 3 || style == 6) ? 2 : 1);
}

float TSPaperButton::widthWithTitle(const QString& title, std::int32_t style, bool bordered)
{
    float width
        = title.isNull() ? 0 : ts_integralSizeWithFont(title, textFontForStyle(style, bordered)).width;
    if (bordered && (style == 4 || style == 5))
        width += 8;
    return width + 16;
}

void TSPaperButton::setStyle(std::int32_t style)
{
    TS_ASSERT_MAIN_THREAD();
    if (style == style_)
        return;
    style_ = style;
    updateAppearance();
    sizeToFit();
}

void TSPaperButton::setBordered(bool bordered)
{
    if (bordered == bordered_)
        return;
    bordered_ = bordered;
    updateAppearance();
    sizeToFit();
}

std::shared_ptr<const platform::Font> TSPaperButton::titleFont() const
{
    return titleLabel()->font();
}

void TSPaperButton::setTitleFont(std::shared_ptr<const platform::Font> font)
{
    titleLabel()->setFont(std::move(font));
}

bool TSPaperButton::hasImageAndText() const
{
    return !title().isEmpty() && currentImage() != nullptr;
}

void TSPaperButton::tintColorDidChange()
{
    TSButton::tintColorDidChange();
    updateAppearance();
}

void TSPaperButton::updateAppearance()
{
    if (style_ == 8)
        return;
    ++appearanceUpdates_;
    if (shouldAdjustFontForStyle_)
        titleLabel()->setFont(textFontForStyle(style_, bordered_));

    const bool translucent = isTranslucentStyle(style_);
    Color normal;
    Color disabled;
    if ((bordered_ && isDoneStyle()) || translucent || style_ == 2) {
        normal = TSColorPalette::whiteTextColor();
        disabled = Color::white(1, 0.8f);
    } else {
        normal = TSColorPalette::paperButtonTextColor();
        disabled = TSColorPalette::paperButtonTextColor();
    }
    if (style_ == 7)
        normal = Color::white(0); // the platform's dark text colour
    const Color highlighted = TSColorPalette::buttonHighlightedColor();

    std::optional<Color> normalShadow;
    std::optional<Color> disabledShadow;
    if (translucent) {
        normalShadow = TSColorPalette::translucentTextShadowColor();
        disabledShadow = Color::white(0, 0);
    }
    titleLabel()->setShadowOffset(Size(0, 1));

    if (!bordered_) {
        if (!translucent)
            normal = tintColor();
        if (isBackStyle()) {
            const std::optional<Color> background
                = style_ == 4 ? std::optional<Color>(TSColorPalette::pageColor()) : std::nullopt;
            setImage(imageWithMaskImageNamed(
                         QStringLiteral("icon-back-mask.png"), normal, normalShadow, background),
                ControlStateNormal);
            setImage(imageWithMaskImageNamed(QStringLiteral("icon-back-mask.png"), highlighted),
                ControlStateHighlighted);
        }
    }

    setTitleColor(normal, ControlStateNormal);
    setTitleColor(disabled, ControlStateDisabled);
    setTitleColor(highlighted, ControlStateHighlighted);
    setTitleShadowColor(normalShadow, ControlStateNormal);
    setTitleShadowColor(Color::clear(), ControlStateHighlighted);
    setTitleShadowColor(disabledShadow, ControlStateDisabled);

    if (bordered_) {
        QString base;
        switch (style_) {
        case 0:
            base = QStringLiteral("paperbutton-flat");
            break;
        case 1:
        case 2:
            base = QStringLiteral("paperbutton-translucent");
            break;
        case 3:
        case 6:
            base = QStringLiteral("paperbutton-done-flat");
            break;
        case 7:
            base = QStringLiteral("paperbutton-action");
            break;
        default:
            break;
        }
        if (base.isEmpty()) {
            TS_ASSERTION_FAILURE(
                QStringLiteral("Can't find bordered style for TSPaperButton style=%1").arg(style_));
            setBackgroundImage(nullptr, ControlStateNormal);
            setBackgroundImage(nullptr, ControlStateHighlighted);
            return;
        }
        const auto normalImage = ts_imageNamed(base + QStringLiteral(".png"));
        const auto downImage = ts_imageNamed(base + QStringLiteral("-down.png"));
        const float cap = isDoneStyle() ? 10 : 3;
        auto stretch
            = [&](const std::shared_ptr<platform::Image>& image) -> std::shared_ptr<platform::Image> {
            if (!image || !normalImage)
                return nullptr;
            const Size s = normalImage->size();
            return image->resizable(platform::EdgeInsets(cap, 3, s.height - cap - 1, s.width - 4),
                platform::Image::ResizingMode::Stretch);
        };
        setBackgroundImage(stretch(normalImage), ControlStateNormal);
        setBackgroundImage(stretch(downImage), ControlStateHighlighted);
    } else {
        setBackgroundImage(nullptr, ControlStateNormal);
        setBackgroundImage(nullptr, ControlStateHighlighted);
    }
}

Size TSPaperButton::sizeThatFits(Size /*size*/) const
{
    const auto font = titleLabel()->font();
    Size fitted;
    auto consider = [&](const QString& candidate) {
        if (candidate.isEmpty())
            return;
        const Size measured = ts_integralSizeWithFont(candidate, font);
        if (measured.width > fitted.width)
            fitted = measured;
    };
    consider(title());
    for (const QString& candidate : possibleTitles_)
        consider(candidate);
    if (const auto image = currentImage()) {
        fitted.width += image->size().width;
        fitted.height = std::max(fitted.height, image->size().height);
    }
    if (hasImageAndText())
        fitted.width += 8;
    if (bordered_) {
        if (isBackStyle())
            fitted.width += 8;
        fitted.height = std::max(fitted.height, defaultHeight());
        fitted.width += 16 + additionalHorizontalMargin_;
        fitted.height += additionalVerticalMargin_;
    }
    return fitted;
}

Rect TSPaperButton::contentRectForBounds(const Rect& bounds) const
{
    Rect rect = TSButton::contentRectForBounds(bounds);
    if (bordered_ && isBackStyle()) {
        rect.origin.x += 8;
        rect.size.width -= 8;
    }
    return rect;
}

Rect TSPaperButton::imageRectForContentRect(const Rect& contentRect) const
{
    Rect rect = TSButton::imageRectForContentRect(contentRect);
    if (hasImageAndText())
        rect.origin.x -= 4;
    return rect;
}

Rect TSPaperButton::titleRectForContentRect(const Rect& contentRect) const
{
    Rect rect = TSButton::titleRectForContentRect(contentRect);
    if (hasImageAndText())
        rect.origin.x += 4;
    return rect;
}

QString TSPaperButton::description() const
{
    return TSButton::description() + QStringLiteral(" title = %1;").arg(title());
}
