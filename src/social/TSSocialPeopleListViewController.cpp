/*
 * Shows a paged list of entries in a table and fetches further pages as the user reaches its end.
 * While shouldFetch() holds, the table has one extra progress row; displaying that row calls
 * tryFetch(), which starts a request and keeps it in request_. The answer merges the model's
 * entries into cached_ and reloads the table, which brings the progress row back if there is more
 * to get. A failure or a page without gain sets stopFetching_, which ends the cycle. Row numbers
 * index cached_, and a row without an entry is treated as the progress row. Main thread.
 */
#include "social/TSSocialPeopleListViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "profiles/TSProfileTableViewCell.h"
#include "social/TSItemRows.h"
#include "social/TSSocialPersonTableViewCell.h"
#include "ui/TSContentTableViewCell.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSSocialRequest.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kPeopleListCloseTapped { "closeButtonTapped:" };

} // namespace

TSSocialPeopleListViewController::TSSocialPeopleListViewController()
    : TSCustomNavTableViewController(platform::TableViewStyle::Plain)
    , socialController_(TSSocialController::create())
{
    setShowCustomNavBar(true);
    handle(kPeopleListCloseTapped, [this](platform::Control*) { closeButtonTapped(); });
}

TSSocialPeopleListViewController::~TSSocialPeopleListViewController()
{
    // Requests still running end with the list they were meant to fill.
    socialController_->cancelAllRequests();
}

TSSocialPeopleListViewController::ItemPtr TSSocialPeopleListViewController::socialItem() const
{
    return item_ ? item_->socialActionItem() : nullptr;
}

void TSSocialPeopleListViewController::setItem(const ItemPtr& item)
{
    // An equal item counts as the same one, so setting it again neither replaces the pointer nor
    // touches the rows.
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    item_ = item;
    tryUpdateCachedEntries();
}

void TSSocialPeopleListViewController::setCachedEntries(const Items& entries)
{
    if (entries == cached_)
        return;
    cached_ = entries;
    // Before the view is loaded there is nothing to reload; the table reads cached_ when it first
    // asks for rows.
    if (isViewLoaded() && tableView())
        tableView()->reloadData();
}

void TSSocialPeopleListViewController::tryUpdateCachedEntries()
{
    const Items model = modelEntries();
    // Rows already shown keep their places; gone ones drop out, new ones join at the end.
    if (auto rows = ts_itemRowsKeepingPlaces(cached_, model))
        setCachedEntries(*rows);
}

bool TSSocialPeopleListViewController::shouldFetch() const
{
    // One request at a time, none after the paging has ended, and none without an item.
    if (request_ || stopFetching_ || !item_)
        return false;
    return controllerShouldFetch(pageKey());
}

void TSSocialPeopleListViewController::tryFetch()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetch())
        return;
    // Set here because a shared pointer to this object is not available in the constructor, and
    // before startFetch() so that the answer finds its delegate. The cast goes down to this class
    // first, since platform::Object and the delegate interface are not directly related.
    socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(
        std::static_pointer_cast<TSSocialPeopleListViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    request_ = startFetch(pageKey());
}

void TSSocialPeopleListViewController::socialRequestFinished(const RequestPtr& request)
{
    // Answers to anything but the current request are ignored, null included.
    if (!request || request != request_)
        return;
    // Cleared before the update, because the reload asks shouldFetch() for the row count, and a
    // request still on record would drop the progress row.
    request_.reset();
    const std::size_t before = cached_.size();
    tryUpdateCachedEntries();
    // A page that added nothing ends the paging, whatever key the service sent.
    if (cached_.size() == before) {
        stopFetching_ = true;
        if (tableView())
            tableView()->reloadData();
    }
}

void TSSocialPeopleListViewController::socialRequestFailed(
    const RequestPtr& request, const platform::ErrorPtr&)
{
    if (!request || request != request_)
        return;
    request_.reset();
    stopFetching_ = true;
    // Reloads so that the progress row disappears, as shouldFetch() is now false.
    if (tableView())
        tableView()->reloadData();
}

void TSSocialPeopleListViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTitle(listTitle());
    if (showCloseButton_) {
        auto close = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
        // Answered by the handler registered in the constructor.
        close->setAction(kPeopleListCloseTapped);
        navigationItem()->setLeftBarButtonItem(close);
    } else {
        navigationItem()->setLeftBarButtonItem(nullptr);
    }
}

TSSocialPeopleListViewController::ItemPtr TSSocialPeopleListViewController::entryAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    // Null for a row outside the entries, notably the progress row: with 20 entries, rows 0 to 19
    // have one and row 20 does not.
    return indexPath.row() >= 0 && std::size_t(indexPath.row()) < cached_.size()
        ? cached_[std::size_t(indexPath.row())]
        : nullptr;
}

std::int32_t TSSocialPeopleListViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // The extra row is the progress row: 20 entries with more to fetch make 21 rows.
    return std::int32_t(cached_.size()) + (shouldFetch() ? 1 : 0);
}

void TSSocialPeopleListViewController::prepareNewRow(platform::TableViewCell& cell) const
{
    auto selected = std::make_shared<TSAddMoreDetailCellSelectedBackgroundView>();
    selected->setBackgroundColor(TSColorPalette::drawerDetailSelectedRowBackgroundColor());
    selected->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    cell.setSelectedBackgroundView(selected);
}

std::shared_ptr<platform::TableViewCell> TSSocialPeopleListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // Falls through to a progress cell when there is no entry or no cell was made for it, so the
    // table gets a cell either way.
    if (const auto entry = entryAtIndexPath(indexPath))
        if (auto cell = cellForEntry(tableView, entry))
            return cell;
    auto cell = tableView.dequeueReusableCellWithIdentifier(kProgressCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TSProgressTableViewCell>(
            platform::TableViewCellStyle::Default, kProgressCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    return cell;
}

std::optional<float> TSSocialPeopleListViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The entry is null for the progress row, so heightForEntry() has to handle null.
    return heightForEntry(tableView, entryAtIndexPath(indexPath));
}

void TSSocialPeopleListViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    cell.setBackgroundColor(TSColorPalette::pageColor());
    // The last row goes without a divider.
    const bool notLast = indexPath.row() + 1 < tableView.numberOfRowsInSection(indexPath.section());
    if (auto* person = dynamic_cast<TSProfileTableViewCell*>(&cell))
        person->setShowBottomDividerLine(notLast);
    if (auto* magazine = dynamic_cast<TSSocialPersonTableViewCell*>(&cell))
        magazine->setShowBottomDividerLine(notLast);
    if (auto* progress = dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        // Displaying the progress row is what starts the next page. The fetch comes first, so that
        // the spinner and text below reflect the request it may have started.
        tryFetch();
        progress->setShowSpinny(request_ != nullptr);
        progress->setProgressText(request_ ? TSLocString(QStringLiteral("LOADING")) : QString());
    }
}

platform::IndexPath TSSocialPeopleListViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto entry = entryAtIndexPath(indexPath);
    // An empty index path refuses the selection, as for the progress row.
    return entry && canSelectEntry(entry) ? indexPath : platform::IndexPath();
}

void TSSocialPeopleListViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Tests again rather than relying on willSelectRowAtIndexPath() having run first.
    if (const auto entry = entryAtIndexPath(indexPath); entry && canSelectEntry(entry))
        didSelectEntry(entry);
}
