/*
 * Shows a settings screen from a list of section dictionaries and writes the user's changes back.
 * The list is read from a file or handed in, filtered by device idiom, system version and search
 * text, and kept in sections_, which the table methods read by index. updateCell fills a row from
 * its item and stores that item as the cell's context, where the control callbacks find it again.
 * Switch and text rows use a property registered by name if the item names one, else the user
 * defaults under the item's key. Tapping a row either runs a registered action or opens the screen
 * its item describes.
 */
#include "settings/TSSettingsViewController.h"

#include "settings/TSAboutViewController.h"
#include "settings/TSActionCell.h"
#include "settings/TSAdvancedSettingsViewController.h"
#include "settings/TSButtonActionCell.h"
#include "settings/TSDebugScreenClasses.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSMuteViewController.h"
#include "settings/TSNotificationsSettingsViewController.h"
#include "settings/TSPendingCounterCell.h"
#include "settings/TSSettingsDynamicMultiValueViewController.h"
#include "settings/TSSettingsMultiValueViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsSlider.h"
#include "settings/TSSliderCell.h"
#include "settings/TSSwitchCell.h"
#include "settings/TSTextFieldCell.h"

#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "ui/TSAlertView.h"

#include <QtCore/QCoreApplication>

using platform::Value;

namespace {

// A function-local static is created on first use, so a registration made during start-up finds
// the map ready. One map serves every settings screen.
std::map<QString, TSSettingsViewController::ControllerMaker>& settingsControllerClasses()
{
    static std::map<QString, TSSettingsViewController::ControllerMaker> classes;
    return classes;
}

std::function<void()>& settingsQuitHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::shared_ptr<platform::UserDefaults> settingsDefaults()
{
    return platform::UserDefaults::standard();
}

// The type a row is built and handled as: on the modern look a button row is an action row.
QString settingsEffectiveType(const Value& item)
{
    // The item itself keeps its type, so code that reads the type straight from it, as the
    // selection methods do, has to handle both names.
    const QString type = TSSettingsString(item, QStringLiteral("type"));
    return type == kTSSettingsTypeButtonAction ? kTSSettingsTypeAction : type;
}

// Two missing values are equal, and a missing one differs from any present one. So the first value
// stored under a key counts as a change and is announced.
bool settingsValuesEqual(const Value& a, const Value& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}

} // namespace

TSSettingsViewController::TSSettingsViewController() = default;

TSSettingsViewController::~TSSettingsViewController() = default;

void TSSettingsViewController::setFilename(const QString& filename)
{
    // Qt treats a null string as equal to an empty one. The isNull test lets a null name through
    // to the reload even when the stored name is already empty.
    if (filename_ == filename && !filename.isNull())
        return;
    filename_ = filename;
    reloadSettings();
}

// The list is remembered only while no file is named, as unfilteredSections would otherwise read
// the file. It is shown as given; filters apply from the next reloadSettings on.
void TSSettingsViewController::setSections(const Value& sections)
{
    if (filename_.isEmpty())
        handedSections_ = sections;
    showSections(sections);
}

void TSSettingsViewController::showSections(const Value& sections)
{
    // An equal list leaves the table alone. An invalid one passes even if the stored list is
    // invalid too, so the headers and the table are still refreshed.
    if (sections_ == sections && sections_.isValid())
        return;
    sections_ = sections;
    reloadCustomHeaderAndFooterViews();
    // Before the view is loaded there may be no table; the list is then just kept for later.
    if (tableView())
        tableView()->reloadData();
}

void TSSettingsViewController::reloadSettings()
{
    // Goes to showSections and not setSections, which would replace the handed list with its
    // filtered copy: rows hidden by one search could not come back with the next.
    showSections(filteredSections());
}

void TSSettingsViewController::setSearchText(const QString& text)
{
    searchText_ = text;
    reloadSettings();
}

