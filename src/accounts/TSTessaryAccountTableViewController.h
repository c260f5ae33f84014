#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

#include <memory>
#include <vector>

namespace platform {
class BarButtonItem;
class TableView;
class TableViewCell;
} // namespace platform

// The base of the own-account forms (sign-up and profile, password, e-mail): a one-section table
// without separators whose rows are a fixed list of cells the subclass builds, a Save button at the
// right of the program's own navigation bar, and the content kept out of the keyboard's way. Rows
// answer their own heights by their kind; tapping a text row focuses its input. Main thread.
class TSTessaryAccountTableViewController : public TSCustomNavViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate {
public:
    TSTessaryAccountTableViewController();
    ~TSTessaryAccountTableViewController() override;

    bool useAutomaticKeyboardAdjustment() const override { return true; }

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<platform::TableView> tableView) { tableView_ = std::move(tableView); }
    const std::vector<std::shared_ptr<platform::TableViewCell>>& tableViewCells() const
    {
        return tableViewCells_;
    }
    void setTableViewCells(std::vector<std::shared_ptr<platform::TableViewCell>> cells)
    {
        tableViewCells_ = std::move(cells);
    }
    const std::shared_ptr<platform::BarButtonItem>& saveButton() const { return saveButton_; }
    void setSaveButton(std::shared_ptr<platform::BarButtonItem> button) { saveButton_ = std::move(button); }

    // 20 points on a phone, 70 on a tablet: every row's left and right margin.
    static float cellHorizontalMargin();

    virtual void saveButtonPressed() { }
    virtual void updateSaveButton() { }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    // This form as the table's delegate and data source.
    template <typename T> std::shared_ptr<T> selfAs()
    {
        return std::dynamic_pointer_cast<T>(sharedFrom(static_cast<platform::Object*>(this)));
    }

private:
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::shared_ptr<platform::TableViewCell>> tableViewCells_;
    std::shared_ptr<platform::BarButtonItem> saveButton_;
};
