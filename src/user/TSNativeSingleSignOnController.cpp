/*
 * Runs a device sign-in as a chain of asynchronous steps and posts each outcome to the delegate
 * through the main loop. For Twitter, a launch asks the account store for access and loads the
 * accounts; the chain then waits for addSelectedAccount, which gets reverse-auth values from the
 * server and has the store sign the token request. The read-later path is a single login call
 * whose token is checked afterwards. stage_ records how far the sign-in has come and decides
 * whether a return to the foreground starts it again. Callbacks hold the controller weakly, so
 * releasing it midway ends the chain without a report.
 */
#include "user/TSNativeSingleSignOnController.h"

#include "user/TSReadLaterLoginClient.h"

#include "net/TSJSONRequest.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

namespace {

const QString kTwitter = QStringLiteral("twitter");
const QString kReadLater = QStringLiteral("readitlater");

} // namespace

TSNativeSingleSignOnControllerDelegate::~TSNativeSingleSignOnControllerDelegate() = default;

TSNativeSingleSignOnController::TSNativeSingleSignOnController(Key)
{
}

TSNativeSingleSignOnController::~TSNativeSingleSignOnController()
{
    // Reaches the server request alone. The store's signed request is not kept here; its answer
    // finds the weak pointer expired and is dropped.
    if (authRequest_)
        authRequest_->cancel();
}

// The observer needs a weak pointer to the finished shared object, which a constructor cannot
// supply, so registration happens here.
std::shared_ptr<TSNativeSingleSignOnController> TSNativeSingleSignOnController::create()
{
    auto controller = std::make_shared<TSNativeSingleSignOnController>(Key());
    std::weak_ptr<TSNativeSingleSignOnController> weak = controller;
    // Holding the controller weakly keeps the registration from prolonging its life.
    controller->observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationWillEnterForegroundNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->applicationWillEnterForeground();
        }));
    return controller;
}

// Without an installed account store the answer is false.
bool TSNativeSingleSignOnController::isFacebookSSOSupported()
{
    const auto store = TSSystemAccountStore::shared();
    return store && store->isSignedInToService(QStringLiteral("facebook"));
}

// Reads the answer as a form, so field order and extra fields do not matter.
// "oauth_token=12-ab&oauth_token_secret=xy" passes; "oauth_token=12-ab" alone fails, because the
// missing secret reads as empty and the pattern wants at least one character. Values stay
// percent-encoded while they are checked, which is why the pattern admits "%".
bool TSNativeSingleSignOnController::isWellFormedTwitterAccessToken(const QString& answer)
{
    static const QRegularExpression value(QStringLiteral("^[A-Za-z0-9_.~%-]+$"));
    const QUrlQuery form(answer.trimmed());
    const QString token = form.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyEncoded);
    const QString secret = form.queryItemValue(QStringLiteral("oauth_token_secret"), QUrl::FullyEncoded);
    return value.match(token).hasMatch() && value.match(secret).hasMatch();
}

// The length counts as well as the characters: "abc-1234" (8) passes, "abc-123" (7) does not. An
// empty token, which a failed login leaves, is refused here too.
bool TSNativeSingleSignOnController::isWellFormedReadLaterAccessToken(const QString& token)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]{8,256}$"));
    return pattern.match(token).hasMatch();
}

void TSNativeSingleSignOnController::launchSingleSignOnForServiceNamed(const QString& serviceName)
{
    TS_ASSERT_MAIN_THREAD();
    // Stored before any step starts, since addSelectedAccount and the foreground check both read
    // it.
    serviceName_ = serviceName;
    if (serviceName == kTwitter) {
        requestAccountAccessForAccountType(TSSystemAccountStore::kTwitterAccountType);
        return;
    }
    if (serviceName == kReadLater) {
        if (hasInitiatedPocketAuth_)
            return;
        // A launch that finds no client reports failure with the flag still false, so a later
        // launch can try again.
        const auto client = TSReadLaterLoginClient::shared();
        if (!client) {
            performDidNotLoginWithCancelled(false);
            return;
        }
        // Forgets the earlier login first; otherwise its token could be read in the completion
        // below and reported as the result of this one.
        client->logout();
        hasInitiatedPocketAuth_ = true;
        stage_ = Stage::Authenticating;
        const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
        // The client keeps this completion until it runs: it holds the client only weakly.
        const std::weak_ptr<TSReadLaterLoginClient> weakClient = client;
        // The error is not looked at: the token alone decides. A client that has gone away
        // meanwhile counts as an empty token and so as a failed login.
        client->login([weak, weakClient](const platform::ErrorPtr&) {
            const auto self = weak.lock();
            if (!self)
                return;
            const auto strongClient = weakClient.lock();
            const QString token = strongClient ? strongClient->accessToken() : QString();
            if (isWellFormedReadLaterAccessToken(token))
                self->performDidLoginWithAccessToken(token);
            else
                self->performDidNotLoginWithCancelled(false);
        });
        return;
    }
    // A service name that matches neither branch is still answered, so the delegate is not left
    // waiting.
    performDidNotLoginWithCancelled(false);
}

