#pragma once

#include "social/TSAccountChooserViewController.h"
#include "social/TSComposeAccountButton.h"
#include "ui/TSPopoverController.h"

#include <memory>

// The tablet compose view's account button: it shows the account that will post and, tapped, opens
// the accounts' list in a popover beside itself, staying highlighted while the list is up; a newly
// chosen account goes to its delegate. A second tap, the list finishing or a tap outside closes it.
// Made with create(). Main thread.
class TSAccountChooserPopoverButton : public TSComposeAccountButton,
                                      public TSAccountChooserViewControllerDelegate,
                                      public TSPopoverControllerDelegate {
public:
    static std::shared_ptr<TSAccountChooserPopoverButton> create();
    TSAccountChooserPopoverButton();
    ~TSAccountChooserPopoverButton() override;
    QString className() const override { return QStringLiteral("TSAccountChooserPopoverButton"); }

    // Installs the maker the compose view asks for its button.
    static void install();
    static void uninstall();

    // Opens the list, or closes it when it is open.
    void handlePressed();
    void dismissPopover() override;
    // The list while it is up.
    const std::shared_ptr<TSPopoverController>& popoverController() const { return popoverController_; }
    const std::shared_ptr<TSAccountChooserViewController>& chooser() const { return chooser_; }

    void accountChooserViewControllerDidChangeCurrentAccounts(
        TSAccountChooserViewController& chooser) override;
    void accountChooserViewControllerDidFinish(TSAccountChooserViewController& chooser) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;

private:
    void closePopoverAnimated();
    void forgetPopover();

    std::shared_ptr<TSPopoverController> popoverController_;
    // A popover fading out after the button closed it.
    std::shared_ptr<TSPopoverController> closingPopover_;
    std::shared_ptr<TSAccountChooserViewController> chooser_;
};
