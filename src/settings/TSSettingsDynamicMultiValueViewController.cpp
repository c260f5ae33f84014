/*
 * Shows a list of strings of which one, or several in the second class, can be chosen, and lets
 * entries be typed in and deleted while the table is in editing mode. initWithDictionary() merges
 * the stored entries, the item's defaults and the current choice into items_, which then backs the
 * rows. The entries are stored under itemsStorageKey_ and the choice under settingsKey_, each by
 * its own method. The table code reaches the choice only through the selection methods, of which
 * the second class has its own versions.
 */
#include "settings/TSSettingsDynamicMultiValueViewController.h"

#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsTableViewCell.h"
#include "settings/TSTextFieldCell.h"

#include "foundation/SharedUserDefaults.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

using platform::Value;

namespace {

std::shared_ptr<platform::UserDefaults> dynamicListDefaults()
{
    return platform::UserDefaults::standard();
}

// Elements that are not strings are left out, so a position in the result need not match the
// position in the stored array.
QStringList dynamicListStrings(const Value& array)
{
    QStringList strings;
    for (const Value& element : array.elements())
        if (element.isString())
            strings << element.toString();
    return strings;
}

Value dynamicListArray(const QStringList& strings)
{
    platform::Value::Array array;
    for (const QString& string : strings)
        array.append(Value(string));
    return array.build();
}

// A Host entry is taken only as an https address with a host.
bool dynamicListIsSecureHostAddress(const QString& text)
{
    const platform::URL url(text);
    // The scheme is compared without regard to case, so one in capitals passes. A bare host name
    // fails, because it has no scheme.
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

void dynamicListCopySharedValues()
{
    if (const auto group = sharedUserDefaults())
        copySharedValuesFromStandardUserDefaults(group.get());
}

} // namespace

TSSettingsDynamicMultiValueViewController::TSSettingsDynamicMultiValueViewController() = default;

std::shared_ptr<TSSettingsDynamicMultiValueViewController> TSSettingsDynamicMultiValueViewController::create(
    const Value& item)
{
    // The list is filled after construction because initWithDictionary() calls
    // addSelectionToList(); called from a base constructor, that would not reach the version of
    // the class being made.
    auto list = std::shared_ptr<TSSettingsDynamicMultiValueViewController>(
        new TSSettingsDynamicMultiValueViewController());
    list->initWithDictionary(item);
    return list;
}

// Builds items_ in a fixed order: stored entries, then missing defaults in front, then the choice
// in front of all. With x, y stored, defaults a, b and y chosen, the list goes from x, y to b, a,
// x, y and ends as y, b, a, x.
void TSSettingsDynamicMultiValueViewController::initWithDictionary(const Value& item)
{
    itemsStorageKey_ = TSSettingsString(item, QStringLiteral("userDefinedItemsKey"));
    if (!itemsStorageKey_.isEmpty())
        items_ = dynamicListStrings(dynamicListDefaults()->arrayForKey(itemsStorageKey_));
    defaultItems_ = dynamicListStrings(item.value(QStringLiteral("defaultValues")));
    for (const QString& value : defaultItems_)
        if (!items_.contains(value))
            items_.prepend(value);
    // The key has to be set before addSelectionToList(), which returns at once when it is empty.
    settingsKey_ = TSSettingsString(item, QStringLiteral("key"));
    addSelectionToList();
    // Stores the merged list, so the defaults are found among the stored entries next time and are
    // not put in front again. Without a storage key nothing is kept, and the list is built anew
    // from the defaults and the choice.
    commitItemChanges();
    insertItemPlaceholder_ = TSSettingsString(item, QStringLiteral("placeholder"));
    setTitle(TSSettingsString(item, QStringLiteral("title")));
}

void TSSettingsDynamicMultiValueViewController::addSelectionToList()
{
    if (settingsKey_.isEmpty())
        return;
    const auto defaults = dynamicListDefaults();
    QString choice;
    if (isHostList()) {
        const QString host = defaults->stringForKey(QStringLiteral("Host"));
        if (!host.isEmpty())
            choice = QStringLiteral("%1://%2").arg(defaults->stringForKey(QStringLiteral("Scheme")), host);
    } else {
        choice = TSSettingsValueText(defaults->objectForKey(settingsKey_));
    }
    currentlySelectedItem_ = choice;
    // Taking the choice out before putting it in front moves an entry already listed to the top
    // instead of showing it twice.
    if (!choice.isEmpty()) {
        items_.removeAll(choice);
        items_.prepend(choice);
    }
}

void TSSettingsDynamicMultiValueViewController::saveSelectedToDefaults()
{
    if (settingsKey_.isEmpty())
        return;
    const auto defaults = dynamicListDefaults();
    // Read before anything is written, because the notice at the end has to carry the former
    // value.
    const Value old = defaults->objectForKey(settingsKey_);
    // No choice is stored as an absent key, not as an empty string. The host list drops its two
    // derived values along with it.
    if (currentlySelectedItem_.isEmpty()) {
        defaults->removeObjectForKey(settingsKey_);
        if (isHostList()) {
            defaults->removeObjectForKey(QStringLiteral("Host"));
            defaults->removeObjectForKey(QStringLiteral("Scheme"));
            dynamicListCopySharedValues();
        }
    } else if (isHostList()) {
        const platform::URL url(currentlySelectedItem_);
        defaults->setObject(settingsKey_, Value(currentlySelectedItem_));
        // The reverse of what addSelectionToList() reads: the chosen address is split into host,
        // with its port, and scheme.
        defaults->setObject(QStringLiteral("Host"), Value(ts_hostWithPort(url)));
        defaults->setObject(QStringLiteral("Scheme"), Value(url.scheme()));
        // Comes after the writes above, so that the copy in the shared group takes the new host
        // and scheme.
        dynamicListCopySharedValues();
    } else {
        defaults->setObject(settingsKey_, Value(currentlySelectedItem_));
    }
    (void)defaults->synchronize();
    if (const auto group = sharedUserDefaults())
        (void)group->synchronize();
    // Told last, when the new values are already stored, so whoever reacts by reading the defaults
    // finds them. A cleared choice is reported as a null value.
    TSPreferences::sharedInstance()->userDidChangeSettingKey(
        settingsKey_, old, currentlySelectedItem_.isEmpty() ? Value() : Value(currentlySelectedItem_));
}

// An empty string stands for "nothing chosen", so it must not match an entry, not even an empty
// one.
bool TSSettingsDynamicMultiValueViewController::currentSelectionIncludesItem(const QString& item) const
{
    return !currentlySelectedItem_.isEmpty() && currentlySelectedItem_ == item;
}

// Changes the choice in memory only; deleteEntryAtRow() saves it afterwards.
void TSSettingsDynamicMultiValueViewController::removeItemFromSelection(const QString& item)
{
    if (currentlySelectedItem_ == item)
        currentlySelectedItem_.clear();
}

void TSSettingsDynamicMultiValueViewController::toggleSelectionOfItem(const QString& item)
{
    if (currentSelectionIncludesItem(item)) {
        currentlySelectedItem_.clear();
    } else {
        // Typed entries were checked on entry, but stored and default ones were not, so the
        // address is tested again on choosing. A refusal returns before saving and leaves the
        // former choice in force. Clearing the choice needs no test.
        if (isHostList() && !dynamicListIsSecureHostAddress(item)) {
            TS_LOG_WARNING(QStringLiteral("Only https addresses can serve as the service's host"));
            return;
        }
        currentlySelectedItem_ = item;
    }
    saveSelectedToDefaults();
}

void TSSettingsDynamicMultiValueViewController::commitItemChanges()
{
    if (itemsStorageKey_.isEmpty())
        return;
    const auto defaults = dynamicListDefaults();
    defaults->setObject(itemsStorageKey_, dynamicListArray(items_));
    (void)defaults->synchronize();
}

// Shared by the Return key, the insert control and the end of editing. Blank or refused text
// returns false and leaves the list, the storage and the field as they were.
bool TSSettingsDynamicMultiValueViewController::addTypedItem(const QString& text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return false;
    if (isHostList() && !dynamicListIsSecureHostAddress(entry)) {
        TS_LOG_WARNING(QStringLiteral("Only https addresses can serve as the service's host"));
        return false;
    }
    items_.append(entry);
    commitItemChanges();
    // Emptying the field keeps the same text from being added again when editing ends, since
    // setEditing() adds whatever it still finds there.
    if (addCell_)
        addCell_->textField()->setText(QString());
    if (tableView())
        tableView()->reloadData();
    return true;
}

void TSSettingsDynamicMultiValueViewController::selectEntryAtRow(std::int32_t row)
{
    // While editing, the row after the last entry is the one for typing; its number equals
    // items_.size(), so it falls out here.
    if (row < 0 || row >= items_.size())
        return;
    toggleSelectionOfItem(items_[row]);
    if (tableView())
        tableView()->reloadData();
}

void TSSettingsDynamicMultiValueViewController::deleteEntryAtRow(std::int32_t row)
{
    // Defaults cannot be deleted; initWithDictionary() would put them back the next time anyway.
    if (row < 0 || row >= items_.size() || defaultItems_.contains(items_[row]))
        return;
    const QString entry = items_[row];
    if (currentSelectionIncludesItem(entry))
        removeItemFromSelection(entry);
    saveSelectedToDefaults();
    // The entry leaves items_ before the table is told, so that numberOfRowsInSection() already
    // gives the lower count when the row is taken out.
    items_.removeAt(row);
    commitItemChanges();
    if (tableView())
        tableView()->deleteRowsAtIndexPaths(
            { platform::IndexPath::forRow(row, 0) }, platform::TableViewRowAnimation::Automatic);
}

void TSSettingsDynamicMultiValueViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(editButtonItem());
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSSettingsDynamicMultiValueViewController::setEditing(bool editing, bool animated)
{
    // Noted before the base class changes the state. A call that changes nothing must not insert
    // or delete the typing row a second time.
    const bool was = isEditing();
    TSCustomNavTableViewController::setEditing(editing, animated);
    const auto& table = tableView();
    if (!table || was == editing)
        return;
    table->setEditing(editing, animated);
    // The typing row sits right after the last entry. Its place is worked out here, before
    // addTypedItem() can lengthen items_.
    const auto addRow = platform::IndexPath::forRow(static_cast<std::int32_t>(items_.size()), 0);
    if (editing) {
        table->insertRowsAtIndexPaths({ addRow }, platform::TableViewRowAnimation::Top);
    } else if (addCell_ && !addCell_->textField()->text().trimmed().isEmpty()) {
        // An accepted entry takes the place of the typing row, so no row is deleted. Three entries
        // make four rows while editing; afterwards there are four entries and no typing row, again
        // four, and the reload in addTypedItem() shows them.
        addTypedItem(addCell_->textField()->text());
    } else {
        table->deleteRowsAtIndexPaths({ addRow }, platform::TableViewRowAnimation::Top);
    }
    // The typing row coming or going changes which row is last, so the visible cells are told
    // their positions again.
    for (const auto& cell : table->visibleCells())
        updatePositionForCell(*cell, table->indexPathForCell(cell.get()));
}

std::int32_t TSSettingsDynamicMultiValueViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(items_.size()) + (isEditing() ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell> TSSettingsDynamicMultiValueViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (indexPath.row() >= items_.size()) {
        // One cell is kept for the typing row instead of being drawn from the reuse queue, because
        // setEditing() and commitEditingStyle() read the typed text from it.
        if (!addCell_) {
            addCell_ = std::make_shared<TSTextFieldCell>(
                platform::TableViewCellStyle::Value1, QStringLiteral("addItemCell"));
            addCell_->setCustomStyle(1);
            addCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
                std::static_pointer_cast<TSSettingsDynamicMultiValueViewController>(
                    sharedFrom(static_cast<platform::Object*>(this)))));
            addCell_->textField()->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
            addCell_->textField()->setAutocorrectionType(platform::TextAutocorrectionType::No);
        }
        // The row starts empty whenever the table asks for it, so a reload also clears text that
        // was not added yet.
        addCell_->textField()->setText(QString());
        addCell_->textField()->setPlaceholder(insertItemPlaceholder_);
        return addCell_;
    }
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("defaultCell")));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("defaultCell"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setCustomStyle(1);
    }
    const QString entry = items_[indexPath.row()];
    cell->textLabel()->setText(entry);
    // Set in both cases, because a reused cell may still show the checkmark of another row.
    cell->setAccessoryType(currentSelectionIncludesItem(entry)
            ? platform::TableViewCellAccessoryType::Checkmark
            : platform::TableViewCellAccessoryType::None);
    cell->setNeedsLayout();
    return cell;
}

