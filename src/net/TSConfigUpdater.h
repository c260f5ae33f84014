#pragma once

#include "net/TSHTTPRequest.h"

#include "foundation/TSStringManager.h"

#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

inline const QString kTSServicesJSONDidUpdateNotification
    = QStringLiteral("kTSServicesJSONDidUpdateNotification");
inline const QString kTSHintsJSONDidUpdateNotification = QStringLiteral("kTSHintsJSONDidUpdateNotification");
inline const QString kTSSectionsJSONDidUpdateNotification
    = QStringLiteral("kTSSectionsJSONDidUpdateNotification");
inline const QString kTSSectionsJSONDidUpdateFailedNotification
    = QStringLiteral("kTSSectionsJSONDidUpdateFailedNotification");
inline const QString kTSSectionsJSONNotModifiedNotification
    = QStringLiteral("kTSSectionsJSONNotModifiedNotification");
inline const QString kTSPopularSearchesJSONDidUpdateNotification
    = QStringLiteral("kTSPopularSearchesJSONDidUpdateNotification");

// Keeps the downloadable configuration files up to date by conditional GET: each changed file is
// checked, saved in place with its response's validators kept on it, and announced. It never reads
// the files; their readers follow the notifications. Files and the page template are taken only from
// the service's own hosts over HTTPS. Main thread; one process-wide instance.
class TSConfigUpdater : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    // Where each file lives; each belongs to its reader, which the layers above install at start-up.
    // An empty path still sends its request (and asserts); such a response cannot be saved.
    struct FilePaths {
        QString services;
        QString hints;
        QString contentGuide;
        QString dynamicStrings;
        QString popularSearches;
        QString feedTemplateHTML;
    };
    // The content-guide edition chosen by the user; both empty leaves the parameters out.
    struct ContentGuideEdition {
        QString language;
        QString locale;
    };

    explicit TSConfigUpdater(Key);
    ~TSConfigUpdater() override;
    static std::shared_ptr<TSConfigUpdater> sharedUpdater();

    QString className() const override { return QStringLiteral("TSConfigUpdater"); }

    static void setFilePaths(const FilePaths& paths);
    static FilePaths filePaths();
    static void setContentGuideEditionProvider(std::function<ContentGuideEdition()> provider);

    void beginUpdatingConfig();
    void beginUpdatingConfigJSONIgnoringEtagAndLastModified(bool ignore);
    void beginUpdatingSectionsJSON();
    // The one download primitive. Answers whether a request was sent (not for an untrusted URL).
    bool beginUpdatingFilePath(const QString& path, const platform::URL& url,
        const QString& didUpdateNotificationName, const QString& errorNotificationName = QString(),
        const QString& notModifiedNotificationName = QString(), bool ignoreEtagAndLastModified = false);

    // Whether a configuration file may come from this URL: HTTPS to one of the service's own hosts
    // (the API host, its default and the CDN host), or the test origin when one is set.
    static bool isTrustedServiceURL(const platform::URL& url);
    // Whether the URL is the API host over HTTPS (or the test origin): the only place whose
    // responses may change privileges.
    static bool isAPIHostOverHTTPS(const platform::URL& url);
    // Tests serve over plain http on loopback: this one origin ("http://127.0.0.1:1234") is then
    // trusted as well. Empty turns it off. Never set outside tests.
    static void setTrustedTestOriginForTesting(const QString& origin);

    // The validators kept on a saved file (at most 1024 bytes each; null when none).
    static QString storedLastModified(const QString& path);
    static QString storedETag(const QString& path);
    static bool storeValidators(const QString& path, const QString& lastModified, const QString& etag);

private:
    struct Download;
    void didFinishRequest(const TSHTTPRequest::Pointer& request, const std::shared_ptr<Download>& download);
    void didFailRequest(const TSHTTPRequest::Pointer& request, const std::shared_ptr<Download>& download);

    std::vector<platform::ObservationToken> observations_;
};
