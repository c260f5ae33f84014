/*
 * Builds a settings row around a switch that is made on first use and reports its changes through
 * an action handler to a weakly held delegate. Layout puts the switch at the right edge and then
 * shortens the labels that would run into it.
 */
#include "settings/TSSwitchCell.h"

#include "settings/TSSettingsCellDelegate.h"

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kSwitchCellToggled { "switchCellToggled:" };

} // namespace

TSSwitchCell::TSSwitchCell(platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    handle(kSwitchCellToggled, [this](platform::Control*) {
        if (const auto d = delegate())
            d->switchCellDidToggle(*this);
    });
}

TSSwitchCell::~TSSwitchCell() = default;

const std::shared_ptr<platform::Switch>& TSSwitchCell::toggleSwitch()
{
    if (!switch_) {
        switch_ = platform::Switch::create();
        switch_->sizeToFit();
        switch_->addTarget(sharedFrom(this), kSwitchCellToggled, platform::ControlEventValueChanged);
        contentView()->addSubview(switch_);
    }
    return switch_;
}

void TSSwitchCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const auto& control = toggleSwitch();
    // The size comes from sizeToFit at creation; only the origin is set here. A content width of
    // 320 and a switch 51 wide give x = 320 - 51 - 10 = 259.
    platform::Rect frame = control->frame();
    frame.origin = { contentView()->bounds().width() - frame.width() - 10, centredY(frame.height()) };
    control->setFrame(frame);
    control->setBackgroundColor(cellColor());
    for (platform::Label* label : { textLabel().get(), detailTextLabel().get() }) {
        if (!label)
            continue;
        platform::Rect labelFrame = label->frame();
        // Only ever narrows a label: with the switch at 259, one starting at 15 may be at most 259
        // - 15 - 10 = 234 wide.
        labelFrame.size.width = std::min(labelFrame.width(), frame.minX() - labelFrame.minX() - 10);
        label->setFrame(labelFrame);
    }
}
