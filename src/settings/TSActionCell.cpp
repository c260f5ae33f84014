/*
 * Paints the title in the tint colour, and again after the base class's layout, so that the tint
 * wins.
 */
#include "settings/TSActionCell.h"

#include "platform/ui/Label.h"

TSActionCell::~TSActionCell() = default;

void TSActionCell::setTintColor(const platform::Color& color)
{
    tintColor_ = color;
    textLabel()->setTextColor(color);
}

void TSActionCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    textLabel()->setTextColor(tintColor_);
}
