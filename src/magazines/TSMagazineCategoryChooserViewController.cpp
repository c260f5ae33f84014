/*
 * Shows the configured magazine categories as a checkable list, with an extra first row for having
 * none. Static row helpers turn a row number into an entry, an identifier or a title, and both the
 * cells and the selection go through them. A tap stores the row's identifier, which moves the
 * check mark and tells the delegate, and then reports that the list is finished. Null and empty
 * identifiers are kept apart throughout, because only null means no category.
 */
#include "magazines/TSMagazineCategoryChooserViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {
// Ties the condensed Back button to the handler registered in create(); both must use this same
// action.
constexpr platform::ControlAction kCategoryChooserBack { "didTapBackButton" };
}

std::shared_ptr<TSMagazineCategoryChooserViewController> TSMagazineCategoryChooserViewController::create()
{
    auto chooser = std::make_shared<TSMagazineCategoryChooserViewController>();
    // The handler is kept by the chooser itself, so it captures a raw pointer: a shared one would
    // make the chooser own itself and never be freed.
    chooser->handle(
        kCategoryChooserBack, [raw = chooser.get()](platform::Control*) { raw->didTapBackButton(); });
    return chooser;
}

TSMagazineCategoryChooserViewController::TSMagazineCategoryChooserViewController()
    : TSCustomNavTableViewController(platform::TableViewStyle::Plain)
{
}

platform::Value TSMagazineCategoryChooserViewController::categoryAtIndex(std::int32_t row)
{
    // Row 0 has no entry behind it and yields an empty value. From there rows are shifted by one:
    // row 3 reads entry 2.
    if (row <= 0)
        return platform::Value();
    return TSPreferences::sharedInstance()->magazineCategories().at(std::size_t(row - 1));
}

QString TSMagazineCategoryChooserViewController::categoryIdentifierAtRow(std::int32_t row)
{
    // An identifier may be configured as a string or as a number, and both come out as text.
    // Anything else, including the empty value of row 0, gives a null string, which the selection
    // code reads as no category.
    const platform::Value identifier = categoryAtIndex(row).value(QStringLiteral("identifier"));
    if (identifier.isString())
        return identifier.toString();
    return identifier.isNumber() ? identifier.numberString() : QString();
}

QString TSMagazineCategoryChooserViewController::categoryDisplayNameAtRow(std::int32_t row)
{
    if (row <= 0)
        return TSLocString(QStringLiteral("NO_CATEGORY_SELECTED"));
    return TSLocString(categoryAtIndex(row).value(QStringLiteral("displayNameKey")).toString());
}

bool TSMagazineCategoryChooserViewController::isCategoryAtRowSelected(std::int32_t row) const
{
    const QString identifier = categoryIdentifierAtRow(row);
    // Row 0 stands for no category only: an empty identifier checks nothing.
    if (row == 0)
        return categoryIdentifier_.isNull();
    // The null test matters when nothing is chosen: an entry without a usable identifier would
    // otherwise equal the null categoryIdentifier_ and be checked along with row 0.
    return !identifier.isNull() && identifier == categoryIdentifier_;
}

void TSMagazineCategoryChooserViewController::setCategoryIdentifier(const QString& identifier)
{
    // QString's == treats null and empty as equal, so nullness is compared as well. Going from ""
    // to null is therefore a change: it checks row 0 and is reported.
    if (identifier == categoryIdentifier_ && identifier.isNull() == categoryIdentifier_.isNull())
        return;
    categoryIdentifier_ = identifier;
    // Only cells on screen need correcting here; the others get their mark in
    // cellForRowAtIndexPath when they scroll in.
    if (isViewLoaded())
        for (const auto& cell : tableView()->visibleCells()) {
            const auto row = tableView()->indexPathForCell(cell.get()).row();
            cell->setAccessoryType(isCategoryAtRowSelected(row)
                    ? platform::TableViewCellAccessoryType::Checkmark
                    : platform::TableViewCellAccessoryType::None);
        }
    // Holds the chooser while the delegate runs, since the delegate may let go of it. The report
    // is made for a change from code as well as for a tap.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->magazineCategoryChooserViewControllerDidUpdateWithCategoryIdentifier(
            *this, categoryIdentifier_);
}

void TSMagazineCategoryChooserViewController::didTapBackButton()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->magazineCategoryChooserViewControllerDidFinish(*this);
}

void TSMagazineCategoryChooserViewController::loadView()
{
    TSCustomNavTableViewController::loadView();
    if (condensed_)
        contentView()->setBackgroundColor(TSColorPalette::pageColor());
}

void TSMagazineCategoryChooserViewController::viewDidLoad()
{
    // Set before the base's viewDidLoad so that the choice is already in place when that runs.
    // condensed_ is read only here and in loadView, so setCondensed must come before the view
    // loads.
    setShowCustomNavBar(!condensed_);
    TSCustomNavTableViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("SELECT_A_CATEGORY_TITLE")));
    if (condensed_) {
        auto back = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("BACK_BUTTON")), platform::BarButtonItemStyle::Bordered);
        back->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
        back->setAction(kCategoryChooserBack);
        navigationItem()->setLeftBarButtonItem(back);
    }
    tableView()->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView()->setBackgroundColor(platform::Color::clear());
}

std::int32_t TSMagazineCategoryChooserViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t)
{
    // One more than the entries, for the row of no category: 5 categories make rows 0 to 5, and
    // row 5 reads entry 4.
    return std::int32_t(TSPreferences::sharedInstance()->magazineCategories().size()) + 1;
}

std::shared_ptr<platform::TableViewCell> TSMagazineCategoryChooserViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kCellIdentifier);
        // The background and its divider are the same for every row, so they are built once and
        // stay with the cell through reuse.
        auto background = std::make_shared<platform::View>();
        background->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        auto divider = std::make_shared<platform::View>(platform::Rect(10, 0, 300, TSHairlineThickness()));
        divider->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
        divider->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
        background->addSubview(divider);
        cell->setBackgroundView(background);
    }
    cell->textLabel()->setFont(defaultFontOfSize(16, 1));
    // Set on each pass, because a reused cell still carries the title and check mark of its former
    // row.
    cell->textLabel()->setText(categoryDisplayNameAtRow(indexPath.row()));
    cell->setAccessoryType(isCategoryAtRowSelected(indexPath.row())
            ? platform::TableViewCellAccessoryType::Checkmark
            : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSMagazineCategoryChooserViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto self = sharedFrom(this);
    // Picking the row that is already checked changes nothing, so the delegate then hears only the
    // finish below, with no update before it.
    setCategoryIdentifier(categoryIdentifierAtRow(indexPath.row()));
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto delegate = delegate_.lock())
        delegate->magazineCategoryChooserViewControllerDidFinish(*this);
}
