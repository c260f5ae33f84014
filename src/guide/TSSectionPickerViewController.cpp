#include "guide/TSSectionPickerViewController.h"

#include "guide/TSAddMoreMasterTableViewCell.h"
#include "guide/TSSectionTileTableViewCell.h"
#include "guide/TSSignOutPrompt.h"
#include "guide/TSUnreadCountView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSSectionManager.h"
#include "ui/TSBarButtonItem.h"
#include "ui/TSDeviceIdiom.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace {

constexpr float kSectionPickerProgressRowHeight = 44;
constexpr platform::ControlAction kSectionPickerSignOutButtonPressed { "signOutButtonPressed:" };

} // namespace

TSSectionPickerViewController::TSSectionPickerViewController()
{
    // A master row that turned selected or touched: its neighbours redraw their hairlines.
    handle(kTSAddMoreMasterCellDidChangeSelectedOrHighlightedState,
        [this](TSAddMoreMasterTableViewCell*, bool) { updateMasterSeparators(); });
}

TSSectionPickerViewController::~TSSectionPickerViewController() = default;

void TSSectionPickerViewController::loadView()
{
    tableView_ = platform::TableView::create();
    tableView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(
        displayStyle_ == 1 ? TSColorPalette::darkTableBackgroundColor() : TSColorPalette::pageColor());
    auto self = std::dynamic_pointer_cast<TSSectionPickerViewController>(sharedFrom(this));
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    setView(tableView_);
    refreshTableFooterView();
}

void TSSectionPickerViewController::setDisplayStyle(std::int32_t style)
{
    if (style == displayStyle_)
        return;
    displayStyle_ = style;
    if (tableView_) {
        tableView_->setBackgroundColor(
            style == 1 ? TSColorPalette::darkTableBackgroundColor() : TSColorPalette::pageColor());
        reloadData();
    }
}

void TSSectionPickerViewController::setHideAddSectionButtons(bool hide)
{
    if (hide == hideAddSectionButtons_)
        return;
    hideAddSectionButtons_ = hide;
    if (tableView_)
        reloadData();
}

void TSSectionPickerViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The partner's prompt shows only for a service that has a partner to sign in with.
    const auto services = TSServiceManager::defaultManager();
    const bool partner
        = showSignInPromptView_ && services && services->subscriptionServiceControllerWithId(serviceName_);
    auto table = tableView();
    if (!partner) {
        if (signInPromptView_ && table->tableHeaderView() == signInPromptView_)
            table->setTableHeaderView(nullptr);
        signInPromptView_.reset();
        return;
    }
    if (!signInPromptView_) {
        signInPromptView_ = std::make_shared<TSSignInPromptView>();
        signInPromptView_->setBackgroundColor(table->backgroundColor());
        signInPromptView_->setSubscriptionServiceIdentifier(serviceName_);
        signInPromptView_->setDelegate(
            std::dynamic_pointer_cast<TSSignInPromptViewDelegate>(sharedFrom(this)));
        const bool phone = TSIsPhoneIdiom();
        signInPromptView_->setStyle(phone ? 1 : 0);
        signInPromptView_->setInsets(
            phone ? platform::EdgeInsets(24, 12, 12, 12) : platform::EdgeInsets(40, 40, 40, 40));
        signInPromptView_->setTextContext(1);
    }
    const float width = table->bounds().size.width;
    const platform::Size fits = signInPromptView_->sizeThatFits(platform::Size(width, 0));
    signInPromptView_->setFrame(platform::Rect(0, 0, width, fits.height));
    table->setTableHeaderView(signInPromptView_);
}

void TSSectionPickerViewController::signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton&)
{
    auto self = sharedFrom(this);
    if (const auto d = delegate())
        d->sectionPickerDidTapSignInButtonForServiceNamed(*this, prompt.subscriptionServiceIdentifier());
}

void TSSectionPickerViewController::signInPromptViewDidTapURL(TSSignInPromptView&, const platform::URL& url)
{
    auto self = sharedFrom(this);
    if (const auto d = delegate())
        d->sectionPickerDidTapURL(*this, url);
}

void TSSectionPickerViewController::refreshTableFooterView()
{
    if (tableView_)
        tableView_->setTableFooterView(tableFooterView());
}

