/*
 * Runs the Facebook and native sign-on controllers, and a Pocket client, through whole sign-ins
 * without a real browser, account store or remote service. Fakes record what they are asked, and
 * delegates turn each callback into a short text in a list, so a test checks content and order in
 * one comparison. The fixtures install the process-wide shared objects before creating a
 * controller and clear them after releasing it. Some callbacks arrive only on a later event-loop
 * turn, so tests pump events between a step and its check.
 */
#include "SocialTestSupport.h"

#include "user/TSFacebookOAuthLoginClient.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSNativeSingleSignOnController.h"
#include "user/TSPocketLoginClient.h"
#include "user/TSReadLaterLoginClient.h"
#include "user/TSSystemAccountStore.h"
#include "user/TSWebAuthenticationBrowser.h"

#include "net/TSReachability.h"

#include "platform/base/NotificationCenter.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

using namespace socialtest;
using platform::Value;

namespace {

// Distinctive text, so that a search of the collected log finds it if any message repeats the
// token.
const QString kToken = QStringLiteral("EAAB0123456789abcdefTOKEN");

// Reports success without showing a page. The test then plays the user: it reads the recorded URL,
// takes the state from it and builds the redirect itself.
class FakeBrowser : public TSWebAuthenticationBrowser {
public:
    bool openAuthorizationURL(const platform::URL& url) override
    {
        opened.push_back(url);
        return true;
    }
    // The state the last page was opened with.
    QString lastState() const
    {
        // Needs at least one opened page, since back() on an empty vector is undefined.
        return QUrlQuery(QUrl(opened.back().absoluteString())).queryItemValue(QStringLiteral("state"));
    }
    std::vector<platform::URL> opened;
};

class FacebookDelegate : public TSFacebookSingleSignOnControllerDelegate {
public:
    void facebookSSODidLogin(
        const std::shared_ptr<TSFacebookSingleSignOnController>&, const QString& token) override
    {
        results << QStringLiteral("login:") + token;
    }
    void facebookSSODidNotLogin(const std::shared_ptr<TSFacebookSingleSignOnController>&, bool cancelled,
        const platform::ErrorPtr& error) override
    {
        // A refusal by the user without an error object becomes "no:cancelled:none", and a failure
        // with one becomes "no:failed:error".
        results
            << QStringLiteral("no:%1:%2").arg(cancelled ? "cancelled" : "failed", error ? "error" : "none");
    }
    QStringList results;
};

class NativeDelegate : public TSNativeSingleSignOnControllerDelegate {
public:
    void nativeSSODidLoadAccounts(const std::shared_ptr<TSNativeSingleSignOnController>&,
        const std::vector<TSSystemAccount>& accounts) override
    {
        results << QStringLiteral("accounts:%1").arg(accounts.size());
    }
    void nativeSSOWillSendAuthRequestForAccount(
        const std::shared_ptr<TSNativeSingleSignOnController>&, const TSSystemAccount& account) override
    {
        results << QStringLiteral("sending:") + account.username;
    }
    void nativeSSODidLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>&, const QString& token) override
    {
        results << QStringLiteral("login:") + token;
    }
    void nativeSSODidNotLogin(const std::shared_ptr<TSNativeSingleSignOnController>&, bool cancelled) override
    {
        results << QStringLiteral("no:%1").arg(cancelled ? "cancelled" : "failed");
    }
    void nativeSSONeedsFallbackLogin(const std::shared_ptr<TSNativeSingleSignOnController>&) override
    {
        results << QStringLiteral("fallback");
    }
    QStringList results;
};

