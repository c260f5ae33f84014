#include "settings/TSDebugHintsViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSSwitchCell.h"

#include "foundation/TSStringManager.h"
#include "notifications/TSHint.h"
#include "notifications/TSHintConditionProvider.h"
#include "notifications/TSHintManager.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSAlertView.h"
#include "usage/TSUsageLogger.h"

namespace {

QString hintsOverrideKey(const TSHint& hint)
{
    return QStringLiteral("Hint-") + hint.identifier();
}

} // namespace

TSDebugHintsViewController::TSDebugHintsViewController()
    : specialKeys_ { QStringLiteral("currentVersionLaunches"), QStringLiteral("hasTessaryAccount"),
        QStringLiteral("numberOfTiles"), QStringLiteral("iPhone"), QStringLiteral("iPad"),
        QStringLiteral("currentSectionIsPrivate"), QStringLiteral("currentSectionIsPartner"),
        QStringLiteral("cohortIndex"), QStringLiteral("timeSinceFirstLaunch") }
    , hintKeys_ { QStringLiteral("identifier"), QStringLiteral("type"), QStringLiteral("title"),
        QStringLiteral("subtitle"), QStringLiteral("duration"), QStringLiteral("presentationDelay"),
        QStringLiteral("tags"), QStringLiteral("url") }
{
}

QStringList TSDebugHintsViewController::usageKeys() const
{
    QStringList keys;
    const auto logger = TSUsageLogger::sharedLogger();
    if (!logger)
        return keys;
    const platform::Value usage = logger->localUsageForEventIdentifiers();
    for (const auto& [key, value] : usage.entries())
        keys << key;
    return keys;
}

std::shared_ptr<TSHint> TSDebugHintsViewController::hintForSection(std::int32_t section) const
{
    const auto manager = TSHintManager::sharedHintManager();
    const auto index = section - 3;
    if (!manager || index < 0 || std::size_t(index) >= manager->allHints().size())
        return nullptr;
    return manager->allHints()[std::size_t(index)];
}

QString TSDebugHintsViewController::counterTitle(const QStringList& keys, std::int32_t row) const
{
    const QString& key = keys.at(row / 2);
    return platform::format(
        "%@.%@", key, row % 2 == 0 ? QStringLiteral("count") : QStringLiteral("timeInterval"));
}

QString TSDebugHintsViewController::counterDetail(const QStringList& keys, std::int32_t row) const
{
    const auto provider = TSHintConditionProvider::sharedProvider();
    const QString& key = keys.at(row / 2);
    const double value = row % 2 == 0 ? provider->countForEventIdentifier(key)
                                      : provider->timeIntervalSinceEventWithIdentifierWasPerformed(key);
    return platform::format("%0.2f", static_cast<double>(static_cast<float>(value)));
}

QString TSDebugHintsViewController::hintSummaryText()
{
    QString text = QStringLiteral("\n");
    if (const auto manager = TSHintManager::sharedHintManager())
        for (const auto& hint : manager->allHints())
            text += hint->humanReadableDescription() + QStringLiteral("\n\n");
    return text;
}

void TSDebugHintsViewController::emailHintSummary()
{
    const auto composer = TSDebugMailComposerOrAlert();
    if (!composer)
        return;
    platform::MailMessage message;
    message.attachments.push_back(
        { hintSummaryText().toUtf8(), QStringLiteral("text/plain"), QStringLiteral("hintSummary.txt") });
    composer->compose(message, [](platform::MailComposeResult, platform::ErrorPtr) {});
}

std::int32_t TSDebugHintsViewController::numberOfSectionsInTableView(platform::TableView&)
{
    const auto manager = TSHintManager::sharedHintManager();
    return 3 + static_cast<std::int32_t>(manager ? manager->allHints().size() : 0);
}

std::int32_t TSDebugHintsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    if (section == 0)
        return 1;
    if (section == 1)
        return static_cast<std::int32_t>(usageKeys().size() * 2);
    if (section == 2)
        return static_cast<std::int32_t>(specialKeys_.size() * 2);
    return static_cast<std::int32_t>(hintKeys_.size());
}

QString TSDebugHintsViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    switch (section) {
    case 1:
        return QStringLiteral("Usage Events Tracked");
    case 2:
        return QStringLiteral("Special Case Events");
    case 3:
        return QStringLiteral("Hints Overrides");
    default:
        return QString();
    }
}

std::shared_ptr<platform::TableViewCell> TSDebugHintsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const std::int32_t section = indexPath.section();
    if (section >= 3 && indexPath.row() == 0) {
        auto cell = std::dynamic_pointer_cast<TSSwitchCell>(
            tableView.dequeueReusableCellWithIdentifier(QStringLiteral("switch")));
        if (!cell) {
            cell = std::make_shared<TSSwitchCell>(
                platform::TableViewCellStyle::Subtitle, QStringLiteral("switch"));
            cell->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
                std::static_pointer_cast<TSDebugHintsViewController>(
                    sharedFrom(static_cast<platform::Object*>(this)))));
        }
        const auto hint = hintForSection(section);
        cell->setContext(platform::Value(std::int64_t(section)));
        cell->textLabel()->setText(hintKeys_.at(0));
        cell->detailTextLabel()->setText(hint ? hint->identifier() : QString());
        cell->toggleSwitch()->setOn(
            hint && platform::UserDefaults::standard()->boolForKey(hintsOverrideKey(*hint)));
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("cell"));
    QString title;
    QString detail;
    if (section == 0) {
        title = QStringLiteral("Email Hint Summary");
    } else if (section == 1 || section == 2) {
        const QStringList keys = section == 1 ? usageKeys() : specialKeys_;
        title = counterTitle(keys, indexPath.row());
        detail = counterDetail(keys, indexPath.row());
    } else if (const auto hint = hintForSection(section)) {
        const QString& key = hintKeys_.at(indexPath.row());
        title = key;
        const platform::Value value = hint->valueForKey(key);
        detail = (value.isString() ? value.toString()
                : value.isNumber() ? value.numberString()
                                   : value.debugDescription())
                     .remove(QLatin1Char('\n'));
    }
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(detail);
    return cell;
}

void TSDebugHintsViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0) {
        emailHintSummary();
        return;
    }
    if (indexPath.section() != 1)
        return;
    const QStringList keys = usageKeys();
    if (indexPath.row() / 2 >= keys.size())
        return;
    if (const auto logger = TSUsageLogger::sharedLogger())
        logger->removeLocalUsageValue(keys.at(indexPath.row() / 2),
            indexPath.row() % 2 == 0 ? QStringLiteral("count") : QStringLiteral("date"));
    tableView.reloadData();
}

void TSDebugHintsViewController::switchCellDidToggle(TSSwitchCell& cell)
{
    const auto hint = hintForSection(cell.context().toInt32());
    if (!hint)
        return;
    platform::UserDefaults::standard()->setBool(hintsOverrideKey(*hint), cell.toggleSwitch()->isOn());
}