// A file name wins over a handed list. Without either, the empty name still goes to the file
// reader.
Value TSSettingsViewController::unfilteredSections()
{
    if (filename_.isEmpty() && handedSections_.isValid())
        return handedSections_;
    return TSSettingsSectionsFromFile(filename_);
}

// Works on a fresh unfiltered list each time, so clearing the search text brings the hidden rows
// back.
Value TSSettingsViewController::filteredSections()
{
    platform::Value::Array result;
    const Value sections = unfilteredSections();
    for (const Value& section : sections.elements()) {
        if (!section.isDictionary() || !shouldShowSection(section))
            continue;
        const Value items = filteredItemsForSection(section);
        // A section with no rows left is dropped whole, so a search does not leave a header
        // standing over nothing.
        if (items.isEmpty())
            continue;
        // The copy keeps the section's other entries, such as title and footer, and swaps in the
        // filtered rows. If one of five rows matches, the section shows its usual header above
        // that one row.
        platform::Value::Dictionary copy(section);
        copy.set(QStringLiteral("items"), items);
        result.append(copy.build());
    }
    return result.build();
}

Value TSSettingsViewController::filteredItemsForSection(const Value& section)
{
    platform::Value::Array items;
    for (const Value& item : section.value(QStringLiteral("items")).elements())
        if (item.isDictionary() && shouldShowItem(item))
            items.append(item);
    return items.build();
}

// The search text is not tested here. It acts on the rows, so a section whose title matches but
// whose rows do not is still dropped by filteredSections.
bool TSSettingsViewController::shouldShowSection(const Value& section)
{
    return shouldShowDictionaryForDeviceIdiom(section) && shouldShowDictionaryForSystemVersion(section);
}

bool TSSettingsViewController::shouldShowItem(const Value& item)
{
    return shouldShowDictionaryForDeviceIdiom(item) && shouldShowDictionaryForSystemVersion(item)
        && TSSettingsMatchesSearch(item, searchText_);
}

bool TSSettingsViewController::shouldShowDictionaryForDeviceIdiom(const Value& dictionary) const
{
    return TSSettingsShowsForIdiom(dictionary, idiomString());
}

bool TSSettingsViewController::shouldShowDictionaryForSystemVersion(const Value& dictionary) const
{
    return TSSettingsShowsForSystemVersion(dictionary, ts_systemVersion());
}

Value TSSettingsViewController::sectionAtIndex(std::int32_t index) const
{
    // Cast to std::size_t, an index of -1 would turn into a huge position, so negative ones are
    // answered with an invalid value first.
    return index >= 0 ? sections_.at(std::size_t(index)) : Value();
}

Value TSSettingsViewController::itemsForSection(std::int32_t index) const
{
    return sectionAtIndex(index).value(QStringLiteral("items"));
}

// A null path gives an invalid value. Callers such as updateCell turn it away with their
// isDictionary test.
Value TSSettingsViewController::itemAtIndexPath(const platform::IndexPath& indexPath) const
{
    if (indexPath.isNull())
        return {};
    return itemsForSection(indexPath.section()).at(std::size_t(indexPath.row()));
}

QString TSSettingsViewController::stringFromDictionary(
    const Value& dictionary, const QString& localizedKey, const QString& fallbackKey)
{
    return TSSettingsLocalizedString(dictionary, localizedKey, fallbackKey);
}

// A named property decides alone: if it is not registered the result is an invalid value, and the
// item's key is not tried.
Value TSSettingsViewController::boundValueForItem(const Value& item) const
{
    const QString property = TSSettingsString(item, QStringLiteral("prefsProperty"));
    if (!property.isEmpty())
        return settingsProperty(property);
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    if (!key.isEmpty())
        return settingsDefaults()->objectForKey(key);
    return {};
}

// The name is what an action row carries as its "key". Registering a name again replaces the
// earlier action.
void TSSettingsViewController::registerSettingsAction(const QString& name, std::function<void()> action)
{
    actions_[name] = std::move(action);
}