std::shared_ptr<platform::View> TSSettingsDynamicMultiValueViewController::viewForHeaderInSection(
    platform::TableView& tableView, std::int32_t)
{
    // Built once and kept. The width follows the table through the resizing mask, and the height
    // of 40 matches heightForHeaderInSection().
    if (!instructionHeaderView_) {
        const platform::Color background = TSColorPalette::settingsTableViewBackgroundColor();
        instructionHeaderView_
            = std::make_shared<platform::View>(platform::Rect(0, 0, tableView.bounds().width(), 40));
        instructionHeaderView_->setBackgroundColor(background);
        instructionHeaderView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        auto label = std::make_shared<platform::Label>();
        label->setBackgroundColor(background);
        label->setText(QStringLiteral("Tap Edit to Add a New Item"));
        label->setFont(defaultFontOfSize(textFontSize(), 1));
        label->setTextColor(TSColorPalette::secondaryTextColor());
        // The label takes its size from its text and font, so both are set before, and it can be
        // centred only after. In the 40 high header its centre lies at 20, and the flexible side
        // margins keep it in the middle when the width changes.
        label->sizeToFit();
        const platform::Rect headerBounds = instructionHeaderView_->bounds();
        label->setCenter(platform::Point(headerBounds.midX(), headerBounds.midY()));
        label->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin);
        instructionHeaderView_->addSubview(label);
    }
    return instructionHeaderView_;
}

