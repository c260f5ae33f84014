/*
 * Binds a list of values to one user default, with the picker acting as its own delegate.
 * Appearing turns the stored default into the selected value; a tap comes back through the
 * delegate method, which writes the default, synchronizes, announces the change and then considers
 * the relaunch alert. Both directions share one convention: a listed value is stored as itself,
 * anything else as an integer index.
 */
#include "settings/TSSettingsMultiValueViewController.h"

#include "settings/TSSettingsTableViewCell.h"
#include "settings/TSSettingsViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "platform/base/UserDefaults.h"

using platform::Value;

std::shared_ptr<TSSettingsMultiValueViewController> TSSettingsMultiValueViewController::create(
    const Value& dictionary)
{
    auto picker = std::make_shared<TSSettingsMultiValueViewController>();
    picker->initWithDictionary(dictionary);
    picker->setDelegate(std::static_pointer_cast<TSMultiValueViewControllerDelegate>(picker));
    return picker;
}

void TSSettingsMultiValueViewController::viewDidLoad()
{
    TSMultiValueViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSSettingsMultiValueViewController::viewWillAppear(bool animated)
{
    // The selection is worked out again at each appearance, so a default changed elsewhere shows
    // up. A stored 2 that equals no listed value is read as the integer 2; without a key the
    // selection is 0.
    TSMultiValueViewController::viewWillAppear(animated);
    const auto defaults = platform::UserDefaults::standard();
    const Value stored = key().isEmpty() ? Value() : defaults->objectForKey(key());
    bool listed = false;
    for (const Value& value : values().elements())
        listed = listed || (stored.isValid() && value == stored);
    setSelectedValue(
        listed ? stored : Value(std::int64_t(key().isEmpty() ? 0 : defaults->integerForKey(key()))));
    if (tableView())
        tableView()->reloadData();
}

std::shared_ptr<platform::TableViewCell> TSSettingsMultiValueViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = TSMultiValueViewController::cellForRowAtIndexPath(tableView, indexPath);
    if (auto* settingsCell = dynamic_cast<TSSettingsTableViewCell*>(cell.get()))
        settingsCell->setCustomStyle(1);
    return cell;
}

void TSSettingsMultiValueViewController::multiValueViewControllerDidSelectValue(
    TSMultiValueViewController&, const Value& value, std::uint32_t index)
{
    if (key().isEmpty())
        return;
    const auto defaults = platform::UserDefaults::standard();
    // Read before the write below, because both the announcement and the relaunch test need the
    // previous value.
    const Value old = defaults->objectForKey(key());
    bool listed = false;
    for (const Value& element : values().elements())
        listed = listed || (value.isValid() && element == value);
    if (listed)
        defaults->setObject(key(), value);
    else
        defaults->setInteger(key(), index);
    (void)defaults->synchronize();
    TSPreferences::sharedInstance()->userDidChangeSettingKey(key(), old, value);
    // A missing old value counts as a change, so the first choice under a key also reaches the
    // relaunch check.
    if (!value.isValid() || !old.isValid() || value != old)
        showRelaunchAlertIfNeeded();
}

void TSSettingsMultiValueViewController::showRelaunchAlertIfNeeded()
{
    TSSettingsViewController::showRelaunchAlertIfNeededForSetting(dictionary());
}