// Answers access and signed requests inside the call itself, so a delay that a test sees with this
// store comes from the controller or the server, not from here. Tests change the public fields to
// choose the next answer.
class FakeStore : public TSSystemAccountStore {
public:
    bool isSignedInToService(const QString&) const override { return false; }
    bool hasAccountType(const QString&) const override { return true; }
    void requestAccessToAccountsWithType(const QString&, AccessCompletion completion) override
    {
        // A refusal comes with a null error too, so the controller can learn of it only from the
        // flag.
        completion(granted, nullptr);
    }
    std::vector<TSSystemAccount> accountsWithType(const QString&) const override { return accounts; }
    void performSignedRequest(const TSSystemAccount&, const platform::URL& url, const QString&,
        const Value& parameters, SignedRequestCompletion completion) override
    {
        // Recorded whatever the outcome, so an empty list proves that no signed request was made.
        signedRequests.push_back({ url, parameters });
        completion(status, body, nullptr);
    }
    bool granted = true;
    std::vector<TSSystemAccount> accounts;
    std::vector<std::pair<platform::URL, Value>> signedRequests;
    // The defaults describe a success: status 200 and a form-encoded body with both a token and
    // its secret.
    std::int32_t status = 200;
    QByteArray body = "oauth_token=tok-1&oauth_token_secret=sec-2&user_id=5";
};

class FakeReadLater : public TSReadLaterLoginClient {
public:
    void logout() override { ++logouts; }
    void login(Completion completion) override
    {
        ++logins;
        // Holds the completion instead of calling it, so the login stays in flight until the test
        // runs pending. A further login replaces the held completion.
        pending = std::move(completion);
    }
    QString accessToken() const override { return token; }
    int logouts = 0;
    int logins = 0;
    Completion pending;
    // Set before running pending, because the completion does not carry the token itself.
    QString token;
};

} // namespace

// Holds one complete Facebook setup per test. The app identifier 123 appears in the controller's
// setting, in the client and in the fb123 scheme of the answers, and the three have to agree for
// an answer to be recognised.
class FacebookSignOnTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        TSFacebookSingleSignOnController::setFacebookAppIdentifier(QStringLiteral("123"));
        TSWebAuthenticationBrowser::setShared(browser);
        TSFacebookLoginClient::setShared(client);
        reachable(true);
        platform::UserDefaults::standard()->setObject(
            QStringLiteral("FacebookSingleSignOnReadPermissions"), Value(QStringLiteral("email,user_likes")));
        // Created last, once the browser, client, reachability and permissions it works with are
        // in place.
        controller = TSFacebookSingleSignOnController::create();
    }
    void TearDown() override
    {
        // Released first, so that the controller goes away while the shared objects it may use are
        // still installed.
        controller.reset();
        TSFacebookLoginClient::setShared(nullptr);
        TSWebAuthenticationBrowser::setShared(nullptr);
        TSReachability::setInternetReachabilityForTesting(nullptr);
        TSFacebookSingleSignOnController::setFacebookAppIdentifier(QString());
        SocialTest::TearDown();
    }
    static void reachable(bool yes)
    {
        // The flags come from the lambda, so a test's outcome does not hang on the machine's real
        // network. Zero flags mean unreachable.
        TSReachability::setInternetReachabilityForTesting(TSReachability::create(
            [yes]() -> std::optional<std::uint32_t> { return yes ? TSReachability::kFlagReachable : 0u; }));
    }
    platform::URL answer(const QString& fragment) const
    {
        return platform::URL(QStringLiteral("fb123://authorize#") + fragment);
    }

    // These initialisers run when the fixture is constructed, before SetUp(), which can therefore
    // share the objects straight away.
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    std::shared_ptr<TSFacebookOAuthLoginClient> client
        = std::make_shared<TSFacebookOAuthLoginClient>(QStringLiteral("123"));
    std::shared_ptr<FacebookDelegate> fbDelegate = std::make_shared<FacebookDelegate>();
    std::shared_ptr<TSFacebookSingleSignOnController> controller;
};

