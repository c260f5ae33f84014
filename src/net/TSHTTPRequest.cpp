/*
 * Runs an HTTP exchange from making the body to delivering the result, and keeps the request alive
 * in a process-wide list, guarded by a mutex, until it ends. begin() registers and resets the
 * request, makes the body, possibly on another thread, and beginWithBodyData() opens the
 * connection. The connection's callbacks then gather bytes in memory or in a download file, and
 * lead to didFinishLoading() or didFailWithError(). Both report to the callbacks first and then
 * call tearDownConnection(), which drops the callbacks, the connection and the list entry.
 * generation_ rises at begin and at teardown, so that work still in flight from an earlier life
 * can tell it is stale.
 */
#include "net/TSHTTPRequest.h"

#include "net/TSHTTPRequestConnection.h"
#include "net/TSNetworkLogging.h"

#include "foundation/DataUtility.h"
#include "foundation/ErrorUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "foundation/ZlibCompression.h"

#include "platform/base/Clock.h"
#include "platform/base/CodingRegistry.h"
#include "platform/base/Date.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/URLConnection.h"
#include "platform/base/URLRequest.h"
#include "platform/base/URLResponse.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QFile>

#include <algorithm>
#include <mutex>

namespace {

// Downloads keep at most this much in memory before writing it out.
constexpr qsizetype kDownloadFlushThreshold = 51200;

// A fixed address of a mainland-China network block, for testing the China content-delivery path.
const QString kForcedChinaForwardedFor = QStringLiteral("114.114.114.114");

// Callers take this mutex before they ask for activeRequestList(). It is therefore constructed
// before the list and, as statics are destroyed in reverse order, is still there when the list's
// destructor locks it.
std::mutex& activeRequestsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<TSHTTPRequest::Pointer>& activeRequestList();

using ClassDelegateSlot = std::shared_ptr<TSHTTPRequestClassDelegate>;

// Serves for durations; the wall-clock start is stored separately, for the network log.
double mediaTimeNow()
{
    return platform::Clock::current()->mediaTime();
}

// The header fields as "{Name: value, …}" with every secret redacted: descriptions reach logs.
QString redactedHeaderText(const std::vector<std::pair<QString, QString>>& fields)
{
    // Names here must be in lower case, since the field's name is lowered before the comparison:
    // "Set-Cookie" is found as "set-cookie".
    static const QStringList secretFields { QStringLiteral("cookie"), QStringLiteral("set-cookie"),
        QStringLiteral("authorization"), QStringLiteral("proxy-authorization"),
        QStringLiteral("x-forwarded-for") };
    QStringList parts;
    for (const auto& [name, value] : fields) {
        const bool secret = secretFields.contains(name.toLower());
        // Values of other fields may still hold URLs, so their sensitive parameters are redacted
        // too.
        parts << name + QStringLiteral(": ")
                + (secret ? QStringLiteral("REDACTED") : ts_stringByRedactingSensitiveURLParameters(value));
    }
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

} // namespace

// The requests that run keep themselves alive here until they end. Those still running when the
// program ends have their connections closed then, so that none goes with its connection open.
struct TSActiveHTTPRequests {
    std::vector<TSHTTPRequest::Pointer> list;

