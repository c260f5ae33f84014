/*
 * Keeps HTTP answers to plain GET requests on disk, one file per URL, until a time worked out when
 * the answer is stored. A store checks request and response on the caller's thread, then hands the
 * writing and trimming to a serial background queue, while a lookup reads the file directly
 * without that queue. Both use the same request test and the same path function, so a lookup finds
 * what a store wrote. Clearing and waiting run on the queue too and so come after stores already
 * queued.
 */
#include "platform/base/URLCache.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/Mutex.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The first bytes of every stored file, and its layout's version.
constexpr quint32 kMagic = 0x54535543; // "TSUC"
// A lookup ignores files with another version, so raise this whenever the fields or their order
// change.
constexpr quint32 kVersion = 1;

struct SharedURLCache {
    Mutex mutex;
    std::shared_ptr<URLCache> cache TS_GUARDED_BY(mutex);
};

SharedURLCache& sharedURLCache()
{
    static SharedURLCache shared;
    return shared;
}

// An invalid URL has a null scheme and so fails here. Lower-casing is needed because the scheme is
// kept as written.
bool hasWebScheme(const URL& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// An HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT", or the e-mail form with a numeric zone.
std::optional<double> httpDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDateTime date;
    if (trimmed.endsWith(QLatin1String(" GMT"))) {
        // The C locale reads English day and month names whatever the user's language. The text is
        // parsed without its zone, so the next line has to mark the same clock reading as UTC.
        date = QLocale::c().toDateTime(trimmed.chopped(4), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
        date.setTimeZone(QTimeZone::utc());
    } else {
        date = QDateTime::fromString(trimmed, Qt::RFC2822Date);
    }
    if (!date.isValid())
        return std::nullopt;
    return date.toMSecsSinceEpoch() / 1000.0;
}

// Over the capacity, the files written longest ago go, down to nine tenths of it so that the next
// stores do not trim again.
void trimToCapacity(const QString& folder, std::int64_t capacity)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    std::int64_t usage = 0;
    for (const QFileInfo& file : std::as_const(files))
        usage += file.size();
    if (usage <= capacity)
        return;
    // Storing a URL again makes its file the newest, but reading it does not, so a much-read
    // answer can still go first.
    std::sort(files.begin(), files.end(),
        [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    // With a capacity of 1000 bytes and 1050 in use, files go until at most 900 remain.
    const std::int64_t target = capacity * 9 / 10;
    for (const QFileInfo& file : std::as_const(files)) {
        if (usage <= target)
            break;
        // A file that cannot be removed still counts, and the loop goes on to the next one.
        if (QFile::remove(file.absoluteFilePath()))
            usage -= file.size();
    }
}

} // namespace

URLCache::URLCache(QString folder, std::int64_t diskCapacity)
    : folder_(std::move(folder))
    , diskCapacity_(std::make_shared<std::atomic<std::int64_t>>(diskCapacity))
    , writes_(DispatchQueue::createSerial(QStringLiteral("platform.urlcache.writes"),
          DispatchQueue::global(DispatchQueue::Priority::Background)))
{
}

URLCache::~URLCache() = default;

std::shared_ptr<URLCache> URLCache::shared()
{
    SharedURLCache& shared = sharedURLCache();
    MutexLock lock(shared.mutex);
    return shared.cache;
}

void URLCache::setShared(std::shared_ptr<URLCache> cache)
{
    SharedURLCache& shared = sharedURLCache();
    MutexLock lock(shared.mutex);
    shared.cache = std::move(cache);
}

// Conditional and range requests are left out because their answers may be a 304 or only part of
// the body, which would be wrong for a plain GET of the same URL.
bool URLCache::isCacheableRequest(const URLRequest& request)
{
    return request.cachePolicy() == URLRequestUseProtocolCachePolicy
        && request.httpMethod() == QLatin1String("GET") && request.httpBody().isEmpty()
        && hasWebScheme(request.url())
        && request.valueForHTTPHeaderField(QStringLiteral("If-None-Match")).isNull()
        && request.valueForHTTPHeaderField(QStringLiteral("If-Modified-Since")).isNull()
        && request.valueForHTTPHeaderField(QStringLiteral("Range")).isNull();
}

// Returns the time until which the response may be served, or nothing when it must not be stored.
// `now` is in seconds since the Unix epoch, as it may be compared with a parsed date.
std::optional<double> URLCache::freshUntil(const URLResponse& response, double now)
{
    if (!response.isHTTPResponse() || response.statusCode() != 200)
        return std::nullopt;
    const QString control = response.valueForHTTPHeaderField(QStringLiteral("Cache-Control")).toLower();
    // This is a substring test, so a qualified form such as no-cache="set-cookie" also refuses the
    // whole response.
    if (control.contains(QLatin1String("no-store")) || control.contains(QLatin1String("no-cache")))
        return std::nullopt;
    static const QRegularExpression maxAge(QStringLiteral("(?:^|[,\\s])max-age\\s*=\\s*\"?(\\d+)"));
    if (const auto match = maxAge.match(control); match.hasMatch()) {
        const double seconds = match.captured(1).toDouble();
        if (seconds > 0)
            return now + seconds;
        // A max-age of 0 settles the matter: Expires is not consulted.
        return std::nullopt;
    }
    const QString expiresText = response.valueForHTTPHeaderField(QStringLiteral("Expires"));
    if (expiresText.isNull())
        return std::nullopt;
    const auto expires = httpDate(expiresText);
    // Measured against the server's own clock where it gave one.
    const auto date = httpDate(response.valueForHTTPHeaderField(QStringLiteral("Date")));
    if (!expires || *expires <= date.value_or(now))
        return std::nullopt;
    // Only the length of the lifetime is taken from the server. With Date 08:00:00 and Expires
    // 08:10:00 the result is now + 600, even if the local clock is an hour off.
    return now + (*expires - date.value_or(now));
}

QString URLCache::pathForURL(const URL& url) const
{
    // The hexadecimal digest gives a fixed-length name without slashes. Different URLs could share
    // it, which is why the file also holds the full URL text.
    const QByteArray key = QCryptographicHash::hash(url.absoluteString().toUtf8(), QCryptographicHash::Sha1);
    return folder_ + QLatin1Char('/') + QString::fromLatin1(key.toHex());
}

std::optional<URLCache::CachedResponse> URLCache::cachedResponseForRequest(
    const URLRequest& request, double now) const
{
    if (!isCacheableRequest(request))
        return std::nullopt;
    const QString path = pathForURL(request.url());
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QByteArray file;
    if (!readFile(path, &file))
        return std::nullopt;
    // The fields are read in exactly the order and types in which storeCachedResponse writes them.
    QDataStream in(file);
    quint32 magic = 0;
    quint32 version = 0;
    QString urlText;
    qint32 status = 0;
    QList<QPair<QString, QString>> headers;
    double storedUntil = 0;
    CachedResponse cached;
    in >> magic >> version >> urlText >> status >> headers >> storedUntil >> cached.data;
    // Another URL of the same digest, a damaged file or one past its time answers nothing.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion
        || urlText != request.url().absoluteString() || storedUntil <= now)
        return std::nullopt;
    // Headers are kept as a list of pairs, so repeated names and their order survive.
    HTTPHeaderFields fields;
    for (const auto& [name, value] : std::as_const(headers))
        fields.emplace_back(name, value);
    cached.response = URLResponse(request.url(), status, fields);
    return cached;
}