TEST_F(FacebookSignOnTest, TheDialogsAnswerWithItsOwnStateSignsIn)
{
    // Collects the messages logged from here on; the last line of the test searches them for the
    // token.
    testsupport::ExpectAssertions log(testing::_);
    controller->launchSingleSignOnWithDelegate(fbDelegate, false);
    // ASSERT, because the next line indexes the first page.
    ASSERT_EQ(browser->opened.size(), 1u);
    const QUrlQuery dialog(QUrl(browser->opened[0].absoluteString()));
    EXPECT_EQ(dialog.queryItemValue(QStringLiteral("scope")), QStringLiteral("email,user_likes"));
    // The redirect is itself a URL inside a query value, so it is decoded fully before comparing;
    // the default decoding may leave some characters escaped.
    EXPECT_EQ(dialog.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
        QStringLiteral("fb123://authorize"));
    EXPECT_EQ(browser->lastState().size(), 32);
    EXPECT_TRUE(controller->tessaryIsBackgroundedForSSO());

    // An answer that does not carry our state is not ours, whatever token it brings.
    EXPECT_FALSE(TSFacebookSingleSignOnController::routeOpenURL(
        answer(QStringLiteral("access_token=") + kToken + QStringLiteral("&state=forged"))));
    // An empty state is refused just like a wrong one. The false result also leaves the attempt
    // open, which the genuine answer further down depends on.
    EXPECT_FALSE(TSFacebookSingleSignOnController::routeOpenURL(
        answer(QStringLiteral("access_token=") + kToken + QStringLiteral("&state="))));
    EXPECT_TRUE(fbDelegate->results.isEmpty());

    // The static router is given only the URL and has to find the waiting controller itself. Only
    // email is granted out of the two scopes asked for, and this still counts as a login. The
    // delegate hears of it within the call, so no pumping is needed.
    EXPECT_TRUE(TSFacebookSingleSignOnController::routeOpenURL(answer(QStringLiteral("access_token=") + kToken
        + QStringLiteral("&granted_scopes=email&state=") + browser->lastState())));
    EXPECT_EQ(fbDelegate->results, QStringList { QStringLiteral("login:") + kToken });
    EXPECT_FALSE(controller->inProgress());
    EXPECT_FALSE(controller->tessaryIsBackgroundedForSSO());
    EXPECT_FALSE(log.contains(kToken));
}

TEST_F(FacebookSignOnTest, BadAnswersEndTheAttempt)
{
    struct Case {
        const char* name;
        QString fragment;
        QString result;
    };
    // Three ways to fail: access_denied counts as the user's own cancellation and carries no
    // error, server_error is a failure with one, and the last token decodes to "a b<script>",
    // whose space and angle brackets make it unusable.
    const std::vector<Case> cases {
        { "refused by the user", QStringLiteral("error=access_denied"), QStringLiteral("no:cancelled:none") },
        { "refused by Facebook", QStringLiteral("error=server_error"), QStringLiteral("no:failed:error") },
        { "no usable token", QStringLiteral("access_token=a%20b%3Cscript%3E"),
            QStringLiteral("no:failed:error") },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        fbDelegate->results.clear();
        // One controller serves all rows, so each failed attempt has to leave it ready for another
        // launch. The new page's state is read afterwards, since the answer has to match the
        // latest attempt.
        controller->launchSingleSignOnWithDelegate(fbDelegate, false);
        ASSERT_TRUE(TSFacebookSingleSignOnController::routeOpenURL(
            answer(entry.fragment + QStringLiteral("&state=") + browser->lastState())));
        EXPECT_EQ(fbDelegate->results, QStringList { entry.result });
        // A failed attempt may leave neither an open session nor a stored token in the client.
        EXPECT_FALSE(client->isOpen());
        EXPECT_TRUE(client->accessToken().isEmpty());
    }
}

