/*
 * Turns a list of section groups into table rows and carries out what a tap on a row leads to.
 * reloadData() rebuilds rows_ and groupTitles_ from currentList(), and most table callbacks answer
 * from those two, so a change to a list shows after a reload. A tap ends in didSelectSection(),
 * which expands a search result, pushes a child picker or reports a pick to the delegate. Further
 * pages load when the load-more row is displayed; getMyListsController_ is set while a request
 * runs, and both its result callbacks clear it before they reload.
 */
#include "guide/TSSectionPickerViewController.h"

#include "guide/TSAddMoreMasterTableViewCell.h"
#include "guide/TSSectionTableViewCell.h"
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
#include "ui/TSContentTableViewCell.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressTableViewCell.h"
#include "ui/TSSectionPickerSectionHeaderView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "guide/TSSectionSearchController.h"
#include "layout/text/FontUtility.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace {

constexpr float kSectionPickerProgressRowHeight = 44;
// Each constant serves twice: as the button's action and as the key given to handle(). The two
// have to match for a tap to reach its handler.
constexpr platform::ControlAction kSectionPickerSignOutButtonPressed { "signOutButtonPressed:" };
constexpr platform::ControlAction kSectionPickerCloseButtonTapped { "closeButtonTapped:" };

} // namespace

TSSectionPickerViewController::TSSectionPickerViewController()
{
    // A master row that turned selected or touched: its neighbours redraw their hairlines.
    handle(kTSAddMoreMasterCellDidChangeSelectedOrHighlightedState,
        [this](TSAddMoreMasterTableViewCell*, bool) { updateMasterSeparators(); });
    handle(kTSSectionTableViewCellDidChangeSelectedOrHighlightedState,
        [this](TSSectionTableViewCell* cell, bool) { sectionCellDidChangeSelectedOrHighlightedState(cell); });
    // The handlers below capture this, so the observations must not outlive the picker;
    // observations_ holds them for that reason.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The rows leave out hidden magazines: hiding or showing one again shows the rows anew.
    for (const QString& name :
        { kTSUserDidHideMagazineIdentifierNotification, kTSUserDidUnhideMagazineIdentifierNotification })
        observations_.push_back(center.addObserver(name, nullptr, [this](const platform::Notification&) {
            if (tableView_)
                reloadData();
        }));
    observations_.push_back(center.addObserver(
        TSUserDidChangeSettingNotification, nullptr, [this](const platform::Notification& notification) {
            didChangeSetting(notification.userInfo().value(QStringLiteral("settingName")).toString());
        }));
}

TSSectionPickerViewController::~TSSectionPickerViewController()
{
    // Both result callbacks reset the controller, so one that is still set here stands for a page
    // that has not arrived yet.
    if (getMyListsController_)
        getMyListsController_->cancelRequest();
}

float TSSectionPickerViewController::sectionCellRowHeight()
{
    // The debug default is tested before the device, so with it on a phone gets the pad's row
    // height too.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShouldUseSimpleSearch")))
        return kPadSectionRowHeight;
    return TSIsPhoneIdiom() ? kSectionRowHeight : kPadSectionRowHeight;
}

// Builds the table and its bar button. The rows are not built here: setters such as
// setSectionList() fill rows_ even before a table exists, and the table reads them once it has its
// data source.
void TSSectionPickerViewController::loadView()
{
    tableView_ = platform::TableView::create();
    tableView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(
        displayStyle_ == 1 ? TSColorPalette::darkTableBackgroundColor() : TSColorPalette::pageColor());
    // Rows draw their own dividers.
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // heightForRowAtIndexPath() reads this value back as the base height of a row, so the choice
    // between master and ordinary rows is made just once, here.
    tableView_->setRowHeight(master_ && !TSIsPhoneIdiom() ? kMasterRowHeight : sectionCellRowHeight());
    tableView_->setSectionHeaderHeight(kHeaderHeight);
    auto self = std::dynamic_pointer_cast<TSSectionPickerViewController>(sharedFrom(this));
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    setView(tableView_);
    // Has to come after tableView_ is set, since the call does nothing without a table.
    refreshTableFooterView();
    if (showCloseButton_) {
        auto close = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Plain);
        close->setTarget(std::static_pointer_cast<platform::Responder>(self));
        close->setAction(kSectionPickerCloseButtonTapped);
        handle(kSectionPickerCloseButtonTapped, [this](platform::Control*) { closeButtonTapped(); });
        navigationItem()->setRightBarButtonItem(close);
    }
}

void TSSectionPickerViewController::closeButtonTapped()
{
    // Holds the picker for the length of the call: a delegate may drop its last other owner while
    // it handles the message. The same local is taken before other delegate calls below for this
    // reason.
    auto self = sharedFrom(this);
    // Closing is reported as a pick with a null section and a null query, so a delegate has to
    // expect a null section in this callback.
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidPickSection(*this, nullptr, QString());
}

void TSSectionPickerViewController::didChangeSetting(const QString& settingName)
{
    // Section rows size their fonts from the text size.
    if (settingName != QLatin1String("TextSize") || !tableView_)
        return;
    // Nothing in rows_ depends on the text size, so a new layout of the visible cells is enough
    // and the table is not reloaded.
    for (const auto& cell : tableView_->visibleCells())
        cell->setNeedsLayout();
}

// Swaps the source of search results. The outgoing controller's server search is cancelled before
// it is let go, and the rows are rebuilt because currentList() may now return another list. Null
// is accepted and puts the picker back on sectionList_.
void TSSectionPickerViewController::setSearchController(std::shared_ptr<TSSectionSearchController> controller)
{
    if (controller == searchController_)
        return;
    if (searchController_)
        searchController_->cancelSearchOnServer();
    searchController_ = std::move(controller);
    reloadData();
}

// Chooses the list the rows are built from. The paging methods and masterHeaderTextAtIndexPath()
// work on sectionList_ directly, so while search results are showing the two can be different
// lists.
std::shared_ptr<TSSectionGroupList> TSSectionPickerViewController::currentList() const
{
    if (searchController_ && searchController_->shouldShowSearchResults())
        return searchController_->searchList();
    return sectionList_;
}

// Tiles and ordinary rows group the same sections differently, so the row model itself has to be
// rebuilt. Index paths taken before the switch may point at other sections afterwards.
void TSSectionPickerViewController::setShowTiles(bool show)
{
    if (show == showTiles_)
        return;
    showTiles_ = show;
    reloadData();
}

void TSSectionPickerViewController::setDisplayStyle(std::int32_t style)
{
    if (style == displayStyle_)
        return;
    displayStyle_ = style;
    // Before the view loads, storing the value is enough: loadView() and the code that makes cells
    // read displayStyle_ later.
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
    // The row model does not depend on this flag. The reload is there so that updateSectionCell()
    // decides again, for each row, whether to show the add button.
    hideAddSectionButtons_ = hide;
    if (tableView_)
        reloadData();
}

