/*
 * Downloads the configuration files, the section list and the page template, and saves each over
 * its local copy. Downloads go through beginUpdatingFilePath, which checks the address, attaches
 * the validators stored with the saved file and queues a request; didFinishRequest or
 * didFailRequest then receives the outcome. A reply is checked and saved on a background queue,
 * and nothing is written until the checks have passed, so a rejected reply leaves the previous
 * file in place. Outcomes reach the rest of the program as notifications. The path override and
 * the test origin are shared state behind one mutex.
 */
#include "net/TSConfigUpdater.h"

#include "net/TSHTTPRequestQueue.h"
#include "net/TSSectionManager.h"

#include "model/TSFeedTemplate.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/URLResponse.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <mutex>

#include <sys/xattr.h>

namespace {

// The page template's owner announces its updates under this name.
const QString kFeedTemplateHTMLDidUpdateNotification
    = QStringLiteral("kTSFeedTemplateHTMLDidUpdateNotification");

// Caps what is read back from an attribute or a side file, so an oversized value can't go whole
// into a request header.
constexpr qsizetype kMaxValidatorBytes = 1024;

using EditionSlot = std::function<TSConfigUpdater::ContentGuideEdition()>;

// The mutex guards the other members. pathsSet tells an override from the defaults, so an override
// with empty members still counts.
struct Settings {
    std::mutex mutex;
    TSConfigUpdater::FilePaths paths;
    bool pathsSet = false;
    QString testOrigin;
};

Settings& settings()
{
    static Settings shared;
    return shared;
}

QString documentsPath(const QString& name)
{
    return QDir(platform::Paths::documents()).filePath(name);
}

QByteArray attributeName(const char* label)
{
    // Linux lets ordinary processes set their own attributes under the "user." namespace. With a
    // bundle identifier of com.example.app, the label "etag" gives "user.com.example.app.etag".
    return QByteArray("user.") + bundleIdentifier().toUtf8() + "." + label;
}

// Where extended attributes are not supported (some temporary file systems), the validators go in a
// hidden file beside the saved one.
QString sideFilePath(const QString& path, const char* label)
{
    const QFileInfo info(path);
    // For /docs/hints.json and the label "etag" this gives /docs/.hints.json.etag, so the two
    // validators of one file don't share a side file.
    return info.dir().filePath(QStringLiteral(".%1.%2").arg(info.fileName(), QString::fromLatin1(label)));
}

QString readValidator(const QString& path, const char* label)
{
    if (path.isEmpty())
        return QString();
    const QByteArray file = QFile::encodeName(path);
    QByteArray buffer(kMaxValidatorBytes, '\0');
    // getxattr returns the length on success and -1 on failure. A value longer than the buffer
    // fails with ERANGE instead of being cut short, which is why that case is handled apart below.
    const ssize_t size
        = ::getxattr(file.constData(), attributeName(label).constData(), buffer.data(), buffer.size());
    if (size > 0)
        return QString::fromUtf8(buffer.constData(), size);
    if (size < 0 && errno == ERANGE) {
        // Longer than we read: take the first 1024 bytes only.
        std::vector<char> whole(static_cast<std::size_t>(::getxattr(
                                    file.constData(), attributeName(label).constData(), nullptr, 0))
            + 1);
        const ssize_t all
            = ::getxattr(file.constData(), attributeName(label).constData(), whole.data(), whole.size());
        if (all > 0)
            return QString::fromUtf8(whole.data(), std::min<qsizetype>(all, kMaxValidatorBytes));
    }
    // Reached when the attribute is missing, empty or unsupported. The attribute is asked first,
    // so a side file counts only when no attribute gives a value.
    QFile side(sideFilePath(path, label));
    if (side.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = side.read(kMaxValidatorBytes);
        if (!bytes.isEmpty())
            return QString::fromUtf8(bytes);
    }
    return QString();
}

bool writeValidator(const QString& path, const char* label, const QString& value)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray bytes = value.toUtf8();
    // Dropped before either write, so a value from an earlier fallback can't outlive the new one
    // and be read if the attribute later goes missing.
    QFile::remove(sideFilePath(path, label));
    if (::setxattr(file.constData(), attributeName(label).constData(), bytes.constData(), bytes.size(), 0)
        == 0)
        return true;
    // Only a file system without attribute support leads to the side file; other errors, such as a
    // saved file that doesn't exist, are reported as failure.
    if (errno != ENOTSUP)
        return false;
    return platform::writeFileAtomically(sideFilePath(path, label), bytes);
}

