#include "platform/base/URLConnection.h"

#include "platform/base/Clock.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/Reachability.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/base/URLCache.h"
#include "platform/base/Value.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <atomic>
#include <utility>

#include <zlib.h>

namespace platform {

namespace {

// Redirects followed before a load fails, as the platform does.
constexpr int maximumRedirects = 16;

// Once the program has closed the main thread's network access at its end, no new load starts there.
std::atomic<bool> mainThreadNetworkClosed { false };

// The main thread's managers and what their replies and Qt's own network thread hand back to be
// deleted later. Nothing is delivered when none is left: the deferred deletes of other objects, the
// web engine's among them, are not this layer's to deliver, and inside the application's
// destructor they would reach objects already gone.
void closeMainThreadManagers()
{
    if (!QCoreApplication::instance())
        return;
    const auto managers
        = QCoreApplication::instance()->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly);
    if (managers.isEmpty())
        return;
    qDeleteAll(managers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One manager per thread that opens connections: Qt's manager and its replies belong to one thread.
// The main thread's manager goes with the application; a worker thread's with the thread.
QNetworkAccessManager& managerForCurrentThread()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    thread_local std::unique_ptr<QNetworkAccessManager> owned;
    if (!manager) {
        auto made = std::make_unique<QNetworkAccessManager>();
        made->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        made->setCookieJar(nullptr);
        manager = made.get();
        if (RunLoop::isMainThread() && QCoreApplication::instance()) {
            // Owned by the application. The program closes it at its end, once its requests have
            // ended and while the application and its loop still exist (closeMainThreadConnections);
            // one the program did not close goes as the application does.
            made.release()->setParent(QCoreApplication::instance());
            static const bool closesAtTheEnd = [] {
                qAddPostRoutine(closeMainThreadManagers);
                return true;
            }();
            (void)closesAtTheEnd;
        } else
            owned = std::move(made);
    }
    return *manager;
}

// A reply and the context of its connections are deleted by Qt's loop, never inside one of the
// reply's own signals, which is where a delegate may cancel. Once the application is gone no loop
// will run again, so they go at once.
struct LaterDeleter {
    void operator()(QObject* object) const
    {
        if (!object)
            return;
        if (QCoreApplication::instance())
            object->deleteLater();
        else
            delete object;
    }
};
using ReplyPointer = std::unique_ptr<QNetworkReply, LaterDeleter>;

bool hasScheme(const URL& url, QLatin1StringView scheme)
{
    return url.scheme().compare(scheme, Qt::CaseInsensitive) == 0;
}

bool isWebURL(const URL& url)
{
    return hasScheme(url, QLatin1StringView("http")) || hasScheme(url, QLatin1StringView("https"));
}

// Qt's manager also serves qrc:, data: and other schemes from inside the process: a load asks for
// the web or, first hand only, for a local file.
bool isLoadableFirstURL(const URL& url)
{
    return isWebURL(url) || url.isFileURL();
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::int64_t errorCodeForReply(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return NSURLErrorCannotConnectToHost;
    case QNetworkReply::HostNotFoundError:
        return NSURLErrorCannotFindHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return NSURLErrorNetworkConnectionLost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NSURLErrorTimedOut;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NSURLErrorNotConnectedToInternet;
    case QNetworkReply::SslHandshakeFailedError:
        return NSURLErrorSecureConnectionFailed;
    case QNetworkReply::ProtocolUnknownError:
        return NSURLErrorUnsupportedURL;
    case QNetworkReply::OperationCanceledError:
        return NSURLErrorCancelled;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentAccessDenied:
        return NSURLErrorResourceUnavailable;
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return NSURLErrorBadServerResponse;
    default:
        return NSURLErrorUnknown;
    }
}

// Decodes a gzip or deflate body as it arrives. Qt's own decoding hands a body over only once it has
// decoded everything it holds, which under load is the whole body at the end; decoding here lets
// the delegate read while the transfer still runs.
class BodyDecoder {
public:
    explicit BodyDecoder(bool deflateCoding)
        : deflateCoding_(deflateCoding)
    {
        // 15 + 32: a gzip or zlib wrapper, told apart by its first bytes.
        ok_ = inflateInit2(&stream_, 15 + 32) == Z_OK;
    }
    ~BodyDecoder()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // The most bytes the whole body may decode to; 0 or less for no limit. Checked while inflating,
    // so a small body that inflates enormously stops at the limit.
    void setLimit(std::int64_t limit) { limit_ = limit; }
    bool isTooLarge() const { return tooLarge_; }

