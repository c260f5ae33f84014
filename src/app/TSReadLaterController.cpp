#include "app/TSReadLaterController.h"

#include "model/TSItem.h"
#include "model/TSServiceDescription.h"
#include "net/TSJSONRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Keychain.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

namespace {

const QString kReadLaterSaveMethod = QStringLiteral("v1/social/save");

QString readLaterKeychainAccount(const QString& serviceIdentifier, const char* field)
{
    return serviceIdentifier + QLatin1Char('.') + QLatin1String(field);
}

// The credentials leave the defaults for the keychain, which keeps them only until a sign-in got an
// answer; what the keychain already held (a try made offline) is taken when the defaults hold none.
bool takeReadLaterCredentials(const QString& serviceIdentifier, const QString& usernameKey,
    const QString& passwordKey, QString& username, QString& password)
{
    auto defaults = platform::UserDefaults::standard();
    const auto keychain = platform::Keychain::shared();
    const QString service = TSReadLaterController::kLegacyCredentialsKeychainService;
    const QString storedName = defaults->stringForKey(usernameKey);
    const QString storedPassword = defaults->stringForKey(passwordKey);
    if (!storedName.isEmpty() || !storedPassword.isEmpty()) {
        if (keychain && !storedName.isEmpty() && !storedPassword.isEmpty()) {
            if (!keychain->setSecret(
                    storedName.toUtf8(), service, readLaterKeychainAccount(serviceIdentifier, "username"))
                || !keychain->setSecret(storedPassword.toUtf8(), service,
                    readLaterKeychainAccount(serviceIdentifier, "password")))
                TS_LOG_WARNING(QStringLiteral("Couldn't keep the old read-later sign-in of %1 for later")
                                   .arg(serviceIdentifier));
        }
        defaults->removeObjectForKey(usernameKey);
        defaults->removeObjectForKey(passwordKey);
        defaults->synchronize();
        username = storedName;
        password = storedPassword;
        return !username.isEmpty() && !password.isEmpty();
    }
    if (!keychain)
        return false;
    username = QString::fromUtf8(
        keychain->secret(service, readLaterKeychainAccount(serviceIdentifier, "username")));
    password = QString::fromUtf8(
        keychain->secret(service, readLaterKeychainAccount(serviceIdentifier, "password")));
    return !username.isEmpty() && !password.isEmpty();
}

void forgetReadLaterCredentials(const QString& serviceIdentifier)
{
    if (const auto keychain = platform::Keychain::shared()) {
        const QString service = TSReadLaterController::kLegacyCredentialsKeychainService;
        (void)keychain->removeSecret(service, readLaterKeychainAccount(serviceIdentifier, "username"));
        (void)keychain->removeSecret(service, readLaterKeychainAccount(serviceIdentifier, "password"));
    }
}

bool isReadLaterSaveURL(const QString& urlString)
{
    const QString path = platform::URL(urlString).path();
    return path.contains(QLatin1Char('/') + kReadLaterSaveMethod + QLatin1Char('/'));
}

} // namespace

TSReadLaterController::TSReadLaterController() = default;
TSReadLaterController::~TSReadLaterController() = default;

std::shared_ptr<TSReadLaterController> TSReadLaterController::create()
{
    auto controller = std::make_shared<TSReadLaterController>();
    // A queued save sent again later has no delegate of its own: when the queue gives it up, the
    // person still hears that the save failed.
    controller->dropToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSNetworkRetryQueueDidDropRequestNotification, {},
        [weak = std::weak_ptr<TSReadLaterController>(controller)](
            const platform::Notification& notification) {
            if (const auto self = weak.lock())
                self->queuedRequestWasDropped(notification.userInfo());
        });
    return controller;
}

std::shared_ptr<TSServiceDescription> TSReadLaterController::currentReadLaterService()
{
    const auto user = TSUser::currentUser();
    const auto accounts = user ? user->readLaterAccounts() : decltype(user->readLaterAccounts())();
    if (accounts.empty())
        return nullptr;
    const auto& account = accounts.back();
    return account ? TSServiceManager::defaultManager()->serviceWithId(account->serviceName()) : nullptr;
}

std::shared_ptr<platform::ViewController> TSReadLaterController::newSelectServiceViewController()
{
    return TSReadLaterSelectServiceViewController::create();
}

bool TSReadLaterController::canReadLaterNow()
{
    if (currentReadLaterService())
        return true;
    return isReadingListSupportedOnPlatform()
        && platform::UserDefaults::standard()->boolForKey(kReadLaterOptionsHaveBeenPresentedKey);
}

QString TSReadLaterController::currentReadLaterServiceDisplayName() const
{
    const auto service = currentReadLaterService();
    return service ? service->displayName() : QString();
}

QString TSReadLaterController::descriptionForItem(const std::shared_ptr<TSItem>& item)
{
    const auto source = item ? item->primarySourceItem() : nullptr;
    if (!source)
        return QString();
    QString author = source->authorDisplayName();
    if (author.isEmpty())
        author = source->authorUsername();
    const QString text = source->contentText();
    if (text.isEmpty())
        return author;
    return author.isEmpty() ? text : author + QStringLiteral(": ") + text;
}

