#pragma once

#include "notifications/TSDataLossConfirming.h"

#include <QtCore/QString>

// A screen that may hold input the person has not saved (the flip sheet, the magazine form, the
// category list); the popover or sheet that holds it asks before it closes over it.
class TSDataLossGuarding : public TSDataLossConfirming {
public:
    ~TSDataLossGuarding() override;

    bool shouldShowDataLossConfirmationAlert() const override = 0;
    // The confirmation's texts; empty for the holder's own.
    virtual QString dirtyConfirmationTitle() const { return QString(); }
    virtual QString dirtyConfirmationMessage() const { return QString(); }
};