// Prepares the list each time it comes back on screen: it restores the selection, arms the first
// page fetch, logs the root group and installs or removes the sign-in prompt. The selection goes
// first because the logging reads what it leaves behind.
void TSSectionPickerViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The partner's prompt shows only for a service that has a partner to sign in with.
    const auto services = TSServiceManager::defaultManager();
    // All three conditions are needed: the picker was asked to show a prompt, the service manager
    // exists, and it knows a subscription controller for serviceName_.
    const bool partner
        = showSignInPromptView_ && services && services->subscriptionServiceControllerWithId(serviceName_);
    // Forces the view to load. restoreSelection() on the next line uses tableView_ without a null
    // check and relies on this.
    auto table = tableView();
    restoreSelection();
    // A list of a service's pages that holds nothing yet fetches its first page as its row shows.
    if (const auto list = currentList();
        list && !list->originalPageKey().isEmpty() && list->allSectionsUsingRecursion(false, false).empty())
        addLoadMoreRow();
    // On a phone the group comes from the parent section of the list on screen; elsewhere it comes
    // from the selected section. restoreSelection() may just have cleared selectedSection_, and
    // then the group is empty and no event is logged.
    const QString group = TSIsPhoneIdiom()
        ? (sectionList_ && sectionList_->parentSection() ? sectionList_->parentSection()->groupIdentifier()
                                                         : QString())
        : (selectedSection_ ? selectedSection_->groupIdentifier() : QString());
    if (!group.isEmpty())
        logSelectedRootEvent(group);
    if (!partner) {
        // The header is removed only if it is the prompt, so a header view set by other code
        // stays.
        if (signInPromptView_ && table->tableHeaderView() == signInPromptView_)
            table->setTableHeaderView(nullptr);
        signInPromptView_.reset();
        return;
    }
    // The prompt is built once and kept for later appearances; leaving the screen does not discard
    // it. The lines after this block run each time.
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
    // Measured on each appearance and not just when the prompt is made, because the table may have
    // another width by then. The frame is set before the view is handed to the table as its
    // header.
    const float width = table->bounds().size.width;
    const platform::Size fits = signInPromptView_->sizeThatFits(platform::Size(width, 0));
    signInPromptView_->setFrame(platform::Rect(0, 0, width, fits.height));
    table->setTableHeaderView(signInPromptView_);
}

// Brings the table's selection and selectedSection_ back into step. With nothing selected and a
// row found for a section that does not drill, the row is selected. If the section has no row or
// does drill, the selection is cleared and selectedSection_ forgotten. If a row is selected
// already and the section still has its row, both are left alone.
void TSSectionPickerViewController::restoreSelection()
{
    // A picked section shows selected when the picker comes back; a drilled-into one does not.
    const auto row = indexPathForSection(selectedSection_);
    const auto selected = tableView_->indexPathForSelectedRow();
    const bool drills = selectedSection_ && canDrillDownIntoSection(selectedSection_);
    if (selected.isNull() && !row.isNull() && !drills) {
        tableView_->selectRowAtIndexPath(row, false, platform::TableViewScrollPosition::Middle);
    } else if (row.isNull() || drills) {
        if (!selected.isNull())
            tableView_->deselectRowAtIndexPath(selected, false);
        selectedSection_.reset();
    }
}

// Clears the selection in the table but keeps selectedSection_, which is what lets
// restoreSelection() find the row again when the picker returns.
void TSSectionPickerViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    if (tableView_)
        if (const auto selected = tableView_->indexPathForSelectedRow(); !selected.isNull())
            tableView_->deselectRowAtIndexPath(selected, false);
}

// Marks a row as selected without treating it as a pick: this method leaves selectedSection_ alone
// and does not call the delegate, unlike didSelectSection(). A section that has no row is ignored,
// and in that case the view is not loaded either, as the path is tested first.
void TSSectionPickerViewController::selectSection(
    const std::shared_ptr<TSSection>& section, bool animated, platform::TableViewScrollPosition position)
{
    const auto row = indexPathForSection(section);
    if (row.isNull() || !tableView())
        return;
    tableView_->selectRowAtIndexPath(row, animated, position);
    if (auto cell = tableView_->cellForRowAtIndexPath(row))
        cell->layoutIfNeeded();
}