    // Appends what input decodes to; false once the body is corrupt or past the limit.
    bool decode(const QByteArray& input, QByteArray& output)
    {
        if (!ok_)
            return false;
        if (input.isEmpty())
            return true;
        if (ended_) {
            // Bytes after a whole zlib stream are ignored; another gzip member continues the body.
            if (deflateCoding_)
                return true;
            if (inflateReset(&stream_) != Z_OK)
                return fault();
            ended_ = false;
        }
        if (deflateCoding_ && !started_ && !rawTried_)
            head_ += input;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream_.avail_in = static_cast<uInt>(input.size());
        return run(output);
    }

    // Whether the body ended where its coding says it does.
    bool isComplete() const { return ok_ && (ended_ || !received_); }

private:
    bool run(QByteArray& output)
    {
        received_ = true;
        constexpr qsizetype room = 64 * 1024;
        while (true) {
            // Inflated straight into the output's tail, which keeps its capacity between rounds.
            const qsizetype before = output.size();
            output.resize(before + room);
            stream_.next_out = reinterpret_cast<Bytef*>(output.data() + before);
            stream_.avail_out = static_cast<uInt>(room);
            const int result = inflate(&stream_, Z_NO_FLUSH);
            const qsizetype produced = room - qsizetype(stream_.avail_out);
            output.resize(before + produced);
            decoded_ += produced;
            if (limit_ > 0 && decoded_ > limit_) {
                tooLarge_ = true;
                return fault();
            }
            if (produced > 0) {
                started_ = true;
                head_.clear();
            }
            if (result == Z_STREAM_END) {
                ended_ = true;
                started_ = true;
                head_.clear();
                if (stream_.avail_in == 0 || deflateCoding_)
                    return true;
                // Another gzip member follows in this input.
                if (inflateReset(&stream_) != Z_OK)
                    return fault();
                ended_ = false;
                continue;
            }
            if (result == Z_DATA_ERROR && deflateCoding_ && !started_ && !rawTried_)
                return retryRaw(output);
            if (result == Z_BUF_ERROR || (result == Z_OK && stream_.avail_in == 0 && stream_.avail_out != 0))
                return true; // everything given is consumed; more input is needed
            if (result != Z_OK)
                return fault();
        }
    }

    // Some servers send "deflate" as a bare deflate stream without the zlib wrapper.
    bool retryRaw(QByteArray& output)
    {
        rawTried_ = true;
        inflateEnd(&stream_);
        stream_ = z_stream {};
        ok_ = inflateInit2(&stream_, -15) == Z_OK;
        if (!ok_)
            return false;
        started_ = true; // from here on the raw stream stands on its own
        const QByteArray head = std::exchange(head_, QByteArray());
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.constData()));
        stream_.avail_in = static_cast<uInt>(head.size());
        const bool result = run(output);
        return result;
    }

    bool fault()
    {
        inflateEnd(&stream_);
        ok_ = false;
        return false;
    }

    z_stream stream_ {};
    bool ok_ = false;
    bool deflateCoding_ = false;
    bool received_ = false;
    bool ended_ = false;
    // Whether output came already, after which the wrapper is settled.
    bool started_ = false;
    bool rawTried_ = false;
    std::int64_t limit_ = 0;
    std::int64_t decoded_ = 0;
    bool tooLarge_ = false;
    // The input so far while the wrapper may still prove to be missing.
    QByteArray head_;
};

// Compressed input is decoded a small slice at a time (a feed may inflate twenty-fold), and what it
// decodes to goes to the delegate in pieces of about decodedHandOver: small enough that a streamed
// reader starts on the first lines while the rest is still being inflated, large enough that the
// opening thread is woken rarely.
constexpr qsizetype decodeSlice = 8 * 1024;
constexpr qsizetype decodedHandOver = 128 * 1024;

