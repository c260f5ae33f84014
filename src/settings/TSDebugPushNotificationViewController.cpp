#include "settings/TSDebugPushNotificationViewController.h"

#include "notifications/TSPushNotificationManager.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Pasteboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSProgressView.h"

namespace {

TSDebugPushNotificationViewController::ManagerProvider& debugPushProvider()
{
    static TSDebugPushNotificationViewController::ManagerProvider provider;
    return provider;
}

const char* const kDebugPushActions[]
    = { "Force subscribe", "Force unsubscribe current user", "Try unsubscribe pending user" };

} // namespace

void TSDebugPushNotificationViewController::setPushNotificationManagerProvider(ManagerProvider provider)
{
    debugPushProvider() = std::move(provider);
}

std::shared_ptr<TSPushNotificationManager> TSDebugPushNotificationViewController::pushNotificationManager()
{
    return debugPushProvider() ? debugPushProvider()() : nullptr;
}

QString TSDebugPushNotificationViewController::titleAtIndex(std::int32_t row)
{
    static const char* const titles[] = { "In-memory token", "Persisted token", "Pending userID to remove",
        "Pending TUUID to remove", "Pending token to remove" };
    return row >= 0 && row < 5 ? QString::fromLatin1(titles[row]) : QString();
}

QString TSDebugPushNotificationViewController::valueAtIndex(std::int32_t row) const
{
    const auto defaults = platform::UserDefaults::standard();
    const platform::Value pending = defaults->dictionaryForKey(kTSPendingSubscriptionToRemoveKey);
    switch (row) {
    case 0: {
        const auto manager = pushNotificationManager();
        return manager && manager->hasPushNotificationToken() ? stringFromDeviceToken(manager->deviceToken())
                                                              : QString();
    }
    case 1:
        return defaults->stringForKey(kTSPersistedDeviceTokenKey);
    case 2: {
        const platform::Value user = pending.value(QStringLiteral("userid"));
        return user.isValid() ? user.numberString() : QString();
    }
    case 3:
        return pending.value(QStringLiteral("tuuid")).toString();
    case 4:
        return pending.value(QStringLiteral("token")).toString();
    default:
        return QString();
    }
}

std::int32_t TSDebugPushNotificationViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return 2;
}

std::int32_t TSDebugPushNotificationViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t section)
{
    return section == 0 ? 5 : 3;
}

QString TSDebugPushNotificationViewController::titleForHeaderInSection(
    platform::TableView&, std::int32_t section)
{
    return section == 0 ? QStringLiteral("Diagnostic Information (tap value to copy)")
                        : QStringLiteral("Actions");
}

std::shared_ptr<platform::TableViewCell> TSDebugPushNotificationViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("cell"));
    if (indexPath.section() == 0) {
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(titleAtIndex(indexPath.row()));
        cell->detailTextLabel()->setText(valueAtIndex(indexPath.row()));
    } else {
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Blue);
        cell->textLabel()->setText(QString::fromLatin1(kDebugPushActions[std::clamp(indexPath.row(), 0, 2)]));
        cell->detailTextLabel()->setText(QString());
    }
    return cell;
}

void TSDebugPushNotificationViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0) {
        const QString value = valueAtIndex(indexPath.row());
        if (value.isEmpty())
            return;
        platform::Pasteboard::shared()->setString(value);
        // Tokens stay out of the log: only that something was copied.
        TS_LOG_INFO(platform::format("Copied value: %@", titleAtIndex(indexPath.row())));
        TSProgressView::showToastMessage(QStringLiteral("Copied!"), view().get());
        return;
    }
    const auto manager = pushNotificationManager();
    if (!manager)
        return;
    if (indexPath.row() == 0)
        manager->subscribeUserToPushNotificationChannel(true);
    else if (indexPath.row() == 1)
        manager->forceUnsubscribeCurrentUserFromPushNotifications();
    else if (indexPath.row() == 2)
        manager->tryUnsubscribingFromPendingRemovedAccount();
}