void TSSectionPickerViewController::deselectCurrentlySelectedRow()
{
    // selectedSection_ keeps its value, so a later viewWillAppear() can select the row again.
    if (tableView_)
        if (const auto selected = tableView_->indexPathForSelectedRow(); !selected.isNull())
            tableView_->deselectRowAtIndexPath(selected, true);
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

// A call made before the view loads has no effect; loadView() makes up for it once the table
// exists.
void TSSectionPickerViewController::refreshTableFooterView()
{
    if (tableView_)
        tableView_->setTableFooterView(tableFooterView());
}

// view() is called for its side effect of running loadView(), which sets tableView_. Code that
// should not force the view to load tests tableView_ itself instead.
std::shared_ptr<platform::TableView> TSSectionPickerViewController::tableView()
{
    view();
    return tableView_;
}

// Replaces the list, derives a title if there is none, rebuilds the rows and then tells the
// delegate, so the delegate already finds the new rows. Lists are compared by pointer: one that
// was changed in place counts as the same list unless forceUpdate is set. Null is accepted and
// leaves the title as it is.
void TSSectionPickerViewController::setSectionList(
    const std::shared_ptr<TSSectionGroupList>& list, bool forceUpdate)
{
    TS_ASSERT_MAIN_THREAD();
    if (!forceUpdate && list == sectionList_)
        return;
    sectionList_ = list;
    // A title that was set beforehand wins. Otherwise the parent section's category title is used,
    // then its display name, then a general text. drillDownViewControllerForSection() sets the
    // child's title before its list, so a child with a named section does not reach this fallback.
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
    // The flag is read while groupTitles_ is built, so it takes effect through a full rebuild and
    // not through a redraw of the headers.
    alwaysShowHeaders_ = always;
    reloadData();
}

void TSSectionPickerViewController::setAdditionalProgressCellText(const QString& text)
{
    // Qt's == treats a null string and an empty one as equal, so the second test is needed to
    // notice a change between those two.
    if (text == progressText_ && text.isNull() == progressText_.isNull())
        return;
    progressText_ = text;
    reloadData();
}

// Builds rows_ and groupTitles_ side by side: entry n of both describes table section n. Groups
// without rows are left out, so a table section number is not the group's index in the list. With
// groups of 3, 0 and 2 plain sections, the table has two sections, and section 1 is the third
// group.
void TSSectionPickerViewController::rebuildRows()
{
    rows_.clear();
    groupTitles_.clear();
    const auto list = currentList();
    if (!list)
        return;
    const auto& groups = list->groups();
    for (const auto& group : groups) {
        const auto sections = sectionsToShowOfGroup(group);
        auto rows
            = showTiles_ ? tileRowsForSections(sections) : rowsForSections(sections, list->showBricks());
        // A null group also ends here, because sectionsToShowOfGroup() returns nothing for it; its
        // display name is therefore not read below.
        if (rows.empty())
            continue;
        // The count covers the groups of the list, including those left out above. In a list of
        // two groups of which one is empty, the remaining group still gets its title.
        groupTitles_.push_back(groups.size() > 1 || alwaysShowHeaders_ ? group->displayName() : QString());
        rows_.push_back(std::move(rows));
    }
}

std::vector<std::shared_ptr<TSSection>> TSSectionPickerViewController::sectionsToShowOfGroup(
    const std::shared_ptr<TSSectionGroup>& group)
{
    std::vector<std::shared_ptr<TSSection>> shown;
    if (!group)
        return shown;
    const bool hideMagazines = TSPreferences::sharedInstance()->shouldHideMagazines();
    const auto user = TSUser::currentUserIfLoaded();
    // With no user loaded nobody counts as signed in: sections that require a service are left
    // out, and sections excluded for signed-in people stay.
    const auto signedIn
        = [&](const QString& service) { return user && user->isLoggedIntoServiceNamed(service); };
    for (const auto& section : group->sectionsToDisplay()) {
        if (!section)
            continue;
        if (hideMagazines && section->identifier() == QLatin1String("tessary/topstories/groupid/by"))
            continue;
        const QString required = section->requiredLoggedInServiceName();
        if (!required.isEmpty() && !signedIn(required))
            continue;
        const QString excluded = section->excludedForLoggedInServiceName();
        if (!excluded.isEmpty() && signedIn(excluded))
            continue;
        shown.push_back(section);
    }
    return shown;
}

// Cuts the sections into runs of kTilesPerRow, the last of which may be shorter. If the constant
// were 3, seven sections would give rows of 3, 3 and 1.
std::vector<TSSectionPickerViewController::Row> TSSectionPickerViewController::tileRowsForSections(
    const std::vector<std::shared_ptr<TSSection>>& sections)
{
    std::vector<Row> rows;
    std::vector<std::shared_ptr<TSSection>> open;
    for (const auto& section : sections) {
        open.push_back(section);
        if (open.size() >= kTilesPerRow) {
            // The row gets its own copy of the run, so clearing open afterwards does not touch it.
            rows.push_back(
                { nullptr, std::make_shared<const std::vector<std::shared_ptr<TSSection>>>(open) });
            open.clear();
        }
    }
    if (!open.empty())
        rows.push_back({ nullptr, std::make_shared<const std::vector<std::shared_ptr<TSSection>>>(open) });
    return rows;
}

// Gives a plain section a row of its own and gathers brick sections into shared rows. A Row
// carries either a section or a run of bricks, with the other pointer null, and the lookup methods
// below depend on that.
std::vector<TSSectionPickerViewController::Row> TSSectionPickerViewController::rowsForSections(
    const std::vector<std::shared_ptr<TSSection>>& sections, bool showBricks)
{
    std::vector<Row> rows;
    std::vector<std::shared_ptr<TSSection>> open;
    std::size_t length = 0;
    // Moves the run into the row. A moved-from vector has unspecified contents, so clear() is
    // needed before the next run is gathered in it.
    const auto close = [&] {
        rows.push_back(
            { nullptr, std::make_shared<const std::vector<std::shared_ptr<TSSection>>>(std::move(open)) });
        open.clear();
    };
    for (const auto& section : sections) {
        if (!section)
            continue;
        const auto brick = section->brickDictionary();
        // With showBricks off, a section that has a brick dictionary is shown as a plain row as
        // well.
        if (!showBricks || !brick.isDictionary()) {
            rows.push_back({ section, nullptr });
            continue;
        }
        // The first brick of a run sets the length for the whole run; perRow values of later
        // bricks in it are not read. A perRow of 0 is raised to 1. Five bricks that each say 2
        // give rows of 2, 2 and 1.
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

// The model is rebuilt before the table is told, because the table asks for counts and cells from
// rows_ when it reloads. Without a table the model is still brought up to date, which is how a
// list set before loading gets its rows.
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

// The progress row comes one past the last row of the last group, in line with the extra row
// counted by numberOfRowsInTableSection(). With groups of 4 and 2 rows it is section 1, row 2;
// with no rows at all it is section 0, row 0.
bool TSSectionPickerViewController::isProgressRow(const platform::IndexPath& indexPath) const
{
    if (progressText_.isEmpty())
        return false;
    const auto last = rows_.empty() ? 0 : std::int32_t(rows_.size()) - 1;
    const auto count = rows_.empty() ? 0 : std::int32_t(rows_.back().size());
    return indexPath.section() == last && indexPath.row() == count;
}

// Returns null for more than a bad path: rows of bricks or tiles have no single section, and the
// progress row lies one past the stored rows. Callers use null to mean that the row is not a plain
// section.
std::shared_ptr<TSSection> TSSectionPickerViewController::sectionAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    // The cast to size_t turns a negative index into a huge one, so this one comparison rejects
    // both ends.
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
        // The bricks are dereferenced unchecked. That holds because sectionsToShowOfGroup() drops
        // null sections before rows are built.
        return row.bricks && std::any_of(row.bricks->begin(), row.bricks->end(), [&](const auto& brick) {
            return matches(*brick);
        });
    };
    // Walks the rows in table order and returns the first match, or a null path if there is none.
    const auto find = [&](const auto& matches) {
        for (std::size_t g = 0; g < rows_.size(); ++g)
            for (std::size_t r = 0; r < rows_[g].size(); ++r)
                if (holds(rows_[g][r], matches))
                    return platform::IndexPath::forRow(std::int32_t(r), std::int32_t(g));
        return platform::IndexPath();
    };
    // The second pass compares with isEqual(). It finds the row of a section whose list has since
    // been replaced by one holding equal but newly made objects.
    const auto same = find([&](const TSSection& candidate) { return &candidate == section.get(); });
    return same.isNull() ? find([&](const TSSection& candidate) { return candidate.isEqual(*section); })
                         : same;
}

// Searches what the table shows now. A section that the filters left out, or one of sectionList_
// while search results are showing, may therefore not be found. If an identifier occurs twice, the
// first one in table order is returned.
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
    // An unknown identifier becomes a null section and then a null path, so nothing scrolls and
    // the view is not loaded for it.
    const auto path = indexPathForSection(sectionWithIdentifier(identifier));
    if (!path.isNull() && tableView())
        tableView_->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, false);
}

void TSSectionPickerViewController::updateCellForSection(const std::shared_ptr<TSSection>& section)
{
    const auto path = indexPathForSection(section);
    if (path.isNull() || !tableView_)
        return;
    // The row's own section is passed on and not the argument, which may be just an equal object.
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
    // Such a section drills into a sign-in screen. In a master list it is handled as an ordinary
    // pick.
    if (!master_ && isSignedOutServiceSection(section))
        return true;
    // On a phone the guide's own rows open screens of their own (a master list fills a pane instead).
    if (master_ || !TSIsPhoneIdiom())
        return false;
    const QString identifier = section->identifier();
    return identifier == QLatin1String("profile") || identifier == QLatin1String("accounts")
        || identifier == QLatin1String("friends") || identifier == QLatin1String("notifications");
}