    ~TSActiveHTTPRequests()
    {
        // The list is swapped out under the lock and worked through without it.
        // tearDownConnection() takes the same mutex, which is not recursive, so a request that
        // ended itself while being closed under the lock would deadlock.
        std::vector<TSHTTPRequest::Pointer> running;
        {
            std::lock_guard lock(activeRequestsMutex());
            running.swap(list);
        }
        for (const auto& request : running)
            request->closeConnectionAtExit();
    }
};

namespace {

std::vector<TSHTTPRequest::Pointer>& activeRequestList()
{
    static TSActiveHTTPRequests requests;
    return requests.list;
}

} // namespace

void TSHTTPRequest::closeConnectionAtExit()
{
    // Moving the pointer out first leaves connection_ empty before cancel() runs, which also
    // satisfies the destructor's assertion.
    if (auto connection = std::move(connection_))
        connection->cancel();
    // No answer comes any more: what waited for one lets go of it, and of whatever held the request.
    completionBlock_ = {};
    didFinishBlock_ = {};
    didFailBlock_ = {};
    progressBlock_ = {};
    postBodyBlock_ = {};
}

TSHTTPRequest::TSHTTPRequest()
    : initMachTimeInterval_(mediaTimeNow())
{
}

TSHTTPRequest::~TSHTTPRequest()
{
    TS_ASSERT(!connection_,
        QStringLiteral(
            "connection shouldn't exist if we're deallocating since we should still be retained by "
            "TSActiveHTTPRequests"));
    if (connection_)
        connection_->cancel();
}

QString TSHTTPRequest::description() const
{
    QString text = platform::Object::description();
    text += QStringLiteral(" url=%1;").arg(ts_loggingSafeURL(url_).absoluteString());
    text += QStringLiteral(" httpMethod=%1").arg(httpMethod_);
    text += QStringLiteral(" requestHeaderFields=%1").arg(redactedHeaderText(requestHeaderFields_));
    // The response is dropped at teardown, so the description of an ended request shows no status
    // code.
    if (response_)
        text += QStringLiteral(" statusCode=%1").arg(statusCode());
    return text;
}

QString TSHTTPRequest::debugDescription() const
{
    QString text = description();
    const QString query = prettyPrintedQuery(url_);
    if (!query.isEmpty())
        text += QStringLiteral("\n query=%1").arg(query);
    return text;
}

// --- Configuration ---------------------------------------------------------------------------------

void TSHTTPRequest::setPostBodyData(const QByteArray& data)
{
    // QByteArray compares null and empty as equal, but here they differ: null means no body, empty
    // means a body of length zero. The second test keeps a change from one to the other from being
    // skipped.
    if (data == postBodyData_ && data.isNull() == postBodyData_.isNull())
        return;
    TS_ASSERT(!postBodyBlock_, QStringLiteral("Don't set postBodyData when postBodyBlock is already set!"));
    postBodyBlock_ = nullptr;
    postBodyData_ = data;
}

void TSHTTPRequest::setPostBodyBlock(BodyBlock block)
{
    // Clearing a block that is not set returns early, so it leaves postBodyData_ alone. Any other
    // call empties the data, as a request has one source for its body.
    if (!block && !postBodyBlock_)
        return;
    TS_ASSERT(
        postBodyData_.isNull(), QStringLiteral("Don't set postBodyBlock when postBodyData is already set!"));
    postBodyData_ = QByteArray();
    postBodyBlock_ = std::move(block);
}

void TSHTTPRequest::setValueForHTTPHeaderField(const QString& value, const QString& field)
{
    // Header names match without regard to case, so a field has one entry at most: setting
    // "content-type" after "Content-Type" replaces the value in place and keeps the newer
    // spelling.
    auto it = std::find_if(requestHeaderFields_.begin(), requestHeaderFields_.end(),
        [&](const auto& entry) { return entry.first.compare(field, Qt::CaseInsensitive) == 0; });
    // A null value removes the field; an empty string is stored as a value.
    if (value.isNull()) {
        if (it != requestHeaderFields_.end())
            requestHeaderFields_.erase(it);
        return;
    }
    if (it != requestHeaderFields_.end())
        *it = { field, value };
    else
        requestHeaderFields_.emplace_back(field, value);
}

void TSHTTPRequest::setTarget(std::shared_ptr<platform::Responder> target,
    std::optional<FinishAction> didFinishSelector, std::optional<FailAction> didFailSelector,
    platform::Value context)
{
    // The target is held by a strong reference until tearDownConnection() lets go of it, so it
    // outlives the exchange.
    target_ = std::move(target);
    didFinishSelector_ = didFinishSelector;
    didFailSelector_ = didFailSelector;
    context_ = std::move(context);
}

// --- Class-wide ------------------------------------------------------------------------------------

void TSHTTPRequest::setClassDelegate(std::shared_ptr<TSHTTPRequestClassDelegate> delegate)
{
    platform::installedSlot<ClassDelegateSlot>().set(std::move(delegate));
}

std::shared_ptr<TSHTTPRequestClassDelegate> TSHTTPRequest::classDelegate()
{
    return platform::installedSlot<ClassDelegateSlot>().get();
}

std::vector<TSHTTPRequest::Pointer> TSHTTPRequest::activeRequests()
{
    // The caller gets a copy made under the lock and can walk it while requests begin and end.
    std::lock_guard lock(activeRequestsMutex());
    return activeRequestList();
}

std::int32_t TSHTTPRequest::statusCode() const
{
    // Zero stands for "no usable response": none has come yet, it was not an HTTP response, or the
    // request has been torn down.
    return response_ ? response_->statusCode() : 0;
}

QString TSHTTPRequest::lastModified() const
{
    // An error reply yields no validator, so a caller cannot keep the validator of an error page
    // for a later conditional request. etag() follows the same rule.
    if (!response_ || hasErrorStatusCode())
        return QString();
    return response_->lastModified();
}

QString TSHTTPRequest::etag() const
{
    if (!response_ || hasErrorStatusCode())
        return QString();
    return response_->etag();
}

void TSHTTPRequest::setDone(bool done)
{
    // Setting the same value again returns before the notifications, so observers hear of real
    // changes only.
    if (done_.load() == done)
        return;
    willChange(kTSHTTPRequestDoneKey);
    done_.store(done);
    didChange(kTSHTTPRequestDoneKey);
}

// --- Starting and stopping -------------------------------------------------------------------------

void TSHTTPRequest::resetForBegin()
{
    // A request begun again (a retried reply, a replayed request) must not carry the end of its last
    // life into this one: a stale `done` would stop the body job from opening, a stale error would
    // turn a success into a failure.
    setDone(false);
    error_ = nullptr;
    result_ = platform::Value();
    response_ = nullptr;
    receivedData_.clear();
    receivedDataLength_ = 0;
    redirectURL_ = platform::URL();
    encoding_ = QStringConverter::Utf8;
    queuedForRetry_ = false;
    // A zero start time means that no opening has been tried in this life; tearDownConnection()
    // then leaves the elapsed time at zero.
    beginUnixTimeInterval_ = 0;
    beginMachTimeInterval_ = 0;
    elapsedTimeInterval_ = 0;
}

void TSHTTPRequest::begin()
{
    // The list entry made below is what keeps the request alive after begin() returns, even if the
    // caller drops its own pointer.
    auto self = sharedFrom(this);
    {
        std::lock_guard lock(activeRequestsMutex());
        auto& list = activeRequestList();
        // Searching and adding happen under one lock, so two threads cannot both register the same
        // request.
        if (std::find(list.begin(), list.end(), self) != list.end()) {
            TS_ASSERTION_FAILURE(QStringLiteral("Beginning a request that is already live"));
            return;
        }
        list.push_back(self);
    }
    // Raised before any work is queued, so that a body job or a delivery left over from an earlier
    // life no longer matches.
    ++generation_;
    resetForBegin();

    // A ready body that needs no compression opens at once, on the calling thread. A failure to
    // open, such as an unsupported scheme, can thus reach the callbacks before begin() returns.
    if (!postBodyBlock_ && !shouldCompressPostBody_) {
        beginWithBodyData(postBodyData_, false);
        return;
    }

    // The job gets copies of all it needs, so it does not read the request's fields from another
    // thread.
    const std::uint64_t generation = generation_;
    BodyBlock bodyBlock = postBodyBlock_;
    QByteArray body = postBodyData_;
    const bool compress = shouldCompressPostBody_;
    // The generation is needed besides the done flag. If begin makes it 5, cancel 6 and a second
    // begin 7, the flag is false again by then, and only 5 against 7 shows that the first body is
    // stale.
    auto open = [self, generation, compress](QByteArray made) {
        if (self->isDone() || self->generation_ != generation)
            return; // cancelled while the body was being made
        self->beginWithBodyData(made, compress);
    };
    auto job = [bodyBlock, body, compress]() -> QByteArray {
        QByteArray made = body;
        if (bodyBlock) {
            TS_ASSERT(body.isEmpty(), QStringLiteral("TSHTTPRequest specified both body & bodyBlock."));
            made = bodyBlock();
            if (made.isNull())
                made = QByteArray(""); // an empty body is still a body: "Content-Length: 0"
            if (made.isEmpty())
                TS_LOG_WARNING(
                    QStringLiteral("Using TSHTTPRequest postBodyBlock with zero-length body data is not "
                                   "super efficient, maybe don't specify it in this case?"));
        }
        // Compression comes last so that it covers a body from the block as well as a stored one.
        if (compress)
            made = compressedDataWithData(made);
        return made;
    };

    // On the main thread the body is made on a global queue and the opening is posted back. On
    // another thread with a run loop, both steps run later on that loop; without a loop both run
    // right here. In each case the connection is opened on the thread that called begin().
    if (platform::RunLoop::isMainThread()) {
        platform::DispatchQueue::global(platform::DispatchQueue::Priority::Default)->async([job, open] {
            QByteArray made = job();
            platform::RunLoop::main().post([open, made] { open(made); });
        });
    } else if (auto* loop = platform::RunLoop::current()) {
        loop->post([job, open] { open(job()); });
    } else {
        open(job());
    }
}

void TSHTTPRequest::beginWithCompletionBlock(Block block)
{
    // Set anew for each begin, because tearDownConnection() clears the block.
    completionBlock_ = std::move(block);
    begin();
}

void TSHTTPRequest::cancel()
{
    // Ends the request without telling the callbacks: teardown drops them uncalled. The local
    // pointer keeps the object alive when the list entry was the last one.
    auto self = sharedFrom(this);
    tearDownConnection();
}

void TSHTTPRequest::cancelAndFail()
{
    // The fail action has to come before the teardown, which clears the blocks and the target it
    // would call.
    auto self = sharedFrom(this);
    performDidFailAction();
    tearDownConnection();
}

void TSHTTPRequest::beginWithBodyData(const QByteArray& body, bool didCompressBodyData)
{
    auto self = sharedFrom(this);
    // The clock starts here, not in begin(), so the time spent making the body is not part of the
    // elapsed time.
    beginUnixTimeInterval_ = platform::Clock::current()->now();
    beginMachTimeInterval_ = mediaTimeNow();

    auto delegate = classDelegate();
    // The delegate's rewriting applies to this opening alone. url_ keeps the address that was
    // asked for, and the log uses that one.
    const platform::URL openedURL = delegate ? delegate->rewrittenURLForRequestURL(url_) : url_;

    // Compared in lower case, so "HTTPS" passes. An invalid address or one without a scheme is not
    // stopped here but goes on to the connection's open().
    const QString scheme = openedURL.scheme().toLower();
    if (openedURL.isValid() && !scheme.isEmpty() && scheme != QLatin1String("http")
        && scheme != QLatin1String("https")) {
        // Requests go to the web; a local file or the program's own resources are never a response.
        didFailWithError(
            platform::urlConnectionError(platform::NSURLErrorUnsupportedURL, ts_loggingSafeURL(openedURL)));
        return;
    }
    platform::URLRequest request(openedURL, static_cast<std::int32_t>(cachePolicy_), timeout_);
    request.setHTTPMethod(httpMethod_);
    request.setMaximumBodyLength(ts_maximumBodyLength(bodyKind_));
    auto setHeader = [&request](const QString& name, const QString& value) { request.setValue(value, name); };
    // Tests for null, not for empty: an empty body is still sent, with "Content-Length: 0", while
    // a null one adds no body fields.
    if (!body.isNull()) {
        request.setHTTPBody(body);
        setHeader(QStringLiteral("Content-Length"), QString::number(body.size()));
        if (didCompressBodyData)
            setHeader(QStringLiteral("Content-Encoding"), QStringLiteral("deflate"));
    }
    if (!contentType_.isEmpty())
        setHeader(QStringLiteral("Content-Type"), contentType_);
    if (!ifModifiedSince_.isEmpty()) {
        setHeader(QStringLiteral("If-Modified-Since"), ifModifiedSince_);
        TS_LOG_VERBOSE(QStringLiteral("Setting If-Modified-Since=%1 for %2")
                           .arg(ifModifiedSince_, ts_loggingSafeURL(url_).absoluteString()));
    }
    if (!ifNoneMatch_.isEmpty()) {
        setHeader(QStringLiteral("If-None-Match"), ifNoneMatch_);
        TS_LOG_VERBOSE(QStringLiteral("Setting If-None-Match=%1 for %2")
                           .arg(ifNoneMatch_, ts_loggingSafeURL(url_).absoluteString()));
    }
    // Applied after the fields above, so that a custom field of the same name is the later one to
    // be set.
    for (const auto& [name, value] : requestHeaderFields_)
        setHeader(name, value);
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("ForceChinaCDN")))
        setHeader(QStringLiteral("X-Forwarded-For"), kForcedChinaForwardedFor);

    platform::ErrorPtr openError;
    // On success the method simply returns, and the rest happens in the connection's callbacks,
    // which reach the request through the pointer passed here.
    connection_ = TSHTTPRequestConnection::open(request, self, &openError);
    if (connection_) {
        receivedData_ = QByteArray();
        encoding_ = QStringConverter::Utf8;
        return;
    }
    // Callers read a failure without an error object as no failure at all, so a connection that
    // cannot be made always fails with one.
    if (!openError)
        openError = platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorUnsupportedURL,
            platform::Value(platform::Value::Dictionary {
                { platform::NSURLErrorFailingURLStringErrorKey, openedURL.absoluteString() } }));
    didFailWithError(openError);
}