std::shared_ptr<platform::TableView> TSSectionPickerViewController::tableView()
{
    view();
    return tableView_;
}

void TSSectionPickerViewController::setSectionList(
    const std::shared_ptr<TSSectionGroupList>& list, bool forceUpdate)
{
    TS_ASSERT_MAIN_THREAD();
    if (!forceUpdate && list == sectionList_)
        return;
    sectionList_ = list;
    if (title().isEmpty() && list) {
        if (const auto parent = list->parentSection()) {
            QString name = parent->sectionInfo().value(QStringLiteral("categoryTitle")).toString();
            if (name.isEmpty())
                name = parent->displayName();
            setTitle(name.isEmpty() ? TSLocString(QStringLiteral("CHOOSE_SECTION")) : name);
        }
    }
    reloadData();
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->sectionPickerSectionListDidChange(*this);
}

void TSSectionPickerViewController::setAlwaysShowSectionHeaderView(bool always)
{
    if (alwaysShowHeaders_ == always)
        return;
    alwaysShowHeaders_ = always;
    reloadData();
}

void TSSectionPickerViewController::setAdditionalProgressCellText(const QString& text)
{
    if (text == progressText_ && text.isNull() == progressText_.isNull())
        return;
    progressText_ = text;
    reloadData();
}

void TSSectionPickerViewController::rebuildRows()
{
    rows_.clear();
    groupTitles_.clear();
    if (!sectionList_)
        return;
    const auto& groups = sectionList_->groups();
    for (const auto& group : groups) {
        auto rows = rowsForSections(group->sections(), sectionList_->showBricks());
        if (rows.empty())
            continue;
        groupTitles_.push_back(groups.size() > 1 || alwaysShowHeaders_ ? group->displayName() : QString());
        rows_.push_back(std::move(rows));
    }
}

std::vector<TSSectionPickerViewController::Row> TSSectionPickerViewController::rowsForSections(
    const std::vector<std::shared_ptr<TSSection>>& sections, bool showBricks)
{
    std::vector<Row> rows;
    std::vector<std::shared_ptr<TSSection>> open;
    std::size_t length = 0;
    const auto close = [&] {
        rows.push_back(
            { nullptr, std::make_shared<const std::vector<std::shared_ptr<TSSection>>>(std::move(open)) });
        open.clear();
    };
    for (const auto& section : sections) {
        if (!section)
            continue;
        const auto brick = section->brickDictionary();
        if (!showBricks || !brick.isDictionary()) {
            rows.push_back({ section, nullptr });
            continue;
        }
        if (open.empty())
            length = std::max<std::size_t>(1, std::size_t(brick[QStringLiteral("perRow")].toUInt64()));
        open.push_back(section);
        if (open.size() >= length)
            close();
    }
    // A run the group ends before it is full still shows its sections.
    if (!open.empty())
        close();
    return rows;
}

void TSSectionPickerViewController::reloadData()
{
    rebuildRows();
    if (tableView_)
        tableView_->reloadData();
}

bool TSSectionPickerViewController::isEmptyRow(const platform::IndexPath& indexPath) const
{
    return rows_.empty() && progressText_.isEmpty() && sectionList_ && indexPath.section() == 0
        && indexPath.row() == 0;
}

bool TSSectionPickerViewController::isProgressRow(const platform::IndexPath& indexPath) const
{
    if (progressText_.isEmpty())
        return false;
    const auto last = rows_.empty() ? 0 : std::int32_t(rows_.size()) - 1;
    const auto count = rows_.empty() ? 0 : std::int32_t(rows_.back().size());
    return indexPath.section() == last && indexPath.row() == count;
}

std::shared_ptr<TSSection> TSSectionPickerViewController::sectionAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    if (indexPath.isNull() || std::size_t(indexPath.section()) >= rows_.size())
        return nullptr;
    const auto& group = rows_[std::size_t(indexPath.section())];
    return std::size_t(indexPath.row()) < group.size() ? group[std::size_t(indexPath.row())].section
                                                       : nullptr;
}

