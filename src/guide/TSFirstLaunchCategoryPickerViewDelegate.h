#pragma once

#include "platform/base/Value.h"

class TSFirstLaunchCategoryPickerView;

// The host of a first-launch category page decides what may be picked and what the done button and
// the sign-in line do. A service category is usually refused at first and selected later, through
// selectButtonForServiceNamed, once the person has signed in to that service.
class TSFirstLaunchCategoryPickerViewDelegate {
public:
    virtual ~TSFirstLaunchCategoryPickerViewDelegate() = default;
    // Asked before an unselected category is selected by a tap; deselecting is never asked.
    virtual bool categoryPickerViewShouldSelectButtonWithDictionary(
        TSFirstLaunchCategoryPickerView& view, const platform::Value& dictionary)
        = 0;
    virtual void categoryPickerViewDidSetSelected(
        TSFirstLaunchCategoryPickerView& view, bool selected, const platform::Value& dictionary)
        = 0;
    virtual void categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView& view) = 0;
    virtual void categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView& view) = 0;
};
