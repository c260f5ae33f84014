#pragma once

#include <QtCore/QString>

// A screen inside the root's popover that may hold input the person has not saved; the popover asks
// before it closes over it.
class TSDataLossGuarding {
public:
    virtual ~TSDataLossGuarding();

    virtual bool shouldShowDataLossConfirmationAlert() const = 0;
    // The confirmation's texts; empty for the popover's own.
    virtual QString dirtyConfirmationTitle() const { return QString(); }
    virtual QString dirtyConfirmationMessage() const { return QString(); }
};