bool hostIsServiceHost(const QString& host)
{
    const auto prefs = TSPreferences::sharedInstance();
    QStringList hosts { prefs->host(), prefs->defaultHost() };
    const auto cdn = prefs->CDNHost();
    if (cdn.isString())
        hosts << cdn.toString();
    // Whole names are compared, ignoring case: with api.example.com configured, API.example.com
    // matches but x.api.example.com doesn't. Empty settings are skipped, or a URL without a host
    // would match them.
    for (const QString& candidate : hosts) {
        if (!candidate.isEmpty() && candidate.compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool matchesTestOrigin(const platform::URL& url)
{
    QString origin;
    {
        std::lock_guard lock(settings().mutex);
        // Copied under the lock so that the URL is parsed and compared without holding it.
        origin = settings().testOrigin;
    }
    if (origin.isEmpty())
        return false;
    const platform::URL trusted(origin);
    // Scheme, host and port must all agree, and the path is ignored. Plain http can be accepted
    // only by this route, when the test origin itself names it.
    return url.scheme().compare(trusted.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(trusted.host(), Qt::CaseInsensitive) == 0 && url.port() == trusted.port();
}

bool isHTTPS(const platform::URL& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

void postOnMain(const QString& name, const platform::Value& userInfo = platform::Value())
{
    // An empty name means that nobody asked for this notification, so optional names can be passed
    // here unchecked.
    if (name.isEmpty())
        return;
    // Name and user info are captured by copy because the post runs later, when the caller's
    // variables may be gone.
    platform::RunLoop::main().post(
        [name, userInfo] { platform::NotificationCenter::defaultCenter().post(name, {}, userInfo); });
}

} // namespace

// What one download needs once its request ends. Both request blocks share it, and an empty
// notification name means that outcome is not announced.
struct TSConfigUpdater::Download {
    QString path;
    QString didUpdateNotificationName;
    QString errorNotificationName;
    QString notModifiedNotificationName;
};

TSConfigUpdater::TSConfigUpdater(Key)
{
}

TSConfigUpdater::~TSConfigUpdater() = default;

std::shared_ptr<TSConfigUpdater> TSConfigUpdater::sharedUpdater()
{
    static std::once_flag once;
    static std::shared_ptr<TSConfigUpdater> shared;
    std::call_once(once, [] {
        shared = std::make_shared<TSConfigUpdater>(Key {});
        auto& center = platform::NotificationCenter::defaultCenter();
        // A raw pointer is enough for the observers, since the static shared pointer keeps the
        // updater alive.
        TSConfigUpdater* updater = shared.get();
        shared->observations_.push_back(center.addObserver(
            TSUserDidChangeSettingNotification, {}, [updater](const platform::Notification& note) {
                static const QStringList names { QStringLiteral("DebugOverrideLocale"),
                    QStringLiteral("DebugOverrideLanguage"), QStringLiteral("forceBundledDynamicStrings"),
                    QStringLiteral("forceBundledServices") };
                // The notification covers other settings as well; only the names listed above
                // start a new round of downloads.
                if (names.contains(note.userInfo().value(QStringLiteral("settingName")).toString()))
                    updater->beginUpdatingConfig();
            }));
        shared->observations_.push_back(center.addObserver(platform::kCurrentLocaleDidChangeNotification, {},
            [updater](const platform::Notification&) { updater->beginUpdatingConfig(); }));
    });
    return shared;
}

void TSConfigUpdater::setFilePaths(const FilePaths& paths)
{
    std::lock_guard lock(settings().mutex);
    settings().paths = paths;
    settings().pathsSet = true;
}

TSConfigUpdater::FilePaths TSConfigUpdater::filePaths()
{
    {
        std::lock_guard lock(settings().mutex);
        // An override is returned as it stands: a member left empty is not filled from the
        // defaults below, and a download for it trips the assertion in beginUpdatingFilePath.
        if (settings().pathsSet)
            return settings().paths;
    }
    FilePaths paths;
    paths.services = documentsPath(QStringLiteral("services.json"));
    paths.hints = documentsPath(QStringLiteral("hints.json"));
    // Where a reader below this layer looks, the download goes to the reader's own path, so the two
    // cannot drift apart; the readers above (services, hints) are held to theirs by a test.
    paths.contentGuide = TSSectionManager::allSectionsFilePath();
    paths.dynamicStrings = TSStringManager::dynamicStringsFilePath();
    paths.popularSearches = TSSectionManager::popularSearchesFilePath();
    paths.feedTemplateHTML = TSFeedTemplate::feedTemplateHTMLPath();
    return paths;
}

void TSConfigUpdater::setContentGuideEditionProvider(std::function<ContentGuideEdition()> provider)
{
    platform::installedSlot<EditionSlot>().set(std::move(provider));
}

void TSConfigUpdater::setTrustedTestOriginForTesting(const QString& origin)
{
    std::lock_guard lock(settings().mutex);
    settings().testOrigin = origin;
}

bool TSConfigUpdater::isTrustedServiceURL(const platform::URL& url)
{
    // The test origin is exempt from the https rule; any other URL needs both https and a
    // configured host. This is also the redirect check for downloads, so a change here alters
    // which redirects they accept.
    return matchesTestOrigin(url) || (isHTTPS(url) && hostIsServiceHost(url.host()));
}

bool TSConfigUpdater::isAPIHostOverHTTPS(const platform::URL& url)
{
    if (matchesTestOrigin(url))
        return true;
    // Narrower than isTrustedServiceURL: the default host and the CDN host don't count by
    // themselves, and an unset API host matches nothing.
    const QString apiHost = TSPreferences::sharedInstance()->host();
    return isHTTPS(url) && !apiHost.isEmpty() && url.host().compare(apiHost, Qt::CaseInsensitive) == 0;
}

QString TSConfigUpdater::storedLastModified(const QString& path)
{
    return readValidator(path, "last-modified");
}

QString TSConfigUpdater::storedETag(const QString& path)
{
    return readValidator(path, "etag");
}

bool TSConfigUpdater::storeValidators(const QString& path, const QString& lastModified, const QString& etag)
{
    bool ok = true;
    // An empty validator is skipped without counting as a failure. The ETag is still tried when
    // Last-Modified could not be written, since either one alone is enough for a conditional
    // request.
    if (!lastModified.isEmpty() && !writeValidator(path, "last-modified", lastModified)) {
        TS_LOG_ERROR(QStringLiteral("Error writing Last-Modified value on %1").arg(path));
        ok = false;
    }
    if (!etag.isEmpty() && !writeValidator(path, "etag", etag)) {
        TS_LOG_ERROR(QStringLiteral("Error writing ETag value on %1").arg(path));
        ok = false;
    }
    return ok;
}

// --- Starting downloads -----------------------------------------------------------------------------

void TSConfigUpdater::beginUpdatingConfig()
{
    TS_LOG_VERBOSE(QStringLiteral("Begin updating config from server."));
    // The downloads are independent: their results are ignored, so one refused URL doesn't hold up
    // the rest. Observers can't count on the updates arriving in the order started here.
    const FilePaths paths = filePaths();
    beginUpdatingConfigJSONIgnoringEtagAndLastModified(false);
    beginUpdatingFilePath(paths.services,
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/services.json")),
        kTSServicesJSONDidUpdateNotification);
    beginUpdatingFilePath(paths.hints,
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/hints.json")),
        kTSHintsJSONDidUpdateNotification);
    beginUpdatingSectionsJSON();
    beginUpdatingFilePath(paths.dynamicStrings,
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/dynamicStrings.json")),
        kTSDynamicStringsJSONDidUpdateNotification);
    beginUpdatingFilePath(paths.popularSearches,
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/popularSearches.json")),
        kTSPopularSearchesJSONDidUpdateNotification);
    beginUpdatingFilePath(paths.feedTemplateHTML,
        platform::URL(TSPreferences::sharedInstance()->feedTemplateHTMLURLString()),
        kFeedTemplateHTMLDidUpdateNotification);
}

void TSConfigUpdater::beginUpdatingConfigJSONIgnoringEtagAndLastModified(bool ignore)
{
    // config.json goes to the path the preferences give, not to one from filePaths(), so
    // setFilePaths doesn't move it. Passing true fetches the file even when the stored validators
    // are current.
    beginUpdatingFilePath(TSPreferences::configFilePath(),
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/config.json")),
        kTSConfigJSONDidUpdateNotification, QString(), QString(), ignore);
}

void TSConfigUpdater::beginUpdatingSectionsJSON()
{
    ContentGuideEdition edition;
    // Without a provider the edition stays empty and the guide is requested without parameters.
    if (const auto provider = platform::installedSlot<EditionSlot>().get())
        edition = provider();
    platform::Value parameters;
    // Language and locale go together or not at all: "en" with an empty locale sends neither.
    if (!edition.language.isEmpty() && !edition.locale.isEmpty()) {
        platform::Value::Dictionary dictionary;
        dictionary.set(QStringLiteral("lang"), platform::Value(edition.language));
        dictionary.set(QStringLiteral("locale"), platform::Value(edition.locale));
        parameters = std::move(dictionary).build();
    }
    // Notifications for failure and for an unchanged file are named as well, so code waiting for
    // sections can tell those outcomes from an update.
    beginUpdatingFilePath(filePaths().contentGuide,
        TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/contentGuide.json"), parameters),
        kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONDidUpdateFailedNotification,
        kTSSectionsJSONNotModifiedNotification);
}

bool TSConfigUpdater::beginUpdatingFilePath(const QString& path, const platform::URL& url,
    const QString& didUpdateNotificationName, const QString& errorNotificationName,
    const QString& notModifiedNotificationName, bool ignoreEtagAndLastModified)
{
    // Configuration changes what the program does and the template runs in web views: nothing is
    // asked of, or accepted from, any other place.
    if (!isTrustedServiceURL(url)) {
        TS_LOG_ERROR(QStringLiteral("Refusing configuration download from untrusted URL %1")
                         .arg(ts_loggingSafeURL(url).absoluteString()));
        // Posted on the caller's thread before this method returns, so an observer must be
        // registered before the call to hear of a refusal.
        if (!errorNotificationName.isEmpty())
            platform::NotificationCenter::defaultCenter().post(errorNotificationName);
        return false;
    }
    auto request = TSHTTPRequest::requestWithURL(url);
    // The question has to reach the server: an answer from the local cache would defeat the
    // validators below.
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    // With the validators sent, the server can answer 304 and no body for an unchanged file.
    // Without them it has nothing to compare and sends the whole file.
    if (!ignoreEtagAndLastModified) {
        request->setIfModifiedSince(storedLastModified(path));
        request->setIfNoneMatch(storedETag(path));
    }
    request->setExpectZippedResult(true);
    request->setBodyKind(TSBodyKind::Configuration);
    // Wherever the service's host redirects to must be one of the service's hosts itself.
    request->setRedirectCheck(&TSConfigUpdater::isTrustedServiceURL);
    TS_ASSERT(!path.isEmpty(),
        QStringLiteral("Missing path for URL %1").arg(ts_loggingSafeURL(url).absoluteString()));

    auto download = std::make_shared<Download>(
        Download { path, didUpdateNotificationName, errorNotificationName, notModifiedNotificationName });
    // The context repeats the path and names held in Download; the finish and fail methods here
    // read Download, not the context.
    platform::Value::Dictionary context;
    context.setIfValid(QStringLiteral("path"), path.isNull() ? platform::Value() : platform::Value(path));
    for (const auto& [key, name] :
        { std::pair { QStringLiteral("didUpdateNotificationName"), didUpdateNotificationName },
            std::pair { QStringLiteral("errorNotificationName"), errorNotificationName },
            std::pair { QStringLiteral("notModifiedNotificationName"), notModifiedNotificationName } }) {
        if (!name.isEmpty())
            context.set(key, platform::Value(name));
    }
    request->setContext(std::move(context).build());
    // The blocks hold the updater weakly, so a queued request doesn't keep it alive. If it is gone
    // by then, the outcome is dropped without a notification.
    std::weak_ptr<TSConfigUpdater> weak = sharedFrom(this);
    request->setDidFinishBlock([weak, download](const TSHTTPRequest::Pointer& finished) {
        if (const auto self = weak.lock())
            self->didFinishRequest(finished, download);
    });
    request->setDidFailBlock([weak, download](const TSHTTPRequest::Pointer& failed) {
        if (const auto self = weak.lock())
            self->didFailRequest(failed, download);
    });
    TSHTTPRequestQueue::sharedQueue()->addRequest(request, TSHTTPRequestQueue::Low);
    // True says only that the request was queued; later failures show up through the error
    // notification, not here.
    return true;
}

// --- Outcomes -------------------------------------------------------------------------------------------

void TSConfigUpdater::didFinishRequest(
    const TSHTTPRequest::Pointer& request, const std::shared_ptr<Download>& download)
{
    // What the background block needs is copied out of the request first, so that block never
    // touches the request object.
    const QByteArray data = request->result().isData() ? request->result().toData() : request->resultData();
    const auto response = request->response();
    const std::int32_t status = request->statusCode();
    const QString etag = request->etag();
    const QString lastModified = request->lastModified();
    const QString sentIfModifiedSince = request->ifModifiedSince();
    const QString sentIfNoneMatch = request->ifNoneMatch();
    const platform::URL url = request->url();
    // Where the body really came from, after any redirect.
    const platform::URL finalURL = !request->redirectURL().isValid() ? url : request->redirectURL();
    const bool trusted = isTrustedServiceURL(finalURL);
    // The config file is told by its notification name, not its path, so another download using
    // that name would also move the time of the last update check.
    const bool isConfigFile = download->didUpdateNotificationName == kTSConfigJSONDidUpdateNotification;
    // Either header is enough to mark a reply as the service's own. A network login page answering
    // in its place lacks them, and a file that isn't parsed as JSON has no later check that would
    // reject such a page.
    const bool hasMarker = response
        && (!response->valueForHTTPHeaderField(QStringLiteral("X-Tessary-Server")).isNull()
            || !response->valueForHTTPHeaderField(QStringLiteral("x-amz-meta-tessary")).isNull());
    const QString contentType
        = response ? response->valueForHTTPHeaderField(QStringLiteral("Content-Type")) : QString();
    QStringList headerLines;
    if (response) {
        // Cookies never reach a log.
        for (const auto& [name, value] : response->allHeaderFields()) {
            const bool cookie = name.compare(QLatin1String("Set-Cookie"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0;
            headerLines << QStringLiteral("%1: %2").arg(name, cookie ? QStringLiteral("<redacted>") : value);
        }
    }
    // Used only by the log line for a missing marker header.
    const QString headersText = headerLines.join(QStringLiteral("; "));
    const QString safeURL = ts_loggingSafeURL(url).absoluteString();

    // Parsing and disk writes run off the calling thread. The order of the checks matters: the
    // source and marker are settled before the body is parsed, and the save comes last.
    platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)->async([=] {
        auto fail = [&] { postOnMain(download->errorNotificationName); };
        if (data.isEmpty()) {
            // A 304 carries no body, so empty data means success here and failure with any other
            // status.
            if (status == 304) {
                TS_LOG_VERBOSE(QStringLiteral("Not modified: %1").arg(safeURL));
                // The check succeeded: the copy we have is current, so it counts as an update check
                // done and the next activation doesn't download everything again.
                if (isConfigFile)
                    platform::RunLoop::main().post([] {
                        TSPreferences::sharedInstance()->setUnixTimeOfLastSuccessfulConfigUpdate(
                            platform::Clock::current()->now());
                    });
                postOnMain(download->notModifiedNotificationName);
                return;
            }
            TS_LOG_ERROR(QStringLiteral("No data: %1").arg(safeURL));
            fail();
            return;
        }
        if (!trusted) {
            TS_LOG_ERROR(QStringLiteral("Refusing configuration from untrusted URL %1")
                             .arg(ts_loggingSafeURL(finalURL).absoluteString()));
            fail();
            return;
        }
        if (!hasMarker) {
            TS_LOG_ERROR(
                QStringLiteral("Missing Tessary headers (possible captive network): url=%1, headers=%2")
                    .arg(safeURL, headersText));
            fail();
            return;
        }
        platform::Value object;
        // The content type must match exactly: "application/json; charset=utf-8" doesn't, and then
        // the suffix of the saved name decides, so services.json is still parsed.
        const bool isJSON = contentType == QLatin1String("application/json")
            || QFileInfo(download->path).suffix() == QLatin1String("json");
        if (isJSON) {
            platform::ErrorPtr error;
            // The parse is a test before saving and also gives observers their object; the bytes
            // written are those received, not a rewritten form.
            object = ts_objectFromJSONWithError(data, &error);
            if (!object.isValid() || error) {
                TS_LOG_ERROR(QStringLiteral("Invalid JSON: %1, %2")
                                 .arg(error ? error->description() : QString(), safeURL));
                fail();
                return;
            }
        }
        // The atomic write keeps a reader from seeing half a file. An empty path fails here
        // without a write being tried.
        if (download->path.isEmpty() || !platform::writeFileAtomically(download->path, data)) {
            TS_LOG_ERROR(QStringLiteral("Couldn't save: %1").arg(QFileInfo(download->path).fileName()));
            fail();
            return;
        }
        platform::Value userInfo;
        if (isJSON) {
            platform::Value::Dictionary info;
            info.set(QStringLiteral("jsonObject"), object);
            userInfo = std::move(info).build();
        }
        // Queued only after the save, so an observer that reads the path finds the new content.
        // Observers of JSON files get the parsed object as "jsonObject"; for other files the user
        // info stays empty.
        postOnMain(download->didUpdateNotificationName, userInfo);
        // The validators describe the bytes just saved, so they must not be stored before the
        // write succeeds: new validators beside an old file would bring a 304 and keep the old
        // content in place.
        storeValidators(download->path, lastModified, etag);
        // A failure here is only logged, as the file is already saved and announced.
        if (!excludeFromICloudBackup(platform::URL::fileURL(download->path)))
            TS_LOG_ERROR(QStringLiteral("Unable to exclude file %1 from iCloud backup").arg(download->path));
        const QString fileName = QFileInfo(download->path).fileName();
        if (!lastModified.isEmpty() || !etag.isEmpty()) {
            QString message
                = QStringLiteral("Updated %1 (%2)").arg(fileName, stringFromNumberOfBytes(data.size()));
            // Sent and received values are logged side by side, which shows whether the server's
            // validator really changed.
            if (!lastModified.isEmpty())
                message += QStringLiteral("\nIf-Modified-Since=%1, Last-Modified=%2")
                               .arg(sentIfModifiedSince, lastModified);
            if (!etag.isEmpty())
                message += QStringLiteral("\nIf-None-Match=%1, ETag=%2").arg(sentIfNoneMatch, etag);
            TS_LOG_VERBOSE(message);
        } else {
            TS_LOG_WARNING(
                QStringLiteral("Updated %1, but HTTP response headers are missing Last-Modified and ETag, "
                               "which will cause needless redownloading!")
                    .arg(fileName));
        }
    });
}

void TSConfigUpdater::didFailRequest(
    const TSHTTPRequest::Pointer& request, const std::shared_ptr<Download>& download)
{
    TS_LOG_ERROR(
        QStringLiteral("Failed request for %1").arg(ts_loggingSafeURL(request->url()).absoluteString()));
    // Posted directly on the calling thread, while the outcomes of didFinishRequest go through the
    // main run loop. The saved file is left alone and no retry is started here.
    if (!download->errorNotificationName.isEmpty())
        platform::NotificationCenter::defaultCenter().post(download->errorNotificationName);
}
