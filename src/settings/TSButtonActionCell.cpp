/*
 * Creates its button on first use, passes the tap on to a weakly held delegate and positions the
 * button on every layout pass. The cell is the target of its own button, so the handler set up in
 * the constructor and the target added in button() must use the same action constant.
 */
#include "settings/TSButtonActionCell.h"

#include "settings/TSSettingsCellDelegate.h"

#include "foundation/TSColorPalette.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"

namespace {

constexpr platform::ControlAction kButtonActionCellPressed { "buttonActionCellPressed:" };

} // namespace

TSButtonActionCell::TSButtonActionCell(platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    handle(kButtonActionCellPressed, [this](platform::Control*) {
        if (const auto d = delegate())
            d->buttonActionCellWasPressed(*this);
    });
}

TSButtonActionCell::~TSButtonActionCell() = default;

// The button cannot be made in the constructor: sharedFrom needs a shared pointer that already
// owns the cell.
const std::shared_ptr<TSButton>& TSButtonActionCell::button()
{
    if (!button_) {
        button_ = std::make_shared<TSButton>();
        button_->titleLabel()->setFont(customTitleFont());
        button_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
        button_->setTitleColor(TSColorPalette::tessaryLinkBrightColor(), platform::ControlStateHighlighted);
        button_->addTarget(sharedFrom(this), kButtonActionCellPressed, platform::ControlEventTouchUpInside);
        contentView()->addSubview(button_);
    }
    return button_;
}

void TSButtonActionCell::setButtonTitle(const QString& title)
{
    buttonTitle_ = title;
    button()->setTitle(title);
    setNeedsLayout();
}

void TSButtonActionCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const auto& control = button();
    platform::Rect frame = control->frame();
    // Keeps 10 points free at the right: a button 80 wide in a content view 320 wide starts at
    // 230.
    frame.origin = { contentView()->bounds().width() - frame.width() - 10, centredY(frame.height()) };
    control->setFrame(frame);
    control->setBackgroundColor(cellColor());
    control->setHidden(buttonTitle_.isEmpty());
}
