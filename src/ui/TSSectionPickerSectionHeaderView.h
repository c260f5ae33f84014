#pragma once

#include "platform/ui/View.h"

namespace platform {
class Label;
}

class TSImageView;
class TSImageReference;

// The header of one group in the section pickers and people lists: a small title, an optional icon
// before it and a hairline along the bottom. Display style 1 is the dark look.
class TSSectionPickerSectionHeaderView : public platform::View {
public:
    explicit TSSectionPickerSectionHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSSectionPickerSectionHeaderView() override;

    // Made on first access, in the colours of the display style set by then.
    platform::Label* titleLabel();
    std::int32_t displayStyle() const { return displayStyle_; }
    void setDisplayStyle(std::int32_t style) { displayStyle_ = style; }
    void setIconImage(std::shared_ptr<TSImageReference> image) { iconImage_ = std::move(image); }
    void setForceHideBottomDividerLine(bool hide) { forceHideBottomDividerLine_ = hide; }
    platform::EdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(const platform::EdgeInsets& insets) { contentInsets_ = insets; }
    platform::Rect contentFrame() const { return bounds().inset(contentInsets_); }
    platform::View* bottomDivider() const { return bottomDivider_.get(); }
    TSImageView* iconImageView() const { return iconImageView_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::int32_t displayStyle_ = 0;
    std::shared_ptr<TSImageReference> iconImage_;
    std::shared_ptr<TSImageView> iconImageView_;
    bool forceHideBottomDividerLine_ = false;
    std::shared_ptr<platform::View> bottomDivider_;
    platform::EdgeInsets contentInsets_ { 0, 10, 0, 10 };
};
