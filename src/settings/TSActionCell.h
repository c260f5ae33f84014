#pragma once

#include "settings/TSSettingsTableViewCell.h"

// A settings row whose title is drawn in the row's tint colour: a row that does something when tapped.
class TSActionCell : public TSSettingsTableViewCell {
public:
    using TSSettingsTableViewCell::TSSettingsTableViewCell;
    ~TSActionCell() override;

    const platform::Color& tintColor() const { return tintColor_; }
    void setTintColor(const platform::Color& color);

    void layoutSubviews() override;

private:
    platform::Color tintColor_ = platform::Color::rgb(0, 0.478f, 1);
};
