#pragma once

#include "settings/TSBrowserChoice.h"

// The settings' browser row over the browser controller: the browsers it offers, the current one's
// name, and its picker.
class TSMediaBrowserChoice final : public TSBrowserChoice {
public:
    std::size_t availableBrowserCount() const override;
    QString currentBrowserDisplayName() const override;
    std::shared_ptr<platform::ViewController> makeBrowserPicker() override;

    // Puts it behind the settings, once for the process.
    static void install();
};