// A section stands for a service when its identifier is one the service manager knows; an empty
// identifier never qualifies. With no user loaded, a known service counts as signed out.
bool TSSectionPickerViewController::isSignedOutServiceSection(const std::shared_ptr<TSSection>& section)
{
    if (!section || section->identifier().isEmpty())
        return false;
    const auto services = TSServiceManager::defaultManager();
    if (!services || !services->serviceWithId(section->identifier()))
        return false;
    const auto user = TSUser::currentUserIfLoaded();
    return !(user && user->isLoggedIntoServiceNamed(section->identifier()));
}

bool TSSectionPickerViewController::isSectionDisabled(const std::shared_ptr<TSSection>& section) const
{
    // Null gives false, so didSelectRowAtIndexPath() can ask about a row that has no section.
    return section && section->sectionInfo().value(QStringLiteral("disabled")).toBool();
}

std::shared_ptr<platform::ViewController> TSSectionPickerViewController::drillDownViewControllerForSection(
    const std::shared_ptr<TSSection>& section)
{
    std::shared_ptr<platform::ViewController> controller;
    auto self = sharedFrom(this);
    // A service the person is not signed in to opens its sign-in screen, which its maker hears from.
    if (isSignedOutServiceSection(section)) {
        const auto delegate = this->delegate();
        return delegate
            ? delegate->sectionPickerSignInViewControllerForServiceNamed(*this, section->identifier())
            : nullptr;
    }
    // The delegate may supply a controller of its own, and a plain picker is the fallback. One
    // that is not a picker is returned as it came, without the settings below.
    if (auto delegate = this->delegate())
        controller = delegate->sectionPickerDrillDownViewControllerForSelectedSection(*this, section);
    if (!controller)
        controller = std::make_shared<TSSectionPickerViewController>();
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(controller);
    if (!picker)
        return controller;
    // The child reports to the same delegate as this picker, so picks made further down reach it
    // without being passed up level by level.
    picker->setDelegate(delegate_);
    picker->setServiceName(section->serviceName());
    // Title and list are filled in only where the delegate left them empty. The title goes first
    // because setSectionList() would otherwise derive one from the list.
    if (picker->title().isEmpty())
        picker->setTitle(section->displayName());
    if (!picker->sectionList() && section->subSectionList())
        picker->setSectionList(section->subSectionList());
    picker->setDisplayStyle(displayStyle_);
    picker->setShowCloseButton(showCloseButton_);
    picker->setEnableSwipeToMarkAllRead(enableSwipeToMarkAllRead_);
    picker->setHideAddSectionButtons(hideAddSectionButtons_);
    // The lists of an account offer to sign out of it; the device's own account stays.
    auto user = TSUser::currentUserIfLoaded();
    // The account is looked up by the section's identifier, so the button appears when the section
    // itself is an account of the user. The cast leaves a null pointer for anything that is not a
    // TSAccount.
    const auto account
        = user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(section->identifier())) : nullptr;
    if (account && account->serviceName() != QLatin1String("device")) {
        // Changes the button's wording only. Both versions carry the same action and end in
        // signOutButtonPressed().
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
        // The button sits on the child's bar, while its target is this picker. The handler holds
        // the button weakly, so it does not keep the button alive itself, and it does nothing once
        // the button is gone.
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
    // The result is dropped here: if nothing could be pushed, this call does not fall back to a
    // pick as didSelectSection() can.
    pushDrillDownForSection(section, animated);
}

// Builds the child screen, pushes it, and only then records and reports the drill. False means
// that selectedSection_ was not changed here and the delegate heard of no drill, so the caller may
// treat the tap as a pick.
bool TSSectionPickerViewController::pushDrillDownForSection(
    const std::shared_ptr<TSSection>& section, bool animated)
{
    if (!canDrillDownIntoSection(section))
        return false;
    auto controller = drillDownViewControllerForSection(section);
    if (!controller)
        return false;
    auto self = sharedFrom(this);
    bool pushed = false;
    // The picker's own navigation controller comes first. The delegate is asked to push only when
    // there is none, for example when the picker is not on a navigation stack.
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(controller, animated);
        pushed = true;
    } else if (auto delegate = this->delegate()) {
        pushed = delegate->sectionPickerPushViewController(*this, controller, animated);
    }
    // A sign-in screen with nowhere to go is not drilled into: the row is picked instead.
    if (!pushed && isSignedOutServiceSection(section))
        return false;
    // Also reached when nothing was pushed for a section other than a signed-out service. The
    // drill is still recorded and reported, which leaves it to the delegate to react.
    selectedSection_ = section;
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidDrillIntoSection(*this, section);
    return true;
}

void TSSectionPickerViewController::drillDownIntoSectionIdentifier(const QString& identifier, bool animated)
{
    if (auto section = sectionWithIdentifier(identifier))
        drillDownIntoSection(section, animated);
}

// Decides what a tap means, in this order: expand a search result, drill into a sub-list or
// sign-in screen, or report a pick. Tiles, bricks and plain rows all come through here. Null is
// ignored, which covers rows without a section.
void TSSectionPickerViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    if (searchController_
        && section->sectionInfo().value(QStringLiteral("type")).toString()
            == TSSectionSearchController::kExpandType) {
        // An expanding row changes the list and ends there: it is not stored as the selected
        // section and the delegate gets no pick.
        searchController_->expandSection(section);
        setSectionList(searchController_->searchList());
        return;
    }
    // Emptying a stale list is what triggers its reload: a child that shows it finds no sections
    // in viewWillAppear() and, if the list has an original page key, adds the load-more row, whose
    // display starts the fetch.
    if (canDrillDownIntoSection(section)) {
        // A list whose pages have gone stale is fetched again from its first page.
        if (const auto sub = section->subSectionList(); sub && sub->expiresDate() < platform::Date::now())
            sub->removeAllGroups();
        // Without a sign-in screen to drill into, a signed-out service's row is picked.
        if (pushDrillDownForSection(section, true) || !isSignedOutServiceSection(section))
            return;
    }
    // Stored before the delegate is called, so a delegate that asks the picker during the call
    // already finds the new selection.
    selectedSection_ = section;
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidPickSection(*this, section, currentSearchQuery());
}

// --- Paging a service's lists ----------------------------------------------------------------------

bool TSSectionPickerViewController::isFetchMoreResultsSection(const std::shared_ptr<TSSection>& section)
{
    // The load-more row is recognised by the type in its section info. Its identifier is empty and
    // so cannot tell it apart.
    return section && section->sectionInfo().value(QStringLiteral("type")).toString() == kNextPageType;
}

