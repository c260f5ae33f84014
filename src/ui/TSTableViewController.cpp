/*
 * Forwards both rotation questions to TSViewController's static helpers, so table screens follow
 * the same policy as that class.
 */
#include "ui/TSTableViewController.h"

#include "ui/TSViewController.h"

std::uint32_t TSTableViewController::supportedInterfaceOrientations() const
{
    return TSViewController::defaultSupportedInterfaceOrientations();
}

bool TSTableViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const
{
    return TSViewController::shouldViewControllerAutorotate(*this, orientation);
}