// One compressed body being decoded off the opening thread. The decoder is touched only by blocks of
// the connection's decode queue, which run one at a time; the opening thread sets `stopped` when the
// body is no longer wanted (the connection ended or a new response replaced it), so blocks still
// queued skip their work.
struct BodyDecoding {
    BodyDecoding(bool deflateCoding, std::int64_t limit)
        : decoder(deflateCoding)
    {
        decoder.setLimit(limit);
    }
    BodyDecoder decoder;
    bool failed = false; // decode queue only
    std::atomic<bool> stopped { false };
};

} // namespace

// A redirect goes to the web only, and from a secure address to a secure one: an answer never
// sends the reader to its own files or strips the encryption of what it asked for.
bool URLConnection::isFollowableRedirect(const URL& to, const URL& firstURL)
{
    if (hasScheme(to, QLatin1StringView("https")))
        return true;
    return hasScheme(to, QLatin1StringView("http")) && hasScheme(firstURL, QLatin1StringView("http"));
}

ErrorPtr urlConnectionError(std::int64_t code, const URL& failingURL)
{
    Value::Dictionary info;
    info.set(NSLocalizedDescriptionKey, Error::defaultDescription(NSURLErrorDomain, code));
    if (failingURL.isValid())
        info.set(NSURLErrorFailingURLStringErrorKey, failingURL.absoluteString());
    return Error::create(NSURLErrorDomain, code, std::move(info).build());
}

class URLConnection::Private {
public:
    explicit Private(URLConnection& owner, std::shared_ptr<URLConnectionDelegate> delegate)
        : owner(owner)
        , delegate(std::move(delegate))
    {
    }
    ~Private() { dropReply(); }

    URLConnection& owner;
    std::shared_ptr<URLConnectionDelegate> delegate;
    // The connection keeps itself alive while it loads, as the caller may drop it.
    std::shared_ptr<URLConnection> self;
    ReplyPointer reply;
    // The manager deletes its replies with itself (at the application's end), which may come before
    // a connection kept by a static is cancelled.
    QPointer<QNetworkReply> replyAlive;
    // Owns this reply's signal connections: resetting it disconnects them all.
    std::unique_ptr<QObject, LaterDeleter> replyContext;
    // The idle time-out runs on the opening loop's timers, so it follows the program's clock (the
    // virtual one in tests). Activity only records its time; the timer, when it fires, re-arms for
    // what is left of the interval since the last activity.
    std::unique_ptr<Timer> idleTimer;
    double lastActivity = 0;
    std::optional<URLResponse> response;
    // The reply is a redirect the delegate refused: deliver it as the final response.
    bool finalRedirect = false;
    int redirects = 0;
    // Bytes of the body delivered since the response, to tell a cut transfer from a whole one.
    qint64 receivedBytes = 0;
    // We asked for compressed bodies ourselves, so Qt passes them through undecoded.
    bool decodesBody = false;
    // The decoding of this response's body, when it is compressed.
    std::shared_ptr<BodyDecoding> decoding;
    // Decodes compressed bodies off the opening thread, whose loop also serves the delegate's
    // consumers: inflating there kept them waiting.
    std::shared_ptr<DispatchQueue> decodeQueue;
    // The opening thread's loop, where decoded pieces come back to.
    std::weak_ptr<RunLoop> loop;
    // The cache the answer may be stored in, and the body kept for it while it arrives.
    std::shared_ptr<URLCache> storingIn;
    QByteArray storedBody;

