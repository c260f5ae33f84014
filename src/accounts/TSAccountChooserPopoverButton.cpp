/*
 * Opens and closes the account list's popover for a button that is its own press target and the
 * delegate of both the list and the popover. A press builds the list from the button's accounts;
 * choices come back through the chooser callbacks, and the popover reports its end separately. Two
 * slots keep the popover in use apart from one still fading out, so a new list can open during the
 * fade. Every way of closing also drops the chooser and the highlight.
 */
#include "accounts/TSAccountChooserPopoverButton.h"

#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"

#include "platform/ui/NavigationController.h"

namespace {

constexpr platform::ControlAction kChooserPopoverButtonPressed { "handlePressed:" };

} // namespace

std::shared_ptr<TSAccountChooserPopoverButton> TSAccountChooserPopoverButton::create()
{
    auto button = std::make_shared<TSAccountChooserPopoverButton>();
    // Done here and not in the constructor, because the target is a shared pointer to the button,
    // which exists only once make_shared has returned.
    button->addTarget(button, kChooserPopoverButtonPressed, platform::ControlEventTouchUpInside);
    return button;
}

TSAccountChooserPopoverButton::TSAccountChooserPopoverButton()
{
    handle(kChooserPopoverButtonPressed, [this](platform::Control*) { handlePressed(); });
}

TSAccountChooserPopoverButton::~TSAccountChooserPopoverButton()
{
    // The delegate is cleared before dismissing, so that no report comes back to a button already
    // being destroyed.
    for (const auto& popover : { popoverController_, closingPopover_ }) {
        if (popover) {
            popover->setDelegate({});
            popover->dismissForEndingOwner();
        }
    }
}

void TSAccountChooserPopoverButton::install()
{
    TSComposeAccountButton::setMaker(
        []() -> std::shared_ptr<TSComposeAccountButton> { return TSAccountChooserPopoverButton::create(); });
}

void TSAccountChooserPopoverButton::uninstall()
{
    TSComposeAccountButton::setMaker({});
}

void TSAccountChooserPopoverButton::handlePressed()
{
    // Only the popover in use counts. A press while the last one is fading out finds this slot
    // empty and opens a new list.
    if (popoverController_) {
        closePopoverAnimated();
        return;
    }
    auto self = std::static_pointer_cast<TSAccountChooserPopoverButton>(
        sharedFrom(static_cast<platform::Object*>(this)));
    chooser_ = std::make_shared<TSAccountChooserViewController>(platform::TableViewStyle::Grouped);
    // Accounts and selection are set before the delegate, so filling the list is not reported as
    // the person's choice.
    chooser_->setAccounts(accounts());
    if (selectedAccount())
        chooser_->setCurrentAccounts({ selectedAccount() });
    else
        chooser_->setCurrentAccounts({});
    chooser_->setDelegate(std::static_pointer_cast<TSAccountChooserViewControllerDelegate>(self));
    popoverController_ = TSPopoverController::create(platform::NavigationController::create(chooser_));
    popoverController_->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(self));
    popoverController_->setPopoverContentSize(chooser_->popoverContentSize());
    popoverController_->presentPopover(
        bounds(), self, TSIsPhoneIdiom() ? TSPopoverArrowDirectionUp : TSPopoverArrowDirectionLeft, true);
    setKeepHighlighted(true);
}

// Needs an open popover, since the moved pointer is used without a test; both callers check first.
void TSAccountChooserPopoverButton::closePopoverAnimated()
{
    // The button is closed at once; the popover is kept until it has faded out.
    if (closingPopover_)
        closingPopover_->dismissForEndingOwner();
    // Moved before the dismissal begins, so that its report matches the closing slot and leaves
    // alone a list opened in the meantime. There is one such slot, hence the earlier fade is ended
    // first.
    closingPopover_ = std::move(popoverController_);
    forgetPopover();
    closingPopover_->tryDismissPopover(true);
}

void TSAccountChooserPopoverButton::dismissPopover()
{
    // Each slot is emptied and its delegate cleared before dismissing, so no report returns here;
    // forgetPopover must therefore be called directly below.
    for (auto* slot : { &popoverController_, &closingPopover_ }) {
        if (auto popover = std::move(*slot)) {
            popover->setDelegate({});
            popover->tryDismissPopover(false, true, 0);
        }
    }
    forgetPopover();
}

void TSAccountChooserPopoverButton::forgetPopover()
{
    popoverController_.reset();
    chooser_.reset();
    setKeepHighlighted(false);
}

void TSAccountChooserPopoverButton::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    // Keeps the button alive to the end of the call, while the popovers that refer to it are
    // released.
    auto self = sharedFrom(this);
    if (&popover == closingPopover_.get()) {
        closingPopover_->setDelegate({});
        closingPopover_.reset();
    } else if (&popover == popoverController_.get()) {
        // Dismissed from outside (a tap beside it).
        popoverController_->setDelegate({});
        forgetPopover();
    }
}

void TSAccountChooserPopoverButton::accountChooserViewControllerDidFinish(TSAccountChooserViewController&)
{
    // The list can finish after the popover has already been closed, and closing again would use
    // an empty pointer.
    if (popoverController_)
        closePopoverAnimated();
}

void TSAccountChooserPopoverButton::accountChooserViewControllerDidChangeCurrentAccounts(
    TSAccountChooserViewController& chooser)
{
    const auto& current = chooser.currentAccounts();
    const auto chosen = current.empty() ? nullptr : current.front();
    const auto previous = selectedAccount();
    // Going from none to A is a change; from A to another object equal to A, or from none to none,
    // is not.
    const bool changed = chosen != previous && !(chosen && previous && chosen->isEqual(*previous));
    // Stored even when equal, so the button holds the object the list now uses; only the delegate
    // call is skipped.
    setSelectedAccount(chosen);
    if (!changed)
        return;
    // Holds the button through the delegate's call, which might drop it. The previous account is
    // passed along because the selection has already been replaced.
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->accountChooserButtonDidSelectAccount(*this, chosen, previous);
}