// Either function may be empty. Without a getter the property reads as an invalid value; without a
// setter setSettingsProperty raises an assertion and returns false.
void TSSettingsViewController::registerSettingsProperty(const QString& name,
    std::function<platform::Value()> getter, std::function<void(const platform::Value&)> setter)
{
    properties_[name] = Property { std::move(getter), std::move(setter) };
}

Value TSSettingsViewController::settingsProperty(const QString& name) const
{
    const auto it = properties_.find(name);
    return it != properties_.end() && it->second.getter ? it->second.getter() : Value();
}

bool TSSettingsViewController::setSettingsProperty(const QString& name, const Value& value)
{
    const auto it = properties_.find(name);
    if (it == properties_.end() || !it->second.setter) {
        TS_ASSERTION_FAILURE(QStringLiteral("No settable property named %1").arg(name));
        return false;
    }
    it->second.setter(value);
    return true;
}

// An empty maker removes the name. makeControllerOfClass checks its built-in names and the debug
// screens first, so an entry under one of those names is not reached.
void TSSettingsViewController::registerControllerClass(const QString& name, ControllerMaker maker)
{
    if (maker)
        settingsControllerClasses()[name] = std::move(maker);
    else
        settingsControllerClasses().erase(name);
}

// Returns null for a name found in none of the three places; viewControllerForSettingsItem then
// falls back to a plain settings screen.
std::shared_ptr<platform::ViewController> TSSettingsViewController::makeControllerOfClass(const QString& name)
{
    // The screens of this folder that the shipped lists name.
    if (name == QLatin1String("TSSettingsViewController"))
        return std::make_shared<TSSettingsViewController>();
    if (name == QLatin1String("TSAdvancedSettingsViewController"))
        return TSAdvancedSettingsViewController::create();
    if (name == QLatin1String("TSNotificationsSettingsViewController"))
        return TSNotificationsSettingsViewController::create();
    if (name == QLatin1String("TSMuteViewController"))
        return TSMuteViewController::create();
    if (name == QLatin1String("TSAboutNavWrapperViewController"))
        return TSAboutNavWrapperViewController::create();
    if (auto tool = TSDebugScreenClasses::makeController(name))
        return tool;
    const auto& classes = settingsControllerClasses();
    const auto it = classes.find(name);
    return it != classes.end() ? it->second() : nullptr;
}

void TSSettingsViewController::setQuitHandler(std::function<void()> handler)
{
    settingsQuitHandler() = std::move(handler);
}

void TSSettingsViewController::quitApplication()
{
    // A handler that is set replaces both steps below. Setting an empty one brings them back.
    if (const auto& handler = settingsQuitHandler()) {
        handler();
        return;
    }
    // The application's own termination writes the user, the feed cache and the usage queue before
    // the run loop ends, as when the window is closed.
    platform::Application::shared().terminate();
    // This tells Qt's event loop to return; the call itself comes back, so code after
    // quitApplication still runs.
    QCoreApplication::exit(0);
}

// --- Life ---

void TSSettingsViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    // Gives a list to a screen that was not handed a file name or sections before its view loaded.
    // If the result equals what sections_ already holds, showSections returns early.
    reloadSettings();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSSettingsViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    if (!sections_.isValid())
        reloadSettings();
    // Values changed on a pushed screen show on the way back, without reloading the table.
    if (const auto& table = tableView())
        for (const auto& cell : table->visibleCells())
            updateCell(*cell, table->indexPathForCell(cell.get()));
}

// --- Table ---

std::int32_t TSSettingsViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<std::int32_t>(sections_.size());
}

std::int32_t TSSettingsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    return static_cast<std::int32_t>(itemsForSection(section).size());
}

QString TSSettingsViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    const Value dictionary = sectionAtIndex(section);
    // Tested first so that a section with neither entry gets a null title, without asking the
    // localised lookup for keys that are not there.
    if (!dictionary.contains(QStringLiteral("titleKey")) && !dictionary.contains(QStringLiteral("title")))
        return QString();
    return stringFromDictionary(dictionary, QStringLiteral("titleKey"), QStringLiteral("title"));
}

