#pragma once

#include "settings/TSSettingsTableViewCell.h"

namespace platform {
class Label;
}
class TSSettingsCellDelegate;
class TSSettingsSlider;

// A settings row with a slider taking the right third, and optionally the value, rounded to a whole
// number, left of it. Every movement renews the value text and then tells the delegate.
class TSSliderCell : public TSSettingsTableViewCell {
public:
    explicit TSSliderCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSSliderCell() override;

    const std::shared_ptr<TSSettingsSlider>& slider();
    const std::shared_ptr<platform::Label>& valueLabel();
    bool showsValue() const { return showsValue_; }
    void setShowsValue(bool shows);
    std::shared_ptr<TSSettingsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // The value text: the value rounded to a whole number ("%0.f"), halves to even.
    static QString valueText(float value);
    void layoutSubviews() override;

private:
    void placeValueLabel();

    std::shared_ptr<TSSettingsSlider> slider_;
    std::shared_ptr<platform::Label> valueLabel_;
    std::weak_ptr<TSSettingsCellDelegate> delegate_;
    bool showsValue_ = false;
};