// --- Receiving -------------------------------------------------------------------------------------

bool TSHTTPRequest::connectionWillSendRequest(const platform::URL& url, bool redirect)
{
    // The check runs for redirects only, not for the first address. A refusal ends the whole
    // request with an error, and the false result tells the connection not to follow.
    if (redirect && redirectCheck_ && !redirectCheck_(url)) {
        // The address is the server's word: only its host, redacted, reaches the log.
        TS_LOG_WARNING(
            QStringLiteral("Refused a redirect of %1 to %2")
                .arg(ts_loggingSafeURL(url_).absoluteString(), ts_loggingSafeURL(url).host().left(253)));
        didFailWithError(
            platform::urlConnectionError(platform::NSURLErrorUnsupportedURL, ts_loggingSafeURL(url)));
        return false;
    }
    // Stored for the first address as well, so it holds the last address that was accepted,
    // redirected or not.
    redirectURL_ = url;
    return true;
}

void TSHTTPRequest::connectionDidReceiveResponse(std::shared_ptr<const platform::URLResponse> response)
{
    auto self = sharedFrom(this);
    // Stored first, so that the class delegate can read the response's header fields.
    setResponse(response);
    // The delegate may cancel the request from this call, hence the test of the done flag right
    // after it.
    if (auto delegate = classDelegate())
        delegate->requestDidReceiveResponse(self);
    if (isDone())
        return; // the delegate ended us
    const QString mimeType = response->mimeType();
    // An empty list accepts any type. Otherwise a response of the wrong type fails here, before
    // any of its body is gathered.
    if (!allowedMIMETypes_.isEmpty() && !allowedMIMETypes_.contains(mimeType)) {
        didFailWithError(
            platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorBadServerResponse,
                platform::Value(platform::Value::Dictionary {
                    { platform::NSLocalizedDescriptionKey,
                        QStringLiteral("The response's type \"%1\" is not one the request accepts.")
                            .arg(mimeType) },
                    { platform::NSURLErrorFailingURLStringErrorKey,
                        ts_loggingSafeURL(url_).absoluteString() } })));
        return;
    }
    // A further response in the same exchange starts the body over, so bytes gathered for an
    // earlier one are thrown away.
    resetData();
    const QString charset = response->textEncodingName();
    // A missing or unknown charset leaves the encoding at the UTF-8 set when the connection was
    // opened.
    if (!charset.isEmpty()) {
        if (auto encoding = QStringConverter::encodingForName(charset.toLatin1().constData()))
            encoding_ = *encoding;
    }
}