QString TSSettingsViewController::titleForFooterInSection(platform::TableView&, std::int32_t section)
{
    const Value dictionary = sectionAtIndex(section);
    if (!dictionary.contains(QStringLiteral("footerKey")) && !dictionary.contains(QStringLiteral("footer")))
        return QString();
    return stringFromDictionary(dictionary, QStringLiteral("footerKey"), QStringLiteral("footer"));
}

// The type doubles as the reuse identifier, so cells queued under a type have the class built
// here. updateCell relies on this pairing when it casts by type with static_cast; a change to one
// needs the same change in the other.
std::shared_ptr<TSSettingsTableViewCell> TSSettingsViewController::copyCellForSettingsItem(const Value& item)
{
    using Style = platform::TableViewCellStyle;
    const QString type = settingsEffectiveType(item);
    // Obtained through sharedFrom so that the pointer shares the controller's existing ownership.
    // A new shared_ptr made from this would be a second owner and delete the controller twice.
    const auto self = std::static_pointer_cast<TSSettingsCellDelegate>(
        std::static_pointer_cast<TSSettingsViewController>(sharedFrom(static_cast<platform::Object*>(this))));
    if (type == kTSSettingsTypeSwitch) {
        auto cell = std::make_shared<TSSwitchCell>(Style::Default, type);
        cell->setDelegate(self);
        return cell;
    }
    if (type == kTSSettingsTypeText) {
        auto cell = std::make_shared<TSTextFieldCell>(Style::Default, type);
        cell->setDelegate(self);
        return cell;
    }
    if (type == kTSSettingsTypeAction) {
        // No delegate is set: a tap on an action row arrives through didSelectRowAtIndexPath.
        auto cell = std::make_shared<TSActionCell>(Style::Default, type);
        cell->setTintColor(TSColorPalette::tessaryLinkColor());
        return cell;
    }
    if (type == kTSSettingsTypeSlider) {
        auto cell = std::make_shared<TSSliderCell>(Style::Default, type);
        cell->setDelegate(self);
        return cell;
    }
    if (type == kTSSettingsTypeCustomerSupport)
        return std::make_shared<TSPendingCounterCell>(Style::Default, type);
    // These types share a class and differ in what updateCell fills in. Several of them write to
    // detailTextLabel without a null test, so they need a style that has that label, which Value1
    // does.
    if (type == kTSSettingsTypeMultiValue || type == kTSSettingsTypeSubsection
        || type == kTSSettingsTypeDynamicMultiValue || type == kTSSettingsTypeCheckmark
        || type == kTSSettingsTypeInformation || type == kTSSettingsTypeDynamicMultiMultiValue)
        return std::make_shared<TSSettingsTableViewCell>(Style::Value1, type);
    TS_ASSERTION_FAILURE(QStringLiteral("Unrecognized settings item type: %1").arg(item.debugDescription()));
    return nullptr;
}

std::shared_ptr<platform::TableViewCell> TSSettingsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const Value item = itemAtIndexPath(indexPath);
    std::shared_ptr<TSSettingsTableViewCell> cell;
    if (item.isDictionary()) {
        // Looked up by the effective type, the same string the cell was built with. With the raw
        // type a button row would ask for an identifier no cell here is given.
        cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(settingsEffectiveType(item)));
        if (!cell)
            cell = copyCellForSettingsItem(item);
    }
    // A row the table cannot build stays an empty row, so the rest of the screen keeps working.
    if (!cell)
        return std::make_shared<TSSettingsTableViewCell>(platform::TableViewCellStyle::Default, QString());
    // Has to come before updateCell, which sets information rows back to style 0; the other way
    // round they would end up with style 1.
    cell->setCustomStyle(1);
    updateCell(*cell, indexPath);
    return cell;
}

