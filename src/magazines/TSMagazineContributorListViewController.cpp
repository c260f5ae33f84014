/*
 * Shows a magazine's owner and its contributors as two table sections and lets contributors be
 * removed when editing is allowed. The cover supplies both the magazine and the owner, while the
 * contributor rows are drawn from a cached list that belongs to this controller. Appearing on
 * screen starts a fetch; its answer is written into the section model first and then merged into
 * the cached list. A removal takes the row away at once and sends the request afterwards, so a
 * failure has to put the contributor back. Instances must come from create(), because the magazine
 * controller used by fetching and removing is made there.
 */
#include "magazines/TSMagazineContributorListViewController.h"

#include "magazines/TSMagazineController.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "profiles/TSProfileTableViewCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSContentTableViewCell.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSSectionPickerSectionHeaderView.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/layers/Layer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <set>

namespace {

// The name that ties the close button made in viewDidLoad to the handler registered in create();
// both have to use the same one for the tap to arrive.
constexpr platform::ControlAction kContributorsClose { "doneButtonPressed:" };

// Two nulls count as the same, one null never matches a link, and two distinct objects match when
// isEqual says so. Freshly parsed links can therefore match the cached ones.
bool sameContributor(const std::shared_ptr<TSSectionLink>& a, const std::shared_ptr<TSSectionLink>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

// Order matters here: [A, B] and [B, A] differ. The size test comes first because this form of
// std::equal reads as many elements from b as a has, and would run past the end of a shorter b.
bool sameContributorList(const std::vector<std::shared_ptr<TSSectionLink>>& a,
    const std::vector<std::shared_ptr<TSSectionLink>>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameContributor);
}

} // namespace

std::shared_ptr<TSMagazineContributorListViewController> TSMagazineContributorListViewController::create()
{
    auto list = std::make_shared<TSMagazineContributorListViewController>();
    // The handler holds a raw pointer since it is stored in the list itself; a shared pointer
    // there would keep the list alive for ever.
    list->handle(kContributorsClose, [raw = list.get()](platform::Control*) { raw->doneButtonPressed(); });
    // Done here and not in the constructor, because the delegate is handed over as a shared
    // pointer and none exists until make_shared has returned.
    list->magazineController_
        = TSMagazineController::create(std::static_pointer_cast<TSMagazineControllerDelegate>(list));
    return list;
}

TSMagazineContributorListViewController::TSMagazineContributorListViewController()
    : TSCustomNavTableViewController(platform::TableViewStyle::Plain)
{
}

TSMagazineContributorListViewController::~TSMagazineContributorListViewController() = default;

// Null when there is no cover or the cover is not a TSSectionCover, so callers have to allow for a
// missing magazine.
std::shared_ptr<TSSection> TSMagazineContributorListViewController::magazine() const
{
    const auto cover = std::dynamic_pointer_cast<TSSectionCover>(sectionCover_);
    return cover ? cover->section() : nullptr;
}

void TSMagazineContributorListViewController::setSectionCover(std::shared_ptr<TSItem> sectionCover)
{
    // Compares pointers, so handing over the same cover object again does nothing, even if its
    // contents have changed since.
    if (sectionCover == sectionCover_)
        return;
    sectionCover_ = std::move(sectionCover);
    const auto social = sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
    // The owner is the author of the cover's social item, and stays null when there is no cover or
    // no such item.
    owner_ = social ? social->authorSectionLink() : nullptr;
    updateCachedContributorsIfNeeded();
}

void TSMagazineContributorListViewController::setCanEdit(bool canEdit)
{
    if (canEdit == canEdit_)
        return;
    canEdit_ = canEdit;
    updateEditButtonAppearance();
}

void TSMagazineContributorListViewController::updateEditButtonAppearance()
{
    // Before the view is loaded the flag is just remembered; viewDidLoad calls this again to apply
    // it.
    if (isViewLoaded())
        navigationItem()->setRightBarButtonItem(canEdit_ ? editButtonItem() : nullptr);
}

void TSMagazineContributorListViewController::setCachedContributors(
    std::vector<std::shared_ptr<TSSectionLink>> contributors)
{
    // An identical list in the same order skips the reload, so a fetch that brings nothing new
    // leaves the table undisturbed.
    if (sameContributorList(contributors, cachedContributors_))
        return;
    cachedContributors_ = std::move(contributors);
    if (isViewLoaded())
        tableView()->reloadData();
}

// Brings the cached rows in line with the section while keeping the order already on screen. With
// [A, B, C] cached and [C, D, A] in the section, the result is [A, C, D]: B goes, A and C keep
// their order, and D joins at the end. With no magazine the list becomes empty.
void TSMagazineContributorListViewController::updateCachedContributorsIfNeeded()
{
    const auto section = magazine();
    const auto current
        = section ? section->magazineContributors() : std::vector<std::shared_ptr<TSSectionLink>>();
    const auto contains = [](const auto& list, const auto& link) {
        return std::any_of(
            list.begin(), list.end(), [&](const auto& other) { return sameContributor(other, link); });
    };
    // Order is ignored on purpose: [B, A] arriving for a cached [A, B] changes nothing, so rows do
    // not jump about.
    const bool sameMembers = current.size() == cachedContributors_.size()
        && std::all_of(current.begin(), current.end(),
            [&](const auto& link) { return contains(cachedContributors_, link); });
    if (sameMembers)
        return;
    std::vector<std::shared_ptr<TSSectionLink>> merged;
    for (const auto& link : cachedContributors_)
        if (contains(current, link))
            merged.push_back(link);
    // Tests against the merged list, not the cached one, so a link repeated in the section is
    // added once.
    for (const auto& link : current)
        if (!contains(merged, link))
            merged.push_back(link);
    setCachedContributors(std::move(merged));
}

