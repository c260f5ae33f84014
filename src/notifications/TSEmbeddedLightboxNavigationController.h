#pragma once

#include "notifications/TSDataLossConfirming.h"

#include "platform/ui/NavigationController.h"
#include "ui/TSPopoverController.h"

#include <memory>

// The stack a lightbox sits in, so that its custom pages can push screens of their own (the
// magazine form's category list). It answers for its top screen whether closing would lose what
// the person typed, and in a popover places itself as the lightbox it holds does, or whole in the
// middle of the screen when asked to (the phone's). Main thread.
class TSEmbeddedLightboxNavigationController : public platform::NavigationController,
                                               public TSDataLossConfirming,
                                               public TSPopoverContent {
public:
    static std::shared_ptr<TSEmbeddedLightboxNavigationController> create(
        const std::shared_ptr<platform::ViewController>& root);
    QString className() const override { return QStringLiteral("TSEmbeddedLightboxNavigationController"); }

    bool shouldShowDataLossConfirmationAlert() const override;
    // Where the bubble has no room beside its target (a popover from the whole window), it is
    // centred rather than shrunk away.
    bool forceFullScreen() const override;
    void setForceFullScreen(bool on) { forceFullScreen_ = on; }

    bool ts_shouldAutorotate() const { return shouldAutorotate_; }
    void setTs_shouldAutorotate(bool on) { shouldAutorotate_ = on; }

private:
    bool shouldAutorotate_ = true;
    bool forceFullScreen_ = false;
};