// Only information rows get a height here; the other types return no value.
std::optional<float> TSSettingsViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const Value item = itemAtIndexPath(indexPath);
    if (TSSettingsString(item, QStringLiteral("type")) != kTSSettingsTypeInformation)
        return std::nullopt;
    // An information row is as tall as its text, never lower than a row.
    platform::Label measure;
    // Zero lines means no limit, so the measured height grows with the text. Font and size have to
    // match those updateCell gives the row, or the text would not fit the height.
    measure.setNumberOfLines(0);
    measure.setFont(platform::Font::withName(QStringLiteral("courier"), 14));
    measure.setText(stringFromDictionary(item, QStringLiteral("titleKey"), QStringLiteral("title")));
    // A table 320 wide leaves 280 for the text. A table still at width 0 would give -40, so the
    // width is held at 1 or more.
    const float width = std::max(1.0f, tableView.bounds().width() - 40);
    // With a row height of 44, text 51 high gives 67, while text 17 high gives 33 and is raised to
    // 44.
    return std::max(tableView.rowHeight(), measure.sizeThatFits({ width, 100000 }).height + 16);
}

// Runs when a row is built and again for visible rows in viewWillAppear, so it has to work on a
// cell that is already filled. A cell of another class, or a path without an item, is left
// untouched.
void TSSettingsViewController::updateCell(
    platform::TableViewCell& tableCell, const platform::IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto* cell = dynamic_cast<TSSettingsTableViewCell*>(&tableCell);
    const Value item = itemAtIndexPath(indexPath);
    if (!cell || !item.isDictionary())
        return;
    using Accessory = platform::TableViewCellAccessoryType;
    const QString type = settingsEffectiveType(item);
    const QString title = stringFromDictionary(item, QStringLiteral("titleKey"), QStringLiteral("title"));
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    const Value value = boundValueForItem(item);
    // The switch, text and slider callbacks take their item from here. With a stale context a
    // reused cell would write to the previous row's setting.
    cell->setContext(item);
    cell->textLabel()->setText(title);
    cell->textLabel()->setNumberOfLines(1);
    if (type == kTSSettingsTypeSwitch) {
        bool on = stringBoolValue(TSSettingsValueText(value));
        // A reversed switch shows the opposite of what is stored: stored true shows as off.
        // switchCellDidToggle turns it round again before saving.
        if (TSSettingsBool(item, QStringLiteral("reversed")))
            on = !on;
        static_cast<TSSwitchCell*>(cell)->toggleSwitch()->setOn(on);
    } else if (type == kTSSettingsTypeText) {
        const auto& field = static_cast<TSTextFieldCell*>(cell)->textField();
        field->setText(TSSettingsValueText(value));
        field->setPlaceholder(TSSettingsString(item, QStringLiteral("placeholder")));
        field->setSecureTextEntry(TSSettingsBool(item, QStringLiteral("secure")));
        // Autocorrection is on unless the item sets the entry to 0.
        field->setAutocorrectionType(TSSettingsNumber(item, QStringLiteral("useAutocorrection"), 1) != 0
                ? platform::TextAutocorrectionType::Yes
                : platform::TextAutocorrectionType::No);
        // Comes after the general autocorrection choice, so that a numeric field ends with it off
        // whatever the item says.
        if (TSSettingsBool(item, QStringLiteral("numeric"))) {
            field->setKeyboardType(platform::KeyboardType::DecimalPad);
            field->setAutocorrectionType(platform::TextAutocorrectionType::No);
            field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        }
    } else if (type == kTSSettingsTypeMultiValue) {
        // Reads the defaults directly; a prefsProperty on the item plays no part in this row's
        // text.
        const auto choice = TSSettingsCurrentMultiValue(
            item, key.isEmpty() ? Value() : settingsDefaults()->objectForKey(key));
        cell->detailTextLabel()->setText(choice.title);
        // Set on each update, so a reused row does not keep the font of the choice it showed
        // before.
        cell->setCustomValueFontName(choice.fontName);
        cell->setAccessoryType(Accessory::DisclosureIndicator);
    } else if (type == kTSSettingsTypeDynamicMultiValue) {
        QString detail;
        // The Host row joins two defaults, scheme and host, with "://" between them, although its
        // key names just one of them.
        if (key == QLatin1String("Host"))
            detail = QStringLiteral("%1://%2").arg(settingsDefaults()->stringForKey(QStringLiteral("Scheme")),
                settingsDefaults()->stringForKey(QStringLiteral("Host")));
        else if (!key.isEmpty())
            detail = TSSettingsValueText(settingsDefaults()->objectForKey(key));
        cell->detailTextLabel()->setText(detail);
        cell->setAccessoryType(Accessory::DisclosureIndicator);
    } else if (type == kTSSettingsTypeDynamicMultiMultiValue) {
        const Value stored = key.isEmpty() ? Value() : settingsDefaults()->objectForKey(key);
        // The stored array is shown as JSON text; a missing value or one of another kind shows as
        // empty.
        cell->detailTextLabel()->setText(stored.isArray() ? ts_jsonString(stored) : QString());
        cell->setAccessoryType(Accessory::DisclosureIndicator);
    } else if (type == kTSSettingsTypeSubsection) {
        QString right;
        // A defaults key comes before a property. With neither, the empty string still goes to the
        // label and clears what a reused cell showed.
        const QString defaultsKey = TSSettingsString(item, QStringLiteral("rightTitleDefaultsKey"));
        if (!defaultsKey.isEmpty()) {
            right = settingsDefaults()->stringForKey(defaultsKey);
        } else {
            const QString property = TSSettingsString(item, QStringLiteral("rightTitlePrefsProperty"));
            if (!property.isEmpty())
                right = TSSettingsValueText(settingsProperty(property));
        }
        cell->detailTextLabel()->setText(right);
        cell->setAccessoryType(Accessory::DisclosureIndicator);
    } else if (type == kTSSettingsTypeSlider) {
        auto* sliderCell = static_cast<TSSliderCell*>(cell);
        sliderCell->setShowsValue(TSSettingsBool(item, QStringLiteral("showsValue")));
        const auto& slider = sliderCell->slider();
        // The range is set before the value, so the value meets this row's range and not the one a
        // reused cell still had.
        slider->setMinimumValue(float(TSSettingsNumber(item, QStringLiteral("minimumValue"), 0)));
        slider->setMaximumValue(float(TSSettingsNumber(item, QStringLiteral("maximumValue"), 0)));
        // QString::toFloat returns 0 for text that is no number, so a setting with no stored value
        // starts from 0.
        slider->setValue(TSSettingsValueText(value).toFloat());
        sliderCell->setNeedsLayout();
    } else if (type == kTSSettingsTypeCheckmark) {
        // The mark comes from the item itself and not from a stored value, so moving it takes a
        // new list of sections.
        cell->setAccessoryType(
            TSSettingsBool(item, QStringLiteral("checked")) ? Accessory::Checkmark : Accessory::None);
    } else if (type == kTSSettingsTypeInformation) {
        // Replaces the style 1 set by cellForRowAtIndexPath. At style 0 layoutSubviews leaves the
        // fonts alone, so the 14 point font set below stays and matches the measured height.
        cell->setCustomStyle(0);
        cell->textLabel()->setNumberOfLines(0);
        cell->setCustomTitleFontName(QStringLiteral("courier"));
        cell->textLabel()->setFont(platform::Font::withName(QStringLiteral("courier"), 14));
        cell->setClipsToBounds(true);
    } else if (type == kTSSettingsTypeCustomerSupport) {
        cell->setAccessoryType(Accessory::DisclosureIndicator);
        if (TSPreferences::sharedInstance()->shouldEnableHelpshift())
            static_cast<TSPendingCounterCell*>(cell)->setUnreadMessageCount(
                TSHelpshiftProxy::sharedInstance()->notificationCount());
    }
    cell->setNeedsLayout();
}

