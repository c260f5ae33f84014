#pragma once

#include "net/TSHTTPRequestClassDelegate.h"

#include "foundation/TSBodyLimits.h"

#include "platform/base/Action.h"
#include "platform/base/Coding.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Observable.h"
#include "platform/base/Range.h"
#include "platform/base/Responder.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringConverter>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace platform {
class URLResponse;
class KeyedArchiver;
class KeyedUnarchiver;
} // namespace platform

class TSHTTPRequestConnection;
class TSSection;

// The log flag of the one line every finished request writes: one step beyond verbose, so the lines
// appear only when the logging setting asks for requests.
inline constexpr std::uint32_t kTSLogFlagRequest = 16;

// Cache policies of the platform's URL requests that requests pass on.
inline constexpr std::uint32_t kTSURLRequestUseProtocolCachePolicy = 0;
// Also refuses to store the response in the URL cache.
inline constexpr std::uint32_t kTSURLRequestReloadIgnoringLocalCacheData = 1;

// The key path of `done` for key-value observers (the request queue watches it).
inline const QString kTSHTTPRequestDoneKey = QStringLiteral("done");

// One HTTP exchange: configure a URL, method, headers and an optional body (data, or a block that
// makes it off the main thread, optionally deflated), then begin. It reports its end exactly once:
// to the completion block, else the finish or fail block, else the target's actions. While live it
// is kept in a process-wide list, so whoever begins it need not keep it.
//
// Requests are begun on a thread with a run loop (the main thread in practice); every connection
// callback, and the end, arrive on that thread. The result may be built on a global queue first
// (processResultsOffMainThread).
//
// Make requests with create()/requestWithURL(); a subclass passes its own type:
// `TSHTTPRequest::requestWithURL<TSJSONRequest>(url)`.
class TSHTTPRequest : public platform::Object, public platform::Coding, public platform::Observable {
public:
    using Pointer = std::shared_ptr<TSHTTPRequest>;
    using Block = std::function<void(const Pointer& request)>;
    using BodyBlock = std::function<QByteArray()>;
    using ProgressBlock = std::function<void(const Pointer& request, float progress)>;
    // The target's actions: finish with (request, result), fail with (request, error).
    using FinishAction = platform::Action<void(Pointer, platform::Value)>;
    using FailAction = platform::Action<void(Pointer, platform::ErrorPtr)>;

    TSHTTPRequest();
    ~TSHTTPRequest() override;

    template <typename T = TSHTTPRequest> static std::shared_ptr<T> requestWithURL(const platform::URL& url)
    {
        auto request = std::make_shared<T>();
        request->setURL(url);
        request->setTimeout(request->defaultTimeoutInterval());
        return request;
    }
    template <typename T = TSHTTPRequest>
    static std::shared_ptr<T> requestWithURL(const platform::URL& url, Block completionBlock)
    {
        auto request = requestWithURL<T>(url);
        request->setCompletionBlock(std::move(completionBlock));
        return request;
    }

    QString className() const override { return QStringLiteral("TSHTTPRequest"); }
    // Class name, url, method, headers and the status once there is a response; the URL and the
    // headers are redacted, since descriptions reach logs.
    QString description() const override;
    // The description and the url's query, redacted and pretty-printed.
    QString debugDescription() const;

    // The default time-out of new requests of this class, 15 s. A subclass overrides it to change
    // its default; create() reads it from the object being made.
    virtual double defaultTimeoutInterval() const { return 15.0; }