void TSHTTPRequest::setResponse(std::shared_ptr<const platform::URLResponse> response)
{
    if (!response)
        return;
    // A response that is not HTTP is not stored, so statusCode() stays 0 and no progress is
    // reported.
    if (!response->isHTTPResponse()) {
        TS_LOG_WARNING(QStringLiteral("Expected NSHTTPURLResponse but got a %1 instead.")
                           .arg(QStringLiteral("URLResponse")));
        return;
    }
    response_ = std::move(response);
}

void TSHTTPRequest::connectionDidReceiveData(const QByteArray& data)
{
    auto self = sharedFrom(this);
    // Counted apart from receivedData_, whose size drops to zero each time a download is flushed
    // to its file.
    receivedDataLength_ += static_cast<std::uint64_t>(data.size());
    appendData(data);
    if (isDone())
        return; // writing the download failed
    // Progress needs a known length: 25000 bytes of 100000 report 0.25, and an expected length of
    // zero or less reports nothing.
    if (progressBlock_ && response_) {
        const std::int64_t expected = response_->expectedContentLength();
        if (expected > 0)
            progressBlock_(self, static_cast<float>(receivedDataLength_) / static_cast<float>(expected));
    }
}

void TSHTTPRequest::appendData(const QByteArray& data)
{
    receivedData_.append(data);
    // Without a download path the whole body stays in memory. With one, chunks of 16384 bytes are
    // held up to 49152, and the fourth brings 65536, which is over the threshold, so all of it is
    // written out.
    if (receivedData_.size() > kDownloadFlushThreshold && !downloadPath_.isEmpty()) {
        if (!flushReceivedDataToFile())
            return;
    }
}