TEST_F(FacebookSignOnTest, PublishPermissionsFollowTheReadOnes)
{
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("FacebookSingleSignOnPublishPermissions"), Value(QStringLiteral("publish_actions")));
    // With publish permissions stored and true passed, one sign-in takes two dialogs: first the
    // read scopes, then the publish scope.
    controller->launchSingleSignOnWithDelegate(fbDelegate, true);
    // A second launch while the attempt runs changes nothing.
    controller->launchSingleSignOnWithDelegate(fbDelegate, true);
    ASSERT_EQ(browser->opened.size(), 1u);
    ASSERT_TRUE(TSFacebookSingleSignOnController::routeOpenURL(answer(QStringLiteral("access_token=") + kToken
        + QStringLiteral("&granted_scopes=email,user_likes&state=") + browser->lastState())));
    // The read answer brings a token, but no result is reported while the publish step is still to
    // come. The second page opens on a later turn, hence the pumping.
    EXPECT_TRUE(fbDelegate->results.isEmpty());
    testsupport::pumpEvents();
    ASSERT_EQ(browser->opened.size(), 2u);
    const QUrlQuery dialog(QUrl(browser->opened[1].absoluteString()));
    EXPECT_EQ(dialog.queryItemValue(QStringLiteral("scope")), QStringLiteral("publish_actions"));
    EXPECT_EQ(dialog.queryItemValue(QStringLiteral("auth_type")), QStringLiteral("rerequest"));
    // Refused publish permissions still leave the user signed in.
    ASSERT_TRUE(TSFacebookSingleSignOnController::routeOpenURL(
        answer(QStringLiteral("error=access_denied&state=") + browser->lastState())));
    // The error answer carries no token, so the one reported is kept from the first dialog.
    EXPECT_EQ(fbDelegate->results, QStringList { QStringLiteral("login:") + kToken });

    // The next attempt of the same controller asks again from the start.
    fbDelegate->results.clear();
    controller->launchSingleSignOnWithDelegate(fbDelegate, false);
    EXPECT_EQ(browser->opened.size(), 3u);
    // The mark left by the earlier read step has to be cleared, or this attempt could skip the
    // read dialog.
    EXPECT_FALSE(controller->hasAlreadyAttemptedToAttainReadPermissions());
}

TEST_F(FacebookSignOnTest, OfflineIsReportedHalfASecondLater)
{
    reachable(false);
    controller->launchSingleSignOnWithDelegate(fbDelegate, false);
    EXPECT_TRUE(browser->opened.empty());
    // The two steps bracket the half second: nothing yet at 0.4, the report by 0.6. The result is
    // a failure without an error object, and no page was opened.
    advance(0.4);
    EXPECT_TRUE(fbDelegate->results.isEmpty());
    advance(0.2);
    EXPECT_EQ(fbDelegate->results, QStringList { QStringLiteral("no:failed:none") });
}

TEST_F(FacebookSignOnTest, ComingBackWithoutTheAnswer)
{
    controller->launchSingleSignOnWithDelegate(fbDelegate, false);
    // Becoming active while the attempt still waits marks a return without an answer. Going to the
    // background again clears the mark, because the user may be on the way back to the dialog.
    TSFacebookSingleSignOnController::routeDidBecomeActive();
    EXPECT_TRUE(controller->fastSwitchedBackToTessaryDuringSSO());
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(controller->fastSwitchedBackToTessaryDuringSSO());

    EXPECT_TRUE(ts_hasFacebookSingleSignOnScheme(platform::URL(QStringLiteral("fb123://authorize"))));
    // The scheme has to match as a whole: "fb" lacks the identifier, and "fb1234" merely begins
    // with fb123.
    EXPECT_FALSE(ts_hasFacebookSingleSignOnScheme(platform::URL(QStringLiteral("fb://authorize"))));
    EXPECT_FALSE(ts_hasFacebookSingleSignOnScheme(platform::URL(QStringLiteral("fb1234://authorize"))));
}

