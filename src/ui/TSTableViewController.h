#pragma once

#include "platform/ui/TableViewController.h"

// The base of the screens that must be the platform's table controller: the system's rotation
// policy (every orientation on a tablet, portrait on a phone).
class TSTableViewController : public platform::TableViewController {
public:
    using platform::TableViewController::TableViewController;

    bool shouldAutorotate() const override { return true; }
    std::uint32_t supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const override;
};
