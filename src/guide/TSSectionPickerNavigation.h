#pragma once

#include <memory>

namespace platform {
class NavigationController;
}
class TSSectionPickerViewController;
class TSUserAccount;

// The section pickers an account's sub-sections pushed on a navigation stack, and taking them off
// again once the account is gone. Main thread.
namespace TSSectionPickerNavigation {

// With an account: whether the picker shows that account's service. Without one: whether it shows
// some service's sections at all.
bool shouldPopSectionPicker(const TSSectionPickerViewController& picker, const TSUserAccount* account);

// Pops, animated, the pickers on top of the stack that qualify, stopping at the first that does not.
void popAccountSubsectionViewControllersForAccount(
    platform::NavigationController& navigation, const TSUserAccount* account);
// The same for every service's pickers.
void popAccountSubsectionViewControllers(platform::NavigationController& navigation);

} // namespace TSSectionPickerNavigation
