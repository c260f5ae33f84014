#include "social/TSAccountTargetChooserViewController.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kTargetChooserDoneTapped { "doneButtonTapped:" };

bool targetSame(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

TSAccountTargetChooserViewController::TSAccountTargetChooserViewController(platform::TableViewStyle style)
    : TSTableViewController(style)
    , sectionList_(std::make_shared<TSSectionGroupList>())
{
    handle(kTargetChooserDoneTapped, [this](platform::Control*) { doneButtonTapped(); });
}

TSAccountTargetChooserViewController::~TSAccountTargetChooserViewController()
{
    if (fetch_)
        fetch_->cancelRequest();
}

std::vector<TSAccountTargetChooserViewController::SectionPtr>
TSAccountTargetChooserViewController::shareTargets() const
{
    return account_ ? account_->selectedShareTargets() : std::vector<SectionPtr>();
}

void TSAccountTargetChooserViewController::setShareTargets(const std::vector<SectionPtr>& targets)
{
    if (account_)
        account_->setSelectedShareTargets(targets);
}

bool TSAccountTargetChooserViewController::isPagingSection(const SectionPtr& section)
{
    return section && section->identifier() == kPagingIdentifier;
}

TSAccountTargetChooserViewController::SectionPtr TSAccountTargetChooserViewController::sectionAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto group = sectionList_->groupAtIndex(std::size_t(indexPath.section()));
    return group && indexPath.row() >= 0 ? group->sectionAtIndex(std::size_t(indexPath.row())) : nullptr;
}

platform::IndexPath TSAccountTargetChooserViewController::indexPathForSection(const SectionPtr& section) const
{
    const auto& groups = sectionList_->groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& sections = groups[g]->sections();
        for (std::size_t r = 0; r < sections.size(); ++r)
            if (targetSame(sections[r], section))
                return platform::IndexPath::forRow(std::int32_t(r), std::int32_t(g));
    }
    return platform::IndexPath();
}

bool TSAccountTargetChooserViewController::isChecked(const SectionPtr& section) const
{
    const auto targets = shareTargets();
    if (targets.empty())
        return proposedDefault_ && targetSame(proposedDefault_, section);
    return std::any_of(
        targets.begin(), targets.end(), [&](const SectionPtr& t) { return targetSame(t, section); });
}

void TSAccountTargetChooserViewController::viewDidLoad()
{
    TSTableViewController::viewDidLoad();
    tableView()->setRowHeight(kRowHeight);
    const auto service = account_ ? std::dynamic_pointer_cast<TSService>(account_->service()) : nullptr;
    setTitle(ts_capitalizedString(service ? service->pluralShareTargetDisplayName() : QString()));
    auto done = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Done);
    done->setAction(kTargetChooserDoneTapped);
    navigationItem()->setRightBarButtonItem(done);
}

void TSAccountTargetChooserViewController::viewWillAppear(bool animated)
{
    TSTableViewController::viewWillAppear(animated);
    const platform::Size size = contentSizeForViewInPopover();
    setContentSizeForViewInPopover(platform::Size(size.width, std::max(size.height, 400.0f)));
    const bool known = account_ && TSServiceManager::defaultManager()->serviceWithId(account_->serviceName());
    if (known && sectionList_->allSections().empty()) {
        addPagingRow();
        tableView()->reloadData();
    }
}

void TSAccountTargetChooserViewController::addPagingRow()
{
    sectionList_->addSection(TSSection::sectionWithIdentifier(kPagingIdentifier));
}

void TSAccountTargetChooserViewController::removePagingRow()
{
    for (const auto& group : sectionList_->groups())
        for (const auto& section : group->sections())
            if (isPagingSection(section)) {
                group->removeSection(section);
                return;
            }
}

void TSAccountTargetChooserViewController::dropFetch()
{
    if (fetch_)
        fetch_->setDelegate({});
    fetch_.reset();
}

std::int32_t TSAccountTargetChooserViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return std::max<std::int32_t>(1, std::int32_t(sectionList_->groups().size()));
}

std::int32_t TSAccountTargetChooserViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t section)
{
    const auto group = sectionList_->groupAtIndex(std::size_t(section));
    return std::max<std::int32_t>(1, group ? std::int32_t(group->sections().size()) : 0);
}

std::shared_ptr<platform::TableViewCell> TSAccountTargetChooserViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    if (!section || isPagingSection(section)) {
        auto cell = std::dynamic_pointer_cast<TSProgressTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kProgressCellIdentifier));
        if (!cell) {
            cell = std::make_shared<TSProgressTableViewCell>(
                platform::TableViewCellStyle::Default, kProgressCellIdentifier);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        cell->setShowSpinny(section != nullptr);
        cell->setProgressText(
            TSLocString(section ? QStringLiteral("FETCHING_ITEMS") : QStringLiteral("NO_ITEMS")));
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kTargetCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kTargetCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    }
    cell->textLabel()->setText(section->displayName());
    cell->textLabel()->setTextColor(TSColorPalette::textColor());
    cell->textLabel()->setBackgroundColor(platform::Color::clear());
    // Drawing shows the choice; it never makes one.
    cell->setAccessoryType(isChecked(section) ? platform::TableViewCellAccessoryType::Checkmark
                                              : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSAccountTargetChooserViewController::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (dynamic_cast<TSProgressTableViewCell*>(&cell))
        tryGetMoreResultsForSection(sectionAtIndexPath(indexPath));
}

