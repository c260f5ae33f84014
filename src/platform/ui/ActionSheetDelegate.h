#pragma once

#include <cstdint>

namespace platform {

class ActionSheet;

// What an action sheet tells its delegate. A tap on a button: clicked, then will-dismiss, then
// (after the sheet has gone) did-dismiss, each with the button's index; a tap outside a sheet shown
// as a popover counts as a tap on the cancel button (index -1 when there is none). Every method does
// nothing by default.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, std::int32_t /*index*/) { }
    virtual void actionSheetCancel(ActionSheet& /*sheet*/) { }
    virtual void willPresentActionSheet(ActionSheet& /*sheet*/) { }
    virtual void didPresentActionSheet(ActionSheet& /*sheet*/) { }
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& /*sheet*/, std::int32_t /*index*/) { }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*sheet*/, std::int32_t /*index*/) { }
};

} // namespace platform
