#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>

class TSJSONRequest;

// The issue tracker's requests. The tracker's address and the account's credential are settings:
// the address is the user default "JIRABaseURL" (an https origin, which the configuration the server
// sends or the internal settings set), the credential the keychain's item of the tracker (which the
// internal settings set). Without both the tracker is not configured and no request is made.
// Requests go only to that host over https, and their redirects only there too, so the credential
// never leaves for another address. Tests may allow plain http to the loopback address with the user
// default "JIRAAllowLoopbackHTTP".
class TSJIRAService {
public:
    static inline const QString kBaseURLKey = QStringLiteral("JIRABaseURL");
    static inline const QString kAllowLoopbackHTTPKey = QStringLiteral("JIRAAllowLoopbackHTTP");
    static inline const QString kCredentialService = QStringLiteral("JIRA");
    static inline const QString kCredentialAccount = QStringLiteral("tracker");
    // Posted (on the main thread) when the internal settings change the credential.
    static inline const QString kCredentialDidChangeNotification
        = QStringLiteral("TSJIRACredentialDidChangeNotification");

    // The configured address, ending in a slash; invalid when none is set.
    static platform::URL baseURL();
    static QString credential();
    static bool setCredential(const QString& credential);
    // Both an address of the tracker and a credential are set.
    static bool isConfigured();
    // Changes whenever the address or the credential does (the credential itself is not in it).
    static QString configurationStamp();
    // Whether an address is the configured tracker's, over a scheme the settings allow.
    static bool isTrackerURL(const platform::URL& url);
    // The REST base and an endpoint under it; the browse address of an issue key.
    static platform::URL restURL(const QString& endpoint);
    static QString browseURLString(const QString& issueKey);
    // A request for the endpoint under the REST base, or for an address on the tracker; null when the
    // tracker is not configured or the address is not the tracker's.
    static std::shared_ptr<TSJSONRequest> jiraRequestWithEndpoint(
        const QString& endpoint, const QString& httpMethod);
    static std::shared_ptr<TSJSONRequest> jiraRequestWithURL(
        const platform::URL& url, const QString& httpMethod);
    // An issue key as the tracker makes them ("IPA-123"); anything else is refused.
    static bool isValidIssueKey(const QString& key);
};
