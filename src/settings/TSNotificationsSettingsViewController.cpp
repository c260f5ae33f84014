/*
 * Adds a section of push switches to the inherited settings and posts one notification when the
 * stored values differ from a remembered snapshot. viewDidAppear() takes the snapshot; leaving the
 * screen, entering the background and terminating all run the same comparison. A process-wide
 * check, installed from outside, decides whether the switches can be used and whether a footer is
 * shown.
 */
#include "settings/TSNotificationsSettingsViewController.h"

#include "settings/TSSettingsSchema.h"
#include "settings/TSSwitchCell.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Switch.h"

using platform::Value;

namespace {

// A function-local static is built on first use, so the check can be installed at any point of
// start-up. All instances of the screen share it.
std::function<bool()>& notificationsDisabledCheck()
{
    static std::function<bool()> check;
    return check;
}

} // namespace

TSNotificationsSettingsViewController::TSNotificationsSettingsViewController() = default;

std::shared_ptr<TSNotificationsSettingsViewController> TSNotificationsSettingsViewController::create()
{
    auto controller
        = std::shared_ptr<TSNotificationsSettingsViewController>(new TSNotificationsSettingsViewController());
    controller->setTitle(TSLocString(QStringLiteral("SETTINGS_NOTIFICATIONS_TITLE")));
    // The controller owns the observations, so the handler holds it weakly; a strong capture would
    // form a cycle and keep the screen alive.
    std::weak_ptr<TSNotificationsSettingsViewController> weak = controller;
    const auto notify = [weak](const platform::Notification&) {
        if (const auto self = weak.lock())
            self->tryNotifyingAboutSettingChange();
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    controller->observations_.push_back(
        center.addObserver(platform::kApplicationDidEnterBackgroundNotification, {}, notify));
    controller->observations_.push_back(
        center.addObserver(platform::kApplicationWillTerminateNotification, {}, notify));
    return controller;
}

void TSNotificationsSettingsViewController::setNotificationsDisabledCheck(std::function<bool()> check)
{
    notificationsDisabledCheck() = std::move(check);
}

bool TSNotificationsSettingsViewController::areNotificationsDisabled()
{
    const auto& check = notificationsDisabledCheck();
    // With no check installed, notifications count as enabled.
    return check && check();
}

Value TSNotificationsSettingsViewController::unfilteredSections()
{
    // The inherited sections come first and the push section is appended after them.
    platform::Value::Array sections(TSSettingsViewController::unfilteredSections());
    platform::Value::Array items;
    for (const QString& key : TSPreferences::allPushNotificationSettingKeys()) {
        platform::Value::Dictionary item;
        item.set(QStringLiteral("key"), Value(key));
        // The setting key doubles as the title key, so a new kind of notification needs a
        // localized string under the same name.
        item.set(QStringLiteral("titleKey"), Value(key));
        item.set(QStringLiteral("type"), Value(kTSSettingsTypeSwitch));
        items.append(item.build());
    }
    platform::Value::Dictionary section;
    section.set(QStringLiteral("identifier"), Value(QStringLiteral("notifications")));
    section.set(QStringLiteral("items"), items.build());
    sections.append(section.build());
    return sections.build();
}

QString TSNotificationsSettingsViewController::titleForFooterInSection(platform::TableView&, std::int32_t)
{
    return areNotificationsDisabled() ? TSLocString(QStringLiteral("PUSH_NOTIFICATIONS_DISABLED_FOOTER"))
                                      : QString();
}

void TSNotificationsSettingsViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    // The base fills the cell first; the enabled state is then set on every update, so a reused
    // switch cell does not keep an old one.
    TSSettingsViewController::updateCell(cell, indexPath);
    if (auto* switchCell = dynamic_cast<TSSwitchCell*>(&cell))
        switchCell->toggleSwitch()->setEnabled(!areNotificationsDisabled());
}

void TSNotificationsSettingsViewController::viewDidAppear(bool animated)
{
    TSSettingsViewController::viewDidAppear(animated);
    // Taken again on each appearance, so later comparisons start from the values present then.
    allSettingItemValuesInitial_ = allSettingItemValues();
}

void TSNotificationsSettingsViewController::viewWillDisappear(bool animated)
{
    TSSettingsViewController::viewWillDisappear(animated);
    tryNotifyingAboutSettingChange();
}

Value TSNotificationsSettingsViewController::allSettingItemValues()
{
    platform::Value::Array values;
    const auto defaults = platform::UserDefaults::standard();
    // Walks every section, inherited ones included, so a changed value in any keyed row counts as
    // a change. Rows without a key or a stored value add nothing.
    for (const Value& section : filteredSections().elements()) {
        for (const Value& item : section.value(QStringLiteral("items")).elements()) {
            const QString key = TSSettingsString(item, QStringLiteral("key"));
            const Value value = key.isEmpty() ? Value() : defaults->objectForKey(key);
            if (value.isValid())
                values.append(value);
        }
    }
    // No values at all gives an invalid Value, which the comparison below tests for separately.
    return values.isEmpty() ? Value() : values.build();
}

void TSNotificationsSettingsViewController::tryNotifyingAboutSettingChange()
{
    const Value now = allSettingItemValues();
    // Two invalid snapshots are equal, and one invalid against one valid is a change. A switch
    // turned off and on again before leaving compares equal and posts nothing.
    const bool same = (!now.isValid() && !allSettingItemValuesInitial_.isValid())
        || (now.isValid() && allSettingItemValuesInitial_.isValid() && now == allSettingItemValuesInitial_);
    if (same)
        return;
    // The snapshot moves forward before the post, so going to the background and then terminating
    // announces the same change once.
    allSettingItemValuesInitial_ = now;
    platform::NotificationCenter::defaultCenter().post(kTSUserDidChangeNotificationSettingsNotification);
}
