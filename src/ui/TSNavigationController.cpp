#include "ui/TSNavigationController.h"

#include "ui/TSViewController.h"

std::uint32_t TSNavigationController::supportedInterfaceOrientations() const
{
    return TSViewController::defaultSupportedInterfaceOrientations();
}

bool TSNavigationController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const
{
    return TSViewController::shouldViewControllerAutorotate(*this, orientation);
}
