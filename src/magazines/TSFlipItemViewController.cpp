/*
 * Offers the current user's magazines as choices for the To field and, on Done, asks the
 * controller for one flip per pill. A single static list feeds both the picker's local sections
 * and the groups it shows when empty. The pills themselves are the choice: the Done button's state
 * and the flips are both read from them, with no second copy kept in the screen.
 */
#include "magazines/TSFlipItemViewController.h"

#include "magazines/TSMagazineControlling.h"

#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"

namespace {

void addFlipChoiceGroup(
    TSSectionGroupList& list, const QString& name, const std::vector<std::shared_ptr<TSSection>>& magazines)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setDisplayName(name);
    for (const auto& magazine : magazines)
        if (magazine && !magazine->identifier().isEmpty())
            group->addSection(magazine);
    // Tested after the filter, so a list of nothing but null or unidentified magazines leaves no
    // heading behind.
    if (!group->sections().empty())
        list.addGroup(group);
}

} // namespace

std::shared_ptr<TSSectionGroupList> TSFlipItemViewController::magazineChoices()
{
    auto list = std::make_shared<TSSectionGroupList>();
    const auto user = TSUser::currentUser();
    // Without a user the list is empty but not null, so callers can dereference it unchecked.
    if (!user)
        return list;
    // Holds one magazine at most. It is not taken out of the groups below, so the same magazine
    // can be listed twice.
    std::vector<MagazinePtr> recent;
    if (auto last = user->lastUsedMagazine())
        recent.push_back(std::move(last));
    addFlipChoiceGroup(*list, kRecentGroupName, recent);
    addFlipChoiceGroup(*list, kMyMagazinesGroupName, user->magazines());
    addFlipChoiceGroup(*list, kContributorMagazinesGroupName, user->contributorMagazines());
    return list;
}

void TSFlipItemViewController::viewDidLoad()
{
    TSComposeViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("FLIP_UI_TITLE")));
}

void TSFlipItemViewController::updateTypeaheadsFromSource()
{
    TS_ASSERT_MAIN_THREAD();
    const auto& picker = mentionSectionPickerViewController();
    if (!picker)
        return;
    const auto choices = magazineChoices();
    picker->setOverrideLocalSections(choices->allSections());
    picker->setSectionGroupListToShowWhenEmpty(choices);
}

void TSFlipItemViewController::updateSendButton()
{
    // A missing field counts as no pills; the comment text plays no part.
    const auto& field = pillContainerView();
    setDoneButtonEnabled(field && !field->sections().empty());
}

void TSFlipItemViewController::doneButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps the screen alive to the end, even if the callback or the dismissal drops its last
    // other owner.
    auto self = sharedFrom(this);
    const auto& field = pillContainerView();
    const auto magazines = field ? field->sections() : std::vector<MagazinePtr>();
    if (magazines.empty())
        return;
    const QString comment = bodyText();
    if (magazineController_)
        for (const auto& magazine : magazines)
            magazineController_->flipItem(item(), nullptr, magazine, comment, {}, {});
    if (flipsSent_)
        flipsSent_(item(), magazines);
    dismissViewController(true);
}

void TSFlipItemViewController::cancelButtonTapped()
{
    auto self = sharedFrom(this);
    dismissViewController(true);
}