    void open(const URLRequest& request);
    // Looks for a stored answer off this thread, then answers from it or opens the request.
    void openFromCacheOrNetwork(std::shared_ptr<URLCache> cache);
    void deliverCached(const URLCache::CachedResponse& cached);
    void dropReply();
    void restartIdleTimer();
    void stopIdleTimer() { idleTimer.reset(); }
    double idleInterval() const;
    void armIdleTimer(double delay);
    void idleTimerFired();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    bool deliverResponseIfNeeded();
    void storeCookies(const URLResponse& response);
    URLResponse makeResponse() const;
    void fail(std::int64_t code);
    void end();
    bool deliverBody(const QByteArray& data);
    void startDecoding(bool deflateCoding);
    void stopDecoding();
    // Sends compressed input to the decode queue; `last` once the transfer has ended, after which
    // the load completes when every piece before it has been delivered.
    void decodeLater(QByteArray input, bool last);
    void completeLoad();
};

void URLConnection::closeMainThreadConnections()
{
    mainThreadNetworkClosed = true;
    closeMainThreadManagers();
}

std::shared_ptr<URLConnection> URLConnection::create(
    const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate)
{
    RunLoop* loop = RunLoop::current();
    if (!loop || !request.url().isValid() || request.url().scheme().isEmpty())
        return nullptr;
    if (mainThreadNetworkClosed && RunLoop::isMainThread())
        return nullptr;
    auto connection = std::make_shared<URLConnection>(Key(), request, std::move(delegate));
    connection->d_->self = connection;
    connection->d_->loop = loop->weak_from_this();
    // Callbacks begin on a later turn of the loop, so the creator never hears them re-entrantly.
    loop->post([weak = std::weak_ptr<URLConnection>(connection)] {
        if (auto strong = weak.lock())
            strong->start();
    });
    return connection;
}

URLConnection::URLConnection(Key, const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate)
    : originalRequest_(request)
    , currentRequest_(request)
    , d_(std::make_unique<Private>(*this, std::move(delegate)))
{
    if (!d_->delegate)
        d_->delegate = std::make_shared<URLConnectionDelegate>();
}

URLConnection::~URLConnection() = default;

void URLConnection::start()
{
    if (ended_)
        return;
    auto self = d_->self;
    std::optional<URLRequest> request = d_->delegate->willSendRequest(*this, currentRequest_, nullptr);
    if (ended_)
        return;
    if (!request) {
        cancel();
        return;
    }
    currentRequest_ = *request;
    if (!isLoadableFirstURL(currentRequest_.url())) {
        d_->fail(NSURLErrorUnsupportedURL);
        return;
    }
    if (auto cache = URLCache::shared(); cache && URLCache::isCacheableRequest(currentRequest_)) {
        d_->openFromCacheOrNetwork(std::move(cache));
        return;
    }
    d_->open(currentRequest_);
}

void URLConnection::Private::openFromCacheOrNetwork(std::shared_ptr<URLCache> cache)
{
    // The file is read on a worker: the opening thread (the main one, mostly) never waits on disk.
    auto target = loop.lock();
    if (!target)
        return;
    storingIn = cache;
    DispatchQueue::global(DispatchQueue::Priority::High)
        ->async([cache = std::move(cache), request = owner.currentRequest_, now = Clock::current()->now(),
                    loop = loop, weak = std::weak_ptr<URLConnection>(self)] {
            auto cached = cache->cachedResponseForRequest(request, now);
            const auto back = loop.lock();
            if (!back)
                return;
            back->post([weak, cached = std::move(cached)] {
                const auto connection = weak.lock();
                if (!connection || connection->ended_)
                    return;
                if (cached)
                    connection->d_->deliverCached(*cached);
                else
                    connection->d_->open(connection->currentRequest_);
            });
        });
}

void URLConnection::Private::deliverCached(const URLCache::CachedResponse& cached)
{
    auto keep = self;
    // Stored already: nothing of this answer is stored again.
    storingIn.reset();
    response = cached.response;
    receivedBytes = 0;
    const std::int64_t limit = owner.currentRequest_.maximumBodyLength();
    if (limit > 0 && cached.data.size() > limit) {
        fail(NSURLErrorDataLengthExceedsMaximum);
        return;
    }
    auto listening = delegate;
    listening->didReceiveResponse(owner, *response);
    if (owner.ended_ || !deliverBody(cached.data))
        return;
    end();
    listening->didFinishLoading(owner);
}

void URLConnection::cancel()
{
    if (ended_)
        return;
    d_->end();
}

