#include "settings/TSInternalSettingsViewController.h"

#include "settings/TSJIRAService.h"
#include "settings/TSSettingsSchema.h"

#include "foundation/DeviceUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/TSPreferences.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/TableView.h"
#include "ui/TSAlertView.h"
#include "usage/TSUsageLogger.h"
#include "user/TSDebugContentMail.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <chrono>
#include <csignal>
#include <thread>

using platform::Value;

namespace {

std::shared_ptr<platform::UserDefaults> internalDefaults()
{
    return platform::UserDefaults::standard();
}

// Copies a folder tree over a destination it replaces; answers false on the first failure.
bool internalCopyTree(const QString& from, const QString& to, QString* error)
{
    const QFileInfo source(from);
    if (source.isDir() && !source.isSymLink()) {
        if (!QDir().mkpath(to)) {
            *error = QStringLiteral("could not create %1").arg(to);
            return false;
        }
        const QDir folder(from);
        for (const QString& name :
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!internalCopyTree(folder.filePath(name), QDir(to).filePath(name), error))
                return false;
        return true;
    }
    if (!QFile::copy(from, to)) {
        *error = QStringLiteral("could not copy to %1").arg(to);
        return false;
    }
    return true;
}

} // namespace

TSInternalSettingsViewController::TSInternalSettingsViewController() = default;

std::shared_ptr<TSInternalSettingsViewController> TSInternalSettingsViewController::create()
{
    auto controller
        = std::shared_ptr<TSInternalSettingsViewController>(new TSInternalSettingsViewController());
    controller->attach();
    return controller;
}

void TSInternalSettingsViewController::attach()
{
    const struct {
        const char* name;
        std::uint32_t flag;
    } logProperties[] = {
        { "shouldLogNetwork", kLogNetwork },
        { "shouldLogSnapshots", kLogSnapshots },
        { "shouldLogFeedFetching", kLogFeedFetching },
        { "shouldLogUsage", kLogUsage },
        { "shouldLogBreadcrumbs", kLogBreadcrumbs },
    };
    for (const auto& property : logProperties) {
        const std::uint32_t flag = property.flag;
        registerSettingsProperty(
            QString::fromLatin1(property.name), [flag] { return Value(shouldLogForFlag(flag)); },
            [flag](const Value& value) { setShouldLog(value.toBool(), flag); });
    }
    // The tracker's credential lives in the keychain, never in the settings file.
    registerSettingsProperty(
        QStringLiteral("issueTrackerCredential"), [] { return Value(TSJIRAService::credential()); },
        [](const Value& value) { TSJIRAService::setCredential(value.toString().trimmed()); });
    const struct {
        const char* key;
        void (TSInternalSettingsViewController::*action)();
    } actions[] = {
        { "crash", &TSInternalSettingsViewController::crash },
        { "signOut", &TSInternalSettingsViewController::signOut },
        { "openHockeyApp", &TSInternalSettingsViewController::openHockeyApp },
        { "deleteHTML5Data", &TSInternalSettingsViewController::deleteHTML5Data },
        { "toggleVariant", &TSInternalSettingsViewController::toggleVariant },
        { "saveContentDocumentsCaches", &TSInternalSettingsViewController::saveContentDocumentsCaches },
        { "removeDocumentsAndCaches", &TSInternalSettingsViewController::removeDocumentsAndCaches },
        { "emailContent", &TSInternalSettingsViewController::emailContent },
        { "wipeCachedUUID", &TSInternalSettingsViewController::wipeCachedUUID },
        { "wipeCachedUsageData", &TSInternalSettingsViewController::wipeCachedUsageData },
        { "blockMainThread", &TSInternalSettingsViewController::blockMainThread },
        { "clearAdFrequencyCapping", &TSInternalSettingsViewController::clearAdFrequencyCapping },
    };
    for (const auto& entry : actions) {
        const auto action = entry.action;
        registerSettingsAction(QString::fromLatin1(entry.key), [this, action] { (this->*action)(); });
    }
}

