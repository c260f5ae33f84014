#pragma once

#include "net/TSHTTPRequest.h"

#include "platform/base/Action.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Responder.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Posted by the user layer when a reset removed accounts; user info "TessaryAccount" is present when
// the service's own account was among them. Declared here because the retry queue, below that
// layer, listens for it.
inline const QString kTSUserDidResetNotification = QStringLiteral("kTSUserDidResetNotification");

// Posted by the retry queue when a queued request will never be sent (it expired, or the server
// refused it when sent again), and when one finally went through. No sender; user info
// kTSNetworkRetryQueueRequestURLKey (the request's address as text) and
// kTSNetworkRetryQueueRequestBodyKey (its body), by which the sender of the original request knows it.
inline const QString kTSNetworkRetryQueueDidDropRequestNotification
    = QStringLiteral("TSNetworkRetryQueueDidDropRequestNotification");
inline const QString kTSNetworkRetryQueueDidSendRequestNotification
    = QStringLiteral("TSNetworkRetryQueueDidSendRequestNotification");
inline const QString kTSNetworkRetryQueueRequestURLKey = QStringLiteral("url");
inline const QString kTSNetworkRetryQueueRequestBodyKey = QStringLiteral("body");

// Keeps user actions that failed only because the device was offline or the server did not answer
// in time, one archived request per file, and sends them again later, one at a time, oldest first.
// The application delegate makes the one queue at launch over Documents/NetworkQueue. Main thread.
class TSNetworkRetryQueue : public platform::Responder {
    struct Key {
        explicit Key() = default;
    };

public:
    inline static constexpr platform::Action<void()> kTryRetryNextRequest { "tryRetryNextRequest" };

    // Settings read from the user defaults.
    inline static const QString kUserCanQueueOfflineRequestsKey
        = QStringLiteral("UserCanQueueOfflineRequests");
    inline static const QString kExpirationIntervalKey
        = QStringLiteral("QueuedNetworkRequestExpirationInterval");
    inline static const QString kShowActivityKey = QStringLiteral("ShowNetworkQueueActivity");
    // The user the queued requests were made for; they are never sent for anyone else.
    inline static const QString kOwnerUserIdKey = QStringLiteral("NetworkQueueOwnerUserID");

    explicit TSNetworkRetryQueue(Key, QString path);
    ~TSNetworkRetryQueue() override;
    // Creates the folder (with its parents) and subscribes to the notifications it follows.
    static std::shared_ptr<TSNetworkRetryQueue> createWithPath(const QString& path);

    QString className() const override { return QStringLiteral("TSNetworkRetryQueue"); }

    // Archives the request when it qualifies and answers YES only once its file is on disk.
    bool tryQueueRequestToRetry(const TSHTTPRequest::Pointer& request);
    void tryRetryNextRequest();
    void clearQueuedRequests();

    bool canRetryOfflineRequests() const;
    bool isRequestValidForRetry(const TSHTTPRequest::Pointer& request, double age) const;
    static bool isErrorConsideredForRetry(const platform::ErrorPtr& error);
    bool debugShouldShowActivity() const;

    const QString& queuedRequestsPath() const { return queuedRequestsPath_; }
    const TSHTTPRequest::Pointer& inProgressRequest() const { return inProgressRequest_; }
    // The file names now in the folder, oldest first.
    QStringList queuedFileNames() const;

    // The archive classes a queue file may hold: the request classes. A request class whose
    // instances can be queued registers its archive name here.
    static void allowRequestClass(const QString& className);
    static QStringList allowedRequestClasses();

    // Where the debugging banners go (the in-app banners, installed at start): the text, the request's
    // path under it, and the name of the banner's icon. Without one they are only logged.
    using ActivityBannerPresenter
        = std::function<void(const QString& text, const QString& path, const QString& imageName)>;
    static void setActivityBannerPresenter(ActivityBannerPresenter presenter);

    // Drops every queued file when the current user is no longer the one they were queued for.
    // Called before every queueing and retry, and by the user layer when it replaces the user.
    void currentUserDidChange();

private:
    void subscribe();
    void didQueueRequest(const TSHTTPRequest::Pointer& request);
    void didDiscardQueuedRequest(const TSHTTPRequest::Pointer& request);
    void didRetryQueuedRequest(const TSHTTPRequest::Pointer& request);
    void didSendQueuedRequest(const TSHTTPRequest::Pointer& request);
    void didFinishRetriedRequest(const TSHTTPRequest::Pointer& request, const QString& path);
    void tryDebugShowActivity(
        const QString& text, const TSHTTPRequest::Pointer& request, const QString& imageName) const;
    QString uniqueFilePathForBeginTime(double beginUnixTime) const;

    QString queuedRequestsPath_;
    TSHTTPRequest::Pointer inProgressRequest_;
    std::vector<platform::ObservationToken> observations_;
};
