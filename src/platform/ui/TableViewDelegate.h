#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class TableView;
class View;

// What a table view tells and asks the object that handles its rows. Every method is optional: the
// defaults are the platform's answers when the delegate is silent (heights without an answer come
// from the table's rowHeight, sectionHeaderHeight and sectionFooterHeight).
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Heights and the views of headers and footers.
    virtual std::optional<float> heightForRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return std::nullopt;
    }
    virtual std::optional<float> heightForHeaderInSection(TableView& /*tableView*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<float> heightForFooterInSection(TableView& /*tableView*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& /*tableView*/, std::int32_t /*section*/)
    {
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& /*tableView*/, std::int32_t /*section*/)
    {
        return nullptr;
    }

    // Display: a cell is about to be shown at a path (after the data source made it, before it is
    // added), or has left the screen (scrolled off, deleted or replaced by a reload).
    virtual void willDisplayCell(
        TableView& /*tableView*/, TableViewCell& /*cell*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void didEndDisplayingCell(
        TableView& /*tableView*/, TableViewCell& /*cell*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void willDisplayHeaderView(TableView& /*tableView*/, View& /*view*/, std::int32_t /*section*/) { }
    virtual void willDisplayFooterView(TableView& /*tableView*/, View& /*view*/, std::int32_t /*section*/) { }

    // Touches: a finger down on a row highlights it when the delegate agrees; lifting it selects.
    virtual bool shouldHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual void didHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }
    virtual void didUnhighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }

    // Selection by the user: the answer is the row to select (or deselect) instead, a null path for
    // none. Selecting in code (TableView::selectRowAtIndexPath) asks none of these.
    virtual IndexPath willSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& indexPath)
    {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }
    virtual IndexPath willDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& indexPath)
    {
        return indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }
    virtual void accessoryButtonTappedForRowWithIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
    }

    // Editing.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return TableViewCellEditingStyle::Delete;
    }
    // The delete confirmation button's title; a null string gives the platform's "Delete".
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return {};
    }
    virtual bool shouldIndentWhileEditingRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    // A swipe showed (or stopped showing) the delete confirmation on one row.
    virtual void willBeginEditingRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }
    virtual void didEndEditingRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { }
    // While a row is dragged to a new place: where it may go instead of the proposed path.
    virtual IndexPath targetIndexPathForMoveFromRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*from*/, const IndexPath& proposed)
    {
        return proposed;
    }
    virtual std::int32_t indentationLevelForRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/)
    {
        return 0;
    }
};

} // namespace platform