platform::IndexPath TSSectionPickerViewController::indexPathForSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return {};
    // The very row first: rows without an identifier all compare equal.
    // The very row first: rows without an identifier all compare equal. A brick's row is its run's.
    const auto holds = [&](const Row& row, const auto& matches) {
        if (row.section)
            return matches(*row.section);
        return row.bricks && std::any_of(row.bricks->begin(), row.bricks->end(), [&](const auto& brick) {
            return matches(*brick);
        });
    };
    const auto find = [&](const auto& matches) {
        for (std::size_t g = 0; g < rows_.size(); ++g)
            for (std::size_t r = 0; r < rows_[g].size(); ++r)
                if (holds(rows_[g][r], matches))
                    return platform::IndexPath::forRow(std::int32_t(r), std::int32_t(g));
        return platform::IndexPath();
    };
    const auto same = find([&](const TSSection& candidate) { return &candidate == section.get(); });
    return same.isNull() ? find([&](const TSSection& candidate) { return candidate.isEqual(*section); })
                         : same;
}

std::shared_ptr<TSSection> TSSectionPickerViewController::sectionWithIdentifier(
    const QString& identifier) const
{
    for (const auto& group : rows_)
        for (const auto& row : group) {
            if (row.section && row.section->identifier() == identifier)
                return row.section;
            if (row.bricks)
                for (const auto& brick : *row.bricks)
                    if (brick->identifier() == identifier)
                        return brick;
        }
    return nullptr;
}

void TSSectionPickerViewController::scrollToSectionWithIdentifier(const QString& identifier)
{
    const auto path = indexPathForSection(sectionWithIdentifier(identifier));
    if (!path.isNull() && tableView())
        tableView_->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, false);
}

void TSSectionPickerViewController::updateCellForSection(const std::shared_ptr<TSSection>& section)
{
    const auto path = indexPathForSection(section);
    if (path.isNull() || !tableView_)
        return;
    if (auto cell = tableView_->cellForRowAtIndexPath(path))
        configureSectionCell(*cell, sectionAtIndexPath(path));
}

// --- Picking -------------------------------------------------------------------------------------------

bool TSSectionPickerViewController::canDrillDownIntoSection(const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return false;
    if (section->subSectionList())
        return true;
    // On a phone the guide's own rows open screens of their own (a master list fills a pane instead).
    if (master_ || !TSIsPhoneIdiom())
        return false;
    const QString identifier = section->identifier();
    return identifier == QLatin1String("profile") || identifier == QLatin1String("accounts")
        || identifier == QLatin1String("friends") || identifier == QLatin1String("notifications");
}

bool TSSectionPickerViewController::isSectionDisabled(const std::shared_ptr<TSSection>& section) const
{
    return section && section->sectionInfo().value(QStringLiteral("disabled")).toBool();
}

std::shared_ptr<platform::ViewController> TSSectionPickerViewController::drillDownViewControllerForSection(
    const std::shared_ptr<TSSection>& section)
{
    std::shared_ptr<platform::ViewController> controller;
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        controller = delegate->sectionPickerDrillDownViewControllerForSelectedSection(*this, section);
    if (!controller)
        controller = std::make_shared<TSSectionPickerViewController>();
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(controller);
    if (!picker)
        return controller;
    picker->setDelegate(delegate_);
    picker->setServiceName(section->serviceName());
    if (picker->title().isEmpty())
        picker->setTitle(section->displayName());
    if (!picker->sectionList() && section->subSectionList())
        picker->setSectionList(section->subSectionList());
    // The lists of an account offer to sign out of it; the device's own account stays.
    auto user = TSUser::currentUserIfLoaded();
    const auto account
        = user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(section->identifier())) : nullptr;
    if (account && account->serviceName() != QLatin1String("device")) {
        const bool removes = account->serviceName() == QLatin1String("googlereader")
            && platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled"));
        auto button = std::make_shared<TSBarButtonItem>();
        button->setTitle(TSLocString(removes ? QStringLiteral("REMOVE_BUTTON") : QStringLiteral("SIGN_OUT")));
        button->setStyle(platform::BarButtonItemStyle::Plain);
        button->setContext(account);
        button->setTarget(self);
        button->setAction(kSectionPickerSignOutButtonPressed);
        // The button's context is the account; the one child shown at a time holds it.
        handle(kSectionPickerSignOutButtonPressed,
            [this, weakButton = std::weak_ptr<TSBarButtonItem>(button)](platform::Control*) {
                if (auto pressed = weakButton.lock())
                    signOutButtonPressed(pressed->context());
            });
        picker->navigationItem()->setRightBarButtonItem(button);
    }
    return picker;
}

