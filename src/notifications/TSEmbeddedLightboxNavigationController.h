#pragma once

#include "notifications/TSDataLossConfirming.h"
#include "ui/TSPopoverController.h"

#include "platform/ui/NavigationController.h"

#include <memory>

// The stack a lightbox sits in, so that its custom pages can push screens of their own (the
// magazine form's category list). It answers for its top screen whether closing would lose what
// the person typed. In a popover that has no room beside what it points at (the phone's), it can ask
// to be shown whole in the middle of the screen. Main thread.
class TSEmbeddedLightboxNavigationController : public platform::NavigationController,
                                               public TSDataLossConfirming,
                                               public TSPopoverContent {
public:
    static std::shared_ptr<TSEmbeddedLightboxNavigationController> create(
        const std::shared_ptr<platform::ViewController>& root);
    QString className() const override { return QStringLiteral("TSEmbeddedLightboxNavigationController"); }

    bool shouldShowDataLossConfirmationAlert() const override;

    bool forceFullScreen() const override { return forceFullScreen_; }
    void setForceFullScreen(bool on) { forceFullScreen_ = on; }

    bool ts_shouldAutorotate() const { return shouldAutorotate_; }
    void setTs_shouldAutorotate(bool on) { shouldAutorotate_ = on; }

private:
    bool shouldAutorotate_ = true;
    bool forceFullScreen_ = false;
};
