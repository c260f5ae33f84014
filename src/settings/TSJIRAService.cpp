#include "settings/TSJIRAService.h"

#include "net/TSJSONRequest.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Keychain.h"

#include <QtCore/QRegularExpression>

platform::URL TSJIRAService::baseURL()
{
    QString text = platform::UserDefaults::standard()->stringForKey(kBaseURLKey);
    if (text.isEmpty())
        text = kDefaultBaseURL;
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return platform::URL(text);
}

QString TSJIRAService::credential()
{
    const auto keychain = platform::Keychain::shared();
    return keychain ? QString::fromUtf8(keychain->secret(kCredentialService, kCredentialAccount)) : QString();
}

bool TSJIRAService::setCredential(const QString& credential)
{
    const auto keychain = platform::Keychain::shared();
    if (!keychain)
        return false;
    if (credential.isEmpty())
        return keychain->removeSecret(kCredentialService, kCredentialAccount);
    return keychain->setSecret(credential.toUtf8(), kCredentialService, kCredentialAccount);
}

bool TSJIRAService::isTrackerURL(const platform::URL& url)
{
    const platform::URL base = baseURL();
    if (!url.isValid() || !base.isValid())
        return false;
    if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port() != base.port())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") && base.scheme().toLower() == QLatin1String("https"))
        return true;
    const bool loopback
        = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
    return scheme == QLatin1String("http") && loopback
        && platform::UserDefaults::standard()->boolForKey(kAllowLoopbackHTTPKey);
}

platform::URL TSJIRAService::restURL(const QString& endpoint)
{
    return platform::URL(baseURL().absoluteString() + QStringLiteral("rest/api/2/") + endpoint);
}

QString TSJIRAService::browseURLString(const QString& issueKey)
{
    return baseURL().absoluteString() + QStringLiteral("browse/") + issueKey;
}

std::shared_ptr<TSJSONRequest> TSJIRAService::jiraRequestWithEndpoint(
    const QString& endpoint, const QString& httpMethod)
{
    return jiraRequestWithURL(restURL(endpoint), httpMethod);
}

std::shared_ptr<TSJSONRequest> TSJIRAService::jiraRequestWithURL(
    const platform::URL& url, const QString& httpMethod)
{
    const QString secret = credential();
    if (secret.isEmpty()) {
        TS_LOG_ERROR(QStringLiteral("The issue tracker's credential is not configured"));
        return nullptr;
    }
    if (!isTrackerURL(url)) {
        TS_LOG_ERROR(QStringLiteral("Refusing to send the issue tracker's credential outside the tracker"));
        return nullptr;
    }
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    request->setHTTPMethod(httpMethod);
    request->setValueForHTTPHeaderField(QStringLiteral("Basic ") + secret, QStringLiteral("Authorization"));
    request->setRedirectCheck([](const platform::URL& next) { return isTrackerURL(next); });
    return request;
}

bool TSJIRAService::isValidIssueKey(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]*-[0-9]+$"));
    return pattern.match(key).hasMatch();
}
