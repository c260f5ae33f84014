#include "user/TSServiceManager.h"

#include "user/TSAccount.h"
#include "user/TSDeviceServices.h"
#include "user/TSService.h"
#include "user/TSSubscriptionServiceController.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/CollectionUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSModelObject.h"
#include "net/TSConfigUpdater.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <limits>
#include <mutex>

namespace {

std::shared_ptr<TSServiceManager>& sharedManager()
{
    static std::shared_ptr<TSServiceManager> manager;
    return manager;
}

using AccountsSlot = std::function<TSServiceManager::CurrentUserAccounts()>;

bool canOpenURLString(const QString& urlString)
{
    const platform::URL url = safeURLWithString(urlString);
    return url.isValid() && TSDeviceServices::shared()->canOpenURL(url);
}

// Whether the entry may be shown to this user on this device by this version of the list format.
bool passesFilters(const platform::Value& entry, const QString& language, const QString& locale)
{
    const platform::Value languages
        = safeObjectForKey(entry, QStringLiteral("languages"), platform::Value::Type::Array);
    if (!languages.isEmpty() && !containsStringCaseInsensitive(languages, language))
        return false;
    const platform::Value locales
        = safeObjectForKey(entry, QStringLiteral("locales"), platform::Value::Type::Array);
    if (!locales.isEmpty() && !containsStringCaseInsensitive(locales, locale))
        return false;
    const std::uint32_t minVersion = unsignedIntegerForKey(entry, QStringLiteral("minVersion"), 0);
    const std::uint32_t maxVersion = unsignedIntegerForKey(
        entry, QStringLiteral("maxVersion"), std::numeric_limits<std::uint32_t>::max());
    const std::uint32_t version = TSServiceManager::minAllowedServicesVersion();
    if (minVersion > version || maxVersion < version)
        return false;
    if (appVariantIsChina()
        && TSServiceManager::IDsOfServicesBlockedInChina().contains(
            stringForKey(entry, QStringLiteral("id"))))
        return false;
    return true;
}

} // namespace

TSServiceManager::TSServiceManager()
{
    updateToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSServicesJSONDidUpdateNotification, {},
            [this](const platform::Notification& notification) { servicesJSONDidUpdate(notification); });
}

TSServiceManager::~TSServiceManager() = default;

std::shared_ptr<TSServiceManager> TSServiceManager::defaultManager()
{
    auto& manager = sharedManager();
    if (!manager) {
        manager = std::make_shared<TSServiceManager>();
        manager->loadServices();
        TSServiceCatalogue::setShared(manager);
    }
    return manager;
}

void TSServiceManager::resetDefaultManagerForTesting()
{
    auto& manager = sharedManager();
    if (manager && TSServiceCatalogue::shared() == manager)
        TSServiceCatalogue::setShared(nullptr);
    manager.reset();
}

QString TSServiceManager::allServicesFilePath()
{
    return QDir(TSDocumentsDirectory()).filePath(QStringLiteral("services.json"));
}

bool TSServiceManager::isDefaultAppInstalledOnDevice(const TSService& service)
{
    return canOpenURLString(service.defaultAppURLSchemeString());
}

bool TSServiceManager::isAdditionalAppInstalledOnDevice(const TSService& service)
{
    for (const QString& scheme : service.additionalAppURLSchemeStrings())
        if (canOpenURLString(scheme))
            return true;
    return false;
}

bool TSServiceManager::isDefaultOrAdditionalAppInstalledOnDevice(const TSService& service)
{
    return isDefaultAppInstalledOnDevice(service) || isAdditionalAppInstalledOnDevice(service);
}

bool TSServiceManager::isLoggedInNatively(const TSService& service)
{
    const auto device = TSDeviceServices::shared();
    const QString identifier = service.identifier();
    if (identifier == kTSServiceTwitter) {
        const auto available = device->isComposeAvailableForService(identifier);
        return available.value_or(false) || (!available.has_value() && device->canSendTweet());
    }
    if (identifier == kTSServiceFacebook || identifier == kTSServiceWeibo)
        return device->isComposeAvailableForService(identifier).value_or(false);
    return false;
}

bool TSServiceManager::isDefaultOrAdditionalAppInstalledOnDeviceOrLoggedInNatively(const TSService& service)
{
    return isDefaultOrAdditionalAppInstalledOnDevice(service) || isLoggedInNatively(service);
}

std::shared_ptr<TSServiceDescription> TSServiceManager::serviceWithId(const QString& identifier) const
{
    return service(identifier);
}

std::shared_ptr<TSService> TSServiceManager::service(const QString& identifier) const
{
    if (identifier.isNull())
        return nullptr;
    return servicesForIdentifiers_.value(identifier);
}

std::shared_ptr<TSSubscriptionServiceController> TSServiceManager::subscriptionServiceControllerWithId(
    const QString& identifier) const
{
    return subscriptionServiceControllersForIdentifiers_.value(identifier);
}

QString TSServiceManager::titleForShowSectionButtonWithService(const QString& identifier) const
{
    if (identifier == kTSServiceTwitter)
        return TSLocString(QStringLiteral("SHOW_TWEETS"));
    if (identifier == kTSServiceFacebook)
        return TSLocString(QStringLiteral("SHOW_WALL"));
    if (identifier == kTSServiceFlickr)
        return TSLocString(QStringLiteral("SHOW_PHOTOS"));
    if (identifier == kTSServiceGoogleReader)
        return TSLocString(QStringLiteral("SHOW_FEED"));
    const auto found = service(identifier);
    return found ? found->showAuthorSectionTitle() : QString();
}