void URLConnection::Private::end()
{
    // Keep this object alive to the end of the call even when it held its last reference.
    auto keep = std::move(self);
    auto keepDelegate = std::move(delegate);
    owner.ended_ = true;
    stopDecoding();
    dropReply();
    stopIdleTimer();
}

void URLConnection::Private::dropReply()
{
    if (reply && !replyAlive)
        (void)reply.release(); // already deleted with its manager
    if (reply && replyContext)
        QObject::disconnect(reply.get(), nullptr, replyContext.get(), nullptr);
    replyContext.reset();
    if (reply) {
        // A reply that has failed already but not yet said it finished must not be aborted: the
        // abort would fail it a second time, which Qt reports as an internal problem. Deleting it
        // later is enough.
        if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
            reply->abort();
        reply.reset();
    }
}

void URLConnection::Private::open(const URLRequest& request)
{
    dropReply();
    response.reset();
    stopDecoding();
    finalRedirect = false;
    // Begun before the main thread's network was closed, started after: it ends as cancelled.
    if (mainThreadNetworkClosed && RunLoop::isMainThread()) {
        RunLoop::current()->post([weak = std::weak_ptr<URLConnection>(self)] {
            if (auto strong = weak.lock(); strong && !strong->ended_)
                strong->d_->fail(NSURLErrorCancelled);
        });
        return;
    }
    if (const auto flags = Reachability::testFlags(); flags && !(*flags & Reachability::Reachable)) {
        // Offline: fail on the next turn, as a real load would, without touching the network.
        RunLoop::current()->post([weak = std::weak_ptr<URLConnection>(self)] {
            if (auto strong = weak.lock(); strong && !strong->ended_)
                strong->d_->fail(NSURLErrorNotConnectedToInternet);
        });
        return;
    }

    QNetworkRequest qrequest(request.url().toQUrl());
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (request.cachePolicy() == URLRequestReloadIgnoringLocalCacheData) {
        qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        qrequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    for (const auto& [name, value] : request.allHTTPHeaderFields())
        qrequest.setRawHeader(name.toLatin1(), value.toLatin1());
    if (request.httpShouldHandleCookies()
        && request.valueForHTTPHeaderField(QStringLiteral("Cookie")).isNull()) {
        const QString cookies = CookieStorage::sharedHTTPCookieStorage()->cookieHeaderForURL(request.url());
        if (!cookies.isEmpty())
            qrequest.setRawHeader("Cookie", cookies.toLatin1());
    }
    // Asking for compression ourselves keeps Qt from decoding the body, which it would hand over
    // in one piece at the end; a caller's own Accept-Encoding gets the bytes as they come.
    decodesBody = request.valueForHTTPHeaderField(QStringLiteral("Accept-Encoding")).isNull();
    if (decodesBody)
        qrequest.setRawHeader("Accept-Encoding", "gzip, deflate");

    QNetworkAccessManager& manager = managerForCurrentThread();
    const QByteArray verb = request.httpMethod().toLatin1();
    // Qt loads file URLs only through its plain GET.
    if (request.httpBody().isEmpty() && verb == "GET")
        reply.reset(manager.get(qrequest));
    else if (request.httpBody().isEmpty() && (verb == "HEAD" || verb == "DELETE"))
        reply.reset(manager.sendCustomRequest(qrequest, verb));
    else
        reply.reset(manager.sendCustomRequest(qrequest, verb, request.httpBody()));

    replyAlive = reply.get();
    replyContext.reset(std::make_unique<QObject>().release()); // from now on deleted later
    QNetworkReply* r = reply.get();
    QObject* context = replyContext.get();
    QObject::connect(r, &QNetworkReply::metaDataChanged, context, [this] { onMetaData(); });
    QObject::connect(r, &QNetworkReply::readyRead, context, [this] { onReadyRead(); });
    QObject::connect(r, &QNetworkReply::finished, context, [this] { onFinished(); });
    QObject::connect(r, &QNetworkReply::uploadProgress, context, [this] { restartIdleTimer(); });
    QObject::connect(r, &QNetworkReply::downloadProgress, context, [this] { restartIdleTimer(); });

    stopIdleTimer();
    restartIdleTimer();
}

double URLConnection::Private::idleInterval() const
{
    const double seconds = owner.currentRequest_.timeoutInterval();
    return std::max(0.001, seconds > 0 ? seconds : URLRequest::defaultTimeoutInterval);
}

void URLConnection::Private::restartIdleTimer()
{
    if (owner.ended_)
        return;
    lastActivity = Clock::current()->mediaTime();
    if (!idleTimer || !idleTimer->isValid())
        armIdleTimer(idleInterval());
}

void URLConnection::Private::armIdleTimer(double delay)
{
    const auto target = loop.lock();
    if (!target)
        return;
    idleTimer = target->scheduleTimer(delay, false, [this] { idleTimerFired(); });
}

void URLConnection::Private::idleTimerFired()
{
    if (owner.ended_)
        return;
    const double left = idleInterval() - (Clock::current()->mediaTime() - lastActivity);
    if (left > 1e-6) {
        armIdleTimer(left);
        return;
    }
    fail(NSURLErrorTimedOut);
}

URLResponse URLConnection::Private::makeResponse() const
{
    const URL url = URL::fromQUrl(reply->url());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        return URLResponse::nonHTTP(
            url, reply->header(QNetworkRequest::ContentTypeHeader).toString(), ok ? length : -1);
    }
    HTTPHeaderFields fields;
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        // Qt joins repeated fields with ", " except Set-Cookie, which it joins with "\n"; the
        // response joins them again the same way.
        fields.emplace_back(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    return URLResponse(url, status.toInt(), fields);
}

void URLConnection::Private::storeCookies(const URLResponse& r)
{
    if (!owner.currentRequest_.httpShouldHandleCookies())
        return;
    const QString setCookie = r.valueForHTTPHeaderField(QStringLiteral("Set-Cookie"));
    if (!setCookie.isEmpty())
        CookieStorage::sharedHTTPCookieStorage()->setCookiesFromHeader(setCookie, r.url());
}

void URLConnection::Private::onMetaData()
{
    if (owner.ended_ || response || finalRedirect)
        return;
    restartIdleTimer();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString location = QString::fromLatin1(reply->rawHeader("Location"));
    if (!status.isValid() || !isRedirectStatus(status.toInt()) || location.isEmpty())
        return;

    URLResponse redirectResponse = makeResponse();
    storeCookies(redirectResponse);
    if (++redirects > maximumRedirects) {
        fail(NSURLErrorHTTPTooManyRedirects);
        return;
    }
    URLRequest next = owner.currentRequest_;
    next.setURL(URL(location, owner.currentRequest_.url()));
    if (!isFollowableRedirect(next.url(), owner.originalRequest_.url())) {
        // Where it points is the server's to say, so only its scheme reaches the log.
        TS_LOG_WARNING(QStringLiteral("URL connection refused a redirect to a %1 address")
                           .arg(next.url().scheme().isEmpty() ? QStringLiteral("schemeless")
                                                              : next.url().scheme().toLower().left(16)));
        fail(NSURLErrorUnsupportedURL);
        return;
    }
    const int code = status.toInt();
    const bool becomesGet
        = code == 303 || ((code == 301 || code == 302) && next.httpMethod() == QLatin1String("POST"));
    if (becomesGet) {
        next.setHTTPMethod(QStringLiteral("GET"));
        next.setHTTPBody(QByteArray());
        next.setValue(QString(), QStringLiteral("Content-Type"));
        next.setValue(QString(), QStringLiteral("Content-Length"));
        next.setValue(QString(), QStringLiteral("Content-Encoding"));
    }
    auto keep = self;
    auto listening = delegate; // a delegate that ends the connection here may hold its last owner
    std::optional<URLRequest> accepted = listening->willSendRequest(owner, next, &redirectResponse);
    if (owner.ended_)
        return;
    if (!accepted) {
        finalRedirect = true; // the redirect's own body follows as the result
        return;
    }
    owner.currentRequest_ = *accepted;
    // Stored under the address asked for, an answer from elsewhere would be wrong there later.
    storingIn.reset();
    open(owner.currentRequest_);
}

bool URLConnection::Private::deliverResponseIfNeeded()
{
    if (response)
        return !owner.ended_;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && isRedirectStatus(status.toInt()) && !finalRedirect
        && !reply->rawHeader("Location").isEmpty())
        return false; // a redirect being followed: its body is not ours
    response = makeResponse();
    receivedBytes = 0;
    storedBody.clear();
    if (finalRedirect)
        storingIn.reset();
    stopDecoding();
    if (decodesBody && response->isHTTPResponse()) {
        const QString coding = response->contentEncoding().trimmed().toLower();
        if (coding == QLatin1String("gzip") || coding == QLatin1String("x-gzip"))
            startDecoding(false);
        else if (coding == QLatin1String("deflate"))
            startDecoding(true);
    }
    if (!finalRedirect)
        storeCookies(*response);
    auto keep = self;
    const std::int64_t limit = owner.currentRequest_.maximumBodyLength();
    if (limit > 0 && !decoding && response->expectedContentLength() > limit) {
        // Declared too long: refused before a byte of it is read.
        fail(NSURLErrorDataLengthExceedsMaximum);
        return false;
    }
    auto listening = delegate;
    listening->didReceiveResponse(owner, *response);
    return !owner.ended_;
}