// A null path refuses the selection. Switch, text, slider and information rows are refused this
// way, as they are not in the list.
platform::IndexPath TSSettingsViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Compared with the raw type, hence both action names.
    static const QStringList selectable = { kTSSettingsTypeSubsection, kTSSettingsTypeMultiValue,
        kTSSettingsTypeDynamicMultiValue, kTSSettingsTypeCheckmark, kTSSettingsTypeAction,
        kTSSettingsTypeDynamicMultiMultiValue, kTSSettingsTypeButtonAction, kTSSettingsTypeCustomerSupport };
    const QString type = TSSettingsString(itemAtIndexPath(indexPath), QStringLiteral("type"));
    return selectable.contains(type) ? indexPath : platform::IndexPath();
}

void TSSettingsViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const Value item = itemAtIndexPath(indexPath);
    // A row that opens a screen stays selected while it is pushed; the other rows are deselected
    // at the end.
    if (const auto controller = viewControllerForSettingsItem(item)) {
        currentNavStackPushViewController(controller, true);
        return;
    }
    const QString type = TSSettingsString(item, QStringLiteral("type"));
    if (type == kTSSettingsTypeAction || type == kTSSettingsTypeButtonAction)
        actionSelectedForSettingsItem(item);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Null means the row opens no screen. The three picker types receive the whole item; a subsection