void URLCache::storeCachedResponse(
    const URLRequest& request, const URLResponse& response, const QByteArray& data, double now)
{
    const std::int64_t capacity = *diskCapacity_;
    // A body may take at most a twentieth of the capacity, so with 100 MB anything over 5 MB is
    // not stored and one answer cannot push out many others.
    if (!isCacheableRequest(request) || capacity <= 0 || data.size() > capacity / 20)
        return;
    const auto fresh = freshUntil(response, now);
    if (!fresh)
        return;
    // Cookies belong in the cookie store alone: they never reach the cache's files.
    QList<QPair<QString, QString>> headers;
    for (const auto& [name, value] : response.allHeaderFields())
        if (name.compare(QLatin1String("Set-Cookie"), Qt::CaseInsensitive) != 0)
            headers.append({ name, value });
    const QString path = pathForURL(request.url());
    const QString urlText = request.url().absoluteString();
    const qint32 status = response.statusCode();
    // The job holds copies and the shared capacity counter, not `this`, so it does not depend on
    // the cache object still existing when it runs.
    writes_->async([folder = folder_, capacity = diskCapacity_, path, urlText, status,
                       headers = std::move(headers), fresh = *fresh, data] {
        // The capacity is read again because it may have changed while the job was queued.
        if (*capacity <= 0)
            return;
        QByteArray file;
        {
            QDataStream out(&file, QIODevice::WriteOnly);
            out << kMagic << kVersion << urlText << status << headers << fresh << data;
        }
        QString message;
        // Lookups do not wait for this queue, so a file must never be visible half written.
        if (!writeFileAtomically(path, file, &message)) {
            TS_LOG_WARNING(QStringLiteral("URL cache: could not store a response: %1").arg(message));
            return;
        }
        // Trimming follows the write so that the new file is counted.
        trimToCapacity(folder, *capacity);
    });
}
std::int64_t URLCache::currentDiskUsage() const
{
    // Stores still queued are not included.
    std::int64_t usage = 0;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        usage += file.size();
    return usage;
}

void URLCache::removeAllCachedResponses()
{
    // Earlier queued stores finish first, so none of them can bring a file back after the
    // clearing.
    writes_->sync([this] {
        for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            QFile::remove(file.absoluteFilePath());
    });
}

void URLCache::waitUntilStoresFinished()
{
    // The queue is serial, so this empty job runs only once every store queued before it is done.
    writes_->sync([] {});
}

} // namespace platform