// Replaces the device's account store and the read-later client with fakes and attaches one
// recording delegate. The store starts empty, so tests that want an account list add one.
class NativeSignOnTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        TSSystemAccountStore::setShared(store);
        TSReadLaterLoginClient::setShared(readLater);
        native = TSNativeSingleSignOnController::create();
        native->setDelegate(nativeDelegate);
    }
    void TearDown() override
    {
        // The controller goes before the shared objects are cleared, as work it cancels on
        // destruction may still concern them.
        native.reset();
        TSSystemAccountStore::setShared(nullptr);
        TSReadLaterLoginClient::setShared(nullptr);
        SocialTest::TearDown();
    }
    void foreground()
    {
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationWillEnterForegroundNotification);
        // Work set off by the notification may run on a later turn; pumping here lets callers
        // check the results at once.
        testsupport::pumpEvents();
    }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<FakeReadLater> readLater = std::make_shared<FakeReadLater>();
    std::shared_ptr<NativeDelegate> nativeDelegate = std::make_shared<NativeDelegate>();
    std::shared_ptr<TSNativeSingleSignOnController> native;
};

// Follows the whole chain: the accounts are loaded, one is chosen, the server supplies an
// authorisation text and an app key, the store sends the signed request, and its answer becomes
// the token.
TEST_F(NativeSignOnTest, TwitterThroughTheDevicesAccountAndReverseAuthentication)
{
    server.serve(
        "/v1/users/getReverseAuth/7", R"({"success":true,"auth":"AUTH","appKey":"KEY"})", "application/json");
    store->accounts = { { QStringLiteral("acc-1"), QStringLiteral("ann") } };
    native->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
    // The store answers at once, yet nothing is reported inside the launch call; the accounts
    // arrive on the next turn.
    EXPECT_TRUE(nativeDelegate->results.isEmpty());
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results, QStringList { QStringLiteral("accounts:1") });

    native->addSelectedAccount(store->accounts[0]);
    // Waits for three entries because the server's reply takes time, and asserts because the lines
    // below index into the list.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return nativeDelegate->results.size() == 3; }));
    EXPECT_EQ(nativeDelegate->results[1], QStringLiteral("sending:ann"));
    // The store's whole response body is handed on as the token, not just its oauth_token part.
    EXPECT_EQ(nativeDelegate->results[2],
        QStringLiteral("login:oauth_token=tok-1&oauth_token_secret=sec-2&user_id=5"));
    EXPECT_NE(server.lastRequest().target.find("service=twitter"), std::string::npos);
    ASSERT_EQ(store->signedRequests.size(), 1u);
    EXPECT_EQ(store->signedRequests[0].first.absoluteString(),
        TSNativeSingleSignOnController::kTwitterAccessTokenURL);
    // The app key from the server's answer, "KEY", has to come back out as this parameter of the
    // signed request.
    EXPECT_EQ(store->signedRequests[0].second.value(QStringLiteral("x_reverse_auth_target")).toString(),
        QStringLiteral("KEY"));

    // Done: coming back to the foreground starts nothing.
    foreground();
    EXPECT_EQ(nativeDelegate->results.size(), 3);
}

TEST_F(NativeSignOnTest, TwitterTokensMustBeTokens)
{
    server.serve(
        "/v1/users/getReverseAuth/7", R"({"success":true,"auth":"AUTH","appKey":"KEY"})", "application/json");
    store->accounts = { { QStringLiteral("acc-1"), QStringLiteral("ann") } };
    struct Case {
        const char* name;
        std::int32_t status;
        QByteArray body;
    };
    testsupport::ExpectAssertions log(testing::_);
    // Status and body both count: the 401 body is well formed but refused, while the two bodies
    // with status 200 fail on their content. The row with status 0 stands for no response at all.
    for (const Case& entry : { Case { "refused", 401, "oauth_token=leak&oauth_token_secret=leak" },
             Case { "no response", 0, "" }, Case { "an error page", 200, "<html>Sorry</html>" },
             Case { "a token without its secret", 200, "oauth_token=tok-1" } }) {
        SCOPED_TRACE(entry.name);
        nativeDelegate->results.clear();
        store->status = entry.status;
        store->body = entry.body;
        native->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
        native->addSelectedAccount(store->accounts[0]);
        // Looks for the failure anywhere in the list, since loading the accounts and announcing
        // the request add entries of their own.
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return nativeDelegate->results.contains(QStringLiteral("no:failed")); }));
    }
    // The refused body contained this word twice, so finding it would mean that a response was
    // copied into the log.
    EXPECT_FALSE(log.contains(QStringLiteral("leak")));
}