std::optional<float> TSSettingsDynamicMultiValueViewController::heightForHeaderInSection(
    platform::TableView&, std::int32_t)
{
    return 40.0f;
}

platform::TableViewCellEditingStyle TSSettingsDynamicMultiValueViewController::editingStyleForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Has to be tested first: the typing row has no entry in items_ to look up. Defaults get no
    // delete control, in line with deleteEntryAtRow(), which refuses them.
    if (indexPath.row() >= items_.size())
        return platform::TableViewCellEditingStyle::Insert;
    return defaultItems_.contains(items_[indexPath.row()]) ? platform::TableViewCellEditingStyle::None
                                                           : platform::TableViewCellEditingStyle::Delete;
}

void TSSettingsDynamicMultiValueViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    if (style == platform::TableViewCellEditingStyle::Insert) {
        if (addCell_)
            addTypedItem(addCell_->textField()->text());
    } else if (style == platform::TableViewCellEditingStyle::Delete) {
        deleteEntryAtRow(indexPath.row());
    }
}

void TSSettingsDynamicMultiValueViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    selectEntryAtRow(indexPath.row());
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void TSSettingsDynamicMultiValueViewController::textFieldCellDidEndEditing(
    TSTextFieldCell& cell, bool didReturn)
{
    // Return brings this message twice, first with true and then with false, so only the first may
    // add the text.
    if (didReturn)
        addTypedItem(cell.textField()->text());
}