// may name its own class and its own file.
std::shared_ptr<platform::ViewController> TSSettingsViewController::viewControllerForSettingsItem(
    const Value& item)
{
    if (!item.isDictionary())
        return nullptr;
    const QString type = TSSettingsString(item, QStringLiteral("type"));
    if (type == kTSSettingsTypeMultiValue)
        return TSSettingsMultiValueViewController::create(item);
    if (type == kTSSettingsTypeDynamicMultiValue)
        return TSSettingsDynamicMultiValueViewController::create(item);
    if (type == kTSSettingsTypeDynamicMultiMultiValue)
        return TSSettingsDynamicMultiMultiValueViewController::create(item);
    if (type != kTSSettingsTypeSubsection)
        return nullptr;
    const QString customClass = TSSettingsString(item, QStringLiteral("customClass"));
    std::shared_ptr<platform::ViewController> controller;
    if (!customClass.isEmpty()) {
        controller = makeControllerOfClass(customClass);
        if (!controller)
            TS_ASSERTION_FAILURE(QStringLiteral("Couldn't instantiate class for %1").arg(customClass));
    }
    // Covers both a row with no customClass and one whose class could not be made, so the tap
    // still opens a settings screen.
    if (!controller)
        controller = std::make_shared<TSSettingsViewController>();
    if (auto settings = std::dynamic_pointer_cast<TSSettingsViewController>(controller)) {
        // A screen that builds its rows itself keeps them when the row names no file.
        const QString file = TSSettingsString(item, QStringLiteral("filename"));
        if (!file.isEmpty() || settings->filename().isEmpty())
            settings->setFilename(file);
    }
    // A title the screen has set for itself is kept; the item's plain title just fills an empty
    // one.
    if (controller->title().isEmpty())
        controller->setTitle(TSSettingsString(item, QStringLiteral("title")));
    return controller;
}

void TSSettingsViewController::actionSelectedForSettingsItem(const Value& item)
{
    tryPerformActionForSettingsItem(item);
}

// Finds the action by the item's "key". An unknown name or an empty function raises an assertion
// and nothing runs.
void TSSettingsViewController::tryPerformActionForSettingsItem(const Value& item)
{
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    const auto it = actions_.find(key);
    if (it == actions_.end() || !it->second) {
        TS_ASSERTION_FAILURE(QStringLiteral("No selector for setting with button action: %1").arg(key));
        return;
    }
    // An action may close this screen and drop the last other reference to it. self keeps the
    // controller, and with it the function stored in actions_, alive until the call returns.
    auto self = sharedFrom(static_cast<platform::Object*>(this));
    it->second();
}