void TSSectionPickerViewController::signOutButtonPressed(
    const std::shared_ptr<platform::Object>& accountContext)
{
    if (auto account = std::dynamic_pointer_cast<TSAccount>(accountContext))
        TSSignOutPrompt::promptUserToSignOutOfAccount(account, false);
}

void TSSectionPickerViewController::drillDownIntoSection(
    const std::shared_ptr<TSSection>& section, bool animated)
{
    if (!canDrillDownIntoSection(section))
        return;
    auto controller = drillDownViewControllerForSection(section);
    if (!controller)
        return;
    selectedSection_ = section;
    auto self = sharedFrom(this);
    if (auto* navigation = navigationController())
        navigation->pushViewController(controller, animated);
    else if (auto delegate = this->delegate())
        delegate->sectionPickerPushViewController(*this, controller, animated);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidDrillIntoSection(*this, section);
}

void TSSectionPickerViewController::drillDownIntoSectionIdentifier(const QString& identifier, bool animated)
{
    if (auto section = sectionWithIdentifier(identifier))
        drillDownIntoSection(section, animated);
}

void TSSectionPickerViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    if (canDrillDownIntoSection(section)) {
        drillDownIntoSection(section, true);
        return;
    }
    selectedSection_ = section;
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidPickSection(*this, section, currentSearchQuery());
}

QString TSSectionPickerViewController::noContentRowText() const
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_EMPTY_PAGE_CELL"));
}

// --- The table -----------------------------------------------------------------------------------------

std::int32_t TSSectionPickerViewController::numberOfSectionsInTableView(platform::TableView&)
{
    if (rows_.empty())
        return (sectionList_ || !progressText_.isEmpty()) ? 1 : 0;
    return std::int32_t(rows_.size());
}

std::int32_t TSSectionPickerViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    if (rows_.empty())
        return 1;
    std::int32_t count = std::int32_t(rows_[std::size_t(section)].size());
    if (!progressText_.isEmpty() && std::size_t(section) + 1 == rows_.size())
        ++count;
    return count;
}

QString TSSectionPickerViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    if (master_)
        return QString();
    return std::size_t(section) < groupTitles_.size() ? groupTitles_[std::size_t(section)] : QString();
}

void TSSectionPickerViewController::updateMasterSeparators()
{
    if (!master_ || !tableView_)
        return;
    // The selection band replaces the hairline above it as well as its own.
    const auto paths = tableView_->indexPathsForVisibleRows();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto cell = std::dynamic_pointer_cast<TSAddMoreMasterTableViewCell>(
            tableView_->cellForRowAtIndexPath(paths[i]));
        if (!cell)
            continue;
        const auto next = i + 1 < paths.size() ? tableView_->cellForRowAtIndexPath(paths[i + 1]) : nullptr;
        cell->setShowSeparatorLine(!(next && (next->isSelected() || next->isHighlighted())));
        cell->setNeedsLayout();
    }
}

QString TSSectionPickerViewController::masterHeaderTextAtIndexPath(const platform::IndexPath& indexPath) const
{
    if (indexPath.row() != 0 || !sectionList_ || std::size_t(indexPath.section()) >= groupTitles_.size())
        return QString();
    const auto& groups = sectionList_->groups();
    // The titles of the groups shown, whether or not the table would title a single group.
    std::size_t shown = 0;
    for (const auto& group : groups) {
        if (rowsForSections(group->sections(), sectionList_->showBricks()).empty())
            continue;
        if (shown++ == std::size_t(indexPath.section()))
            return group->displayName();
    }
    return QString();
}

std::optional<float> TSSectionPickerViewController::heightForHeaderInSection(
    platform::TableView&, std::int32_t section)
{
    if (master_)
        return 0.0f;
    const bool titled
        = std::size_t(section) < groupTitles_.size() && !groupTitles_[std::size_t(section)].isEmpty();
    return titled ? kHeaderHeight : 0.0f;
}