// Appends the buffered bytes to the download file, which it opens on the first flush. False means
// that the request has already been failed and torn down, so callers must return at once.
bool TSHTTPRequest::flushReceivedDataToFile()
{
    if (receivedData_.isEmpty())
        return true;
    if (!downloadFile_) {
        auto file = std::make_unique<QFile>(downloadPath_);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            TS_ASSERTION_FAILURE(QStringLiteral("Couldn't create download file handle"));
            // Dropping the body and reporting success would hand the caller a missing or empty
            // file as if it were the download.
            didFailWithError(
                platform::Error::create(platform::NSCocoaErrorDomain, platform::NSFileWriteUnknownError,
                    platform::Value(platform::Value::Dictionary {
                        { platform::NSLocalizedDescriptionKey,
                            QStringLiteral("The download file could not be created: %1")
                                .arg(file->errorString()) },
                        { platform::NSFilePathErrorKey, downloadPath_ } })));
            return false;
        }
        downloadFile_ = std::move(file);
    }
    // A short write counts as a failure just like an error result, since the file would lack
    // bytes.
    if (downloadFile_->write(receivedData_) != receivedData_.size()) {
        // The reason is read first, because closeDownloadFile() destroys the file object that
        // holds it. The file is emptied before the request fails, as the teardown would otherwise
        // close it with the partial bytes in it.
        const QString reason = downloadFile_->errorString();
        closeDownloadFile(true);
        didFailWithError(
            platform::Error::create(platform::NSCocoaErrorDomain, platform::NSFileWriteUnknownError,
                platform::Value(platform::Value::Dictionary {
                    { platform::NSLocalizedDescriptionKey,
                        QStringLiteral("The download file could not be written: %1").arg(reason) },
                    { platform::NSFilePathErrorKey, downloadPath_ } })));
        return false;
    }
    receivedData_.clear();
    return true;
}

void TSHTTPRequest::closeDownloadFile(bool truncate)
{
    if (!downloadFile_)
        return;
    // Truncating leaves an empty file at the path rather than removing it.
    if (truncate)
        downloadFile_->resize(0);
    downloadFile_->close();
    downloadFile_.reset();
}

void TSHTTPRequest::resetData()
{
    receivedData_.clear();
    if (downloadFile_) {
        // An open file is emptied and rewound so that the next flush writes from its start;
        // without the seek the new bytes would land after a gap.
        downloadFile_->resize(0);
        downloadFile_->seek(0);
    }
}

bool TSHTTPRequest::connectionWillCacheResponse()
{
    return cachePolicy_ != kTSURLRequestReloadIgnoringLocalCacheData;
}