// Three cases lead to the fallback report: no store or account type, access refused, and access
// granted with no account present. Each leaves the stage at NeedsDeviceAccount, from which a
// return to the foreground asks again.
void TSNativeSingleSignOnController::requestAccountAccessForAccountType(const QString& accountType)
{
    const auto store = TSSystemAccountStore::shared();
    if (!store || !store->hasAccountType(accountType)) {
        performNeedsFallbackLogin();
        return;
    }
    stage_ = Stage::AskingForAccess;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    // The block also holds the store, keeping it alive until the accounts have been read on the
    // main thread.
    store->requestAccessToAccountsWithType(
        accountType, [weak, store, accountType](bool granted, const platform::ErrorPtr&) {
            // The store may answer on any thread: the rest happens on the main thread.
            platform::RunLoop::main().post([weak, store, accountType, granted] {
                const auto self = weak.lock();
                if (!self)
                    return;
                if (!granted) {
                    self->performNeedsFallbackLogin();
                    return;
                }
                // Filled before performDidLoadAccounts, whose posted report reads this member.
                self->accounts_ = store->accountsWithType(accountType);
                if (self->accounts_.empty())
                    self->performNeedsFallbackLogin();
                else
                    self->performDidLoadAccounts();
            });
        });
}

// Second half of the Twitter sign-in, called once the user has picked an account. It does nothing
// unless the last launch was for Twitter.
void TSNativeSingleSignOnController::addSelectedAccount(const TSSystemAccount& account)
{
    TS_ASSERT_MAIN_THREAD();
    if (serviceName_ != kTwitter)
        return;
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/getReverseAuth")),
        platform::Value::Dictionary { { QStringLiteral("service"), kTwitter } }.build());
    // Kept so that the destructor can cancel it.
    authRequest_ = request;
    stage_ = Stage::Authenticating;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer&) {
        if (const auto self = weak.lock())
            self->performDidNotLoginWithCancelled(false);
    });
    // The account is captured by value, because the caller's reference may be gone when the answer
    // arrives.
    request->setDidFinishBlock([weak, account](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self)
            return;
        const platform::Value result = finished->result();
        const platform::Value auth = result.value(QStringLiteral("auth"));
        const platform::Value appKey = result.value(QStringLiteral("appKey"));
        // Both strings are needed for the next request: appKey names its target and auth becomes
        // its parameters. If either is absent, empty or not a string, the sign-in ends here.
        if (auth.isString() && appKey.isString() && !auth.toString().isEmpty()
            && !appKey.toString().isEmpty())
            self->fetchTwitterAccessTokenForAccount(account, auth.toString(), appKey.toString());
        else
            self->performDidNotLoginWithCancelled(false);
    });
    // Posted before the request begins, so this notice is queued ahead of any outcome the
    // request's blocks report.
    performWillSendAuthRequestForAccount(account);
    request->begin();
}