void URLConnection::Private::onReadyRead()
{
    if (owner.ended_)
        return;
    restartIdleTimer();
    if (!deliverResponseIfNeeded())
        return;
    if (decoding) {
        decodeLater(reply->readAll(), false);
        return;
    }
    deliverBody(reply->readAll());
}

void URLConnection::Private::startDecoding(bool deflateCoding)
{
    decoding = std::make_shared<BodyDecoding>(deflateCoding, owner.currentRequest_.maximumBodyLength());
    if (!decodeQueue)
        decodeQueue = DispatchQueue::createSerial(QStringLiteral("platform.urlconnection.decode"),
            DispatchQueue::global(DispatchQueue::Priority::High));
}

void URLConnection::Private::stopDecoding()
{
    if (auto stopping = std::move(decoding))
        stopping->stopped = true;
}

void URLConnection::Private::decodeLater(QByteArray input, bool last)
{
    if (input.isEmpty() && !last)
        return;
    // What the queue makes comes back to this thread's loop, in order, and reaches the delegate only
    // while the connection still wants this body.
    auto deliver = [loop = loop, weak = std::weak_ptr<URLConnection>(self), decoding = decoding](
                       std::function<void(Private&)> step) {
        auto target = loop.lock();
        if (!target)
            return;
        target->post([weak, decoding, step = std::move(step)] {
            auto connection = weak.lock();
            if (!connection || connection->ended_ || connection->d_->decoding != decoding)
                return;
            step(*connection->d_);
        });
    };
    decodeQueue->async([decoding = decoding, input = std::move(input), last, deliver] {
        if (decoding->stopped || decoding->failed)
            return;
        QByteArray decoded;
        for (qsizetype offset = 0; offset < input.size();) {
            const qsizetype length = std::min(decodeSlice, input.size() - offset);
            if (!decoding->decoder.decode(
                    QByteArray::fromRawData(input.constData() + offset, length), decoded)) {
                decoding->failed = true;
                break;
            }
            offset += length;
            if (decoded.size() >= decodedHandOver) {
                deliver([piece = std::move(decoded)](Private& d) { d.deliverBody(piece); });
                decoded = QByteArray();
                if (decoding->stopped)
                    return;
            }
        }
        if (!decoded.isEmpty() && !decoding->decoder.isTooLarge())
            deliver([piece = std::move(decoded)](Private& d) { d.deliverBody(piece); });
        if (decoding->failed && decoding->decoder.isTooLarge()) {
            // Past the limit: what this round decoded is dropped with the rest.
            deliver([](Private& d) { d.fail(NSURLErrorDataLengthExceedsMaximum); });
        } else if (decoding->failed) {
            // A body that does not decode is as broken as one cut short.
            deliver([](Private& d) { d.fail(NSURLErrorNetworkConnectionLost); });
        } else if (last) {
            const bool whole = decoding->decoder.isComplete();
            deliver([whole](Private& d) {
                if (whole)
                    d.completeLoad();
                else
                    d.fail(NSURLErrorNetworkConnectionLost);
            });
        }
    });
}

