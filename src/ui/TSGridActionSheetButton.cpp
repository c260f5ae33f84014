#include "ui/TSGridActionSheetButton.h"

#include "foundation/StringFormatting.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Label.h"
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

std::shared_ptr<const platform::Font> TSGridActionSheetButton::titleFont()
{
    return defaultFontOfSize(14, 2);
}

platform::EdgeInsets TSGridActionSheetButton::imageEdgeInsets() const
{
    const platform::Size size = bounds().size;
    const float side = std::ceil((size.width - kIconSize) / 2);
    return platform::EdgeInsets(0, side, size.height - kIconSize, side);
}

platform::Rect TSGridActionSheetButton::titleRectForContentRect(const platform::Rect& contentRect) const
{
    const QString text = titleForState(platform::ControlStateNormal);
    platform::Size size;
    if (!text.isEmpty())
        size = ts_integralSizeWithFont(text, titleFont(), platform::Size(contentRect.size.width, 1e6f),
            platform::LineBreakMode::WordWrap);
    return platform::Rect(
        TSRoundToPixelGrid((contentRect.size.width - size.width) / 2), kIconSize, size.width, size.height);
}

void TSGridActionSheetButton::layoutHighlightView()
{
    TSImageButton::layoutHighlightView();
    auto* overlay = highlightView();
    if (!overlay)
        return;
    if (!titleForState(platform::ControlStateNormal).isEmpty()) {
        layoutIfNeeded();
        const platform::Rect title = titleLabel()->frame();
        platform::Rect frame = title.unionWith(overlay->frame());
        frame.size.height = title.maxY() - frame.origin.y;
        overlay->setFrame(frame);
    } else {
        overlay->setFrame(remoteImageView()->frame());
    }
}
