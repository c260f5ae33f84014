#pragma once

#include "platform/ui/GestureRecognizer.h"

// The delegate of an item view's tap recognizer: a touch that starts on a control (a button in the
// footer or a bar, a follow button) is the control's, so the recognizer never takes it from it.
class TSNanoControlTouchFilter : public platform::GestureRecognizerDelegate {
public:
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
};