void TSSectionPickerViewController::addLoadMoreRow()
{
    if (!sectionList_)
        return;
    // The row is a real section stored in sectionList_, not something the table adds. Code that
    // counts the list's sections has to allow for it, and it stays in the list until
    // removeLoadMoreRow() takes it out.
    auto row = TSSection::sectionWithIdentifier(QString());
    row->mutableSectionInfo().set(QStringLiteral("type"), kNextPageType);
    sectionList_->addSection(row);
    reloadData();
}

void TSSectionPickerViewController::removeLoadMoreRow()
{
    if (!sectionList_)
        return;
    for (const auto& group : sectionList_->groups())
        for (const auto& section : group->sections())
            if (isFetchMoreResultsSection(section)) {
                // Leaves at once after the removal, since the loops may be walking the very
                // container that has just changed. One call removes one row at most, and the
                // caller has to reload the table.
                group->removeSection(section);
                return;
            }
}

void TSSectionPickerViewController::tryFetchMoreResultsForSection(const std::shared_ptr<TSSection>& section)
{
    // One request runs at a time. The test matters because getMoreResultsForService() reloads the
    // table, which can display this row again and bring control back here while the request is
    // running.
    if (!isFetchMoreResultsSection(section) || getMyListsController_ || !sectionList_)
        return;
    const auto manager = TSServiceManager::defaultManager();
    getMoreResultsForService(
        manager ? manager->serviceWithId(serviceName_) : nullptr, sectionList_->currentPageKey());
}

void TSSectionPickerViewController::getMoreResultsForService(
    const std::shared_ptr<TSServiceDescription>& service, const QString& pageKey)
{
    if (getMyListsController_) {
        // The delegate is detached before the cancel, so the abandoned request cannot report back
        // to this picker.
        getMyListsController_->setDelegate({});
        getMyListsController_->cancelRequest();
    }
    // Set before the reload below, because numberOfSectionsInTableView() and updateProgressCell()
    // take a non-null controller to mean that a fetch is running.
    getMyListsController_ = std::make_shared<TSGetMyListsRequestController>();
    getMyListsController_->setService(service);
    getMyListsController_->setDelegate(
        std::dynamic_pointer_cast<TSGetMyListsRequestControllerDelegate>(sharedFrom(this)));
    getMyListsController_->setSectionList(sectionList_);
    getMyListsController_->setEndpointType(TSGetMyListsRequestController::kEndpointSubsections);
    // One section while a page is on its way (the load-more row's spinner).
    if (tableView_)
        tableView_->reloadData();
    // Started last, when the delegate, the list and the endpoint are in place. An answer that came
    // at once would reset getMyListsController_, so nothing here uses the controller after this
    // call.
    getMyListsController_->fetchUserListsWithPageKey(pageKey);
}

void TSSectionPickerViewController::didFetchLists(
    const std::shared_ptr<TSGetMyListsRequestController>& controller, const platform::Value& lists)
{
    // An answer from a request that has since been replaced is ignored, so it cannot end the newer
    // one.
    if (controller != getMyListsController_)
        return;
    auto self = sharedFrom(this);
    // Taken out before the sections are counted below, so that the row is not mistaken for
    // content.
    removeLoadMoreRow();
    if (sectionList_) {
        // A page key means the answer was not the first page. Only the first page updates the
        // account's stored lists and can give the list a lifetime; a later page sets the expiry to
        // the distant past.
        if (!controller->pageKey().isEmpty()) {
            // Pages fetched by their keys are stale at once: the next visit starts from the first page.
            sectionList_->setExpiresDate(platform::Date::distantPast());
        } else {
            const auto user = TSUser::currentUserIfLoaded();
            const auto account
                = user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(serviceName_)) : nullptr;
            if (account)
                account->setListDicts(controller->listDicts());
            // Lists of the user's own two accounts expire at once, so a later tap fetches them
            // again. Lists of other services stay fresh for the maximum age in the preferences.
            const bool own
                = account && user && (account == user->tessaryAccount() || account == user->deviceAccount());
            sectionList_->setExpiresDate(own
                    ? platform::Date::distantPast()
                    : platform::Date::now().addingTimeInterval(
                        TSPreferences::sharedInstance()->topLevelAccountSubsectionMaximumAge()));
        }
        // Three outcomes: sections and a further page key bring the load-more row back; sections
        // without a key leave the list complete; no sections at all remove the groups too, so that
        // empty ones do not linger.
        const bool any = !sectionList_->allSectionsUsingRecursion(false, false).empty();
        if (any && !sectionList_->currentPageKey().isEmpty())
            addLoadMoreRow();
        else if (!any)
            sectionList_->removeAllGroups();
    }
    // An invalid answer is stored as an empty array, so that pagingResults_ still records that a
    // fetch has ended. updateProgressCell() needs that to choose its text for an empty list.
    pagingResults_ = lists.isValid() ? lists : platform::Value(platform::Value::Array().build());
    getMyListsController_->setDelegate({});
    // Has to come before reloadData(): while the controller is set, the table reports a single
    // section and the progress row keeps its spinner.
    getMyListsController_.reset();
    reloadData();
    if (auto delegate = this->delegate())
        delegate->sectionPickerSectionListDidChange(*this);
}

// Ends a failed fetch in the same state as one that brought nothing, and does not use the error
// itself. With the load-more row gone, the reload cannot start the request again right away. A
// list that is still empty can get the row back in the next viewWillAppear().
void TSSectionPickerViewController::didFailWithError(
    const std::shared_ptr<TSGetMyListsRequestController>& controller, const platform::ErrorPtr&)
{
    if (controller != getMyListsController_)
        return;
    auto self = sharedFrom(this);
    removeLoadMoreRow();
    pagingResults_ = platform::Value(platform::Value::Array().build());
    getMyListsController_->setDelegate({});
    getMyListsController_.reset();
    reloadData();
    if (auto delegate = this->delegate())
        delegate->sectionPickerSectionListDidChange(*this);
}

QString TSSectionPickerViewController::noContentRowText() const
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_EMPTY_PAGE_CELL"));
}

// --- The table -----------------------------------------------------------------------------------------

std::int32_t TSSectionPickerViewController::numberOfSectionsInTableView(platform::TableView&)
{
    // While a page of the service's lists is on its way, one section shows its spinner.
    if (getMyListsController_)
        return 1;
    // With no rows there is still one section if a list or a progress text exists, and
    // numberOfRowsInTableSection() gives it one row. That row has no section and so becomes the
    // progress cell.
    if (rows_.empty())
        return (currentList() || !progressText_.isEmpty()) ? 1 : 0;
    return std::int32_t(rows_.size());
}

std::int32_t TSSectionPickerViewController::numberOfRowsInTableSection(std::int32_t section) const
{
    if (rows_.empty())
        return 1;
    if (std::size_t(section) >= rows_.size())
        return 0;
    // The progress text adds a row to the last group only: groups of 4 and 2 rows are reported as
    // 4 and 3.
    std::int32_t count = std::int32_t(rows_[std::size_t(section)].size());
    if (!progressText_.isEmpty() && std::size_t(section) + 1 == rows_.size())
        ++count;
    return count;
}

