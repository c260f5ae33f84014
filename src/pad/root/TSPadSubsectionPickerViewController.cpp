/*
 * Passes the picker's events on to the root's popovers. create() makes the picker its own
 * delegate, and each callback locks the weak popovers_ before forwarding, so events after the
 * popovers are gone are dropped. The sending picker is ignored.
 */
#include "pad/root/TSPadSubsectionPickerViewController.h"

#include "pad/root/TSPadRootPopovers.h"

std::shared_ptr<TSPadSubsectionPickerViewController> TSPadSubsectionPickerViewController::create(
    std::weak_ptr<TSPadRootPopovers> popovers)
{
    auto picker = std::make_shared<TSPadSubsectionPickerViewController>(std::move(popovers));
    // The delegate is the picker itself, which takes a shared_ptr that exists only after
    // make_shared.
    picker->setDelegate(std::static_pointer_cast<TSSectionPickerViewControllerDelegate>(picker));
    return picker;
}

TSPadSubsectionPickerViewController::TSPadSubsectionPickerViewController(
    std::weak_ptr<TSPadRootPopovers> popovers)
    : popovers_(std::move(popovers))
{
}

void TSPadSubsectionPickerViewController::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    // The lock also keeps the popovers alive until the call returns, even if the pick closes them.
    if (auto popovers = popovers_.lock())
        popovers->sectionPickerDidPickSection(section, searchQuery);
}

void TSPadSubsectionPickerViewController::sectionPickerDidDrillIntoSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    if (auto popovers = popovers_.lock())
        popovers->sectionPickerDidDrillIntoSection(section);
}

void TSPadSubsectionPickerViewController::sectionPickerDidTryPickingDisabledSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    if (auto popovers = popovers_.lock())
        popovers->sectionPickerDidTryPickingDisabledSection(section);
}
