#pragma once

#include "platform/graphics/Font.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSImageButton.h"

// The icon-over-title button of a grid section: a 48-point square icon at the top, the title
// centred below it (outside the frame; the button does not clip), one highlight over both.
class TSGridActionSheetButton : public TSImageButton {
public:
    explicit TSGridActionSheetButton(const platform::Rect& frame = platform::Rect());

    static constexpr float kIconSize = 48;
    static std::shared_ptr<const platform::Font> titleFont();
    // The named icon of the application's artwork; when its file is missing, a tile with the label's
    // initial, so that a share button never shows nothing.
    static std::shared_ptr<platform::Object> iconOrMonogram(const QString& imageName, const QString& label);

    const std::shared_ptr<TSGridActionSheetButtonItem>& buttonItem() const { return buttonItem_; }
    void setButtonItem(std::shared_ptr<TSGridActionSheetButtonItem> item) { buttonItem_ = std::move(item); }

    platform::EdgeInsets imageEdgeInsets() const override;
    float imageCornerRadius() const override { return 0; }
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;
    void layoutHighlightView() override;

private:
    std::shared_ptr<TSGridActionSheetButtonItem> buttonItem_;
};