std::int32_t TSSectionPickerViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    return numberOfRowsInTableSection(section);
}

// Counts the progress row as a row, unlike isLastRowOfGroup(), because dividers have to take it
// into account. In an empty table, section 0, row 0 is the last row.
bool TSSectionPickerViewController::isLastRow(const platform::IndexPath& indexPath) const
{
    const std::int32_t last = rows_.empty() ? 0 : std::int32_t(rows_.size()) - 1;
    return indexPath.section() == last && indexPath.row() + 1 == numberOfRowsInTableSection(last);
}

std::shared_ptr<platform::View> TSSectionPickerViewController::viewForHeaderInSection(
    platform::TableView&, std::int32_t section)
{
    if (master_
        || platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShouldUseSimpleSearch")))
        return nullptr;
    // An empty title means no header. rebuildRows() stores one when the list has a single group
    // and headers are not forced.
    if (std::size_t(section) >= groupTitles_.size() || groupTitles_[std::size_t(section)].isEmpty())
        return nullptr;
    return sectionGroupHeaderViewWithTitle(ts_uppercaseString(groupTitles_[std::size_t(section)]));
}

std::shared_ptr<platform::View> TSSectionPickerViewController::sectionGroupHeaderViewWithTitle(
    const QString& title)
{
    // heightForHeaderInSection() reads the height back from this frame, so changing it here
    // changes the space the table reserves.
    auto header = std::make_shared<TSSectionPickerSectionHeaderView>(
        platform::Rect(0, 0, tableView_ ? tableView_->bounds().size.width : 0, kHeaderHeight));
    header->setDisplayStyle(displayStyle_);
    header->setBackgroundColor(tableView_ ? tableView_->backgroundColor() : TSColorPalette::pageColor());
    header->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    header->titleLabel()->setText(title);
    return header;
}

void TSSectionPickerViewController::updateMasterSeparators()
{
    if (!master_ || !tableView_)
        return;
    // The selection band replaces the hairline above it as well as its own.
    const auto paths = tableView_->indexPathsForVisibleRows();
    // Covers the visible rows, since others have no cell to update. The last visible row has no
    // neighbour to look at and keeps its hairline.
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

void TSSectionPickerViewController::sectionCellDidChangeSelectedOrHighlightedState(
    TSSectionTableViewCell* cell)
{
    if (!cell || !tableView_)
        return;
    // The divider between two rows follows the highlight of either.
    const auto path = tableView_->indexPathForCell(cell);
    if (path.isNull())
        return;
    updateSectionCell(*cell, cell->section(), path);
    const auto paths = tableView_->indexPathsForVisibleRows();
    const auto at = std::find(paths.begin(), paths.end(), path);
    // updateSectionCell() turns the top divider off, so the line above a row belongs to the row
    // before it. That row is updated as well, unless the changed row is the first visible one.
    if (at == paths.begin() || at == paths.end())
        return;
    const auto previousPath = *(at - 1);
    if (auto previous
        = std::dynamic_pointer_cast<TSSectionTableViewCell>(tableView_->cellForRowAtIndexPath(previousPath)))
        updateSectionCell(*previous, previous->section(), previousPath);
}

QString TSSectionPickerViewController::masterHeaderTextAtIndexPath(const platform::IndexPath& indexPath) const
{
    if (indexPath.row() != 0 || !sectionList_ || std::size_t(indexPath.section()) >= groupTitles_.size())
        return QString();
    const auto& groups = sectionList_->groups();
    // The titles of the groups shown, whether or not the table would title a single group.
    std::size_t shown = 0;
    // Skips the groups that rebuildRows() would skip, so that shown counts table sections. If the
    // first of three groups is empty, section 1 is the third group: the first is passed over, the
    // second takes 0 and the third takes 1.
    for (const auto& group : groups) {
        if (sectionsToShowOfGroup(group).empty())
            continue;
        if (shown++ == std::size_t(indexPath.section()))
            return group->displayName();
    }
    return QString();
}

std::optional<float> TSSectionPickerViewController::heightForHeaderInSection(
    platform::TableView& table, std::int32_t section)
{
    // Builds the header to learn its height, so the two callbacks cannot disagree about whether
    // there is one. Sections without a header get 0 and not the table's default height.
    const auto header = viewForHeaderInSection(table, section);
    return header ? header->frame().height() : 0.0f;
}

std::optional<float> TSSectionPickerViewController::heightForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath)
{
    const float rowHeight = table.rowHeight();
    if (master_) {
        // The group's title is drawn by its first row.
        const QString header = masterHeaderTextAtIndexPath(indexPath);
        return rowHeight
            + (header.isEmpty()                ? 0
                    : indexPath.section() == 0 ? TSAddMoreMasterTableViewCell::kFirstGroupHeaderHeight
                                               : TSAddMoreMasterTableViewCell::kHeaderHeight);
    }
    // Runs are handled before single sections because sectionAtIndexPath() returns null for them,
    // which further down would give them the plain row height.
    if (const auto run = bricksAtIndexPath(indexPath)) {
        const float width = tableView_ ? tableView_->bounds().size.width : 0;
        const bool last = isLastRowOfGroup(indexPath);
        if (showTiles_) {
            const float m = TSSectionTileTableViewCell::tileMargin();
            const float n = float(kTilesPerRow);
            // The row has n tiles and n + 1 margins, and tiles are square. With a width of 320, a
            // margin of 10 and 3 tiles, a tile is floor(280 / 3) = 93 high; the row takes 103, or
            // 113 when it is the last of its group.
            const float tile = std::floor((width - m * (n + 1)) / n);
            return tile + m + (last ? m : 0);
        }
        if (!run->empty() && run->front()->brickDictionary().isDictionary())
            return heightForBrickRow(*run, width, last);
        return rowHeight;
    }
    const auto section = sectionAtIndexPath(indexPath);
    if (!section || isFetchMoreResultsSection(section))
        return rowHeight;
    // Fixed heights for the debug layout. Sections of other kinds fall through to the usual
    // height.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShouldUseSimpleSearch"))) {
        if (section->isMagazine())
            return 116.0f;
        if (section->isProfile())
            return 60.0f;
        if (section->isTopic())
            return 48.0f;
    }
    return heightForSection(section);
}

float TSSectionPickerViewController::heightForSection(const std::shared_ptr<TSSection>&) const
{
    return tableView_ ? tableView_->rowHeight() : sectionCellRowHeight();
}

QString TSSectionPickerViewController::cellIdentifierForRowAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    // Has to be tested first: a row of bricks or tiles has no single section either and would
    // otherwise be taken for a progress row.
    if (bricksAtIndexPath(indexPath))
        return showTiles_ ? kTileCellIdentifier : kBrickCellIdentifier;
    const auto section = sectionAtIndexPath(indexPath);
    if (!section || isFetchMoreResultsSection(section))
        return kProgressCellIdentifier;
    return kSectionCellIdentifier;
}