TEST_F(NativeSignOnTest, AnAnswerWithoutTheAppKeyGoesNoFurther)
{
    server.serve("/v1/users/getReverseAuth/7", R"({"success":true,"auth":"AUTH"})", "application/json");
    native->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
    // The store holds no accounts here, so the test hands one in directly. A fallback entry may
    // therefore be recorded as well, which is why the wait below searches the list.
    native->addSelectedAccount({ QStringLiteral("acc-1"), QStringLiteral("ann") });
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return nativeDelegate->results.contains(QStringLiteral("no:failed")); }));
    // The chain stops before the store: without an app key there is no target to sign for.
    EXPECT_TRUE(store->signedRequests.empty());
}

TEST_F(NativeSignOnTest, WithoutADeviceAccountTheWebSignInTakesOver)
{
    native->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results, QStringList { QStringLiteral("fallback") });
    // Back from the settings with an account now.
    store->accounts = { { QStringLiteral("acc-1"), QStringLiteral("ann") } };
    // After a fallback the controller stays interested in Twitter, so a return to the foreground
    // loads the accounts again and now finds one.
    foreground();
    EXPECT_EQ(
        nativeDelegate->results, (QStringList { QStringLiteral("fallback"), QStringLiteral("accounts:1") }));
    // Choosing among them is not interrupted by a return to the foreground.
    foreground();
    EXPECT_EQ(nativeDelegate->results.size(), 2);

    store->granted = false;
    // A fresh controller is used because the first is waiting for a choice. The store still has an
    // account, so this fallback can come only from the refused access. The list ended in
    // "accounts:1" before, so a last entry of "fallback" is new.
    auto refused = TSNativeSingleSignOnController::create();
    refused->setDelegate(nativeDelegate);
    refused->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results.back(), QStringLiteral("fallback"));
}

TEST_F(NativeSignOnTest, ReadLaterLogsInOnce)
{
    // Two launches and a foreground return during a pending login have to add up to one logout and
    // one login, or the user would be asked twice.
    native->launchSingleSignOnForServiceNamed(QStringLiteral("readitlater"));
    native->launchSingleSignOnForServiceNamed(QStringLiteral("readitlater"));
    foreground();
    EXPECT_EQ(readLater->logins, 1);
    EXPECT_EQ(readLater->logouts, 1);
    readLater->token = QStringLiteral("pocket-token-1234");
    // Ends the login without an error; the token set just above then has to be fetched from the
    // client.
    readLater->pending(nullptr);
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results, QStringList { QStringLiteral("login:pocket-token-1234") });

    // A token that is not one is no login.
    auto other = TSNativeSingleSignOnController::create();
    other->setDelegate(nativeDelegate);
    // This launch calls login() again, so pending now belongs to the second controller. Its token,
    // "<b>", is rejected although the login itself reported no error.
    other->launchSingleSignOnForServiceNamed(QStringLiteral("readitlater"));
    readLater->token = QStringLiteral("<b>");
    readLater->pending(nullptr);
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results.back(), QStringLiteral("no:failed"));
}