// Section 0 gives the owner whatever the row, and that may be null. Elsewhere a row outside the
// cached list gives null, which callers use as the bounds check.
std::shared_ptr<TSSectionLink> TSMagazineContributorListViewController::contributorAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    if (indexPath.section() == 0)
        return owner_;
    if (indexPath.row() < 0 || indexPath.row() >= std::int32_t(cachedContributors_.size()))
        return nullptr;
    return cachedContributors_[std::size_t(indexPath.row())];
}

void TSMagazineContributorListViewController::doneButtonPressed()
{
    // Holds the list for the length of the call, as the delegate may drop its last reference while
    // closing it.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->magazineContributorListViewControllerDidFinish(*this);
}

void TSMagazineContributorListViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    const auto section = magazine();
    setTitle(platform::format(
        QStringLiteral("%u Contributors"), section ? section->magazineContributorCount() : 0u));
    auto close = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
    close->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
    close->setAction(kContributorsClose);
    navigationItem()->setLeftBarButtonItem(close);
    // Applies an edit permission that was set before the view existed.
    updateEditButtonAppearance();
    tableView()->setRowHeight(kRowHeight);
    tableView()->setBackgroundColor(TSColorPalette::pageColor());
    tableView()->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
}

void TSMagazineContributorListViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    // Runs on each appearance; until the answer reaches listContributorsFinished the table goes on
    // showing the cached rows.
    magazineController_->tryFetchContributorListForMagazine(magazine());
}

void TSMagazineContributorListViewController::setEditing(bool editing, bool animated)
{
    TSCustomNavTableViewController::setEditing(editing, animated);
    tableView()->setEditing(editing, animated);
}

std::int32_t TSMagazineContributorListViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t section)
{
    // The owner section keeps its one row even when the owner is null.
    return section == 0 ? 1 : std::int32_t(cachedContributors_.size());
}

std::shared_ptr<platform::TableViewCell> TSMagazineContributorListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSProfileTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The selection style and background are set up once per cell and survive reuse; the
    // contributor is set on every pass below.
    if (!cell) {
        cell = std::make_shared<TSProfileTableViewCell>(
            platform::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        auto selected = std::make_shared<TSAddMoreDetailCellSelectedBackgroundView>(cell->bounds());
        selected->setBackgroundColor(TSColorPalette::drawerDetailSelectedRowBackgroundColor());
        selected->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->setSelectedBackgroundView(selected);
    }
    cell->setProfileSection(contributorAtIndexPath(indexPath));
    return cell;
}

std::optional<float> TSMagazineContributorListViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    float width = tableView.bounds().width();
    if (tableView.style() == platform::TableViewStyle::Grouped)
        width -= TSIsPhoneIdiom() ? 20 : 60;
    return TSProfileTableViewCell::heightForProfileSection(contributorAtIndexPath(indexPath), width, false);
}

void TSMagazineContributorListViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    cell.setBackgroundColor(TSColorPalette::pageColor());
    auto* row = dynamic_cast<TSProfileTableViewCell*>(&cell);
    if (!row)
        return;
    row->setProfileSection(contributorAtIndexPath(indexPath));
    // The last row of a section has no divider. With three contributors, row 2 gives 2 + 1 >= 3
    // and hides it; the owner's single row gives 0 + 1 >= 1 and hides it too.
    const bool last = indexPath.row() + 1 >= numberOfRowsInSection(tableView, indexPath.section());
    row->setShowBottomDividerLine(!last);
}

// Used both for the header's frame and for the height reported to the table, so the two agree: 30
// on a phone, 42 otherwise.
float TSMagazineContributorListViewController::headerHeight() const
{
    return TSIsPhoneIdiom() ? 30 : 42;
}

std::shared_ptr<platform::View> TSMagazineContributorListViewController::viewForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    auto header = std::make_shared<TSSectionPickerSectionHeaderView>(
        platform::Rect(0, 0, view()->bounds().size.width, headerHeight()));
    header->setBackgroundColor(tableView.backgroundColor());
    header->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    header->titleLabel()->setText(
        ts_uppercaseString(TSLocString(section == 0 ? QStringLiteral("MAGAZINE_OWNER_TITLE")
                                                    : QStringLiteral("MAGAZINE_CONTRIBUTORS_TITLE"))));
    return header;
}

std::optional<float> TSMagazineContributorListViewController::heightForHeaderInSection(
    platform::TableView&, std::int32_t)
{
    return headerHeight();
}

