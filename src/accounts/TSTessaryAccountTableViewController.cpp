/*
 * Runs an account form as a table whose rows are the cell objects held in tableViewCells_, with no
 * reuse queue. Row count, height and selection all go through that one list, so a row's index is
 * its position there. Heights and taps depend on the cell's concrete type, found by casting. The
 * save button reaches saveButtonPressed through an action registered in the constructor and
 * attached to the button in viewDidLoad.
 */
#include "accounts/TSTessaryAccountTableViewController.h"

#include "accounts/TSAttributedLabelTableViewCell.h"
#include "accounts/TSFacebookConnectTableViewCell.h"
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "accounts/TSTessaryAccountTextViewCell.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

// This name joins the button to its handler, so both sides must use the same constant.
constexpr platform::ControlAction kAccountFormSave { "saveButtonPressed:" };
constexpr float kAccountFormBottomInset = 50;

} // namespace

TSTessaryAccountTableViewController::TSTessaryAccountTableViewController()
{
    setShowCustomNavBar(true);
    handle(kAccountFormSave, [this](platform::Control*) { saveButtonPressed(); });
}

TSTessaryAccountTableViewController::~TSTessaryAccountTableViewController() = default;

float TSTessaryAccountTableViewController::cellHorizontalMargin()
{
    // The margin applies at both sides: a phone row 320 wide leaves 280 for content, and a row 768
    // wide on other devices leaves 628.
    return TSIsPhoneIdiom() ? 20 : 70;
}

void TSTessaryAccountTableViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    content->setBackgroundColor(platform::Color::white(1));
    view()->setBackgroundColor(platform::Color::white(1));
    // The guards here and around the table keep a repeated load from adding a second button or
    // table. The colours and the save button's state are set outside them, so they are refreshed
    // on each load.
    if (!saveButton_) {
        saveButton_ = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("SAVE_BUTTON_TITLE")), platform::BarButtonItemStyle::Done);
        saveButton_->setTarget(selfAs<platform::Responder>());
        saveButton_->setAction(kAccountFormSave);
        navigationItem()->setRightBarButtonItem(saveButton_);
    }
    updateSaveButton();
    if (!tableView_) {
        tableView_
            = std::make_shared<platform::TableView>(content->bounds(), platform::TableViewStyle::Plain);
        // The frame starts as the content's current bounds; the mask makes the table follow later
        // size changes.
        tableView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        tableView_->setDelegate(selfAs<platform::TableViewDelegate>());
        tableView_->setDataSource(selfAs<platform::TableViewDataSource>());
        // The account cells draw their own rule, coloured by state, so the table's lines would
        // double it.
        tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        // Only the bottom inset is replaced, which lets the last row scroll clear of the bottom
        // edge; the other three sides keep their values.
        auto insets = tableView_->contentInset();
        insets.bottom = kAccountFormBottomInset;
        tableView_->setContentInset(insets);
        content->addSubview(tableView_);
    }
    tableView_->setBackgroundColor(content->backgroundColor());
    tableView_->setTintColor(TSColorPalette::tessaryLinkColor());
}

void TSTessaryAccountTableViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    // The program's own bar stands in for the platform's.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

std::int32_t TSTessaryAccountTableViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // The section is ignored, so the list serves as a single section.
    return std::int32_t(tableViewCells_.size());
}

std::shared_ptr<platform::TableViewCell> TSTessaryAccountTableViewController::cellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // The cast turns a negative row into a huge number, so the one bounds check covers both ends
    // and gives null.
    const auto row = std::size_t(indexPath.row());
    return row < tableViewCells_.size() ? tableViewCells_[row] : nullptr;
}

std::optional<float> TSTessaryAccountTableViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The height comes from the live cell, so it reflects its present content. A null cell fails
    // every cast below and ends with the table's own row height.
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    const float width = tableView.bounds().size.width;
    if (auto field = std::dynamic_pointer_cast<TSTessaryAccountTextFieldCell>(cell))
        return field->preferredHeight();
    if (auto label = std::dynamic_pointer_cast<TSAttributedLabelTableViewCell>(cell))
        return label->cellHeightInWidth(width);
    if (auto settings = std::dynamic_pointer_cast<TSTessaryAccountSettingsTableViewCell>(cell))
        return settings->preferredHeight();
    // Wrapped text needs the table's width to know its height, unlike the single-line field above.
    if (auto text = std::dynamic_pointer_cast<TSTessaryAccountTextViewCell>(cell))
        return text->preferredHeightInWidth(width);
    if (std::dynamic_pointer_cast<TSFacebookConnectTableViewCell>(cell))
        return TSFacebookConnectTableViewCell::kDesiredHeight;
    return tableView.rowHeight();
}

void TSTessaryAccountTableViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    // A tap anywhere on the row, such as on the name or the margin, starts editing. Rows of other
    // types do nothing here.
    if (auto field = std::dynamic_pointer_cast<TSTessaryAccountTextFieldCell>(cell))
        field->textField()->becomeFirstResponder();
    else if (auto text = std::dynamic_pointer_cast<TSTessaryAccountTextViewCell>(cell))
        text->textView()->becomeFirstResponder();
}
