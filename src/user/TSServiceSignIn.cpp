// TSService: signing in with a user name and a password.

#include "user/TSService.h"

#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "foundation/ErrorUtility.h"
#include "net/TSJSONRequest.h"

#include "platform/base/Logger.h"

#include <QtCore/QRegularExpression>

using platform::Value;

namespace {

const QString kDefaultEndPoint = QStringLiteral("v1/users/xauthLogin");

// Credentials never travel in the clear, except to this machine itself.
bool isSafeTransport(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    const QString host = url.host().toLower();
    return scheme == QStringLiteral("http")
        && (host == QStringLiteral("127.0.0.1") || host == QStringLiteral("localhost")
            || host == QStringLiteral("::1"));
}

// The first element of the list whose "isNew" is set.
Value firstNew(const Value& list)
{
    if (!list.isArray())
        return Value();
    for (const auto& element : list.elements())
        if (element.isDictionary() && element.value(QStringLiteral("isNew")).toBool())
            return element;
    return Value();
}

} // namespace

bool TSService::isAcceptableAuthenticationEndPoint(const QString& endPoint)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_./-]*$"));
    return pattern.match(endPoint).hasMatch() && !endPoint.contains(QStringLiteral(".."))
        && !endPoint.contains(QStringLiteral("//"));
}

std::shared_ptr<TSJSONRequest> TSService::authenticationRequestForUsername(
    const QString& username, const QString& password) const
{
    QString method = authenticationEndPoint();
    if (method.isEmpty()) {
        method = kDefaultEndPoint;
    } else if (!isAcceptableAuthenticationEndPoint(method)) {
        TS_LOG_ERROR(QStringLiteral("Refusing the sign-in endpoint of %1: not a path on the API host")
                         .arg(identifier()));
        return nullptr;
    }
    const QString userNameKey
        = authenticationUserNameKey().isEmpty() ? QStringLiteral("username") : authenticationUserNameKey();
    const QString passwordKey
        = authenticationPasswordKey().isEmpty() ? QStringLiteral("password") : authenticationPasswordKey();
    Value::Dictionary form;
    form.set(userNameKey, username);
    form.set(passwordKey, password);
    form.set(QStringLiteral("loginService"), identifier());
    auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(method), form.build());
    if (!isSafeTransport(request->url())) {
        TS_LOG_ERROR(QStringLiteral("Refusing to send credentials for %1 in the clear").arg(identifier()));
        return nullptr;
    }
    // Neither the answer (a session) nor the form may be kept by a cache, and a failed sign-in is
    // never queued to be sent again later.
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request->setCanQueueForRetry(false);
    return request;
}

std::shared_ptr<TSJSONRequest> TSService::authenticationRequestForAccessToken(
    const QString& methodName, const QString& accessToken) const
{
    Value::Dictionary form;
    form.set(QStringLiteral("access_token"), accessToken);
    form.set(QStringLiteral("service"), identifier());
    auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(methodName), form.build());
    if (!isSafeTransport(request->url())) {
        TS_LOG_ERROR(
            QStringLiteral("Refusing to send the sign-on token for %1 in the clear").arg(identifier()));
        return nullptr;
    }
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request->setCanQueueForRetry(false);
    return request;
}

std::shared_ptr<TSAccount> TSService::accountFromAuthResult(
    const Value& result, platform::ErrorPtr* error) const
{
    return accountFromAuthResult(result, false, error);
}

std::shared_ptr<TSAccount> TSService::switchToUserFromAuthResult(
    const Value& result, platform::ErrorPtr* error) const
{
    return accountFromAuthResult(result, true, error);
}

std::shared_ptr<TSAccount> TSService::accountFromAuthResult(
    const Value& result, bool mayReplaceUser, platform::ErrorPtr* error) const
{
    const Value reply = result.isDictionary() ? result : Value();
    if (!reply.value(QStringLiteral("success")).toBool()) {
        if (error) {
            *error = errorFromTessaryJSONDict(reply, platform::URL());
        }
        return nullptr;
    }
    Value chosen = firstNew(reply.value(QStringLiteral("myServices")));
    if (const Value readLater = firstNew(reply.value(QStringLiteral("myReadLaterServices")));
        readLater.isValid())
        chosen = readLater;
    if (!chosen.isValid()) {
        if (error)
            *error = errorWithCode(std::uint32_t(kTSSignInWithoutAccountErrorCode),
                QStringLiteral("The sign-in answer brought no account."), platform::URL());
        return nullptr;
    }
    const auto user = TSUser::userFromDictionary(reply);
    const auto current = TSUser::currentUser();
    if (user && user->userId() != 0 && user->userId() != current->userId()) {
        if (current->userId() == 0) {
            // Not numbered yet: what it holds is the person's own, and stays with the account.
            current->setUserId(user->userId());
        } else if (mayReplaceUser) {
            // Another user comes as a whole, rather than lending its id to someone else's contents.
            TSUser::setCurrentUser(user);
        } else {
            if (error) {
                auto refusal = errorWithCode(std::uint32_t(kTSSignInNamesAnotherUserErrorCode),
                    QStringLiteral("The sign-in answer names another user."), platform::URL());
                Value::Dictionary info(refusal->userInfo());
                info.set(kTSSignInAnotherUserIdKey, Value(std::uint64_t(user->userId())));
                *error = platform::Error::create(refusal->domain(), refusal->code(), std::move(info).build());
            }
            return nullptr;
        }
    }
    return TSModelObject::createWithDictionary<TSAccount>(chosen);
}