void TSHTTPRequest::connectionDidFinishLoading()
{
    auto self = sharedFrom(this);
    // Taken before the flush and before the result is built, so it measures the transfer only.
    elapsedTimeInterval_ = mediaTimeNow() - beginMachTimeInterval_;
    if (!downloadPath_.isEmpty()) {
        // The last bytes are usually below the threshold and still in memory. They must be in the
        // file, and the file closed, before any callback hears of success.
        if (!flushReceivedDataToFile())
            return;
        closeDownloadFile(false);
    }
    // Not modified means there is no new body; the null array makes resultObjectForData() give an
    // empty value.
    if (statusCode() == 304)
        receivedData_ = QByteArray();
    // An error status fails the request although the transfer itself went well; the status becomes
    // the code of the error, so a 404 arrives as code 404.
    if (response_ && hasErrorStatusCode()) {
        const std::int32_t status = statusCode();
        didFailWithError(platform::Error::create(TSHTTPRequestErrorDomain, status,
            platform::Value(platform::Value::Dictionary {
                { platform::NSLocalizedDescriptionKey,
                    platform::URLResponse::localizedStringForStatusCode(status) },
                { platform::NSURLErrorFailingURLStringErrorKey,
                    ts_loggingSafeURL(url_).absoluteString() } })));
        return;
    }
    didFinishLoading();
}

void TSHTTPRequest::connectionDidFail(platform::ErrorPtr error)
{
    auto self = sharedFrom(this);
    elapsedTimeInterval_ = mediaTimeNow() - beginMachTimeInterval_;
    // Must come before the failure is reported: the teardown closes the file without truncating
    // and would leave a partial download looking complete.
    closeDownloadFile(true);
    // Gives the callbacks an error object to look at even when the connection supplied none.
    if (!error)
        error = platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorUnknown);
    didFailWithError(std::move(error));
}

// --- Ending --------------------------------------------------------------------------------------------

void TSHTTPRequest::didFailWithError(platform::ErrorPtr error)
{
    auto self = sharedFrom(this);
    // The first end wins. A late failure after a cancel or a finish is dropped, so the callbacks
    // are not called twice.
    if (isDone())
        return;
    // Stored before the actions run, since the blocks receive the request and read the error from
    // it.
    error_ = std::move(error);
    performDidFailAction();
    tearDownConnection();
}

platform::Value TSHTTPRequest::resultObjectForData(const QByteArray& data)
{
    // Null data gives an empty value, while empty but non-null data gives a data value of length
    // zero. A download ends up here with null data, as its bytes have gone to the file.
    return data.isNull() ? platform::Value() : platform::Value(data);
}

void TSHTTPRequest::didFinishLoading()
{
    auto self = sharedFrom(this);
    // Captured now so that the delivery can tell a teardown, or a new begin, that happened while
    // the result was being built.
    const std::uint64_t generation = generation_;
    const bool onMain = platform::RunLoop::isMainThread();
    const bool offMain = processResultsOffMainThread_ && onMain;

    // The body is handed to the job by value: cancel() on this thread may clear receivedData_ while
    // the job reads it elsewhere. The result is stored here, on the request's thread, at delivery.
    const QByteArray data = receivedData_;
    // Shared by the job, which fills it, and the delivery, which moves it into the request. In
    // between, the request's own result_ stays untouched.
    auto built = std::make_shared<platform::Value>();
    auto deliver = [self, generation, built] {
        // cancel() may have ended us while the result was being built.
        if (self->isDone() || self->generation_ != generation)
            return;
        self->result_ = std::move(*built);
        const std::int32_t status = self->statusCode();
        // Only a warning, and only for 2xx: the result is delivered all the same.
        if (self->expectZippedResult_ && status >= 200 && status <= 299 && self->response_
            && self->response_->contentEncoding() != QStringLiteral("gzip"))
            TS_LOG_WARNING(QStringLiteral("Response isn't gzipped: %1")
                               .arg(ts_loggingSafeURL(self->url_).absoluteString()));
        // Bytes that arrived whole can still end as a failure, when an error has been set on the
        // request by the time of delivery.
        if (self->error_)
            self->performDidFailAction();
        else
            self->performDidFinishAction();
        self->tearDownConnection();
    };
    // Holds a strong pointer to the request through its captures, so a cancel during the work
    // cannot destroy the object under it.
    auto job = [self, deliver, offMain, data, built] {
        *built = self->resultObjectForData(data);
        // The end, and the teardown that cancels the connection, run on the thread that owns the
        // connection.
        if (offMain)
            platform::performOnMainThreadSync(deliver);
        else
            deliver();
    };
    // The global queue is used only if the request asks for it and this is the main thread. The
    // worker then waits while the delivery runs on the main thread. In the other cases building
    // and delivery both run here, before this method returns.
    if (offMain)
        platform::DispatchQueue::global(platform::DispatchQueue::Priority::Default)->async(job);
    else
        job();
}

void TSHTTPRequest::performDidFailAction()
{
    auto self = sharedFrom(this);
    // The class delegate hears of the failure before the request's own callback, and does so
    // whichever callback is set.
    if (auto delegate = classDelegate())
        delegate->requestDidFail(self);
    // One callback at most is called: the completion block first, then the fail block, then the
    // target. The completion block also serves for success, so it has to look at the error to tell
    // the two apart.
    if (completionBlock_) {
        // Called through a copy, because the block may cancel the request, and the teardown would
        // then destroy the stored block while it runs.
        auto block = completionBlock_;
        block(self);
    } else if (didFailBlock_) {
        auto block = didFailBlock_;
        block(self);
    } else if (target_ && didFailSelector_) {
        auto target = target_;
        platform::performIfHandled(target.get(), *didFailSelector_, self, error_);
    } else {
        TS_LOG_WARNING(QStringLiteral("HTTP request failed with no block or callback: %1")
                           .arg(ts_loggingSafeURL(url_).absoluteString()));
    }
}