std::shared_ptr<TSSectionTableViewCell> TSSectionPickerViewController::newSectionTableViewCell(
    const QString& identifier)
{
    return std::make_shared<TSSectionTableViewCell>(identifier);
}

std::shared_ptr<platform::TableViewCell> TSSectionPickerViewController::newTableViewCellWithIdentifier(
    const QString& identifier)
{
    const bool dark = displayStyle_ == 1;
    const auto background = tableView_ ? tableView_->backgroundColor() : TSColorPalette::pageColor();
    // Master lists use the same identifier for another cell class, so this test must stay ahead of
    // the general one below it.
    if (identifier == kSectionCellIdentifier && master_) {
        auto cell = std::make_shared<TSAddMoreMasterTableViewCell>(identifier);
        cell->setBackgroundColor(background);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setDelegate(std::dynamic_pointer_cast<TSAddMoreMasterTableViewCellDelegate>(delegate()));
        return cell;
    }
    if (identifier == kSectionCellIdentifier) {
        auto cell = newSectionTableViewCell(identifier);
        cell->setDisplayStyle(dark ? 1 : 0);
        cell->setDisplayMode(cellDisplayMode_);
        cell->setInvertHighlightTextColor(false);
        auto selected = std::make_shared<TSAddMoreDetailCellSelectedBackgroundView>();
        selected->setShowTopAndBottomDividerLines(!TSIsPhoneIdiom());
        selected->setBackgroundColor(dark ? TSColorPalette::darkTableSecondaryBackgroundColor()
                                          : TSColorPalette::drawerDetailSelectedRowBackgroundColor());
        selected->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->setSelectedBackgroundView(selected);
        return cell;
    }
    if (identifier == kBrickCellIdentifier) {
        auto cell = std::make_shared<TSSectionBrickTableViewCell>(identifier);
        // Two casts are needed: down to this class first, and from there to the delegate
        // interface, as a static cast cannot go sideways between unrelated bases.
        cell->setDelegate(std::static_pointer_cast<TSSectionBrickTableViewCellDelegate>(
            std::static_pointer_cast<TSSectionPickerViewController>(sharedFrom(this))));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (identifier == kTileCellIdentifier) {
        auto cell = std::make_shared<TSSectionTileTableViewCell>(identifier);
        cell->setDelegate(std::static_pointer_cast<TSSectionTileTableViewCellDelegate>(
            std::static_pointer_cast<TSSectionPickerViewController>(sharedFrom(this))));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (identifier == kProgressCellIdentifier) {
        auto cell
            = std::make_shared<TSProgressTableViewCell>(platform::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(background);
        cell->setBackgroundStyle(dark ? 1 : 0);
        cell->setProgressFont(TSSectionTableViewCell::defaultMetadataTitleFont());
        return cell;
    }
    if (identifier == kEmptyPageCellIdentifier) {
        auto cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(background);
        cell->textLabel()->setTextColor(
            dark ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
        cell->textLabel()->setFont(defaultFontOfSize(20, 1));
        cell->setIndentationLevel(1);
        cell->setIndentationWidth(5);
        return cell;
    }
    // Null tells cellForRowAtIndexPath() that the kind is unknown; it then logs a warning and
    // falls back to a bare cell.
    return nullptr;
}

std::shared_ptr<platform::TableViewCell> TSSectionPickerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    QString identifier = cellIdentifierForRowAtIndexPath(indexPath);
    if (identifier.isEmpty())
        identifier = kSectionCellIdentifier;
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = newTableViewCellWithIdentifier(identifier);
    if (!cell) {
        TS_LOG_WARNING(QStringLiteral("No cell for the row kind %1").arg(identifier));
        cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, identifier);
    }
    // Done for new and reused cells alike, because a reused one still carries the content of the
    // row it showed before.
    updateCell(*cell, indexPath);
    return cell;
}

// Goes by the cell's class and not by its identifier, since the section identifier can stand for a
// master cell or an ordinary one. The empty-page cell is a plain table cell and is told apart by
// its identifier. Other cells are handled at the end as section rows.
void TSSectionPickerViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (auto* master = dynamic_cast<TSAddMoreMasterTableViewCell*>(&cell)) {
        const auto rowSection = sectionAtIndexPath(indexPath);
        // Set again on each update, because the picker's delegate may have changed since the cell
        // was made.
        master->setDelegate(std::dynamic_pointer_cast<TSAddMoreMasterTableViewCellDelegate>(delegate()));
        master->setSection(rowSection);
        master->setHeaderText(masterHeaderTextAtIndexPath(indexPath));
        master->setFirstSection(indexPath.section() == 0);
        master->setShowSeparatorLine(shouldShowSeparatorLineForCell(cell, indexPath));
        master->setShowSubsectionCount(shouldShowUnreadCountForSection(rowSection));
        master->setBackgroundColor(tableView_ ? tableView_->backgroundColor() : TSColorPalette::pageColor());
        master->setNeedsLayout();
        return;
    }
    if (auto* section = dynamic_cast<TSSectionTableViewCell*>(&cell)) {
        updateSectionCell(*section, sectionAtIndexPath(indexPath), indexPath);
        return;
    }
    if (auto* bricks = dynamic_cast<TSSectionBrickTableViewCell*>(&cell)) {
        if (const auto run = bricksAtIndexPath(indexPath))
            bricks->setSections(*run);
        bricks->setLastRow(isLastRowOfGroup(indexPath));
        return;
    }
    if (auto* tiles = dynamic_cast<TSSectionTileTableViewCell*>(&cell)) {
        tiles->setSections(bricksAtIndexPath(indexPath));
        tiles->setLastRow(isLastRowOfGroup(indexPath));
        return;
    }
    if (dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        updateProgressCell(cell, indexPath);
        return;
    }
    if (cell.reuseIdentifier() == kEmptyPageCellIdentifier) {
        cell.textLabel()->setText(noContentRowText());
        return;
    }
    updateSectionCell(cell, sectionAtIndexPath(indexPath), indexPath);
}

void TSSectionPickerViewController::updateSectionCell(platform::TableViewCell& cell,
    const std::shared_ptr<TSSection>& section, const platform::IndexPath& indexPath)
{
    auto* row = dynamic_cast<TSSectionTableViewCell*>(&cell);
    if (row && section) {
        row->setSection(section);
        const bool count = shouldShowUnreadCountForSection(section);
        row->setShowUnreadCount(count);
        // The add button gives way to the unread count and to the disclosure, so a row shows it
        // only when it has neither.
        row->setShowAddSectionButton(!count && !canDrillDownIntoSection(section) && !hideAddSectionButtons());
        // The accessory: a disclosure for a row that drills into its sub-sections.
        row->setAccessoryView(nullptr);
        // The accessory view is cleared first so that a reused cell does not keep a chevron from
        // the row it showed before.
        if (!canDrillDownIntoSection(section))
            row->setAccessoryType(platform::TableViewCellAccessoryType::None);
        else if (displayStyle_ == 1)
            row->setAccessoryView(platform::ImageView::createWithImage(
                ts_imageNamed(QStringLiteral("content-guide-disclosure-chevron-dark.png"))));
        else
            row->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        row->setShowBottomDividerLine(shouldShowSeparatorLineForCell(cell, indexPath));
        row->setShowTopDividerLine(false);
        row->setDisabled(isSectionDisabled(section));
        row->setUseClearBackgroundColorForLabels(row->isDisabled());
        row->setNeedsLayout();
    }
    // Runs after the settings above, so it has the last word on the cell, and it also runs for
    // cells that are not a TSSectionTableViewCell.
    if (section)
        configureSectionCell(cell, section);
}

void TSSectionPickerViewController::updateProgressCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    auto* progress = dynamic_cast<TSProgressTableViewCell*>(&cell);
    if (!progress)
        return;
    const auto section = sectionAtIndexPath(indexPath);
    QString text;
    bool spinner = false;
    // The sources are tried in order: a text set from outside, the state of a search without rows,
    // then the paging state. If none applies, the cell is cleared to no text and no spinner, which
    // a reused cell needs.
    if (!progressText_.isEmpty()) {
        text = progressText_;
        spinner = progressSpinny_;
    } else if (searchController_ && searchController_->shouldShowSearchResults() && !section) {
        // Valid server results while there is still no section to show mean the search has
        // finished without a match. Until then the row says that the search is running.
        if (searchController_->serverResults().isValid()) {
            text = TSLocString(QStringLiteral("NO_RESULTS_FOUND"));
        } else {
            text = TSLocString(QStringLiteral("SEARCHING"));
            spinner = true;
        }
    } else if (isFetchMoreResultsSection(section) || pagingResults_) {
        // While the first page loads, the list holds just the load-more row, so a text goes with
        // the spinner. With 20 sections already loaded, the count is above 1 and the spinner
        // stands alone.
        const bool fetching = getMyListsController_ != nullptr;
        spinner = fetching;
        // Only a list that holds nothing (but this row) says what is going on.
        if (sectionList_ && sectionList_->allSectionsUsingRecursion(false, true).size() <= 1)
            text = TSLocString(fetching ? QStringLiteral("FETCHING_ITEMS") : QStringLiteral("NO_ITEMS"));
    }
    progress->setProgressText(text);
    progress->setShowSpinny(spinner);
}