    // --- Configuration -------------------------------------------------------------------------------
    const platform::URL& url() const { return url_; }
    void setURL(const platform::URL& url) { url_ = url; }
    std::uint32_t cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(std::uint32_t policy) { cachePolicy_ = policy; }
    // When not empty, a response of another MIME type fails the request.
    const QStringList& allowedMIMETypes() const { return allowedMIMETypes_; }
    void setAllowedMIMETypes(const QStringList& types) { allowedMIMETypes_ = types; }
    const QString& httpMethod() const { return httpMethod_; }
    void setHTTPMethod(const QString& method) { httpMethod_ = method; }
    const QString& ifModifiedSince() const { return ifModifiedSince_; }
    void setIfModifiedSince(const QString& value) { ifModifiedSince_ = value; }
    const QString& ifNoneMatch() const { return ifNoneMatch_; }
    void setIfNoneMatch(const QString& value) { ifNoneMatch_ = value; }
    // A body and a body block exclude each other: setting one asserts when the other is set, then
    // clears it.
    const QByteArray& postBodyData() const { return postBodyData_; }
    void setPostBodyData(const QByteArray& data);
    const BodyBlock& postBodyBlock() const { return postBodyBlock_; }
    void setPostBodyBlock(BodyBlock block);
    // Deflates the body (zlib format) and sends "Content-Encoding: deflate".
    bool shouldCompressPostBody() const { return shouldCompressPostBody_; }
    void setShouldCompressPostBody(bool value) { shouldCompressPostBody_ = value; }
    const QString& contentType() const { return contentType_; }
    void setContentType(const QString& value) { contentType_ = value; }
    // Only checked and warned about when the response was not gzip-encoded.
    bool expectZippedResult() const { return expectZippedResult_; }
    void setExpectZippedResult(bool value) { expectZippedResult_ = value; }
    bool processResultsOffMainThread() const { return processResultsOffMainThread_; }
    void setProcessResultsOffMainThread(bool value) { processResultsOffMainThread_ = value; }
    // An idle time-out: the request fails with -1001 when nothing arrives for this long; a
    // response that keeps sending is never cut.
    double timeout() const { return timeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    bool canQueueForRetry() const { return canQueueForRetry_; }
    void setCanQueueForRetry(bool value) { canQueueForRetry_ = value; }
    bool isQueuedForRetry() const { return queuedForRetry_; }
    void setQueuedForRetry(bool value) { queuedForRetry_ = value; }
    // Custom header fields; a null value removes the field. They are sent last, so they win over the
    // fields the request sets itself.
    void setValueForHTTPHeaderField(const QString& value, const QString& field);
    const std::vector<std::pair<QString, QString>>& requestHeaderFields() const
    {
        return requestHeaderFields_;
    }
    // What the body is: the most of it taken in is that kind's limit in the settings
    // (ts_maximumBodyLength); an answer past it fails with -1103 and nothing of it is
    // kept. A plain response unless set.
    TSBodyKind bodyKind() const { return bodyKind_; }
    void setBodyKind(TSBodyKind kind) { bodyKind_ = kind; }
    // The check the first address passed, put to every address a redirect leads to: a redirect it
    // refuses fails the request (-1002) before anything is asked of that address. Redirects go to
    // http and https only whatever the check says, and from https to https.
    using AddressCheck = std::function<bool(const platform::URL& url)>;
    const AddressCheck& redirectCheck() const { return redirectCheck_; }
    void setRedirectCheck(AddressCheck check) { redirectCheck_ = std::move(check); }
    // When not empty, the body goes to this file instead of memory.
    const QString& downloadPath() const { return downloadPath_; }
    void setDownloadPath(const QString& path) { downloadPath_ = path; }
    std::uint32_t taskIdentifier() const { return taskIdentifier_; }
    void setTaskIdentifier(std::uint32_t identifier) { taskIdentifier_ = identifier; }

    // --- Callbacks -------------------------------------------------------------------------------------
    const Block& completionBlock() const { return completionBlock_; }
    void setCompletionBlock(Block block) { completionBlock_ = std::move(block); }
    const Block& didFinishBlock() const { return didFinishBlock_; }
    void setDidFinishBlock(Block block) { didFinishBlock_ = std::move(block); }
    const Block& didFailBlock() const { return didFailBlock_; }
    void setDidFailBlock(Block block) { didFailBlock_ = std::move(block); }
    const ProgressBlock& progressBlock() const { return progressBlock_; }
    void setProgressBlock(ProgressBlock block) { progressBlock_ = std::move(block); }
    const std::shared_ptr<platform::Responder>& target() const { return target_; }
    void setTarget(std::shared_ptr<platform::Responder> target) { target_ = std::move(target); }
    const std::optional<FinishAction>& didFinishSelector() const { return didFinishSelector_; }
    void setDidFinishSelector(std::optional<FinishAction> action) { didFinishSelector_ = action; }
    const std::optional<FailAction>& didFailSelector() const { return didFailSelector_; }
    void setDidFailSelector(std::optional<FailAction> action) { didFailSelector_ = action; }
    void setTarget(std::shared_ptr<platform::Responder> target, std::optional<FinishAction> didFinishSelector,
        std::optional<FailAction> didFailSelector, platform::Value context);
    // An opaque value for the caller (may hold an object).
    const platform::Value& context() const { return context_; }
    void setContext(platform::Value context) { context_ = std::move(context); }

    // --- Starting and stopping ----------------------------------------------------------------------
    // Puts the request in the live list and opens it: at once without a body block or compression,
    // else after the body was made off the main thread. A request begun again after its end starts
    // from fresh state (its callbacks were cleared at the end and must be set again).
    void begin();
    void beginWithCompletionBlock(Block block);
    // Ends the request without any callback.
    void cancel();
    // Ends the request through the fail callbacks (with whatever error it holds).
    void cancelAndFail();

    // --- Results and state ------------------------------------------------------------------------------
    // The data for a plain request, a parsed object for subclasses; survives the end.
    const platform::Value& result() const { return result_; }
    void setResult(platform::Value result) { result_ = std::move(result); }
    // The body received so far; empty after the end.
    const QByteArray& resultData() const { return receivedData_; }
    std::uint64_t receivedDataLength() const { return receivedDataLength_; }
    const platform::ErrorPtr& error() const { return error_; }
    void setError(platform::ErrorPtr error) { error_ = std::move(error); }
    // The HTTP response; null before it arrives and after the end.
    const std::shared_ptr<const platform::URLResponse>& response() const { return response_; }
    // The address of the last request the connection was about to send (after redirects).
    const platform::URL& redirectURL() const { return redirectURL_; }
    // The validators of a response below 400; null otherwise.
    QString lastModified() const;
    QString etag() const;
    QStringConverter::Encoding encoding() const { return encoding_; }
    // YES once the request has ended; observable under kTSHTTPRequestDoneKey.
    bool isDone() const { return done_.load(); }
    double beginUnixTimeInterval() const { return beginUnixTimeInterval_; }
    double beginMachTimeInterval() const { return beginMachTimeInterval_; }
    double elapsedTimeInterval() const { return elapsedTimeInterval_; }
    double initMachTimeInterval() const { return initMachTimeInterval_; }
    // The response's status, 0 without one.
    std::int32_t statusCode() const;
    bool hasErrorStatusCode() const { return isErrorStatusCode(statusCode()); }

    // --- Class-wide -----------------------------------------------------------------------------------
    static void setClassDelegate(std::shared_ptr<TSHTTPRequestClassDelegate> delegate);
    static std::shared_ptr<TSHTTPRequestClassDelegate> classDelegate();
    static bool isErrorStatusCode(std::int32_t status) { return status >= 400; }
    // The requests between begin and their end.
    static std::vector<Pointer> activeRequests();

    // --- Archiving (for the retry queue) ------------------------------------------------------------
    // The archived fields restore through their setters; everything else keeps its zero value. A body
    // block is archived as the data it makes.
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;
    // Registers the class with the archive registry (once; any thread).
    static void registerCodingClass();

    // --- Service URLs and standard requests ------------------------------------------------------------
    // The common query (identity, device, language, debug flags) before the caller's parameters,
    // added to a full URL string. With identity, the user's tenacious UUID and id are given or taken
    // from the installed query context.
    static platform::URL urlWithString(const QString& string, const platform::Value& parameters,
        bool includeIdentity, const QString& tenaciousUUID, std::uint32_t userId);
    static platform::URL urlWithString(
        const QString& string, const platform::Value& parameters, bool includeIdentity = true);
    static platform::URL urlWithMethodName(const QString& methodName, const QString& host,
        const QString& scheme, const platform::Value& parameters, bool includeIdentity,
        const QString& tenaciousUUID, std::uint32_t userId);
    static platform::URL urlWithMethodName(const QString& methodName, const QString& host,
        const QString& scheme, const platform::Value& parameters);
    // On the API's scheme and host from the settings registry.
    static platform::URL urlWithMethodName(const QString& methodName, const platform::Value& parameters = {});
    static platform::URL urlWithMethodName(const QString& methodName, const platform::Value& parameters,
        bool includeIdentity, const QString& tenaciousUUID, std::uint32_t userId);
    // "<method>/<user id>".
    static QString methodNameWithUserIdAppended(const QString& methodName, std::uint32_t userId);
    static QString methodNameWithUserIdAppended(const QString& methodName);

    // GET with cache policy 1 and the form content type; T is the class of the request made.
    template <typename T = TSHTTPRequest>
    static std::shared_ptr<T> requestWithMethodName(
        const QString& methodName, const platform::Value& parameters = {})
    {
        auto request = requestWithURL<T>(urlWithMethodName(methodName, parameters));
        configureStandardRequest(*request);
        return request;
    }
    template <typename T = TSHTTPRequest>
    static std::shared_ptr<T> requestWithMethodName(const QString& methodName, const QString& host,
        const QString& scheme, const platform::Value& parameters)
    {
        auto request = requestWithURL<T>(urlWithMethodName(methodName, host, scheme, parameters));
        configureStandardRequest(*request);
        return request;
    }
    // POST of the parameters as a form body; the common query stays in the URL.
    template <typename T = TSHTTPRequest>
    static std::shared_ptr<T> requestWithMethodNamePostParameters(
        const QString& methodName, const platform::Value& postParameters)
    {
        auto request = requestWithURL<T>(urlWithMethodName(methodName));
        configurePostRequest(*request, postParameters);
        return request;
    }

    // The help, terms and privacy pages (no identity in their query) and their tests, which ignore
    // the query.
    static platform::URL helpURL();
    static platform::URL termsOfUseURL();
    static platform::URL privacyPolicyURL();
    static bool isHelpURL(const platform::URL& url);
    static bool isTermsOfUseURL(const platform::URL& url);
    static bool isPrivacyPolicyURL(const platform::URL& url);

    // One "link=" entry per (location, length) → section link, joined by "&"; each value the percent-
    // encoded JSON {"type", "id", "textLoc"}. Null for no links.
    static QString bodyFromSectionLinksForRanges(
        const std::vector<std::pair<platform::Range, std::shared_ptr<TSSection>>>& links);

    // Readers of a finished request's result dictionary.
    platform::Value targetResponsesDictionary() const;
    QStringList reloginServiceIdentifiers() const;

protected:
    // --- Hooks for subclasses -----------------------------------------------------------------------
    // The result for the received body; may set error() to turn the transfer into a failure.
    virtual platform::Value resultObjectForData(const QByteArray& data);
    // Builds the result and delivers the end.
    virtual void didFinishLoading();
    virtual void appendData(const QByteArray& data);
    virtual void resetData();
    virtual void setResponse(std::shared_ptr<const platform::URLResponse> response);
    // Stores the error (possibly null), performs the fail action and ends the request.
    void didFailWithError(platform::ErrorPtr error);
    // Opens the connection with the body made at begin.
    virtual void beginWithBodyData(const QByteArray& body, bool didCompressBodyData);
    // State a subclass resets when the request is begun again.
    virtual void resetForBegin();
    void tearDownConnection();

    // --- Connection callbacks -------------------------------------------------------------------------
    // Whether the request goes on to url: the first address, or (redirect) one a response sent it
    // to. A refused redirect has failed the request.
    virtual bool connectionWillSendRequest(const platform::URL& url, bool redirect);
    virtual void connectionDidReceiveResponse(std::shared_ptr<const platform::URLResponse> response);
    virtual void connectionDidReceiveData(const QByteArray& data);
    // Whether the response may be stored in the URL cache.
    virtual bool connectionWillCacheResponse();
    virtual void connectionDidFinishLoading();
    virtual void connectionDidFail(platform::ErrorPtr error);

    static void configureStandardRequest(TSHTTPRequest& request);
    static void configurePostRequest(TSHTTPRequest& request, const platform::Value& postParameters);

    // The raw received body, for subclasses.
    QByteArray& receivedData() { return receivedData_; }

private:
    friend class TSHTTPRequestConnection;
    friend struct TSActiveHTTPRequests;
    // Closes the connection of a request still running as the program ends, without a word to anyone:
    // what it would report to is going too.
    void closeConnectionAtExit();

    void performDidFailAction();
    void performDidFinishAction();
    // False (and the request failed) when the file cannot be created or written.
    bool flushReceivedDataToFile();
    void closeDownloadFile(bool truncate);
    void logCompletedRequest();
    void setDone(bool done);

    platform::URL url_;
    std::uint32_t cachePolicy_ = kTSURLRequestUseProtocolCachePolicy;
    QStringList allowedMIMETypes_;
    QString httpMethod_ = QStringLiteral("GET");
    QString ifModifiedSince_;
    QString ifNoneMatch_;
    QByteArray postBodyData_;
    BodyBlock postBodyBlock_;
    bool shouldCompressPostBody_ = false;
    QString contentType_;
    bool expectZippedResult_ = false;
    bool processResultsOffMainThread_ = false;
    double timeout_ = 15.0;
    bool canQueueForRetry_ = false;
    bool queuedForRetry_ = false;
    std::vector<std::pair<QString, QString>> requestHeaderFields_;
    QString downloadPath_;
    TSBodyKind bodyKind_ = TSBodyKind::Response;
    AddressCheck redirectCheck_;
    std::uint32_t taskIdentifier_ = 0;

    Block completionBlock_;
    Block didFinishBlock_;
    Block didFailBlock_;
    ProgressBlock progressBlock_;
    std::shared_ptr<platform::Responder> target_;
    std::optional<FinishAction> didFinishSelector_;
    std::optional<FailAction> didFailSelector_;
    platform::Value context_;

    platform::Value result_;
    QByteArray receivedData_;
    std::uint64_t receivedDataLength_ = 0;
    platform::ErrorPtr error_;
    std::shared_ptr<const platform::URLResponse> response_;
    platform::URL redirectURL_;
    QStringConverter::Encoding encoding_ = QStringConverter::Utf8;
    std::atomic<bool> done_ { false };
    double beginUnixTimeInterval_ = 0;
    double beginMachTimeInterval_ = 0;
    double elapsedTimeInterval_ = 0;
    double initMachTimeInterval_ = 0;
    // Bumped at every begin and end, so a body job of an earlier life never opens a later one.
    std::uint64_t generation_ = 0;

    std::unique_ptr<QFile> downloadFile_;
    std::shared_ptr<TSHTTPRequestConnection> connection_;
};