void TSHTTPRequest::performDidFinishAction()
{
    auto self = sharedFrom(this);
    // Same order of choice and same copying as in performDidFailAction(), but a finish is not
    // announced to the class delegate here.
    if (completionBlock_) {
        auto block = completionBlock_;
        block(self);
    } else if (didFinishBlock_) {
        auto block = didFinishBlock_;
        block(self);
    } else if (target_ && didFinishSelector_) {
        auto target = target_;
        platform::performIfHandled(target.get(), *didFinishSelector_, self, result_);
    } else {
        TS_LOG_WARNING(QStringLiteral("HTTP request finished with no block or callback: %1")
                           .arg(ts_loggingSafeURL(url_).absoluteString()));
    }
}

// The common end of success, failure and cancel. It may run again on a request that has ended: the
// done flag, the connection and the list entry are each handled so that a second pass finds
// nothing to do.
void TSHTTPRequest::tearDownConnection()
{
    auto self = sharedFrom(this);
    // Makes a body job or a result still in flight stale, so that its delivery returns without
    // touching the request.
    ++generation_;
    // Fills in the time for ends that did not pass through a connection callback, such as a
    // cancel. A value already measured is kept, unless it is below a millisecond.
    if (elapsedTimeInterval_ < 0.001 && beginMachTimeInterval_ > 0)
        elapsedTimeInterval_ = mediaTimeNow() - beginMachTimeInterval_;
    setDone(true);
    // Logged before the response is dropped below, because the entry needs the status code and a
    // header field. A request whose connection was never opened leaves no entry.
    if (connection_ && !url_.isFileURL())
        logCompletedRequest();

    response_ = nullptr;
    receivedData_ = QByteArray();
    // Letting go of the target and the blocks breaks cycles with objects that hold this request.
    // postBodyBlock_ stays, so the same body can be made again, but callbacks must be set anew
    // before another begin.
    target_ = nullptr;
    didFinishBlock_ = nullptr;
    didFailBlock_ = nullptr;
    completionBlock_ = nullptr;
    progressBlock_ = nullptr;
    closeDownloadFile(false);
    // Moved out before the cancel, so that a teardown entered again from there finds no connection
    // to cancel.
    if (auto connection = std::move(connection_))
        connection->cancel();

    // Taken last, after the callbacks and the cancel, so no foreign code runs under it. As self
    // was declared earlier, it is released after the lock, and a destructor that runs then does
    // not hold the mutex.
    std::lock_guard lock(activeRequestsMutex());
    auto& list = activeRequestList();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void TSHTTPRequest::logCompletedRequest()
{
    const auto preferences = TSPreferences::sharedInstance();
    const bool isAPIHost = url_.host() == preferences->host();
    const platform::URL safeURL = ts_loggingSafeURL(url_);
    const std::int32_t status = statusCode();
    if (preferences->isInternalTesting()) {
        auto logger
            = isAPIHost ? TSNetworkLogging::sharedBackendLogger() : TSNetworkLogging::sharedGeneralLogger();
        if (logger) {
            const QString jobID
                = response_ ? response_->valueForHTTPHeaderField(QStringLiteral("TS-JOB-ID")) : QString();
            // The fifth value is the wait between the construction of the request and the start of
            // its opening.
            logger->logURL(safeURL, receivedDataLength_, beginUnixTimeInterval_, elapsedTimeInterval_,
                beginMachTimeInterval_ - initMachTimeInterval_, status, jobID, error_);
        }
    }
    // Checked here, since the texts below are worth building only when this log is on.
    if (!platform::Logger::isEnabled(kTSLogFlagRequest))
        return;
    // The API host is known, so its requests are logged by path alone; others show the full
    // redacted address.
    const QString urlText = isAPIHost ? safeURL.path() : safeURL.absoluteString();
    if (error_) {
        const QString statusText = status > 0 ? QString::number(status) : QStringLiteral("Error");
        // All arguments go into one arg() call, which fills the places in a single pass. With
        // chained calls, a percent sequence inside the URL could be taken for a place marker.
        platform::Logger::log(kTSLogFlagRequest,
            QStringLiteral("HTTP %1 - %2s - %3 - %4")
                .arg(statusText, QString::number(elapsedTimeInterval_, 'f', 1), urlText,
                    ts_stringByRedactingSensitiveURLParameters(error_->localizedDescription())));
        return;
    }
    QString sizeText;
    if (receivedDataLength_ > 0) {
        // A zero duration is replaced by one second to avoid dividing by zero. 30000 bytes in 2
        // seconds are shown with a rate of 15000 bytes per second.
        const double seconds = elapsedTimeInterval_ > 0 ? elapsedTimeInterval_ : 1.0;
        sizeText = stringFromNumberOfBytes(receivedDataLength_)
            + QStringLiteral(" (%1/s) - ")
                  .arg(stringFromNumberOfBytes(static_cast<std::uint64_t>(receivedDataLength_ / seconds)));
    }
    platform::Logger::log(kTSLogFlagRequest,
        QStringLiteral("HTTP %1 - %2s - %3%4")
            .arg(QString::number(status), QString::number(elapsedTimeInterval_, 'f', 1), sizeText, urlText));
}

// --- Archiving -------------------------------------------------------------------------------------------

void TSHTTPRequest::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    if (url_.isValid())
        coder.encodeString(url_.absoluteString(), QStringLiteral("url"));
    coder.encodeInt64(cachePolicy_, QStringLiteral("cachePolicy"));
    if (!allowedMIMETypes_.isEmpty()) {
        platform::Value::Array types;
        for (const auto& type : allowedMIMETypes_)
            types.append(type);
        coder.encodeValue(types.build(), QStringLiteral("allowedMIMETypes"));
    }
    // Null strings are left out of the archive, whereas empty ones are written, so the two stay
    // distinct.
    if (!httpMethod_.isNull())
        coder.encodeString(httpMethod_, QStringLiteral("httpMethod"));
    if (!ifModifiedSince_.isNull())
        coder.encodeString(ifModifiedSince_, QStringLiteral("ifModifiedSince"));
    if (!ifNoneMatch_.isNull())
        coder.encodeString(ifNoneMatch_, QStringLiteral("ifNoneMatch"));
    coder.encodeBool(shouldCompressPostBody_, QStringLiteral("shouldCompressPostBody"));
    if (!contentType_.isNull())
        coder.encodeString(contentType_, QStringLiteral("contentType"));
    coder.encodeBool(expectZippedResult_, QStringLiteral("expectZippedResult"));
    coder.encodeDouble(timeout_, QStringLiteral("timeout"));
    if (!requestHeaderFields_.empty()) {
        platform::Value::Dictionary fields;
        for (const auto& [name, value] : requestHeaderFields_)
            fields.set(name, value);
        coder.encodeValue(fields.build(), QStringLiteral("requestHeaderFields"));
    }
    // A block cannot be archived, so it is run now, on the encoding thread, and its bytes are
    // stored under the same key as plain data. The restored request therefore has fixed data in
    // place of the block.
    if (!postBodyData_.isNull())
        coder.encodeData(postBodyData_, QStringLiteral("postBodyData"));
    else if (postBodyBlock_)
        coder.encodeData(postBodyBlock_(), QStringLiteral("postBodyData"));
}

