#pragma once

#include "user/TSSocialAlertPresenting.h"

// The social actions' alerts as the application shows them: a TSAlertView with the cancel button and
// the other button, its answer passed on once. installServiceLayers() installs it.
class TSSocialAlertPresenter : public TSSocialAlertPresenting {
public:
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QString& otherButtonTitle, Completion completion) override;
};
