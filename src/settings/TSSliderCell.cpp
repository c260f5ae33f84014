/*
 * Builds a settings row whose slider and value label are made on first use and laid out from the
 * right edge inwards. A movement enters through the handler set in the constructor, which rewrites
 * and re-places the label before the delegate hears of it. The label takes its position from the
 * slider's frame, so layout has to place the slider first.
 */
#include "settings/TSSliderCell.h"

#include "settings/TSSettingsCellDelegate.h"
#include "settings/TSSettingsSlider.h"

#include "foundation/TSColorPalette.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kSliderCellSlid { "sliderCellSlid:" };

} // namespace

TSSliderCell::TSSliderCell(platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The text is set before placing because the label's width follows from it. The delegate is
    // held weakly, so a row whose delegate is gone still renews its own label.
    handle(kSliderCellSlid, [this](platform::Control*) {
        valueLabel()->setText(valueText(slider()->value()));
        placeValueLabel();
        if (const auto d = delegate())
            d->sliderCellDidSlide(*this);
    });
}

TSSliderCell::~TSSliderCell() = default;

// For example, 2.5 gives "2", 3.5 gives "4" and 2.6 gives "3".
QString TSSliderCell::valueText(float value)
{
    // printf's "%0.f" rounds halves to even, as the platform's does.
    return QString::number(std::nearbyint(double(value)), 'f', 0);
}

const std::shared_ptr<TSSettingsSlider>& TSSliderCell::slider()
{
    // Made on demand and not in the constructor, because sharedFrom(this) needs a cell that a
    // shared pointer already owns.
    if (!slider_) {
        slider_ = std::make_shared<TSSettingsSlider>();
        slider_->sizeToFit();
        slider_->addTarget(sharedFrom(this), kSliderCellSlid, platform::ControlEventValueChanged);
        contentView()->addSubview(slider_);
    }
    return slider_;
}

const std::shared_ptr<platform::Label>& TSSliderCell::valueLabel()
{
    if (!valueLabel_) {
        valueLabel_ = std::make_shared<platform::Label>();
        valueLabel_->setFont(customValueFont());
        valueLabel_->setTextColor(TSColorPalette::textColor());
        valueLabel_->setText(valueText(slider()->value()));
        valueLabel_->setHidden(!showsValue_);
        contentView()->addSubview(valueLabel_);
    }
    return valueLabel_;
}

void TSSliderCell::setShowsValue(bool shows)
{
    // Stored first, since valueLabel() reads showsValue_ when it has to make the label.
    showsValue_ = shows;
    valueLabel()->setHidden(!shows);
}

void TSSliderCell::placeValueLabel()
{
    const auto& label = valueLabel();
    label->sizeToFit();
    platform::Rect frame = label->frame();
    // With the slider starting at 204 and a label 20 wide, the label starts at 204 - 10 - 20 =
    // 174.
    frame.origin = { slider()->frame().minX() - 10 - frame.width(), centredY(frame.height()) };
    label->setFrame(frame);
}

void TSSliderCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const auto& control = slider();
    const platform::Rect content = contentView()->bounds();
    // A content width of 320 gives a slider 106 wide that starts at 320 - 106 - 10 = 204.
    const float width = std::floor(content.width() / 3);
    const float height = content.height() - 4;
    control->setFrame(platform::Rect(content.width() - width - 10, centredY(height), width, height));
    control->setBackgroundColor(cellColor());
    const auto& label = valueLabel();
    label->setFont(customValueFont());
    label->setTextAlignment(platform::TextAlignment::Right);
    label->setBackgroundColor(cellColor());
    label->setText(valueText(control->value()));
    placeValueLabel();
    contentView()->bringSubviewToFront(label.get());
    contentView()->bringSubviewToFront(control.get());
}