std::optional<float> TSSectionPickerViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (isProgressRow(indexPath) || isEmptyRow(indexPath))
        return kSectionPickerProgressRowHeight;
    if (master_) {
        // The group's title is drawn by its first row.
        const QString header = masterHeaderTextAtIndexPath(indexPath);
        return kMasterRowHeight
            + (header.isEmpty()                ? 0
                    : indexPath.section() == 0 ? TSAddMoreMasterTableViewCell::kFirstGroupHeaderHeight
                                               : TSAddMoreMasterTableViewCell::kHeaderHeight);
    }
    if (const auto bricks = bricksAtIndexPath(indexPath))
        return heightForBrickRow(
            *bricks, tableView_ ? tableView_->bounds().size.width : 0, isLastRowOfGroup(indexPath));
    return heightForSection(sectionAtIndexPath(indexPath));
}

float TSSectionPickerViewController::heightForSection(const std::shared_ptr<TSSection>&) const
{
    return kSectionRowHeight;
}

std::shared_ptr<platform::TableViewCell> TSSectionPickerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (isProgressRow(indexPath) || isEmptyRow(indexPath)) {
        const bool progress = isProgressRow(indexPath);
        auto cell = tableView.dequeueReusableCellWithIdentifier(kProgressCellIdentifier);
        if (!cell)
            cell = platform::TableViewCell::create(
                platform::TableViewCellStyle::Default, kProgressCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(progress ? progressText_ : noContentRowText());
        // Rows of the dark style lie on the table's own colour.
        cell->setBackgroundColor(tableView.backgroundColor());
        cell->textLabel()->setTextColor(
            displayStyle_ == 1 ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
        cell->textLabel()->setFont(platform::Font::systemFont(15));
        if (progress && progressSpinny_) {
            auto spinner
                = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::Gray);
            spinner->startAnimating();
            cell->setAccessoryView(spinner);
        } else {
            cell->setAccessoryView(nullptr);
        }
        return cell;
    }
    if (master_) {
        auto masterCell = std::dynamic_pointer_cast<TSAddMoreMasterTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(TSAddMoreMasterTableViewCell::kCellIdentifier));
        if (!masterCell)
            masterCell = std::make_shared<TSAddMoreMasterTableViewCell>(
                TSAddMoreMasterTableViewCell::kCellIdentifier);
        masterCell->setDelegate(std::dynamic_pointer_cast<TSAddMoreMasterTableViewCellDelegate>(delegate()));
        masterCell->setSection(sectionAtIndexPath(indexPath));
        masterCell->setHeaderText(masterHeaderTextAtIndexPath(indexPath));
        masterCell->setFirstSection(indexPath.section() == 0);
        masterCell->setShowSeparatorLine(true);
        const auto rowSection = sectionAtIndexPath(indexPath);
        masterCell->setShowSubsectionCount(
            rowSection && rowSection->identifier() == QLatin1String("notifications"));
        masterCell->setBackgroundColor(tableView.backgroundColor());
        masterCell->setNeedsLayout();
        return masterCell;
    }
    if (const auto bricks = bricksAtIndexPath(indexPath)) {
        auto brickCell = std::dynamic_pointer_cast<TSSectionBrickTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kBrickCellIdentifier));
        if (!brickCell)
            brickCell = std::make_shared<TSSectionBrickTableViewCell>(kBrickCellIdentifier);
        brickCell->setDelegate(std::static_pointer_cast<TSSectionBrickTableViewCellDelegate>(
            std::static_pointer_cast<TSSectionPickerViewController>(sharedFrom(this))));
        brickCell->setSections(*bricks);
        brickCell->setLastRow(isLastRowOfGroup(indexPath));
        brickCell->setBackgroundColor(tableView.backgroundColor());
        return brickCell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(kSectionCellIdentifier);
    if (!cell)
        cell
            = platform::TableViewCell::create(platform::TableViewCellStyle::Subtitle, kSectionCellIdentifier);
    configureSectionCell(*cell, sectionAtIndexPath(indexPath));
    return cell;
}

