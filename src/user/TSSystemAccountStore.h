#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

// One account the device holds for a service (its settings' Twitter account, say).
struct TSSystemAccount {
    QString identifier;
    QString username;
};

// The accounts the device itself holds for services, and requests signed with their credentials.
// A device stand-in installs it where the system has such accounts; without one the device holds
// none, and sign-in falls back to the service's web page. Completions may come on any thread.
class TSSystemAccountStore {
public:
    using AccessCompletion = std::function<void(bool granted, const platform::ErrorPtr& error)>;
    // The HTTP status (0 when no response came), the body and the error.
    using SignedRequestCompletion
        = std::function<void(std::int32_t status, const QByteArray& body, const platform::ErrorPtr& error)>;

    inline static const QString kTwitterAccountType = QStringLiteral("com.apple.twitter");

    virtual ~TSSystemAccountStore();

    // Whether the device's settings are signed in to the service ("facebook", "twitter").
    virtual bool isSignedInToService(const QString& serviceName) const = 0;
    virtual bool hasAccountType(const QString& accountType) const = 0;
    virtual void requestAccessToAccountsWithType(const QString& accountType, AccessCompletion completion) = 0;
    virtual std::vector<TSSystemAccount> accountsWithType(const QString& accountType) const = 0;
    virtual void performSignedRequest(const TSSystemAccount& account, const platform::URL& url,
        const QString& method, const platform::Value& parameters, SignedRequestCompletion completion)
        = 0;

    static std::shared_ptr<TSSystemAccountStore> shared();
    static void setShared(std::shared_ptr<TSSystemAccountStore> store);
};
