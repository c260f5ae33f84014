/*
 * Makes a table the controller's view, with the controller as its data source and delegate.
 * loadView hands its new table to setTableView, so a table built here and one supplied by a caller
 * are wired the same way. loadedRows_ ties that setter to viewWillAppear, which loads rows once
 * for each table set.
 */
#include "platform/ui/TableViewController.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"

namespace platform {

TableViewController::TableViewController(TableViewStyle style)
    : style_(style)
{
}

TableViewController::~TableViewController() = default;

std::shared_ptr<TableView> TableViewController::tableView()
{
    // Null when the view is some other kind of view, which is why the callers below test the
    // result.
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::setTableView(std::shared_ptr<TableView> tableView)
{
    TS_ASSERT_MAIN_THREAD();
    if (tableView) {
        auto self = sharedFrom(this);
        tableView->setDataSource(self);
        tableView->setDelegate(self);
    }
    // A newly set table has loaded nothing, so the next viewWillAppear must reload it rather than
    // clear its selection.
    loadedRows_ = false;
    setView(std::move(tableView));
}

void TableViewController::loadView()
{
    auto table = TableView::create(Screen::mainScreen().applicationFrame(), style_);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setTableView(table);
}

void TableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    auto table = tableView();
    if (!table)
        return;
    if (!loadedRows_) {
        loadedRows_ = true;
        table->reloadData();
    } else if (clearsSelection_) {
        for (const auto& path : table->indexPathsForSelectedRows())
            table->deselectRowAtIndexPath(path, animated);
    }
}

void TableViewController::setEditing(bool editing, bool animated)
{
    ViewController::setEditing(editing, animated);
    if (auto table = tableView())
        table->setEditing(editing, animated);
}

} // namespace platform