void TSSectionPickerViewController::configureSectionCell(
    platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    cell.setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    cell.textLabel()->setText(section->displayName());
    cell.textLabel()->setFont(platform::Font::boldSystemFont(master_ ? 15 : 16));
    const bool dark = displayStyle_ == 1;
    if (dark)
        cell.setBackgroundColor(TSColorPalette::darkTableBackgroundColor());
    cell.textLabel()->setTextColor(dark ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
    if (auto detail = cell.detailTextLabel()) {
        detail->setText(master_ ? QString() : section->summary());
        detail->setTextColor(dark ? TSColorPalette::veryLightTextColor() : platform::Color::white(0.5f));
        detail->setFont(platform::Font::systemFont(13));
    }
    if (section->unreadCount() > 0) {
        auto badge = std::dynamic_pointer_cast<TSUnreadCountView>(cell.accessoryView());
        if (!badge)
            badge = std::make_shared<TSUnreadCountView>();
        badge->setSection(section);
        badge->setMaxUnreadCount(TSUnreadCountView::kDefaultMaxUnreadCount);
        badge->setUnreadCount(std::uint32_t(section->unreadCount()));
        badge->setFrame(platform::Rect(platform::Point(), badge->sizeThatFits(platform::Size())));
        cell.setAccessoryView(badge);
    } else {
        cell.setAccessoryView(nullptr);
        cell.setAccessoryType(canDrillDownIntoSection(section) && !master_
                ? platform::TableViewCellAccessoryType::DisclosureIndicator
                : platform::TableViewCellAccessoryType::None);
    }
}

void TSSectionPickerViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    if (isSectionDisabled(section)) {
        // Refused, and the row does not stay selected.
        tableView.deselectRowAtIndexPath(indexPath, true);
        auto self = sharedFrom(this);
        if (auto delegate = this->delegate())
            delegate->sectionPickerDidTryPickingDisabledSection(*this, section);
        return;
    }
    if (!master_)
        tableView.deselectRowAtIndexPath(indexPath, true);
    else if (section && section != selectedSection_ && !section->groupIdentifier().isEmpty())
        logSelectedRootEvent(section->groupIdentifier());
    didSelectSection(section);
    updateMasterSeparators();
}

void TSSectionPickerViewController::logSelectedRootEvent(const QString& groupIdentifier)
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    if (!logger)
        return;
    auto event = TSUsageEventV1::eventWithDebugIdentifier<TSUsageEventV1>(
        QStringLiteral("contentGuide selectedRoot"));
    event->setInteractionDataValue(platform::Value(groupIdentifier), QStringLiteral("groupIdentifier"));
    event->setInteractionDataValue(
        platform::Value(TSSectionManager::defaultManager()->selectedContentGuideEditionLocale()),
        QStringLiteral("cgEdition"));
    logger->tryAddUsageEvent(event);
}

void TSSectionPickerViewController::scrollViewWillBeginDragging(platform::ScrollView&)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidBeginDraggingTableView(*this);
}

std::shared_ptr<const std::vector<std::shared_ptr<TSSection>>>
TSSectionPickerViewController::bricksAtIndexPath(const platform::IndexPath& indexPath) const
{
    if (indexPath.isNull() || std::size_t(indexPath.section()) >= rows_.size())
        return nullptr;
    const auto& group = rows_[std::size_t(indexPath.section())];
    return std::size_t(indexPath.row()) < group.size() ? group[std::size_t(indexPath.row())].bricks : nullptr;
}

void TSSectionPickerViewController::didSelectSection(
    TSSectionTileTableViewCell&, const std::shared_ptr<TSSection>& section)
{
    didSelectSection(section);
}

void TSSectionPickerViewController::brickCellDidSelectSection(
    TSSectionBrickTableViewCell&, const std::shared_ptr<TSSection>& section)
{
    didSelectSection(section);
}

float TSSectionPickerViewController::heightForBrickRow(
    const std::vector<std::shared_ptr<TSSection>>& bricks, float width, bool lastRowOfGroup)
{
    if (bricks.empty() || !bricks.front())
        return 0;
    const float margin = TSSectionBrickTableViewCell::kBrickMargin;
    return TSSectionBrickTableViewCell::preferredHeightForBrickDictionary(
               bricks.front()->brickDictionary(), width)
        + margin + (lastRowOfGroup ? margin : 0);
}

bool TSSectionPickerViewController::isLastRowOfGroup(const platform::IndexPath& indexPath) const
{
    return std::size_t(indexPath.section()) < rows_.size()
        && std::size_t(indexPath.row()) + 1 == rows_[std::size_t(indexPath.section())].size();
}
