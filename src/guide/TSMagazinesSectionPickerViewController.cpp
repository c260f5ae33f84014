/*
 * Shows the person's own and contributed magazines as two groups and lets them delete or reorder
 * their own. The lists come from the current user and are rebuilt when the page appears and,
 * through a ticketed deferred update, when the user's magazines change. A move is applied locally
 * first and undone if the service refuses it, while a deletion waits for the answer before
 * anything is removed. The scroll offset is saved before such changes and restored by the rebuild.
 */
#include "guide/TSMagazinesSectionPickerViewController.h"

#include "guide/TSMagazineMoving.h"

#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "ui/TSAlertView.h"
#include "user/TSUser.h"

#include "foundation/Trampolines.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

// Compares by isEqual, not by pointer, so a different object for the same magazine is found too.
// Null entries are skipped, and -1 means not found.
std::ptrdiff_t magazinesPickerIndexOf(
    const std::vector<std::shared_ptr<TSSection>>& list, const TSSection& section)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->isEqual(section))
            return std::ptrdiff_t(i);
    return -1;
}

} // namespace

TSMagazinesSectionPickerViewController::TSMagazinesSectionPickerViewController()
{
    // The person's own and contributed magazines are theirs already: a row offers nothing to add.
    setHideAddSectionButtons(true);
    magazinesToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSUserDidUpdateMagazinesNotification, {},
            [this](const platform::Notification&) { tryUpdatingMagazinesSectionGroupList(); });
}

TSMagazinesSectionPickerViewController::~TSMagazinesSectionPickerViewController() = default;

// The mover is made at first use and kept. A null result is not remembered as final: the next call
// tries again, so a maker installed later is still picked up.
const std::shared_ptr<TSMagazineMoving>& TSMagazinesSectionPickerViewController::magazineMover()
{
    if (!mover_)
        mover_ = TSMagazineMoving::make();
    return mover_;
}

// An empty list adds no group, so group indexes are not fixed: a person with only contributed
// magazines has them in group 0. That is why isContributedMagazine looks in the user's list and
// not at the group index.
std::shared_ptr<TSSectionGroupList> TSMagazinesSectionPickerViewController::magazinesSectionGroupList()
{
    const auto user = TSUser::currentUser();
    auto list = std::make_shared<TSSectionGroupList>();
    if (const auto own = user->magazines(); !own.empty()) {
        auto group = std::make_shared<TSSectionGroup>();
        group->addSections(own);
        list->addGroup(group);
    }
    if (const auto contributed = user->contributorMagazines(); !contributed.empty()) {
        auto group = std::make_shared<TSSectionGroup>();
        group->setDisplayName(TSLocString(QStringLiteral("CONTRIBUTOR_MAGAZINES_TITLE")));
        group->addSections(contributed);
        list->addGroup(group);
    }
    return list;
}

void TSMagazinesSectionPickerViewController::updateMagazinesSectionGroupList()
{
    // Taking a new number voids any deferred update still waiting, since this rebuild already
    // shows the current state.
    ++scheduledUpdate_;
    setSectionList(magazinesSectionGroupList(), true);
    // Restored after the new list is set, so the offset applies to the new rows.
    if (isViewLoaded())
        tableView()->setContentOffset(previousContentOffset_);
}

// Merges a burst of changes into one rebuild on a later turn of the main queue. Three calls in a
// row take tickets 1, 2 and 3, and only the block holding 3 still matches the counter when it
// runs. The weak reference lets the page go away meanwhile.
void TSMagazinesSectionPickerViewController::updateMagazinesSectionGroupListDeferred()
{
    const std::uint64_t ticket = ++scheduledUpdate_;
    const std::weak_ptr<TSMagazinesSectionPickerViewController> weak = sharedFrom(this);
    platform::DispatchQueue::main()->async([weak, ticket] {
        const auto self = weak.lock();
        if (self && self->scheduledUpdate_ == ticket)
            self->updateMagazinesSectionGroupList();
    });
}

// Does nothing while another page is on top or the table is being edited, when a rebuild would
// replace rows the person is working on. For a covered page, viewWillAppear rebuilds the list on
// return.
void TSMagazinesSectionPickerViewController::tryUpdatingMagazinesSectionGroupList()
{
    auto* navigation = navigationController();
    const bool visible = !navigation || navigation->topViewController().get() == this;
    if (visible && !(isViewLoaded() && tableView()->isEditing()))
        updateMagazinesSectionGroupListDeferred();
}

bool TSMagazinesSectionPickerViewController::isContributedMagazine(
    const std::shared_ptr<TSSection>& section) const
{
    return section && magazinesPickerIndexOf(TSUser::currentUser()->contributorMagazines(), *section) >= 0;
}

QString TSMagazinesSectionPickerViewController::noContentRowText() const
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_NO_MAGAZINES_CELL"));
}

void TSMagazinesSectionPickerViewController::loadView()
{
    TSSectionPickerViewController::loadView();
    navigationItem()->setRightBarButtonItem(editButtonItem());
}

void TSMagazinesSectionPickerViewController::viewWillAppear(bool animated)
{
    TSSectionPickerViewController::viewWillAppear(animated);
    updateMagazinesSectionGroupList();
}