void TSSettingsViewController::showRelaunchAlertIfNeededForSetting(const Value& item)
{
    if (!TSSettingsBool(item, QStringLiteral("needsRelaunch")))
        return;
    auto alert = TSAlertView::create(QStringLiteral("Quit Tessary?"),
        QStringLiteral("You must relaunch for this setting to take effect."), QStringLiteral("Not Now"),
        { QStringLiteral("Quit") });
    // The block captures nothing, so it does not depend on this screen still being there when the
    // user answers. After "Not Now" the setting stays saved and the program runs on.
    alert->showWithCompletionBlock([](const QString&, bool cancelled) {
        if (!cancelled)
            quitApplication();
    });
}

// --- Cells ---

void TSSettingsViewController::switchCellDidToggle(TSSwitchCell& cell)
{
    const Value item = cell.context();
    bool on = cell.toggleSwitch()->isOn();
    // Undoes the flip made in updateCell: a reversed switch turned off saves true.
    if (TSSettingsBool(item, QStringLiteral("reversed")))
        on = !on;
    const QString property = TSSettingsString(item, QStringLiteral("prefsProperty"));
    if (!property.isEmpty()) {
        // A registered property ends the work here: the setter gets the value, and no default is
        // written, no change announced and no relaunch offered by this method.
        setSettingsProperty(property, Value(on));
        return;
    }
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    if (key.isEmpty())
        return;
    const auto defaults = settingsDefaults();
    const bool old = defaults->boolForKey(key);
    if (old == on)
        return;
    // Stored and synchronised before the change is announced, so whoever is told can already read
    // the new value. The relaunch question comes last because its answer may quit the program.
    defaults->setBool(key, on);
    (void)defaults->synchronize();
    TSPreferences::sharedInstance()->userDidChangeSettingKey(key, Value(old), Value(on));
    showRelaunchAlertIfNeededForSetting(item);
}

void TSSettingsViewController::textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn)
{
    const Value item = cell.context();
    const QString text = cell.textField()->text();
    const Value value
        = TSSettingsBool(item, QStringLiteral("numeric")) ? Value(text.toDouble()) : Value(text);
    const QString property = TSSettingsString(item, QStringLiteral("prefsProperty"));
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    if (!property.isEmpty()) {
        setSettingsProperty(property, value);
    } else if (!key.isEmpty()) {
        const auto defaults = settingsDefaults();
        const Value old = defaults->objectForKey(key);
        // Leaving the field without a change writes nothing, announces nothing and does not ask
        // for a relaunch.
        if (!settingsValuesEqual(old, value)) {
            defaults->setObject(key, value);
            // Placed between storing and synchronising, so a default it may adjust goes out in the
            // same synchronise.
            validateUpdatedKey(key);
            (void)defaults->synchronize();
            TSPreferences::sharedInstance()->userDidChangeSettingKey(key, old, value);
            showRelaunchAlertIfNeededForSetting(item);
        }
    }
    // Moves to the next text row only when the Return key ended the editing, whether or not the
    // value changed. Without this test, tapping elsewhere would open another field.
    if (didReturn && tableView())
        TSTextFieldCell::startEditingNextTextFieldCellAfter(*tableView(), cell);
}

// Saves under the item's key alone; an item without one is ignored. The relaunch question is not
// asked here, so dragging does not bring it up.
void TSSettingsViewController::sliderCellDidSlide(TSSliderCell& cell)
{
    const Value item = cell.context();
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    if (key.isEmpty())
        return;
    const auto defaults = settingsDefaults();
    const Value old = defaults->objectForKey(key);
    const Value value(cell.slider()->value());
    // Written on every callback, even for an unchanged value; just the announcement below depends
    // on a difference.
    defaults->setObject(key, value);
    (void)defaults->synchronize();
    if (!settingsValuesEqual(old, value))
        TSPreferences::sharedInstance()->userDidChangeSettingKey(key, old, value);
}

// The item comes from the pressed cell's context, so no index path is needed, and the press ends
// in the same action lookup as a tapped action row.
void TSSettingsViewController::buttonActionCellWasPressed(TSButtonActionCell& cell)
{
    tryPerformActionForSettingsItem(cell.context());
}
