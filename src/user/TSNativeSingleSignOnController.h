#pragma once

#include "user/TSSystemAccountStore.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSHTTPRequest;
class TSNativeSingleSignOnController;

// The sign-in screen's side of a sign-in through an account the device holds. Every call arrives on
// a later turn of the main loop.
class TSNativeSingleSignOnControllerDelegate {
public:
    virtual ~TSNativeSingleSignOnControllerDelegate();
    virtual void nativeSSODidLoadAccounts(const std::shared_ptr<TSNativeSingleSignOnController>& controller,
        const std::vector<TSSystemAccount>& accounts)
        = 0;
    virtual void nativeSSOWillSendAuthRequestForAccount(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller, const TSSystemAccount& account)
        = 0;
    virtual void nativeSSODidLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller, const QString& accessToken)
        = 0;
    virtual void nativeSSODidNotLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller, bool cancelled)
        = 0;
    virtual void nativeSSONeedsFallbackLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller)
        = 0;
};

// Signs the user in to Twitter through the device's own Twitter account and the service's reverse
// authentication, or to the read-later service through its login client. The result is an access
// token for the sign-in screen to hand to the service, the answer that the user is not signed in, or
// the request to fall back to the web sign-in. Tokens are handed over, never logged. Main thread.
class TSNativeSingleSignOnController : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNativeSingleSignOnController>;

    // Twitter's access-token endpoint for reverse authentication.
    inline static const QString kTwitterAccessTokenURL
        = QStringLiteral("https://api.twitter.com/oauth/access_token");

    explicit TSNativeSingleSignOnController(Key);
    ~TSNativeSingleSignOnController() override;
    // Observes the application's return to the foreground.
    static std::shared_ptr<TSNativeSingleSignOnController> create();

    QString className() const override { return QStringLiteral("TSNativeSingleSignOnController"); }

    // Whether the device's settings are signed in to Facebook.
    static bool isFacebookSSOSupported();

    void setDelegate(std::weak_ptr<TSNativeSingleSignOnControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<TSNativeSingleSignOnControllerDelegate> delegate() const { return delegate_.lock(); }
    const QString& serviceName() const { return serviceName_; }
    const std::vector<TSSystemAccount>& accounts() const { return accounts_; }
    const std::shared_ptr<TSHTTPRequest>& authRequest() const { return authRequest_; }
    bool hasInitiatedPocketAuth() const { return hasInitiatedPocketAuth_; }

    void launchSingleSignOnForServiceNamed(const QString& serviceName);
    void addSelectedAccount(const TSSystemAccount& account);
    void applicationWillEnterForeground();

    // Whether Twitter's answer is an access token: a form "oauth_token=…&oauth_token_secret=…" with
    // both values present.
    static bool isWellFormedTwitterAccessToken(const QString& answer);
    // Whether a read-later token has the form of one.
    static bool isWellFormedReadLaterAccessToken(const QString& token);

private:
    enum class Stage { Idle, AskingForAccess, NeedsDeviceAccount, ChoosingAccount, Authenticating, Done };

    void requestAccountAccessForAccountType(const QString& accountType);
    void fetchTwitterAccessTokenForAccount(
        const TSSystemAccount& account, const QString& authToken, const QString& appKey);
    void performDidLoadAccounts();
    void performWillSendAuthRequestForAccount(const TSSystemAccount& account);
    void performDidLoginWithAccessToken(const QString& accessToken);
    void performDidNotLoginWithCancelled(bool cancelled);
    void performNeedsFallbackLogin();

    std::weak_ptr<TSNativeSingleSignOnControllerDelegate> delegate_;
    QString serviceName_;
    std::vector<TSSystemAccount> accounts_;
    std::shared_ptr<TSHTTPRequest> authRequest_;
    bool hasInitiatedPocketAuth_ = false;
    Stage stage_ = Stage::Idle;
    std::vector<platform::ObservationToken> observations_;
};