void TSMagazinesSectionPickerViewController::viewWillDisappear(bool animated)
{
    TSSectionPickerViewController::viewWillDisappear(animated);
    if (isViewLoaded()) {
        // Editing ends before the offset is read, so the saved position belongs to the normal
        // state of the table.
        if (tableView()->isEditing())
            setEditing(false, true);
        previousContentOffset_ = tableView()->contentOffset();
    }
}

void TSMagazinesSectionPickerViewController::setEditing(bool editing, bool animated)
{
    TSSectionPickerViewController::setEditing(editing, animated);
    tableView()->setEditing(editing, animated);
}

// The placeholder row for an empty list and contributed magazines cannot be edited.
bool TSMagazinesSectionPickerViewController::canEditRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    return section && !isEmptyRow(indexPath) && !isContributedMagazine(section);
}

QString TSMagazinesSectionPickerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_UNFAVORITE_BUTTON_TITLE"));
}

void TSMagazinesSectionPickerViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    const auto section = sectionAtIndexPath(indexPath);
    if (style != platform::TableViewCellEditingStyle::Delete || !section || isContributedMagazine(section))
        return;
    previousContentOffset_ = tableView()->contentOffset();
    const std::weak_ptr<TSMagazinesSectionPickerViewController> weak = sharedFrom(this);
    // The request travels up the responder chain from the table, and the rows stay as they are
    // until the reply. The callback holds the magazine itself and not its index path, because the
    // list may have been rebuilt by then.
    ts_onResponderChain(static_cast<platform::Responder*>(tableView().get()), kTSTryDeleteMagazine, section,
        std::function<void(bool)>([weak, section](bool deleted) {
            const auto self = weak.lock();
            if (!deleted || !self)
                return;
            TSUser::currentUser()->removeMagazine(section);
            if (const auto list = self->sectionList())
                list->removeSection(section);
            self->reloadData();
        }));
}

// Keeps a dragged row inside its own group. With 4 own magazines, a drop in the group below
// becomes row 3, and a drop in a group above becomes row 0.
platform::IndexPath TSMagazinesSectionPickerViewController::targetIndexPathForMoveFromRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& from, const platform::IndexPath& proposed)
{
    if (proposed.section() == from.section())
        return proposed;
    // A drop into the contributed magazines stays at the end of the own ones.
    const std::int32_t last = std::max(0, numberOfRowsInSection(table, from.section()) - 1);
    return platform::IndexPath::forRow(proposed.section() > from.section() ? last : 0, from.section());
}

void TSMagazinesSectionPickerViewController::moveRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    TS_ASSERT_MAIN_THREAD();
    const auto list = sectionList();
    const auto moved = sectionAtIndexPath(from);
    if (from == to || !list || !moved || from.section() != to.section() || isContributedMagazine(moved))
        return;
    previousContentOffset_ = tableView()->contentOffset();
    const auto group = list->groupAtIndex(std::size_t(from.section()));
    // The reference is bound to a temporary vector, which lives to the end of the method and keeps
    // the order from before the move.
    const auto& sections = group ? group->sections() : std::vector<std::shared_ptr<TSSection>>();
    std::shared_ptr<TSSection> anchor;
    // Finds the magazine that will stand just before the moved one; it stays null for row 0,
    // meaning the front. Moving up from row 3 to 1 gives the old row 0. Moving down from row 1 to
    // 3 gives the old row 3, which shifts to row 2 once the moved one is taken out.
    if (to.row() > 0) {
        const std::int32_t at = to.row() < from.row() ? to.row() - 1 : to.row();
        if (at >= 0 && at < std::int32_t(sections.size()))
            anchor = sections[std::size_t(at)];
    }
    const auto user = TSUser::currentUser();
    // Read before the user's list changes, because this is the position undoMove returns to if the
    // service refuses.
    const auto before = magazinesPickerIndexOf(user->magazines(), *moved);
    user->moveMagazine(moved, std::size_t(to.row()));
    list->moveSection({ std::size_t(from.section()), std::size_t(from.row()) },
        { std::size_t(to.section()), std::size_t(to.row()) });
    rebuildRows();
    reloadData();
    const auto mover = magazineMover();
    // With no mover installed, the move stands locally and nothing is sent.
    if (!mover)
        return;
    const std::weak_ptr<TSMagazinesSectionPickerViewController> weak = sharedFrom(this);
    mover->moveMagazineAfterMagazine(moved, anchor, [weak, moved, before](bool ok) {
        const auto self = weak.lock();
        if (ok || !self)
            return;
        // The service kept the old order: so does the list, and the person hears why it went back.
        if (before >= 0)
            self->undoMove(moved, std::size_t(before));
        TSAlertView::showAlertWithTitle(
            TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_TITLE")),
            TSLocString(QStringLiteral("MAGAZINE_MOVE_FAILED_MESSAGE")));
    });
}

// Puts the magazine back in the user's list and rebuilds the groups from it, so the shown list
// need not be reversed step by step. The rebuild also cancels any waiting deferred update.
void TSMagazinesSectionPickerViewController::undoMove(
    const std::shared_ptr<TSSection>& magazine, std::size_t fromIndex)
{
    TSUser::currentUser()->moveMagazine(magazine, fromIndex);
    updateMagazinesSectionGroupList();
}