void TSServiceManager::setCurrentUserAccountsProvider(std::function<CurrentUserAccounts()> provider)
{
    platform::installedSlot<AccountsSlot>().set(std::move(provider));
}

const QStringList& TSServiceManager::IDsOfServicesBlockedInChina()
{
    static const QStringList blocked = { kTSServiceTwitter, kTSServiceFacebook, kTSServiceFlickr };
    return blocked;
}

platform::Value TSServiceManager::allServiceDicts() const
{
    const QString path = allServicesFilePath();
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("forceBundledServices")))
        QFile::remove(path);

    const platform::Value working = dictionaryWithJSONFile(path);
    if (working.isDictionary()
        && int64ForKey(working, QStringLiteral("version")) >= minAllowedServicesVersion())
        return working;

    if (QFileInfo::exists(path)) {
        platform::ErrorPtr error;
        if (!removeItemAtPath(path, false, &error))
            TS_ASSERTION_FAILURE(QStringLiteral("Error removing cached version of services.json: %1")
                                     .arg(error ? error->description() : QStringLiteral("(null)")));
    }
    const QString shippedName
        = appVariantIsChina() ? QStringLiteral("services-zh") : QStringLiteral("services");
    const QString shipped
        = platform::Bundle::mainBundle()->pathForResource(shippedName, QStringLiteral("json"));
    QFile source(shipped);
    if (shipped.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()) || !source.copy(path)) {
        const QString reason = shipped.isEmpty() ? QStringLiteral("no shipped %1.json").arg(shippedName)
                                                 : source.errorString();
        TS_ASSERTION_FAILURE(
            QStringLiteral("Error copying bundled version of services.json: %1").arg(reason));
    } else {
        // A copy keeps the resource's permissions, which may be read-only; the updater must be able
        // to replace the working copy.
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return dictionaryWithJSONFile(path);
}

platform::Value TSServiceManager::availableServices() const
{
    const auto device = platform::DeviceInfo::current();
    const QStringList languages = device->preferredLanguages();
    const QString language = languages.isEmpty() ? QString() : languages.constFirst();
    const QString locale = device->localeIdentifier();

    platform::Value::Dictionary available;
    const platform::Value all = allServiceDicts();
    for (const auto& [key, value] : all.entries()) {
        if (!value.isArray())
            continue;
        platform::Value::Array kept;
        for (const auto& entry : value.elements())
            if (passesFilters(entry, language, locale))
                kept.append(entry);
        available.set(key, std::move(kept).build());
    }
    return std::move(available).build();
}

void TSServiceManager::loadServices()
{
    if (!servicesForIdentifiers_.isEmpty())
        return;
    const platform::Value available = availableServices();
    addServiceDicts(available.value(QStringLiteral("services")), false);
    addServiceDicts(available.value(QStringLiteral("readLaterServices")), true);
}

void TSServiceManager::addServiceDicts(const platform::Value& entries, bool asReadLaterServices)
{
    for (const auto& entry : entries.elements()) {
        if (!entry.isDictionary())
            continue;
        auto service = TSModelObject::createWithDictionary<TSService>(entry);
        service->setIsReadLaterService(asReadLaterServices);
        if (service->identifier().isEmpty())
            continue;
        servicesForIdentifiers_.insert(service->identifier(), service);
        (asReadLaterServices ? readLaterServices_ : orderedServices_).push_back(service);
        if (service->isSubscriptionService())
            addSubscriptionServiceControllerForService(*service);
    }
}

void TSServiceManager::addSubscriptionServiceControllerForService(const TSService& service)
{
    const QString identifier = service.identifier();
    if (const auto existing = subscriptionServiceControllersForIdentifiers_.take(identifier)) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Expected no subscription controller but found one for service %1")
                .arg(service.description()));
        existing->stopMeterResetTimer();
    }
    static const QHash<QString, QString> controllerClasses = {
        { kTSServiceNYTimes, QStringLiteral("TSNYTServiceController") },
        { kTSServiceFT, QStringLiteral("TSFTServiceController") },
    };
    const QString className = controllerClasses.value(identifier);
    if (className.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't find an TSSubscriptionServiceController for service %1")
                                 .arg(service.description()));
        return;
    }
    subscriptionServiceControllersForIdentifiers_.insert(
        identifier, TSSubscriptionServiceController::create(className, identifier));
}

void TSServiceManager::servicesJSONDidUpdate(const platform::Notification&)
{
    servicesForIdentifiers_.clear();
    orderedServices_.clear();
    readLaterServices_.clear();
    for (const auto& controller : std::as_const(subscriptionServiceControllersForIdentifiers_))
        controller->stopMeterResetTimer();
    subscriptionServiceControllersForIdentifiers_.clear();

    loadServices();

    const auto provider = platform::installedSlot<AccountsSlot>().get();
    if (!provider)
        return;
    const CurrentUserAccounts user = provider();
    for (const auto& account : user.accounts)
        if (account)
            account->setService(service(account->serviceName()));
    if (user.deviceAccount)
        user.deviceAccount->setService(service(kTSServiceDevice));
}