// Hands a piece of the body, decoded already when it was compressed, to the delegate; false when
// the connection ended meanwhile.
bool URLConnection::Private::deliverBody(const QByteArray& data)
{
    if (data.isEmpty())
        return true;
    auto keep = self;
    const std::int64_t limit = owner.currentRequest_.maximumBodyLength();
    if (limit > 0 && receivedBytes + data.size() > limit) {
        fail(NSURLErrorDataLengthExceedsMaximum);
        return false;
    }
    receivedBytes += data.size();
    if (storingIn)
        storedBody += data;
    auto listening = delegate;
    listening->didReceiveData(owner, data);
    return !owner.ended_;
}

void URLConnection::Private::onFinished()
{
    if (owner.ended_)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // With a status the server answered: errors Qt derives from the status are the caller's to judge.
    // Qt names a status of 400 or more as a content or protocol error; transport errors (below 200)
    // stay failures even after a status arrived, as a connection lost in the middle of a body.
    const int statusCode = status.isValid() ? status.toInt() : 0;
    const bool answered
        = statusCode > 0 && (error == QNetworkReply::NoError || (error >= 200 && statusCode >= 400));
    if (error != QNetworkReply::NoError && !answered) {
        std::int64_t code = errorCodeForReply(error);
        if ((code == NSURLErrorCannotFindHost || code == NSURLErrorCannotConnectToHost)
            && !(Reachability::currentInternetFlags() & Reachability::Reachable))
            code = NSURLErrorNotConnectedToInternet;
        // Qt's own error text may carry the URL, so only its number reaches the log.
        TS_LOG_VERBOSE(
            QStringLiteral("URL connection failed: network error %1, code %2").arg(int(error)).arg(code));
        fail(code);
        return;
    }
    if (!deliverResponseIfNeeded())
        return;
    auto keep = self;
    if (decoding) {
        // Everything has arrived: the idle time-out watches the transfer, not the decoding.
        stopIdleTimer();
        decodeLater(reply->readAll(), true);
        return;
    }
    if (!deliverBody(reply->readAll()))
        return;
    completeLoad();
}

