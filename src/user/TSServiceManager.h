#pragma once

#include "model/TSServiceCatalogue.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Notification;
}
class TSAccount;
class TSService;
class TSSubscriptionServiceController;

// The service identifiers every layer names services by.
inline const QString kTSServiceTwitter = QStringLiteral("twitter");
inline const QString kTSServiceFacebook = QStringLiteral("facebook");
inline const QString kTSServiceGooglePlus = QStringLiteral("googleplus");
inline const QString kTSServiceGoogleReader = QStringLiteral("googlereader");
inline const QString kTSServiceFlickr = QStringLiteral("flickr");
inline const QString kTSServiceInstagram = QStringLiteral("instagram");
inline const QString kTSServiceFiveHundredPx = QStringLiteral("fivehundredpx");
inline const QString kTSServiceYouTube = QStringLiteral("youtube");
inline const QString kTSServiceTumblr = QStringLiteral("tumblr");
inline const QString kTSServiceTessary = QStringLiteral("tessary");
inline const QString kTSServiceWeibo = QStringLiteral("weibo");
inline const QString kTSServiceRenren = QStringLiteral("renren");
inline const QString kTSServiceNYTimes = QStringLiteral("nytimes");
inline const QString kTSServiceFT = QStringLiteral("ft");
inline const QString kTSServiceInstapaper = QStringLiteral("instapaper");
inline const QString kTSServiceReadItLater = QStringLiteral("readitlater");
inline const QString kTSServiceReadability = QStringLiteral("readability");
inline const QString kTSServiceDevice = QStringLiteral("device");
inline const QString kTSServiceAddressBook = QStringLiteral("addressbook");

// The catalogue of services: reads the service list (the downloaded copy in Documents, else the
// shipped one), keeps one descriptor per service and one subscription controller per partner, and
// rebuilds itself whenever the configuration updater announces a new list. Main thread only; one
// process-wide instance.
class TSServiceManager : public platform::Object, public TSServiceCatalogue {
public:
    TSServiceManager();
    ~TSServiceManager() override;

    // The process-wide catalogue: the first call makes it, loads the list and installs it as the
    // model's service catalogue.
    static std::shared_ptr<TSServiceManager> defaultManager();
    // Drops the process-wide catalogue (and uninstalls it), so the next call makes a new one.
    static void resetDefaultManagerForTesting();

    QString className() const override { return QStringLiteral("TSServiceManager"); }

    // Documents/services.json: the working copy the configuration updater writes.
    static QString allServicesFilePath();

    // Whether the service's own application (or one of its further applications) is installed, and
    // whether the device itself is signed in to it; answered through TSDeviceServices.
    static bool isDefaultAppInstalledOnDevice(const TSService& service);
    static bool isAdditionalAppInstalledOnDevice(const TSService& service);
    static bool isDefaultOrAdditionalAppInstalledOnDevice(const TSService& service);
    static bool isLoggedInNatively(const TSService& service);
    static bool isDefaultOrAdditionalAppInstalledOnDeviceOrLoggedInNatively(const TSService& service);

    // Lookups. A null or unknown identifier gives null.
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override;
    std::shared_ptr<TSService> service(const QString& identifier) const;
    // The ordinary services, and the read-later services, in list order.
    const std::vector<std::shared_ptr<TSService>>& allServices() const { return orderedServices_; }
    const std::vector<std::shared_ptr<TSService>>& readLaterServices() const { return readLaterServices_; }
    std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceControllerWithId(
        const QString& identifier) const;
    // The title of the button that opens an author's section on the service; null for an unknown one.
    QString titleForShowSectionButtonWithService(const QString& identifier) const;

    // The accounts a reload points at the new descriptors: the current user's service accounts and
    // its device account. The user layer installs the provider; without one no account is touched.
    struct CurrentUserAccounts {
        std::vector<std::shared_ptr<TSAccount>> accounts;
        std::shared_ptr<TSAccount> deviceAccount;
    };
    static void setCurrentUserAccountsProvider(std::function<CurrentUserAccounts()> provider);

    // The steps of loading, in calling order.
    void loadServices();
    platform::Value availableServices() const;
    platform::Value allServiceDicts() const;
    static std::uint32_t minAllowedServicesVersion() { return 1; }
    static const QStringList& IDsOfServicesBlockedInChina();
    void servicesJSONDidUpdate(const platform::Notification& notification);

private:
    void addServiceDicts(const platform::Value& entries, bool asReadLaterServices);
    void addSubscriptionServiceControllerForService(const TSService& service);

    QHash<QString, std::shared_ptr<TSService>> servicesForIdentifiers_;
    std::vector<std::shared_ptr<TSService>> orderedServices_;
    std::vector<std::shared_ptr<TSService>> readLaterServices_;
    QHash<QString, std::shared_ptr<TSSubscriptionServiceController>>
        subscriptionServiceControllersForIdentifiers_;
    platform::ObservationToken updateToken_;
};
