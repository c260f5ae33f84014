#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {

// A controller whose view is a table, and which is that table's data source and delegate. It
// loads the table at the screen's application frame in its style, stretching with its superview;
// the first time it appears the table loads its rows, and each time it appears the selected rows
// are deselected (animated with the appearance) unless clearsSelectionOnViewWillAppear is off.
// Editing the controller edits the table.
//
// Subclasses answer the data source's and the delegate's questions; without them the table has no
// rows.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);
    ~TableViewController() override;

    TableViewStyle tableViewStyle() const { return style_; }
    // Loads the view when needed.
    std::shared_ptr<TableView> tableView();
    void setTableView(std::shared_ptr<TableView> tableView);
    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool on) { clearsSelection_ = on; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void setEditing(bool editing, bool animated) override;

    std::int32_t numberOfRowsInSection(TableView& /*tableView*/, std::int32_t /*section*/) override
    {
        return 0;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(
        TableView& /*tableView*/, const IndexPath& /*indexPath*/) override
    {
        return nullptr;
    }

private:
    TableViewStyle style_;
    bool clearsSelection_ = true;
    bool loadedRows_ = false;
};

} // namespace platform
