#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace platform {

class TableView;

// What a table view asks of the object that owns its rows. The row count and the cells are
// required; every other question has the answer the platform gives when the source is silent.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual std::int32_t numberOfRowsInSection(TableView& tableView, std::int32_t section) = 0;
    // A cell for the row, usually dequeued by identifier. A source that answers none gets an empty
    // cell in its place (and an assertion), never a crash.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath)
        = 0;

    virtual std::int32_t numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
    // Titles of the plain headers and footers the table makes itself; a null string makes none.
    virtual QString titleForHeaderInSection(TableView& /*tableView*/, std::int32_t /*section*/) { return {}; }
    virtual QString titleForFooterInSection(TableView& /*tableView*/, std::int32_t /*section*/) { return {}; }

    // Editing. A row can be edited unless the source says otherwise; the swipe to delete and the
    // editing controls act only for a source that commits edits (implementsCommitEditingStyle).
    virtual bool canEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual bool implementsCommitEditingStyle() const { return false; }
    virtual void commitEditingStyle(
        TableView& /*tableView*/, TableViewCellEditingStyle /*style*/, const IndexPath& /*indexPath*/)
    {
    }

    // Reordering: rows show the reorder control while editing only for a source that moves rows
    // (implementsMoveRow), and then only those it lets move.
    virtual bool canMoveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual bool implementsMoveRow() const { return false; }
    // The user moved a row: the source updates its model; the table has already moved the cell.
    virtual void moveRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*from*/, const IndexPath& /*to*/)
    {
    }

    // The section index: titles shown along the edge, and the section each one leads to (the
    // title's own index by default).
    virtual QStringList sectionIndexTitlesForTableView(TableView& /*tableView*/) { return {}; }
    virtual std::int32_t sectionForSectionIndexTitle(
        TableView& /*tableView*/, const QString& /*title*/, std::int32_t index)
    {
        return index;
    }
};

} // namespace platform
