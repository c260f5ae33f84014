#pragma once

#include "magazines/TSDataLossGuarding.h"

#include "ui/TSPopoverController.h"

#include "platform/ui/NavigationController.h"

#include <memory>

// The stack that holds the magazine form and its category list wherever they are shown: in the
// root's popover during a flip, or over the root. It answers for its top screen whether closing it
// would lose what the person typed, and in a popover takes the whole screen when its bubble does not
// fit. Main thread.
class TSMagazineNavigationController : public platform::NavigationController,
                                       public TSDataLossGuarding,
                                       public TSPopoverContent {
public:
    static std::shared_ptr<TSMagazineNavigationController> create(
        const std::shared_ptr<platform::ViewController>& root);
    QString className() const override { return QStringLiteral("TSMagazineNavigationController"); }

    bool shouldShowDataLossConfirmationAlert() const override;
    QString dirtyConfirmationTitle() const override;
    QString dirtyConfirmationMessage() const override;
    bool forceFullScreen() const override { return true; }
    bool shouldRecalculatePopoverArrowDirection() const override { return true; }

private:
    const TSDataLossGuarding* topGuard() const;
};