TEST_F(NativeSignOnTest, OtherServicesAreRefusedOnALaterTurn)
{
    native->launchSingleSignOnForServiceNamed(QStringLiteral("flickr"));
    // Even an immediate refusal waits for a later turn, so the delegate is not called back from
    // inside the launch.
    EXPECT_TRUE(nativeDelegate->results.isEmpty());
    testsupport::pumpEvents();
    EXPECT_EQ(nativeDelegate->results, QStringList { QStringLiteral("no:failed") });
    // Choosing an account means nothing outside Twitter.
    native->addSelectedAccount({ QStringLiteral("acc"), QStringLiteral("x") });
    // No request object means that the chosen account did not start reverse authentication.
    EXPECT_FALSE(native->authRequest());
}

TEST_F(NativeSignOnTest, DestroyingTheControllerCancelsTheReverseAuthentication)
{
    // A stalled reply keeps the request in flight, so the controller can be destroyed in the
    // middle of it.
    server.serveStalled("/v1/users/getReverseAuth/7");
    native->launchSingleSignOnForServiceNamed(QStringLiteral("twitter"));
    native->addSelectedAccount({ QStringLiteral("acc-1"), QStringLiteral("ann") });
    // The test keeps its own reference, which lets it question the request after the controller is
    // gone.
    const auto request = native->authRequest();
    ASSERT_TRUE(request);
    native.reset();
    EXPECT_TRUE(request->isDone());
    // The held reply is let go only now: an answer that comes too late must not reach the
    // delegate.
    server.releaseStalls();
    testsupport::pumpEvents();
    EXPECT_TRUE(nativeDelegate->results.isEmpty());
}

TEST_F(NativeSignOnTest, ReadLaterThroughPocketsPageAndARedirectWithItsState)
{
    server.serve("/v3/oauth/request", R"({"code":"c0de-1"})", "application/json");
    server.serve(
        "/v3/oauth/authorize", R"({"access_token":"5678-abcd-efgh","username":"ann"})", "application/json");
    auto browser = std::make_shared<FakeBrowser>();
    TSWebAuthenticationBrowser::setShared(browser);
    auto pocket = std::make_shared<TSPocketLoginClient>(
        server.baseURL(), QStringLiteral("key-1"), QStringLiteral("tessary-pocket"));
    // Takes the place of the fixture's fake. The controller already exists, so this works only
    // because it looks up the shared client at launch.
    TSReadLaterLoginClient::setShared(pocket);

    native->launchSingleSignOnForServiceNamed(QStringLiteral("readitlater"));
    // The page can open only after the server has handed out the code, because its URL carries
    // that code as request_token.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !browser->opened.empty(); }));
    const QUrlQuery page(QUrl(browser->opened[0].absoluteString()));
    EXPECT_EQ(page.queryItemValue(QStringLiteral("request_token")), QStringLiteral("c0de-1"));
    const QString redirect = page.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    ASSERT_TRUE(redirect.startsWith(QStringLiteral("tessary-pocket://authorize?state=")));
    // At this point the last request is still the one for the code. After the redirect it is the
    // exchange, which the later body check relies on.
    EXPECT_NE(server.lastRequest().body.find("\"consumer_key\":\"key-1\""), std::string::npos);

    // Another page's return is not taken.
    EXPECT_FALSE(
        pocket->handleOpenURL(platform::URL(QStringLiteral("tessary-pocket://authorize?state=forged"))));
    // Accepting the redirect starts the exchange of "c0de-1" for an access token. That needs
    // another reply from the server, so the login is awaited below.
    EXPECT_TRUE(pocket->handleOpenURL(platform::URL(redirect)));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !nativeDelegate->results.isEmpty(); }));
    EXPECT_EQ(nativeDelegate->results, QStringList { QStringLiteral("login:5678-abcd-efgh") });
    EXPECT_NE(server.lastRequest().body.find("\"code\":\"c0de-1\""), std::string::npos);
    // The same return a second time is spent.
    EXPECT_FALSE(pocket->handleOpenURL(platform::URL(redirect)));
    // The fixture does not install a browser and so does not clear one; this test has to do it.
    TSWebAuthenticationBrowser::setShared(nullptr);
}
