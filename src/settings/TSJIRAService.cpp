/*
 * Turns two stored settings, an address from the user defaults and a secret from the keychain,
 * into authorized requests to the issue tracker. Nothing is cached: the settings are read afresh
 * at each call, so a change takes effect with the next one. Request building ends in
 * jiraRequestWithURL, which asks isTrackerURL before it attaches the secret and installs the same
 * test for redirects.
 */
#include "settings/TSJIRAService.h"

#include "net/TSJSONRequest.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Keychain.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>

platform::URL TSJIRAService::baseURL()
{
    QString text = platform::UserDefaults::standard()->stringForKey(kBaseURLKey).trimmed();
    if (text.isEmpty())
        return platform::URL();
    // Paths are appended as plain text, so the slash has to be there: a base ending in "/jira"
    // becomes "/jira/" and then "/jira/rest/api/2/" plus the endpoint.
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
    const bool stored = credential.isEmpty()
        ? keychain->removeSecret(kCredentialService, kCredentialAccount)
        : keychain->setSecret(credential.toUtf8(), kCredentialService, kCredentialAccount);
    // Posted after the keychain call, so an observer that reads credential() sees the outcome. It
    // goes out whatever that call returned, but not when there is no keychain.
    platform::NotificationCenter::defaultCenter().post(kCredentialDidChangeNotification);
    return stored;
}

bool TSJIRAService::isConfigured()
{
    // The scheme is not looked at here; isTrackerURL decides on that when a request is made.
    const platform::URL base = baseURL();
    return base.isValid() && !base.host().isEmpty() && !credential().isEmpty();
}

QString TSJIRAService::configurationStamp()
{
    const QByteArray secret = credential().toUtf8();
    return baseURL().absoluteString() + QLatin1Char(' ')
        + QString::fromLatin1(QCryptographicHash::hash(secret, QCryptographicHash::Sha256).toHex());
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
    // Plain http needs both a loopback host and the user default; either one alone is refused.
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
    if (secret.isEmpty() || !baseURL().isValid()) {
        TS_LOG_ERROR(QStringLiteral("The issue tracker's address or credential is not configured"));
        return nullptr;
    }
    if (!isTrackerURL(url)) {
        TS_LOG_ERROR(QStringLiteral("Refusing to send the issue tracker's credential outside the tracker"));
        return nullptr;
    }
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    request->setHTTPMethod(httpMethod);
    // The secret goes in as stored, with no encoding here, so it must already be the base64 text
    // that Basic authentication expects.
    request->setValueForHTTPHeaderField(QStringLiteral("Basic ") + secret, QStringLiteral("Authorization"));
    // Runs at redirect time, against the settings as they are then.
    request->setRedirectCheck([](const platform::URL& next) { return isTrackerURL(next); });
    return request;
}

bool TSJIRAService::isValidIssueKey(const QString& key)
{
    // "IPA-123" matches; "ipa-123" and "IPA-" do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]*-[0-9]+$"));
    return pattern.match(key).hasMatch();
}
