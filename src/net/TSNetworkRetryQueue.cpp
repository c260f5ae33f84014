/*
 * Keeps requests that failed offline or by timeout as one archive file each, and sends them again
 * one at a time, oldest first. The file name is the request's begin time, which gives both the
 * order and the age. Notifications start a retry; each finished retry removes its file and starts
 * the next, until nothing is left or the network fails again. The files belong to one user, whose
 * id is kept in the defaults and checked before queueing and before retrying. Outcomes are
 * reported as usage metrics, and sent or dropped requests also as notifications.
 */
#include "net/TSNetworkRetryQueue.h"

#include "net/TSJSONRequest.h"
#include "net/TSReachability.h"
#include "net/TSServiceQueryContext.h"

#include "foundation/ErrorUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSUsageLogging.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "platform/base/Clock.h"
#include "platform/base/FileIO.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <mutex>

namespace {

std::mutex& allowedClassesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold allowedClassesMutex() while they use the returned reference.
QStringList& allowedClassList()
{
    static QStringList list { QStringLiteral("TSHTTPRequest"), QStringLiteral("TSJSONRequest") };
    return list;
}

void retryLogMetric(const QString& name)
{
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->logMetricEvent(name, 0, 1.0f);
}

// Six decimals give microsecond resolution: 1700000000.25 becomes "1700000000.250000". The retry
// code turns the name back into a number, so the name must stay a plain decimal.
QString fileNameForTime(double unixTime)
{
    return QString::asprintf("%f", unixTime);
}

// The queue's defaults (the one-day expiry) are registered by the settings registry at start-up.
std::shared_ptr<platform::UserDefaults> defaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

TSNetworkRetryQueue::TSNetworkRetryQueue(Key, QString path)
    : queuedRequestsPath_(std::move(path))
{
}

TSNetworkRetryQueue::~TSNetworkRetryQueue() = default;

std::shared_ptr<TSNetworkRetryQueue> TSNetworkRetryQueue::createWithPath(const QString& path)
{
    // Both classes are registered for decoding before the queue exists, since a notification may
    // make it read files as soon as it has subscribed.
    TSHTTPRequest::registerCodingClass();
    TSJSONRequest::registerCodingClass();
    auto queue = std::make_shared<TSNetworkRetryQueue>(Key {}, path);
    if (!path.isEmpty())
        createDirectoryAtPath(path, true, false);
    // Subscribing needs a weak pointer to the queue itself, which is available only once
    // make_shared has returned, so the constructor cannot do it.
    queue->subscribe();
    return queue;
}

void TSNetworkRetryQueue::subscribe()
{
    // Registers the action under the name that the delayed call below uses.
    handle(kTryRetryNextRequest, [this] { tryRetryNextRequest(); });
    auto& center = platform::NotificationCenter::defaultCenter();
    // The delayed call gets a weak pointer, so a pending attempt does not keep the queue alive.
    std::weak_ptr<TSNetworkRetryQueue> weak = sharedFrom(this);
    observations_.push_back(
        center.addObserver(kTSReachabilityChangedNotification, {}, [this, weak](const auto&) {
            if (debugShouldShowActivity())
                TS_LOG_INFO(QStringLiteral("[TSNetworkRetryQueue] Reachability did change"));
            // Every change schedules its own attempt; the network may need a moment to settle.
            ts_afterDelay(weak, 5.0, kTryRetryNextRequest);
        }));
    observations_.push_back(
        center.addObserver(platform::kApplicationDidBecomeActiveNotification, {}, [this](const auto&) {
            if (debugShouldShowActivity())
                TS_LOG_INFO(QStringLiteral("[TSNetworkRetryQueue] Application did become active"));
            tryRetryNextRequest();
        }));
    // Reacts to the one setting that permits queueing. Switching it off deletes the requests
    // already waiting, so they are not sent if it is switched on again later.
    observations_.push_back(
        center.addObserver(TSUserDidChangeSettingNotification, {}, [this](const auto& note) {
            if (note.userInfo().value(QStringLiteral("settingName")).toString()
                    == kUserCanQueueOfflineRequestsKey
                && !canRetryOfflineRequests())
                clearQueuedRequests();
        }));
    observations_.push_back(center.addObserver(kTSUserDidResetNotification, {}, [this](const auto& note) {
        if (note.userInfo().contains(QStringLiteral("TessaryAccount")))
            clearQueuedRequests();
    }));
}

// --- Settings and rules ------------------------------------------------------------------------------

bool TSNetworkRetryQueue::canRetryOfflineRequests() const
{
    // An expiry of zero or less turns queueing off even when the user's setting allows it.
    return defaults()->boolForKey(kUserCanQueueOfflineRequestsKey)
        && defaults()->doubleForKey(kExpirationIntervalKey) > 0;
}

bool TSNetworkRetryQueue::isRequestValidForRetry(const TSHTTPRequest::Pointer&, double age) const
{
    // Only the age decides here. The comparison is strict: with an expiry of 86400, an age of
    // 86399 passes and 86400 does not. A file name that is not a number reads as 0, so its age is
    // the whole current time and it counts as expired under a one-day expiry.
    return defaults()->doubleForKey(kExpirationIntervalKey) > age;
}

bool TSNetworkRetryQueue::isErrorConsideredForRetry(const platform::ErrorPtr& error)
{
    // A null error means success and gives false. The same test decides whether a failed request
    // is queued and whether a retried one keeps its file.
    return error && (isOfflineError(error) || isTimeoutError(error));
}

bool TSNetworkRetryQueue::debugShouldShowActivity() const
{
    return defaults()->boolForKey(kShowActivityKey);
}

void TSNetworkRetryQueue::allowRequestClass(const QString& className)
{
    // Adding a name twice has no effect, and names are never taken out again.
    std::lock_guard lock(allowedClassesMutex());
    if (!allowedClassList().contains(className))
        allowedClassList().append(className);
}

QStringList TSNetworkRetryQueue::allowedRequestClasses()
{
    // Returns a copy taken under the lock, so a file can be decoded while another thread adds a
    // class.
    std::lock_guard lock(allowedClassesMutex());
    return allowedClassList();
}

// --- Queueing ------------------------------------------------------------------------------------------

QString TSNetworkRetryQueue::uniqueFilePathForBeginTime(double beginUnixTime) const
{
    // The name is the queue order and the age; two requests begun in the same microsecond must not
    // share a file, so a taken name moves on by one microsecond.
    const QDir folder(queuedRequestsPath_);
    double time = beginUnixTime;
    QString path = folder.filePath(fileNameForTime(time));
    // If "1700000000.250000" is taken, the next name tried is "1700000000.250001". The search is
    // bounded.
    for (int attempt = 0; QFileInfo::exists(path) && attempt < 1000; ++attempt) {
        time += 0.000001;
        path = folder.filePath(fileNameForTime(time));
    }
    // An empty result means that no free name was found; the caller then reports the request as
    // not queued.
    return QFileInfo::exists(path) ? QString() : path;
}

bool TSNetworkRetryQueue::tryQueueRequestToRetry(const TSHTTPRequest::Pointer& request)
{
    if (!request || !request->canQueueForRetry() || !canRetryOfflineRequests()
        || !isErrorConsideredForRetry(request->error()))
        return false;
    // Must run before the file is written: a change of user empties the folder, which would delete
    // the new request too.
    currentUserDidChange();

    const QString path = uniqueFilePathForBeginTime(request->beginUnixTimeInterval());
    platform::ErrorPtr error;
    const QByteArray archive
        = path.isEmpty() ? QByteArray() : platform::KeyedArchiver::archivedData(*request, &error);
    QString writeError;
    // The sender treats a queued action as pending rather than failed, so "queued" must mean the
    // request is on disk: the file is written before we answer. A queued request carries its body
    // and headers (a person's comment, a share's addresses, a session's cookie), so only its owner
    // may read the file.
    if (!path.isEmpty() && !QDir().mkpath(queuedRequestsPath_))
        writeError = QStringLiteral("the queue's folder cannot be made");
    else if (!archive.isEmpty() && !platform::writePrivateFileAtomically(path, archive))
        writeError = QStringLiteral("the file cannot be written");
    // A missing path also arrives here as an empty archive. Returning false leaves the request
    // failed for the sender.
    if (archive.isEmpty() || !writeError.isEmpty()) {
        TS_LOG_ERROR(QStringLiteral("[TSNetworkRetryQueue] Couldn't queue request %1: %2")
                         .arg(ts_loggingSafeURL(request->url()).absoluteString(),
                             error ? error->description() : writeError));
        return false;
    }
    didQueueRequest(request);
    tryDebugShowActivity(
        QStringLiteral("Queued Request"), request, QStringLiteral("queue-queued-banner-icon.png"));
    return true;
}

void TSNetworkRetryQueue::currentUserDidChange()
{
    // Having no context counts as user 0, so signing out is a change of owner too. With "12"
    // stored and user 34 signed in, the folder is emptied and "34" stored; with nothing stored
    // yet, the files are kept and only the owner is recorded.
    const auto context = TSServiceQueryContext::shared();
    const QString current = QString::number(context ? context->userId() : 0);
    const auto stored = defaults()->objectForKey(kOwnerUserIdKey);
    if (stored.isValid() && defaults()->stringForKey(kOwnerUserIdKey) == current)
        return;
    // Actions queued for one user are never sent once another has signed in.
    if (stored.isValid())
        clearQueuedRequests();
    // Stored after the clearing, so that an interruption between the two leads to another clearing
    // and not to the new user inheriting the old files.
    defaults()->setObject(kOwnerUserIdKey, platform::Value(current));
}

// --- Retrying ------------------------------------------------------------------------------------------

QStringList TSNetworkRetryQueue::queuedFileNames() const
{
    // A folder that cannot be listed counts as an empty queue. Numeric order matters because as
    // text "1000.000000" would come before "999.000000".
    auto names = contentsOfDirectoryAtPath(queuedRequestsPath_, true).value_or(QStringList());
    // Oldest first, comparing the names as numbers.
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    return names;
}

void TSNetworkRetryQueue::tryRetryNextRequest()
{
    if (!TSReachability::reachabilityForInternetConnection()->isReachable())
        return;
    // One request is in flight at a time. A trigger that arrives meanwhile can be dropped, because
    // a finished request starts the next one itself.
    if (inProgressRequest_)
        return;
    // Comes before the folder is listed, so that files of a previous user are gone by then.
    currentUserDidChange();

    const QDir folder(queuedRequestsPath_);
    const double now = platform::Clock::current()->now();
    TSHTTPRequest::Pointer chosen;
    QString chosenPath;
    // Walks from the oldest file, deleting those that are unreadable or expired, and stops at the
    // first usable one; later files are not opened.
    for (const QString& name : queuedFileNames()) {
        const QString path = folder.filePath(name);
        const double age = now - name.toDouble();
        // Only request classes may come out of a queue file; anything else is a foreign or damaged
        // file and goes like an unreadable one.
        const auto request
            = platform::KeyedUnarchiver::unarchiveWithFile<TSHTTPRequest>(path, allowedRequestClasses());
        if (request && isRequestValidForRetry(request, age)) {
            chosen = request;
            chosenPath = path;
            break;
        }
        removeItemAtPath(path, true);
        // The request is null for an unreadable file, which is then counted in the metric but not
        // announced.
        didDiscardQueuedRequest(request);
    }
    if (!chosen)
        return;

    // Set before the request begins, so that further triggers stop at the check above. The file
    // stays on disk during the attempt and is removed only once the outcome is known.
    inProgressRequest_ = chosen;
    didRetryQueuedRequest(chosen);
    tryDebugShowActivity(
        QStringLiteral("Retrying Request"), chosen, QStringLiteral("queue-retry-banner-icon.png"));
    std::weak_ptr<TSNetworkRetryQueue> weak = sharedFrom(this);
    chosen->beginWithCompletionBlock([weak, chosenPath](const TSHTTPRequest::Pointer& finished) {
        if (const auto self = weak.lock())
            self->didFinishRetriedRequest(finished, chosenPath);
    });
}

void TSNetworkRetryQueue::didFinishRetriedRequest(const TSHTTPRequest::Pointer& request, const QString& path)
{
    // Cleared first, as the call at the end would otherwise return at once.
    inProgressRequest_ = nullptr;
    if (isErrorConsideredForRetry(request->error())) {
        // Still offline or timing out: the file stays for the next trigger.
        tryDebugShowActivity(
            QStringLiteral("Queued Request Failed"), request, QStringLiteral("queue-fail-banner-icon.png"));
        // Later files are not tried either, so the order is kept and a dead network does not cost
        // one attempt per file.
        return;
    }
    // The file may be gone already, since clearing the queue does not cancel the request in
    // flight. It must be removed before the next attempt, which would otherwise choose it again.
    if (QFileInfo::exists(path))
        removeItemAtPath(path, true);
    if (request->error() || request->hasErrorStatusCode()) {
        // The server refused it (an HTTP error, a rejected reply): sending again won't help, but it
        // was not delivered either, so it counts as dropped, not as sent.
        tryDebugShowActivity(
            QStringLiteral("Queued Request Failed"), request, QStringLiteral("queue-fail-banner-icon.png"));
        didDiscardQueuedRequest(request);
    } else {
        tryDebugShowActivity(QStringLiteral("Queued Request Succeeded"), request,
            QStringLiteral("queue-success-banner-icon.png"));
        didSendQueuedRequest(request);
    }
    // Continues the chain with the next oldest file after a success or a refusal.
    tryRetryNextRequest();
}

// Deletes the files without decoding them, so these requests are neither counted as discarded nor
// announced as dropped.
void TSNetworkRetryQueue::clearQueuedRequests()
{
    const QDir folder(queuedRequestsPath_);
    for (const QString& name : contentsOfDirectoryAtPath(queuedRequestsPath_, true).value_or(QStringList()))
        removeItemAtPath(folder.filePath(name), true);
}

// --- Usage and debugging ---------------------------------------------------------------------------------

void TSNetworkRetryQueue::didQueueRequest(const TSHTTPRequest::Pointer&)
{
    retryLogMetric(QStringLiteral("queuedNetworkRequest"));
}

namespace {

void postAboutRequest(const QString& name, const TSHTTPRequest::Pointer& request)
{
    if (!request)
        return;
    // The URL and body let an observer recognise which of its requests is meant; the request
    // object itself is not passed on.
    platform::NotificationCenter::defaultCenter().post(name, {},
        platform::Value::Dictionary {
            { kTSNetworkRetryQueueRequestURLKey, request->url().absoluteString() },
            { kTSNetworkRetryQueueRequestBodyKey, request->postBodyData() },
        }
            .build());
}

} // namespace

void TSNetworkRetryQueue::didDiscardQueuedRequest(const TSHTTPRequest::Pointer& request)
{
    retryLogMetric(QStringLiteral("discardedQueuedNetworkRequest"));
    // Whoever made the request can take back what it showed the user as done.
    postAboutRequest(kTSNetworkRetryQueueDidDropRequestNotification, request);
}

void TSNetworkRetryQueue::didRetryQueuedRequest(const TSHTTPRequest::Pointer&)
{
    retryLogMetric(QStringLiteral("attemptedQueuedNetworkRequest"));
}

void TSNetworkRetryQueue::didSendQueuedRequest(const TSHTTPRequest::Pointer& request)
{
    retryLogMetric(QStringLiteral("sentQueuedNetworkRequest"));
    postAboutRequest(kTSNetworkRetryQueueDidSendRequestNotification, request);
}

namespace {

// Empty until a presenter is installed; the activity is then only logged.
TSNetworkRetryQueue::ActivityBannerPresenter& retryQueueBannerPresenter()
{
    static TSNetworkRetryQueue::ActivityBannerPresenter presenter;
    return presenter;
}

} // namespace

void TSNetworkRetryQueue::setActivityBannerPresenter(ActivityBannerPresenter presenter)
{
    retryQueueBannerPresenter() = std::move(presenter);
}

void TSNetworkRetryQueue::tryDebugShowActivity(
    const QString& text, const TSHTTPRequest::Pointer& request, const QString& imageName) const
{
    // With the setting off, neither the log line nor the banner appears.
    if (!debugShouldShowActivity())
        return;
    const QString path = request ? request->url().path() : QString();
    TS_LOG_INFO(QStringLiteral("[TSNetworkRetryQueue] %1 - %2").arg(text, path));
    if (const auto& presenter = retryQueueBannerPresenter())
        presenter(text, path, imageName);
}
