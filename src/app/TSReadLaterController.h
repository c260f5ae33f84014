#pragma once

#include "app/TSReadLaterSaving.h"

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSFeed;
class TSItem;
class TSHTTPRequest;
class TSJSONRequest;
class TSServiceDescription;

// Saves items for later reading through the service ("v1/social/save"), naming the read-later service
// the person signed in to; a save that cannot go out now waits in the network retry queue, and when
// the queue gives it up later the delegate hears that it failed. The one instance of the process is
// the common root's. It also signs in, once, the read-later credentials that older versions kept in
// the user defaults: they leave the defaults at once (the password for the keychain until the
// sign-in got an answer) and travel only in the sign-in's POST body. This build has no system
// reading list. Main thread.
class TSReadLaterController : public platform::Object, public TSReadLaterSaving {
public:
    inline static const QString kReadLaterOptionsHaveBeenPresentedKey
        = QStringLiteral("readLaterOptionsHaveBeenPresented");
    // The keychain's name for credentials waiting to be signed in (account: the service's identifier).
    inline static const QString kLegacyCredentialsKeychainService
        = QStringLiteral("TSReadLaterLegacyCredentials");

    TSReadLaterController();
    ~TSReadLaterController() override;
    static std::shared_ptr<TSReadLaterController> create();
    QString className() const override { return QStringLiteral("TSReadLaterController"); }

    void setDelegate(std::weak_ptr<TSReadLaterSavingDelegate> delegate) override
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<TSReadLaterSavingDelegate> delegate() const { return delegate_.lock(); }

    static bool isReadingListSupportedOnPlatform() { return false; }
    static bool canReadLaterNow();
    // The service of the person's last read-later account, or null.
    static std::shared_ptr<TSServiceDescription> currentReadLaterService();

    // TSReadLaterSaving.
    bool canReadLater() const override { return canReadLaterNow(); }
    void saveItemToReadLater(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    QString currentReadLaterServiceDisplayName() const override;
    bool isReadingListSupported() const override { return isReadingListSupportedOnPlatform(); }
    // The settings' read-later service chooser, new each time.
    std::shared_ptr<platform::ViewController> newSelectServiceViewController() override;

    // The save itself; the parameters end at the first one without a value.
    void saveReadLaterWithURLString(const QString& urlString, const QString& title,
        const QString& description, const std::shared_ptr<TSItem>& item);
    static std::shared_ptr<TSJSONRequest> saveRequest(const QString& serviceName, const QString& urlString,
        const QString& title, const QString& description);
    // The description of a save: the sharer and the text of the status the item came with.
    static QString descriptionForItem(const std::shared_ptr<TSItem>& item);

    // The credentials of older versions, for "instapaper" and "readitlater".
    static void tryMigrateToServerReadLaterServices();
    static void tryMigrateReadLaterServiceToServer(
        const QString& serviceIdentifier, const QString& usernameKey, const QString& passwordKey);

private:
    void saveRequestDidEnd(const std::shared_ptr<TSHTTPRequest>& request, bool succeeded);
    void queuedRequestWasDropped(const platform::Value& userInfo);

    std::weak_ptr<TSReadLaterSavingDelegate> delegate_;
    platform::ObservationToken dropToken_;
};
