/*
 * Shows the browser list copied at construction, one row for each entry, and writes a tapped
 * choice to the shared browser controller. Row numbers index that copy, so the table and its data
 * stay in step even if the available browsers change while the screen is open.
 */
#include "media/TSBrowserPickerViewController.h"

#include "foundation/TSStringManager.h"
#include "media/TSBrowserController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "settings/TSSettingsTableViewCell.h"

namespace {
const QString kBrowserCellIdentifier = QStringLiteral("browserCell");
}

TSBrowserPickerViewController::TSBrowserPickerViewController()
    : browsers_(TSBrowserController::sharedController().availableBrowsers())
{
    setTitle(TSLocString(QStringLiteral("BROWSER_SELECT_SERVICE_VC_TITLE")));
}

std::int32_t TSBrowserPickerViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(browsers_.size());
}

std::shared_ptr<platform::TableViewCell> TSBrowserPickerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The cast gives null when there is no cell to reuse, and also when the cell is of another
    // class; either way a new one is made below.
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kBrowserCellIdentifier));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, kBrowserCellIdentifier);
        cell->setCustomStyle(1);
    }
    const platform::Value& entry = browsers_.at(std::size_t(indexPath.row()));
    cell->textLabel()->setText(entry.value(QStringLiteral("displayName")).toString());
    const bool current = entry.value(QStringLiteral("identifier")).toString()
        == TSBrowserController::sharedController().currentBrowserIdentifier();
    // Both cases are set, because a reused cell may still carry the mark of the row it showed
    // before.
    cell->setAccessoryType(current ? platform::TableViewCellAccessoryType::Checkmark
                                   : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSBrowserPickerViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (indexPath.row() >= 0 && std::size_t(indexPath.row()) < browsers_.size())
        TSBrowserController::sharedController().setCurrentBrowser(browsers_[std::size_t(indexPath.row())]);
    // Changing the visible cells is enough without a reload: a row prepared later goes through
    // cellForRowAtIndexPath, which asks for the current identifier again.
    for (const auto& cell : tableView.visibleCells()) {
        const bool selected = tableView.indexPathForCell(cell.get()) == indexPath;
        cell->setAccessoryType(selected ? platform::TableViewCellAccessoryType::Checkmark
                                        : platform::TableViewCellAccessoryType::None);
    }
    tableView.deselectRowAtIndexPath(indexPath, true);
}