bool TSSectionPickerViewController::shouldShowUnreadCountForSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return false;
    if (section->identifier() == QLatin1String("notifications"))
        return true;
    // The last condition below leaves out the section that stands for the account itself; sections
    // inside the account can show a count.
    const auto user = TSUser::currentUserIfLoaded();
    return section->serviceName() == QLatin1String("googlereader")
        && TSPreferences::sharedInstance()->shouldShowReadUnreadStateForGoogleReader()
        && !(user && user->accountWithName(section->identifier()));
}

bool TSSectionPickerViewController::shouldShowSeparatorLineForCell(
    const platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    const bool last = isLastRow(indexPath);
    if (TSIsPhoneIdiom())
        return !last;
    if (cell.isHighlighted() || cell.isSelected())
        return false;
    // The selection band of the row below replaces the divider between them.
    if (tableView_) {
        const auto paths = tableView_->indexPathsForVisibleRows();
        // A row that is not among the visible ones, or is the last of them, has no neighbour to
        // check and goes on to the rules below.
        const auto at = std::find(paths.begin(), paths.end(), indexPath);
        if (at != paths.end() && at + 1 != paths.end())
            if (const auto next = tableView_->cellForRowAtIndexPath(*(at + 1));
                next && (next->isHighlighted() || next->isSelected()))
                return false;
    }
    // Away from phones, the last row has a divider only in a master list, whatever
    // showSeparatorLine_ says.
    if (last)
        return master_;
    return showSeparatorLine_;
}

void TSSectionPickerViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        // The load-more row coming into view fetches the next page.
        if (const auto section = sectionAtIndexPath(indexPath); isFetchMoreResultsSection(section))
            tryFetchMoreResultsForSection(section);
        // updateCell() filled this cell before the fetch began. Filling it again makes the spinner
        // appear for the request that may just have started.
        updateProgressCell(cell, indexPath);
    }
    // Taken from the table each time a cell comes up, so a cell made before setDisplayStyle()
    // changed the colour does not keep the old one.
    cell.setBackgroundColor(tableView.backgroundColor());
}

platform::IndexPath TSSectionPickerViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Bricks, tiles, progress and empty rows take their own taps, or none.
    const auto section = sectionAtIndexPath(indexPath);
    // A null path tells the table not to select the row.
    return section && !isFetchMoreResultsSection(section) ? indexPath : platform::IndexPath();
}

bool TSSectionPickerViewController::canEditRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    return section && section->unreadCount() > 0 && enableSwipeToMarkAllRead_
        && TSPreferences::sharedInstance()->shouldShowReadUnreadStateForGoogleReader();
}

// The delete style is borrowed for its swipe button. No row is removed: the button is titled as
// marking all read, and commitEditingStyle() passes the section to the delegate, which does the
// work.
platform::TableViewCellEditingStyle TSSectionPickerViewController::editingStyleForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return platform::TableViewCellEditingStyle::Delete;
}

QString TSSectionPickerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("MARK_ALL_READ_TITLE"));
}

void TSSectionPickerViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    if (style != platform::TableViewCellEditingStyle::Delete || !section)
        return;
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidMarkAllAsReadForSection(*this, section);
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
    // The comparison with selectedSection_ has to happen before didSelectSection() overwrites it,
    // so that tapping the current master row again logs nothing. Master rows also stay selected,
    // while others are deselected at once.
    if (!master_)
        tableView.deselectRowAtIndexPath(indexPath, true);
    else if (section && section != selectedSection_ && !section->groupIdentifier().isEmpty())
        logSelectedRootEvent(section->groupIdentifier());
    didSelectSection(section);
    // Follows the pick so that the hairlines match the new selection. Outside a master list the
    // call returns at once.
    updateMasterSeparators();
}

void TSSectionPickerViewController::logSelectedRootEvent(const QString& groupIdentifier)
{
    // Uses a logger only if one exists already. Otherwise the event is dropped, and this call does
    // not create one.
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
    // Null means the row is not a run, which callers use to tell the kinds of row apart. The run
    // is shared and const, so a cell that holds on to it is not affected when rows_ is rebuilt.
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

// The first brick decides the height for the whole row. One margin is added to each row and a
// second one to the last of a group: with a preferred height of 120 and a margin of 8, that makes
// 128, or 136 for the last row.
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

// Compares with the stored rows, so a progress row after them does not count and the last real row
// still gets its closing margin.
bool TSSectionPickerViewController::isLastRowOfGroup(const platform::IndexPath& indexPath) const
{
    return std::size_t(indexPath.section()) < rows_.size()
        && std::size_t(indexPath.row()) + 1 == rows_[std::size_t(indexPath.section())].size();
}