// --- Several chosen ---

std::shared_ptr<TSSettingsDynamicMultiMultiValueViewController>
TSSettingsDynamicMultiMultiValueViewController::create(const Value& item)
{
    auto list = std::shared_ptr<TSSettingsDynamicMultiMultiValueViewController>(
        new TSSettingsDynamicMultiMultiValueViewController());
    list->initWithDictionary(item);
    return list;
}

// Each chosen entry is moved to the front in turn, so the one chosen last ends on top. With a, b
// chosen and a, b, c listed, the order becomes b, a, c.
void TSSettingsDynamicMultiMultiValueViewController::addSelectionToList()
{
    if (settingsKey_.isEmpty())
        return;
    currentlySelectedItems_ = dynamicListStrings(dynamicListDefaults()->arrayForKey(settingsKey_));
    for (const QString& chosen : currentlySelectedItems_) {
        items_.removeAll(chosen);
        items_.prepend(chosen);
    }
}

// Unlike the single choice, an empty selection is stored as an empty array and the key stays. The
// former value is again read before the write, for the notice.
void TSSettingsDynamicMultiMultiValueViewController::saveSelectedToDefaults()
{
    if (settingsKey_.isEmpty())
        return;
    const auto defaults = dynamicListDefaults();
    const Value old = defaults->objectForKey(settingsKey_);
    const Value chosen = dynamicListArray(currentlySelectedItems_);
    defaults->setObject(settingsKey_, chosen);
    (void)defaults->synchronize();
    TSPreferences::sharedInstance()->userDidChangeSettingKey(settingsKey_, old, chosen);
}

bool TSSettingsDynamicMultiMultiValueViewController::currentSelectionIncludesItem(const QString& item) const
{
    return currentlySelectedItems_.contains(item);
}

// Only the list in memory changes here; saving is left to the caller, as with the single choice.
void TSSettingsDynamicMultiMultiValueViewController::removeItemFromSelection(const QString& item)
{
    currentlySelectedItems_.removeAll(item);
}

// A new choice goes to the end, so the stored array keeps the order of choosing that
// addSelectionToList() relies on. Choosing an entry again takes it out, and either way the result
// is saved at once.
void TSSettingsDynamicMultiMultiValueViewController::toggleSelectionOfItem(const QString& item)
{
    if (currentlySelectedItems_.contains(item))
        currentlySelectedItems_.removeAll(item);
    else
        currentlySelectedItems_.append(item);
    saveSelectedToDefaults();
}
