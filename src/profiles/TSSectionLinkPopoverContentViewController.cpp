/*
 * Builds the popover's sheet once, from the item given at creation, and turns each tap into a
 * delegate call. Each row carries a pointer to one delegate method, so a single handler serves
 * them all. The item and delegate must be in place before the sheet is built.
 */
#include "profiles/TSSectionLinkPopoverContentViewController.h"

#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "profiles/TSAuthorActionController.h"
#include "ui/TSGridActionSheetSection.h"

#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"

std::shared_ptr<TSSectionLinkPopoverContentViewController> TSSectionLinkPopoverContentViewController::create(
    std::shared_ptr<TSItem> item, std::weak_ptr<TSSectionLinkPopoverContentViewControllerDelegate> delegate)
{
    TS_ASSERT_MAIN_THREAD();
    auto controller = std::make_shared<TSSectionLinkPopoverContentViewController>();
    controller->item_ = std::move(item);
    controller->delegate_ = std::move(delegate);
    // Comes last because the titles and the choice of rows are read from item_, and the row
    // handlers take a weak pointer to a controller that a shared_ptr already owns.
    controller->buildSheet();
    return controller;
}

void TSSectionLinkPopoverContentViewController::buildSheet()
{
    using Choice
        = void (TSSectionLinkPopoverContentViewControllerDelegate::*)(const std::shared_ptr<TSItem>&);
    auto rows = std::make_shared<TSGridActionSheetSection>();
    rows->identifier = QStringLiteral("sectionLinkActions");
    rows->style = TSGridActionSheetSectionStyleList;
    // The reference to rows is used only while building; the stored handler keeps just the weak
    // pointer and the choice.
    const auto add = [this, &rows](const QString& title, Choice choice) {
        // The screen closes the popover itself once it has acted: the row does not dismiss it.
        rows->addButton(title, QString(), nullptr, std::nullopt, false, [weak = weakFrom(this), choice] {
            // A tap does nothing once the controller or delegate is gone. Holding self also keeps
            // item_ alive if the delegate releases the popover during the call.
            const auto self = weak.lock();
            const auto delegate = self ? self->delegate_.lock() : nullptr;
            if (delegate)
                (delegate.get()->*choice)(self->item_);
        });
    };
    // A person without a web page of their own has no profile to open.
    const QString address = item_ ? item_->authorURLString() : QString();
    // A null item gives an empty address, leaving two rows instead of three.
    if (!address.isEmpty() && platform::URL(address).isValid())
        add(TSAuthorActionController::titleForAction(TSAuthorActionController::OpenProfileAddress, item_),
            &TSSectionLinkPopoverContentViewControllerDelegate::showProfileForAuthoredItem);
    add(TSAuthorActionController::showSectionTitleForItem(item_),
        &TSSectionLinkPopoverContentViewControllerDelegate::viewSectionForAuthoredItem);
    // The follow is always a follow here (the screen follows, it never unfollows).
    add(TSLocString(QStringLiteral("SOCIAL_BUTTON_FOLLOW")),
        &TSSectionLinkPopoverContentViewControllerDelegate::followUserForAuthoredItem);

    auto sheet = std::make_shared<TSGridActionSheet>();
    const QString name = item_ ? item_->authorDisplayName() : QString();
    sheet->setTitle(name);
    sheet->setShowHeader(!name.isEmpty());
    sheet->setSections({ rows });
    setGridActionSheet(sheet);
}