bool TSHTTPRequest::initWithCoder(platform::KeyedUnarchiver& coder)
{
    const QString urlText = coder.decodeString(QStringLiteral("url"));
    if (!urlText.isNull())
        setURL(platform::URL(urlText));
    setCachePolicy(static_cast<std::uint32_t>(coder.decodeInt64(QStringLiteral("cachePolicy"))));
    QStringList types;
    const auto allowed = coder.decodeValue(QStringLiteral("allowedMIMETypes"));
    // Entries that are not strings are skipped rather than failing the decoding; the header fields
    // below are treated alike.
    for (const auto& type : allowed.elements())
        if (type.isString())
            types << type.toString();
    setAllowedMIMETypes(types);
    // Tested for presence so that an archive without the key leaves the method set by the
    // constructor.
    if (coder.containsValueForKey(QStringLiteral("httpMethod")))
        setHTTPMethod(coder.decodeString(QStringLiteral("httpMethod")));
    setIfModifiedSince(coder.decodeString(QStringLiteral("ifModifiedSince")));
    setIfNoneMatch(coder.decodeString(QStringLiteral("ifNoneMatch")));
    setShouldCompressPostBody(coder.decodeBool(QStringLiteral("shouldCompressPostBody")));
    setContentType(coder.decodeString(QStringLiteral("contentType")));
    setExpectZippedResult(coder.decodeBool(QStringLiteral("expectZippedResult")));
    setTimeout(coder.decodeDouble(QStringLiteral("timeout")));
    // Drops fields that a constructor may have added, so the restored request has just the
    // archived ones.
    requestHeaderFields_.clear();
    for (const auto& entry : coder.decodeValue(QStringLiteral("requestHeaderFields")).entries())
        if (entry.second.isString())
            setValueForHTTPHeaderField(entry.second.toString(), entry.first);
    // The presence test keeps "no body" apart from an archived empty body, which
    // beginWithBodyData() would send as one of length zero.
    if (coder.containsValueForKey(QStringLiteral("postBodyData")))
        setPostBodyData(coder.decodeData(QStringLiteral("postBodyData")));
    return true;
}

void TSHTTPRequest::registerCodingClass()
{
    // The flag makes repeated calls, from any thread, register the class once.
    static std::once_flag once;
    std::call_once(once,
        [] { platform::CodingRegistry::registerClass<TSHTTPRequest>(QStringLiteral("TSHTTPRequest")); });
}