platform::IndexPath TSMagazineContributorListViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // A row without a link, such as a missing owner, answers with an empty index path instead of
    // its own.
    return contributorAtIndexPath(indexPath) ? indexPath : platform::IndexPath();
}

void TSMagazineContributorListViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto link = contributorAtIndexPath(indexPath);
    // Keeps the list alive through the call, since the delegate may dismiss it in order to open
    // the contributor.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock(); delegate && link)
        delegate->magazineContributorListViewControllerDidSelectContributor(*this, link);
}

bool TSMagazineContributorListViewController::canEditRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // The owner's row in section 0 cannot be edited; removeContributorAtIndexPath repeats both
    // conditions for direct calls.
    return canEdit_ && indexPath.section() == 1;
}

QString TSMagazineContributorListViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("REMOVE_BUTTON"));
}

void TSMagazineContributorListViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    if (style == platform::TableViewCellEditingStyle::Delete)
        removeContributorAtIndexPath(indexPath);
}

void TSMagazineContributorListViewController::removeContributorAtIndexPath(
    const platform::IndexPath& indexPath)
{
    if (!canEdit_ || indexPath.section() != 1)
        return;
    // Taken before the erase, because the link is still needed for the request. A non-null result
    // also proves the row is in range for the erase.
    const auto contributor = contributorAtIndexPath(indexPath);
    if (!contributor)
        return;
    // The cache must shrink before the table deletes the row: the table asks for the row count
    // again and expects one fewer.
    cachedContributors_.erase(cachedContributors_.begin() + indexPath.row());
    if (isViewLoaded())
        tableView()->deleteRowsAtIndexPaths({ indexPath }, platform::TableViewRowAnimation::Automatic);
    auto section = magazine();
    // A section without a magazine target is swapped for the current user's own magazine matching
    // it. That lookup may find none, which leads to the failure path below.
    if (section && section->magazineTarget().isEmpty())
        section = TSUser::currentUser()->magazineForSection(section);
    if (section) {
        magazineController_->removeContributor(contributor, section);
        return;
    }
    // Nowhere to send it: the person comes back and the removal is explained as failed.
    removeContributorFailed(contributor, magazine());
}

void TSMagazineContributorListViewController::removeContributorFinished(
    const LinkPtr& contributor, const MagazinePtr& magazine)
{
    TS_LOG_VERBOSE(platform::format(QStringLiteral("Removed contributor=%@ from magazine=%@"),
        contributor ? contributor->identifier() : QString(), magazine ? magazine->identifier() : QString()));
    // Fetches the list again, so that the section model and the rows follow the service's answer
    // after the removal.
    magazineController_->tryFetchContributorListForMagazine(magazine);
}

void TSMagazineContributorListViewController::removeContributorFailed(
    const LinkPtr& contributor, const MagazinePtr& magazine)
{
    TS_LOG_WARNING(platform::format(QStringLiteral("Failed to remove contributor=%@ from magazine=%@"),
        contributor ? contributor->identifier() : QString(), magazine ? magazine->identifier() : QString()));
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("REMOVE_CONTRIBUTOR_ALERT_TITLE")),
        platform::format(TSLocString(QStringLiteral("REMOVE_CONTRIBUTOR_ALERT_MESSAGE_FORMAT")),
            contributor ? contributor->displayName() : QString()));
    // Skipped if the contributor is already back, for instance through a fetch that finished in
    // between, so no duplicate row appears. Otherwise it returns at the end, not at its old place:
    // removing B from [A, B, C] and failing gives [A, C, B].
    if (contributor
        && std::none_of(cachedContributors_.begin(), cachedContributors_.end(),
            [&](const auto& link) { return sameContributor(link, contributor); })) {
        cachedContributors_.push_back(contributor);
        if (isViewLoaded())
            tableView()->reloadData();
    }
}

void TSMagazineContributorListViewController::listContributorsFinished(
    const platform::Value& contributorDictionaries, const MagazinePtr& magazine)
{
    TS_LOG_VERBOSE(platform::format(QStringLiteral("Received contributor list for magazine magazine=%@"),
        magazine ? magazine->identifier() : QString()));
    // The model has to be updated before the merge below, which reads the contributors back from
    // the section. The count is taken from the same answer, so four entries store a count of 4.
    // Without an identifier the model is left alone and the merge works with what the section
    // already holds.
    if (magazine && !magazine->identifier().isEmpty())
        TSSection::updateAllInstancesOfSectionWithIdentifier(magazine->identifier(),
            platform::Value::Dictionary { { QStringLiteral("magazineContributors"), contributorDictionaries },
                { QStringLiteral("magazineContributorCount"),
                    platform::Value(std::uint64_t(contributorDictionaries.size())) } }
                .build());
    updateCachedContributorsIfNeeded();
}

// The cached rows stay as they are and no alert is shown; the next appearance asks again.
void TSMagazineContributorListViewController::listContributorsFailed(const MagazinePtr& magazine)
{
    TS_LOG_WARNING(platform::format(QStringLiteral("Failed to list contributors for magazine=%@"),
        magazine ? magazine->identifier() : QString()));
}
