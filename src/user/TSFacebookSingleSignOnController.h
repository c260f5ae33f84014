#pragma once

#include "user/TSFacebookLoginClient.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TSFacebookSingleSignOnController;

// The sign-in screen hears the one result of an attempt; both methods are optional.
class TSFacebookSingleSignOnControllerDelegate {
public:
    virtual ~TSFacebookSingleSignOnControllerDelegate();
    virtual void facebookSSODidLogin(const std::shared_ptr<TSFacebookSingleSignOnController>& /*controller*/,
        const QString& /*accessToken*/)
    {
    }
    virtual void facebookSSODidNotLogin(
        const std::shared_ptr<TSFacebookSingleSignOnController>& /*controller*/, bool /*cancelled*/,
        const platform::ErrorPtr& /*error*/)
    {
    }
};

// Whether the address comes back from Facebook's sign-in: its scheme is exactly "fb" and the
// application's Facebook identifier.
bool ts_hasFacebookSingleSignOnScheme(const platform::URL& url);

// Signs the user in to Facebook through the login client and gets the access token the sign-in
// screen hands to the service: the read permissions the configuration names, then, when asked, the
// publish permissions, each asked for once per attempt, and one result for the delegate. The token
// is handed over and never logged. Main thread.
class TSFacebookSingleSignOnController : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSFacebookSingleSignOnController>;
    using FinalBlock = std::function<void(bool success, const platform::ErrorPtr& error)>;

    explicit TSFacebookSingleSignOnController(Key);
    ~TSFacebookSingleSignOnController() override;
    // Observes the application going to the background.
    static std::shared_ptr<TSFacebookSingleSignOnController> create();

    QString className() const override { return QStringLiteral("TSFacebookSingleSignOnController"); }

    // The application's Facebook identifier: the information list's "FacebookAppID" unless set.
    static QString facebookAppIdentifier();
    static void setFacebookAppIdentifier(const QString& identifier);

    void launchSingleSignOnWithDelegate(std::weak_ptr<TSFacebookSingleSignOnControllerDelegate> delegate,
        bool shouldAcquirePublishPermissions);
    bool handleOpenURL(const platform::URL& url);
    void handleDidBecomeActive();
    void applicationDidEnterBackground();

    bool shouldAcquirePublishPermissions() const { return shouldAcquirePublishPermissions_; }
    bool inProgress() const { return inProgress_; }
    bool hasAlreadyAttemptedToAttainReadPermissions() const
    {
        return hasAlreadyAttemptedToAttainReadPermissions_;
    }
    bool hasAlreadyAttemptedToAttainPublishPermissions() const
    {
        return hasAlreadyAttemptedToAttainPublishPermissions_;
    }
    bool tessaryIsBackgroundedForSSO() const { return tessaryIsBackgroundedForSSO_; }
    bool fastSwitchedBackToTessaryDuringSSO() const { return fastSwitchedBackToTessaryDuringSSO_; }

    // The permission tests.
    QStringList requiredReadPermissions() const;
    QStringList requiredPublishPermissions() const;
    static QStringList missingPermissionsFromSession(
        const TSFacebookLoginClient& session, const QStringList& requiredPermissions);
    static bool sessionHasPermissions(const TSFacebookLoginClient& session, const QStringList& permissions);
    bool sessionNeedsMinimumRequiredLoginPermissions(const TSFacebookLoginClient& session) const;
    bool sessionNeedsReadPermissions(const TSFacebookLoginClient& session) const;
    bool sessionNeedsPublishPermissions(const TSFacebookLoginClient& session) const;
    bool activeSessionNeedsReadPermissions() const;
    bool activeSessionNeedsPublishPermissions() const;

    // What the application delegate calls: the one controller (at most) that waits for Facebook's
    // answer gets the addresses with the sign-on scheme and hears every activation.
    static void registerForFacebookSingleSignOnCallback(
        const std::shared_ptr<TSFacebookSingleSignOnController>& receiver);
    static void unregisterForFacebookSingleSignOnCallback(const TSFacebookSingleSignOnController* receiver);
    // Answers whether the registered controller took the address (else the client's own handling).
    static bool routeOpenURL(const platform::URL& url);
    static void routeDidBecomeActive();

private:
    std::shared_ptr<TSFacebookLoginClient> client() const;
    void requestNeededPermissionsWithBlock(const FinalBlock& block);
    bool requestReadPermissionsWithCompletionBlock(const FinalBlock& block);
    void requestPublishPermissionsWithCompletionBlock(const FinalBlock& block);
    void readAnswered(
        TSFacebookLoginClient::SessionState state, const platform::ErrorPtr& error, const FinalBlock& block);
    void publishAnswered(const platform::ErrorPtr& error, const FinalBlock& block);
    void logForTesters(const QString& format, const QString& argument = QString()) const;

    std::weak_ptr<TSFacebookSingleSignOnControllerDelegate> delegate_;
    bool shouldAcquirePublishPermissions_ = false;
    bool inProgress_ = false;
    bool hasAlreadyAttemptedToAttainReadPermissions_ = false;
    bool hasAlreadyAttemptedToAttainPublishPermissions_ = false;
    bool tessaryIsBackgroundedForSSO_ = false;
    bool fastSwitchedBackToTessaryDuringSSO_ = false;
    std::unique_ptr<platform::Timer> offlineReport_;
    std::vector<platform::ObservationToken> observations_;
};