void TSInternalSettingsViewController::viewDidLoad()
{
    TSSettingsViewController::viewDidLoad();
    searchBar_ = TSSettingsSearchBar::create();
    searchBar_->setDelegate(std::static_pointer_cast<TSSettingsSearchBarDelegate>(
        std::static_pointer_cast<TSInternalSettingsViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    searchBar_->setFrame(platform::Rect(0, 0, tableView()->bounds().width(), 44));
    searchBar_->sizeToFit();
    tableView()->setTableHeaderView(searchBar_);
}

void TSInternalSettingsViewController::searchBarTextDidChange(TSSettingsSearchBar&, const QString& text)
{
    setSearchText(text);
}

bool TSInternalSettingsViewController::shouldShowItem(const Value& item)
{
    if (TSSettingsString(item, QStringLiteral("key")) == QLatin1String("UserCanQueueOfflineRequests"))
        return internalDefaults()->doubleForKey(QStringLiteral("QueuedNetworkRequestExpirationInterval")) > 0;
    return TSSettingsViewController::shouldShowItem(item);
}

bool TSInternalSettingsViewController::shouldLogForFlag(std::uint32_t flag)
{
    return (platform::Logger::level() & flag) != 0;
}

void TSInternalSettingsViewController::setShouldLog(bool shouldLog, std::uint32_t flag)
{
    if (shouldLog == shouldLogForFlag(flag))
        return;
    const std::uint32_t level = platform::Logger::level() ^ flag;
    platform::Logger::setLevel(level);
    // Read again at the next launch.
    internalDefaults()->setInteger(QStringLiteral("LogLevel"), level);
    (void)internalDefaults()->synchronize();
}

void TSInternalSettingsViewController::crash()
{
    std::raise(SIGSEGV);
}

void TSInternalSettingsViewController::signOut()
{
    TSUser::resetUserAndTOCSections(true);
    dismissViewController(true);
}

void TSInternalSettingsViewController::openHockeyApp()
{
    const QString page = internalDefaults()->stringForKey(QStringLiteral("BetaDistributionPageURL"));
    const platform::URL url(page);
    if (url.scheme() != QLatin1String("https")) {
        TS_LOG_WARNING(QStringLiteral("No beta distribution page is set"));
        return;
    }
    platform::URLOpener::shared()->openURL(url);
}

void TSInternalSettingsViewController::deleteHTML5Data()
{
    const QString path = QDir(platform::Paths::library()).filePath(QStringLiteral("WebKit/LocalStorage"));
    platform::ErrorPtr error;
    if (QFileInfo::exists(path) && !removeItemAtPath(path, false, &error))
        TS_LOG_ERROR(platform::format(
            "HTML5 Data Deletion has failed, error: %@", error ? error->localizedDescription() : QString()));
}

void TSInternalSettingsViewController::toggleVariant()
{
    const bool china = internalDefaults()->boolForKey(QStringLiteral("ChinaVariantOverride"));
    auto alert = TSAlertView::create(platform::format("Switch to the %@ variant?",
                                         china ? QStringLiteral("non-China") : QStringLiteral("China")),
        QStringLiteral("Note: This will delete your current state and quit the App."),
        QStringLiteral("Cancel"), { QStringLiteral("Switch") });
    alert->showWithCompletionBlock([](const QString&, bool cancelled) {
        if (cancelled)
            return;
        const auto defaults = internalDefaults();
        const bool wasChina = defaults->boolForKey(QStringLiteral("ChinaVariantOverride"));
        TSUser::resetUserAndTOCSections(true);
        for (const auto& [key, value] : defaults->persistentDomain().entries())
            defaults->removeObjectForKey(key);
        defaults->setBool(QStringLiteral("ChinaVariantOverride"), !wasChina);
        // The next launch clears Documents and Caches before anything reads them, so what the normal
        // end writes now is not kept.
        defaults->setBool(QStringLiteral("DebugShouldDeleteEverything"), true);
        (void)defaults->synchronize();
        quitApplication();
    });
}

void TSInternalSettingsViewController::saveContentDocumentsCaches()
{
    const QString path = TSPreferences::sharedInstance()->debugStatePath();
    QDir().mkpath(path);
    TS_LOG_WARNING(platform::format("Copying state to '%@'", path));
    if (const auto source = TSItemSource::defaultSource())
        if (!platform::writeFileAtomically(
                QDir(path).filePath(QStringLiteral("serializedItems.json")), source->serializedItemData()))
            TS_LOG_ERROR(
                platform::format("Error copying '%@': %@", QStringLiteral("serializedItems.json"), path));
    auto alert = TSAlertView::create(
        QStringLiteral("Saving\u2026"), QStringLiteral("Please wait. This may take a while."));
    alert->show();
    const QString documents = platform::Paths::documents();
    const QString caches = platform::Paths::caches();
    platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)
        ->async([alert, path, documents, caches] {
            for (const QString& folder : { documents, caches }) {
                const QString destination = QDir(path).filePath(QFileInfo(folder).fileName());
                QDir(destination).removeRecursively();
                QString error;
                if (!internalCopyTree(folder, destination, &error))
                    TS_LOG_ERROR(platform::format("Error copying '%@': %@", folder, error));
            }
            platform::DispatchQueue::main()->async(
                [alert] { alert->dismissWithClickedButtonIndex(0, true); });
        });
}

void TSInternalSettingsViewController::removeDocumentsAndCaches()
{
    TSUser::resetUserAndTOCSections(true);
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    internalDefaults()->setBool(QStringLiteral("DebugShouldDeleteEverything"), true);
    (void)internalDefaults()->synchronize();
    quitApplication();
}

void TSInternalSettingsViewController::emailContent()
{
    const auto source = TSItemSource::defaultSource();
    if (!source)
        return;
    const platform::MailMessage message
        = TSDebugContentMail::messageWithSerializedContentData(source->serializedItemData());
    platform::MailComposer::shared()->compose(
        message, [](platform::MailComposeResult, platform::ErrorPtr error) {
            if (error)
                TSAlertView::create(error->localizedDescription(), QString(), QStringLiteral("OK"))->show();
        });
}

void TSInternalSettingsViewController::wipeCachedUUID()
{
    internalDefaults()->removeObjectForKey(kTSDeviceUDIDHash);
    (void)internalDefaults()->synchronize();
    quitApplication();
}

void TSInternalSettingsViewController::wipeCachedUsageData()
{
    const auto logger = TSUsageLogger::sharedLogger();
    if (!logger)
        return;
    const Value usage = logger->localUsageForEventIdentifiers();
    for (const auto& [identifier, value] : usage.entries())
        logger->removeLocalUsageForEventIdentifier(identifier);
    (void)internalDefaults()->synchronize();
}

void TSInternalSettingsViewController::blockMainThread()
{
    // What a hang looks like, for the watchdog.
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

platform::URL TSInternalSettingsViewController::userStoreDeleteAllURL(
    std::uint32_t userId, const QString& code)
{
    const platform::URLCharacterSet value = platform::URLCharacterSet::queryItem();
    return platform::URL(QStringLiteral("https://%1/int/userstore/deleteAll?user_id=%2&code=%3")
                             .arg(TSPreferences::sharedInstance()->host(), QString::number(userId),
                                 platform::percentEncoded(code, value)));
}

void TSInternalSettingsViewController::clearAdFrequencyCapping()
{
    const QString code = internalDefaults()->stringForKey(QStringLiteral("DebugUserStoreDeleteCode"));
    const auto user = TSUser::currentUser();
    if (code.isEmpty() || !user) {
        TSAlertView::showAlertWithTitle(QStringLiteral("Couldn't Clear Ad Cap"),
            code.isEmpty() ? QStringLiteral("No confirmation word is set for the user store.")
                           : QStringLiteral("No user is signed in."));
        return;
    }
    const std::uint32_t userId = user->userId();
    // Everything the user store keeps for the user goes: asked first.
    auto confirm = TSAlertView::create(QStringLiteral("Clear Ad Cap?"),
        QStringLiteral("This deletes everything the user store keeps for this user."),
        QStringLiteral("Cancel"), { QStringLiteral("Delete") });
    confirm->showWithCompletionBlock([userId, code](const QString&, bool cancelled) {
        if (cancelled)
            return;
        auto request = TSHTTPRequest::requestWithURL(userStoreDeleteAllURL(userId, code));
        request->beginWithCompletionBlock([](const std::shared_ptr<TSHTTPRequest>& done) {
            if (const auto& error = done->error()) {
                const QString text = error->localizedDescription().isEmpty() ? error->description()
                                                                             : error->localizedDescription();
                TSAlertView::showAlertWithTitle(QStringLiteral("Couldn't Clear Ad Cap"), text);
            } else {
                TSAlertView::showAlertWithTitle(
                    QStringLiteral("Ad Cap Cleared"), QStringLiteral("\U0001F44D"));
            }
        });
    });
}
