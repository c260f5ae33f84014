/*
 * Takes pickers off a navigation stack from the top down, testing each top screen before it pops
 * it and leaving the root screen in place.
 */
#include "guide/TSSectionPickerNavigation.h"

#include "guide/TSSectionPickerViewController.h"
#include "model/TSUserAccount.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"

namespace TSSectionPickerNavigation {

bool shouldPopSectionPicker(const TSSectionPickerViewController& picker, const TSUserAccount* account)
{
    if (account)
        return picker.serviceName() == account->serviceName();
    // A picker without a service name is left where it is.
    return !picker.serviceName().isEmpty();
}

void popAccountSubsectionViewControllersForAccount(
    platform::NavigationController& navigation, const TSUserAccount* account)
{
    TS_ASSERT_MAIN_THREAD();
    while (navigation.viewControllers().size() > 1) {
        const auto* picker
            = dynamic_cast<const TSSectionPickerViewController*>(navigation.topViewController().get());
        if (!picker || !shouldPopSectionPicker(*picker, account))
            return;
        // Going on after a pop that returned nothing could test the same top screen forever.
        if (!navigation.popViewControllerAnimated(true))
            return;
    }
}

void popAccountSubsectionViewControllers(platform::NavigationController& navigation)
{
    popAccountSubsectionViewControllersForAccount(navigation, nullptr);
}

} // namespace TSSectionPickerNavigation