void TSReadLaterController::saveItemToReadLater(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    saveReadLaterWithURLString(item->sourceURLString(), item->contentTitle(), descriptionForItem(item), item);
    // Logged whatever the save's outcome, also when nothing could be saved.
    const auto service = currentReadLaterService();
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(TSUsageFactoryV1::saveToReadLaterEventForItem(
            item, service ? service->identifier() : QString(), feed));
}

std::shared_ptr<TSJSONRequest> TSReadLaterController::saveRequest(
    const QString& serviceName, const QString& urlString, const QString& title, const QString& description)
{
    // The values stop at the first one missing: no title without a link, no description without a title.
    platform::Value::Dictionary parameters;
    if (!serviceName.isNull())
        parameters.set(QStringLiteral("service"), serviceName);
    if (!serviceName.isNull() && !urlString.isNull()) {
        parameters.set(QStringLiteral("url"), urlString);
        if (!title.isNull()) {
            parameters.set(QStringLiteral("title"), title);
            if (!description.isNull())
                parameters.set(QStringLiteral("description"), description);
        }
    }
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(kReadLaterSaveMethod), std::move(parameters).build());
    request->setCanQueueForRetry(true);
    return request;
}

void TSReadLaterController::saveReadLaterWithURLString(const QString& urlString, const QString& title,
    const QString& description, const std::shared_ptr<TSItem>&)
{
    TS_ASSERT_MAIN_THREAD();
    const auto service = currentReadLaterService();
    if (!service)
        return; // No service and no reading list here: nothing to save to, nobody to tell.
    auto request = saveRequest(service->identifier(), urlString, title, description);
    const auto weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& finished) {
        if (const auto self = weak.lock())
            self->saveRequestDidEnd(finished, true);
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        if (const auto self = weak.lock())
            self->saveRequestDidEnd(failed, false);
    });
    request->begin();
}

void TSReadLaterController::saveRequestDidEnd(const std::shared_ptr<TSHTTPRequest>& request, bool succeeded)
{
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    if (succeeded)
        delegate->readLaterControllerSaveFinished();
    else if (request && request->isQueuedForRetry())
        delegate->readLaterControllerSaveQueued();
    else
        delegate->readLaterControllerSaveFailed();
}

void TSReadLaterController::queuedRequestWasDropped(const platform::Value& userInfo)
{
    if (!isReadLaterSaveURL(userInfo.value(kTSNetworkRetryQueueRequestURLKey).toString()))
        return;
    if (const auto delegate = delegate_.lock())
        delegate->readLaterControllerSaveFailed();
}

void TSReadLaterController::tryMigrateToServerReadLaterServices()
{
    tryMigrateReadLaterServiceToServer(QStringLiteral("instapaper"), QStringLiteral("InstapaperUsername"),
        QStringLiteral("InstapaperPassword"));
    tryMigrateReadLaterServiceToServer(QStringLiteral("readitlater"), QStringLiteral("ReadItLaterUsername"),
        QStringLiteral("ReadItLaterPassword"));
}

void TSReadLaterController::tryMigrateReadLaterServiceToServer(
    const QString& serviceIdentifier, const QString& usernameKey, const QString& passwordKey)
{
    TS_ASSERT_MAIN_THREAD();
    QString username;
    QString password;
    // The defaults never keep the old credentials past this point, whatever happens below.
    if (!takeReadLaterCredentials(serviceIdentifier, usernameKey, passwordKey, username, password)) {
        forgetReadLaterCredentials(serviceIdentifier);
        return;
    }
    const auto user = TSUser::currentUser();
    const auto service = std::dynamic_pointer_cast<TSService>(
        TSServiceManager::defaultManager()->serviceWithId(serviceIdentifier));
    // Nothing to sign in to, or signed in already: the old credentials serve nobody any more.
    if (!user || !service || !user->readLaterAccountsForServiceID(serviceIdentifier).empty()) {
        forgetReadLaterCredentials(serviceIdentifier);
        return;
    }
    // The password travels in the sign-in's POST body only.
    const auto request = service->authenticationRequestForUsername(username, password);
    if (!request) {
        forgetReadLaterCredentials(serviceIdentifier);
        return;
    }
    request->setDidFinishBlock([service, serviceIdentifier](const TSHTTPRequest::Pointer& finished) {
        platform::ErrorPtr error;
        const auto account = finished ? service->accountFromAuthResult(finished->result(), &error) : nullptr;
        if (const auto current = TSUser::currentUser(); account && current)
            current->tryAddAccount(account, true);
        forgetReadLaterCredentials(serviceIdentifier);
    });
    request->setDidFailBlock([serviceIdentifier](const TSHTTPRequest::Pointer&) {
        // A failure while offline keeps the credentials (in the keychain) for the next launch.
        const auto reachability = TSReachability::reachabilityForInternetConnection();
        if (reachability && reachability->isReachable())
            forgetReadLaterCredentials(serviceIdentifier);
    });
    request->begin();
}
