#pragma once

// A screen that may hold input the person has not saved. Whatever holds it (a lightbox, the stack a
// lightbox sits in, a popover) asks before it closes over it.
class TSDataLossConfirming {
public:
    virtual ~TSDataLossConfirming() = default;
    virtual bool shouldShowDataLossConfirmationAlert() const = 0;
};