void URLConnection::Private::completeLoad()
{
    auto keep = self;
    // Qt ends a reply whose server closed the connection early as if the body were whole when the
    // close is noticed while reading. Where the server declared the length of an uncompressed body,
    // a short body shows the cut. (A chunked body cut this way cannot be told from a whole one
    // here; the streamed formats carry their own end line for that reason.)
    const QString coding = response->contentEncoding().trimmed();
    const bool identity
        = coding.isEmpty() || coding.compare(QLatin1String("identity"), Qt::CaseInsensitive) == 0;
    const int answeredStatus = response->statusCode();
    const bool bodyExpected = response->isHTTPResponse() && answeredStatus != 204 && answeredStatus != 304
        && owner.currentRequest_.httpMethod() != QLatin1String("HEAD");
    if (bodyExpected && identity && response->expectedContentLength() > receivedBytes) {
        fail(NSURLErrorNetworkConnectionLost);
        return;
    }
    if (response->isHTTPResponse()) {
        const bool mayStore = delegate->willCacheResponse(owner, *response);
        if (owner.ended_)
            return;
        if (mayStore && storingIn)
            storingIn->storeCachedResponse(
                owner.currentRequest_, *response, storedBody, Clock::current()->now());
    }
    storingIn.reset();
    storedBody.clear();
    auto finishing = delegate;
    end();
    finishing->didFinishLoading(owner);
}

void URLConnection::Private::fail(std::int64_t code)
{
    if (owner.ended_)
        return;
    auto keep = self;
    auto failing = delegate;
    const URL url = owner.currentRequest_.url();
    end();
    failing->didFailWithError(owner, urlConnectionError(code, url));
}

} // namespace platform
