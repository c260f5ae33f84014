#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class AlertView;

// What an alert tells its delegate. A tap on a button: clicked, then will-dismiss, then (after the
// alert has gone) did-dismiss, each with the button's index. Every method does nothing by default.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, std::int32_t /*index*/) { }
    // The system cancelled the alert (not a tap); it then dismisses with the cancel button's index.
    virtual void alertViewCancel(AlertView& /*alert*/) { }
    virtual void willPresentAlertView(AlertView& /*alert*/) { }
    virtual void didPresentAlertView(AlertView& /*alert*/) { }
    virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, std::int32_t /*index*/) { }
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, std::int32_t /*index*/) { }
    // Whether the first button after the cancel button is enabled (asked as the alert's text
    // fields change); no answer leaves it enabled.
    virtual std::optional<bool> alertViewShouldEnableFirstOtherButton(AlertView& /*alert*/)
    {
        return std::nullopt;
    }
};

} // namespace platform
