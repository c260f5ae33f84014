#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Image;
}

// The field of a search bar; its touch area reaches past its edges by the hit outset.
class TSSearchTextField : public platform::TextField {
public:
    using platform::TextField::TextField;

    float hitOutset() const { return hitOutset_; }
    void setHitOutset(float outset) { hitOutset_ = outset; }
    bool pointInside(platform::Point point, const platform::Event* event) const override;

private:
    float hitOutset_ = 0;
};

// The search box: a stretchable background picture, inset by the margins, with a borderless text
// field over it and a small magnifier at the field's left. Pages that open search elsewhere make
// themselves the field's delegate and refuse the editing. Main thread.
class TSSearchBar : public platform::View {
public:
    explicit TSSearchBar(const platform::Rect& frame = platform::Rect());
    ~TSSearchBar() override;

    static constexpr float kTextFieldMarginLeft = 4;
    static constexpr float kIconGap = 10;

    const std::shared_ptr<TSSearchTextField>& searchTextField() const { return searchTextField_; }
    // The picture the bar draws, made at first use from "searchbox-default-background.png" when none
    // was set. Stretched between a left cap and a right cap of the same width; a bar laid out by its
    // owner takes the picture's height.
    const std::shared_ptr<platform::Image>& stretchableBackgroundImage() const;
    void setStretchableBackgroundImage(std::shared_ptr<platform::Image> image);
    // Insets of the picture from the bar's edges: 10 on a phone, 16 on a tablet.
    float marginLeft() const { return marginLeft_; }
    void setMarginLeft(float margin) { marginLeft_ = margin; }
    float marginRight() const { return marginRight_; }
    void setMarginRight(float margin) { marginRight_ = margin; }
    float textFieldMarginLeft() const { return textFieldMarginLeft_; }
    void setTextFieldMarginLeft(float margin) { textFieldMarginLeft_ = margin; }
    bool showSearchFieldIcon() const { return showSearchFieldIcon_; }
    void setShowSearchFieldIcon(bool show) { showSearchFieldIcon_ = show; }
    const std::shared_ptr<platform::Image>& searchFieldIconImage() const { return iconImage_; }
    void setSearchFieldIconImage(std::shared_ptr<platform::Image> image) { iconImage_ = std::move(image); }

    // The bar's own colour; the picture goes back to the default, and the bar is opaque only on the
    // page's or the guide's colour (an owner wanting another picture sets it after the colour).
    void setBackgroundColor(const platform::Color& color) override;
    // 36 on a phone, 31 on a tablet.
    static float minimumSearchBarHeight();
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::shared_ptr<TSSearchTextField> searchTextField_;
    mutable std::shared_ptr<platform::Image> background_;
    float marginLeft_ = 0;
    float marginRight_ = 0;
    float textFieldMarginLeft_ = kTextFieldMarginLeft;
    bool showSearchFieldIcon_ = true;
    std::shared_ptr<platform::Image> iconImage_;
};