void TSAccountTargetChooserViewController::tryGetMoreResultsForSection(const SectionPtr& section)
{
    if (fetch_ || !isPagingSection(section))
        return;
    getMoreResultsForServiceWithPageKey(sectionList_->currentPageKey());
}

void TSAccountTargetChooserViewController::getMoreResultsForServiceWithPageKey(const QString& pageKey)
{
    if (fetch_) {
        fetch_->cancelRequest();
        dropFetch();
    }
    fetch_ = std::make_shared<TSGetMyListsRequestController>();
    fetch_->setService(
        TSServiceManager::defaultManager()->serviceWithId(account_ ? account_->serviceName() : QString()));
    fetch_->setDelegate(std::static_pointer_cast<TSGetMyListsRequestControllerDelegate>(
        std::static_pointer_cast<TSAccountTargetChooserViewController>(sharedFrom(this))));
    fetch_->setSectionList(sectionList_);
    fetch_->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    fetch_->fetchUserListsWithPageKey(pageKey);
}

void TSAccountTargetChooserViewController::didFetchLists(
    const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::Value&)
{
    if (fetch != fetch_)
        return;
    removePagingRow();
    const auto sections = sectionList_->allSections();
    if (!sections.empty()) {
        if (!sectionList_->currentPageKey().isEmpty())
            addPagingRow();
    } else {
        sectionList_->removeAllGroups();
    }
    // While the account has no target, the service's first default is proposed.
    if (shareTargets().empty() && !proposedDefault_)
        for (const auto& section : sections)
            if (section && !isPagingSection(section)
                && section->sectionInfo().value(QStringLiteral("default")).toBool()) {
                proposedDefault_ = section;
                break;
            }
    dropFetch();
    tableView()->reloadData();
}

void TSAccountTargetChooserViewController::didFailWithError(
    const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::ErrorPtr&)
{
    if (fetch != fetch_)
        return;
    removePagingRow();
    dropFetch();
    tableView()->reloadData();
}

void TSAccountTargetChooserViewController::commitProposedDefault()
{
    if (proposedDefault_ && shareTargets().empty())
        tryAddShareTarget(proposedDefault_);
    proposedDefault_.reset();
}

void TSAccountTargetChooserViewController::tryAddShareTarget(const SectionPtr& section)
{
    if (!section || !account_)
        return;
    auto targets = shareTargets();
    targets.push_back(section);
    setShareTargets(targets);
    const auto service = std::dynamic_pointer_cast<TSService>(account_->service());
    if (service && !service->supportsMultipleSelectedShareTargets())
        for (const auto& other : shareTargets())
            if (!targetSame(other, section))
                tryRemoveShareTarget(other);
    refreshCheckmarks();
}

void TSAccountTargetChooserViewController::tryRemoveShareTarget(const SectionPtr& section)
{
    auto targets = shareTargets();
    // The last target stays: an account that has targets keeps one.
    if (!section || targets.size() <= 1)
        return;
    std::erase_if(targets, [&](const SectionPtr& t) { return targetSame(t, section); });
    setShareTargets(targets);
    refreshCheckmarks();
}

void TSAccountTargetChooserViewController::refreshCheckmarks()
{
    if (!isViewLoaded())
        return;
    for (const auto& cell : tableView()->visibleCells()) {
        const auto section = sectionAtIndexPath(tableView()->indexPathForCell(cell.get()));
        if (section && !isPagingSection(section))
            cell->setAccessoryType(isChecked(section) ? platform::TableViewCellAccessoryType::Checkmark
                                                      : platform::TableViewCellAccessoryType::None);
    }
}

void TSAccountTargetChooserViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto section = sectionAtIndexPath(indexPath);
    if (!section || isPagingSection(section))
        return;
    commitProposedDefault();
    const auto targets = shareTargets();
    const bool chosen = std::any_of(
        targets.begin(), targets.end(), [&](const SectionPtr& t) { return targetSame(t, section); });
    if (chosen)
        tryRemoveShareTarget(section);
    else
        tryAddShareTarget(section);
    finish();
}

void TSAccountTargetChooserViewController::doneButtonTapped()
{
    commitProposedDefault();
    finish();
}

void TSAccountTargetChooserViewController::finish()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->accountTargetChooserViewControllerDidFinish(*this);
}
