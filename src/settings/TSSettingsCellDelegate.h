#pragma once

class TSButtonActionCell;
class TSSliderCell;
class TSSwitchCell;
class TSTextFieldCell;
class TSTextViewCell;

// What the settings control cells tell whoever owns their rows; the first argument is the cell, whose
// context says which row spoke. Each message defaults to doing nothing.
class TSSettingsCellDelegate {
public:
    virtual ~TSSettingsCellDelegate() = default;

    virtual void switchCellDidToggle(TSSwitchCell& /*cell*/) { }
    virtual void textFieldCellDidBeginEditing(TSTextFieldCell& /*cell*/) { }
    // didReturn: the Return key ended the editing (the field then also ends editing, and the message
    // comes again with false).
    virtual void textFieldCellDidEndEditing(TSTextFieldCell& /*cell*/, bool /*didReturn*/) { }
    virtual void textFieldValueChanged(TSTextFieldCell& /*cell*/) { }
    virtual void sliderCellDidSlide(TSSliderCell& /*cell*/) { }
    virtual void buttonActionCellWasPressed(TSButtonActionCell& /*cell*/) { }
    virtual void textViewCellDidBeginEditing(TSTextViewCell& /*cell*/) { }
    virtual void textViewCellDidEndEditing(TSTextViewCell& /*cell*/) { }
    virtual void textViewCellValueChanged(TSTextViewCell& /*cell*/) { }
};