// Last network step: the store signs the request on behalf of the chosen account, so this class
// handles no account credentials of its own to make it.
void TSNativeSingleSignOnController::fetchTwitterAccessTokenForAccount(
    const TSSystemAccount& account, const QString& authToken, const QString& appKey)
{
    const auto store = TSSystemAccountStore::shared();
    if (!store) {
        performDidNotLoginWithCancelled(false);
        return;
    }
    const platform::Value parameters = platform::Value::Dictionary {
        { QStringLiteral("x_reverse_auth_target"), appKey },
        { QStringLiteral("x_reverse_auth_parameters"), authToken },
    }.build();
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    store->performSignedRequest(account, platform::URL(kTwitterAccessTokenURL), QStringLiteral("POST"),
        parameters, [weak](std::int32_t status, const QByteArray& body, const platform::ErrorPtr& error) {
            // Brings the answer to the main thread, where stage_ and the delegate are used;
            // status, body and error are copied into the block for that.
            platform::RunLoop::main().post([weak, status, body, error] {
                const auto self = weak.lock();
                if (!self)
                    return;
                // Status 0 is no HTTP status, so it is tested separately from the error codes.
                if (status == 0 || TSHTTPRequest::isErrorStatusCode(status)) {
                    // The status and the error only: the body may hold credentials.
                    TS_LOG_WARNING(
                        platform::format("access token request failed with code=%d, error=%@", status,
                            error ? error->userInfo().value(platform::NSLocalizedDescriptionKey).toString()
                                  : QString()));
                    self->performDidNotLoginWithCancelled(false);
                    return;
                }
                // The delegate receives the whole form text, secret included, not just the
                // oauth_token value.
                const QString answer = QString::fromUtf8(body);
                if (isWellFormedTwitterAccessToken(answer))
                    self->performDidLoginWithAccessToken(answer);
                else
                    self->performDidNotLoginWithCancelled(false);
            });
        });
}

// A relaunch moves the stage on to AskingForAccess, so a second notification while the store is
// still asking has no effect. If there is still no account, the fallback report is sent again, so
// the delegate must accept it more than once.
void TSNativeSingleSignOnController::applicationWillEnterForeground()
{
    // Only a Twitter sign-in that stopped for want of a device account looks again: the user may
    // have added one in the settings meanwhile. A running or finished sign-in is left alone.
    if (serviceName_ == kTwitter && stage_ == Stage::NeedsDeviceAccount)
        launchSingleSignOnForServiceNamed(serviceName_);
}

// --- Reports, each on a later turn of the main loop
// ---------------------------------------------------------

void TSNativeSingleSignOnController::performDidLoadAccounts()
{
    // The stage changes at once although the delegate hears later, so code running in between
    // already sees the new stage.
    stage_ = Stage::ChoosingAccount;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    platform::RunLoop::main().post([weak] {
        const auto self = weak.lock();
        // The delegate is looked up on delivery, not when posting: one replaced meanwhile gets no
        // call, and with none set the report is dropped. The locked self keeps the controller
        // alive during the call.
        if (const auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->nativeSSODidLoadAccounts(self, self->accounts_);
    });
}

// Leaves stage_ alone: this is a progress notice, not an outcome.
void TSNativeSingleSignOnController::performWillSendAuthRequestForAccount(const TSSystemAccount& account)
{
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    platform::RunLoop::main().post([weak, account] {
        const auto self = weak.lock();
        if (const auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->nativeSSOWillSendAuthRequestForAccount(self, account);
    });
}

void TSNativeSingleSignOnController::performDidLoginWithAccessToken(const QString& accessToken)
{
    stage_ = Stage::Done;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    // The token travels in the block, as the controller keeps no copy of it.
    platform::RunLoop::main().post([weak, accessToken] {
        const auto self = weak.lock();
        if (const auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->nativeSSODidLogin(self, accessToken);
    });
}

void TSNativeSingleSignOnController::performDidNotLoginWithCancelled(bool cancelled)
{
    // Done also stops a return to the foreground from retrying a failed sign-in.
    stage_ = Stage::Done;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    platform::RunLoop::main().post([weak, cancelled] {
        const auto self = weak.lock();
        if (const auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->nativeSSODidNotLogin(self, cancelled);
    });
}

void TSNativeSingleSignOnController::performNeedsFallbackLogin()
{
    // The one stage that applicationWillEnterForeground acts on.
    stage_ = Stage::NeedsDeviceAccount;
    const std::weak_ptr<TSNativeSingleSignOnController> weak = weakFrom(this);
    platform::RunLoop::main().post([weak] {
        const auto self = weak.lock();
        if (const auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->nativeSSONeedsFallbackLogin(self);
    });
}
