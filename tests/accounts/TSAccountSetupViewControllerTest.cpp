/*
 * Exercises the sign-in screen in its three modes: a web page, a user name form and a single
 * sign-on through the device's accounts or Facebook. A test writes a service list, creates a
 * screen for one service, feeds it a web result, a server answer or an account choice, and reads
 * the outcome from a recording delegate, the alerts, the usage events or the fake web engine.
 * Service manager, account store, login client and support desk are shared by the process, so
 * tests put their own in and clear them again. The service list has to be written before the
 * manager is reset.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSAccountSetupViewController.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "net/TSHTTPRequest.h"
#include "settings/TSSupportDesk.h"
#include "settings/TSTextFieldCell.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSAccount.h"
#include "user/TSFacebookLoginClient.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSServiceManager.h"
#include "user/TSSystemAccountStore.h"
#include "web/TSWebContainerView.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "support/ExpectAssertions.h"
#include "support/RecordingUsage.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

using platform::Value;

namespace {

// Fetched accounts and their created flags are kept in step, entry for entry. An account may be
// null and is recorded as such. In finishes, true stands for a failure and false for a cancel.
class AccountSetupRecordingDelegate : public TSAccountSetupViewControllerDelegate {
public:
    void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController&,
        const std::shared_ptr<TSAccount>& account, bool created, const QString&, double) override
    {
        accounts.push_back(account);
        createdFlags.push_back(created);
    }
    void accountSetupViewControllerDidFinish(TSAccountSetupViewController&, bool withError) override
    {
        finishes.push_back(withError);
    }
    std::vector<std::shared_ptr<TSAccount>> accounts;
    std::vector<bool> createdFlags;
    std::vector<bool> finishes;
};

// The isNew mark makes this entry the account the screen reports; an answer without such an entry
// succeeds with no account.
const char* const kAccountSetupNewFlickr
    = R"({"success":true,"hasToc":false,"myServices":[{"service":"flickr","userid":"2","isNew":true}]})";

// The JSON is percent-encoded so that its own punctuation cannot split the query. A null state
// leaves the parameter out, while an empty one would still write "state=" with nothing after it.
platform::URL accountSetupResultURL(const QString& json, const QString& state)
{
    QString text
        = QStringLiteral("tessary://signin?json=") + QString::fromLatin1(QUrl::toPercentEncoding(json));
    if (!state.isNull())
        text += QStringLiteral("&state=") + state;
    return platform::URL(text);
}

} // namespace

class TSAccountSetupViewControllerTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        AccountRequestTest::SetUp();
        // A service list of two: one that signs in on its web page, one with a user name form.
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[{"id":"flickr","authenticationMode":"web"}],
                "readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        // Failed sign-ins leave their alert up. Alerts are shared by the process, so a leftover
        // would be seen by the next test.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        AccountRequestTest::TearDown();
    }
    // The screen reports to the recorder held at the moment of this call. A test that wants a new
    // recorder must replace delegate first.
    std::shared_ptr<TSAccountSetupViewController> makeScreen(const QString& service)
    {
        auto screen = TSAccountSetupViewController::accountSetupViewControllerForServiceName(service);
        screen->setDelegate(delegate);
        return screen;
    }
    std::shared_ptr<AccountSetupRecordingDelegate> delegate
        = std::make_shared<AccountSetupRecordingDelegate>();
};

TEST_F(TSAccountSetupViewControllerTest, TheSignInPageFollowsTheFacebookSettingsAndCarriesAFreshState)
{
    auto screen = makeScreen(QStringLiteral("flickr"));
    EXPECT_EQ(screen->authenticationMode(), QStringLiteral("web"));
    const platform::URL plain = screen->makeSignInPageURL();
    EXPECT_TRUE(plain.path().startsWith(QStringLiteral("/v1/users/services/")));
    const auto plainQuery = Value::Dictionary(queryDictionary(plain)).build();
    EXPECT_EQ(plainQuery.value(QStringLiteral("loginService")).toString(), QStringLiteral("flickr"));
    const QString firstState = plainQuery.value(QStringLiteral("state")).toString();
    // A lower bound on the length only; the form of the state is not fixed here.
    EXPECT_GE(firstState.size(), 32);

    // With both flags set the login path is expected below, so login comes before connect. The
    // parameter naming the service changes too, from loginService to service.
    screen->setFacebookSettings(
        TSAccountSetupViewController::kFacebookLogin | TSAccountSetupViewController::kFacebookConnect);
    const platform::URL viaOwnAccount = screen->makeSignInPageURL();
    EXPECT_TRUE(viaOwnAccount.path().startsWith(QStringLiteral("/v1/tessary/loginWithSSO/")));
    const auto query = Value::Dictionary(queryDictionary(viaOwnAccount)).build();
    EXPECT_EQ(query.value(QStringLiteral("service")).toString(), QStringLiteral("flickr"));
    // Each call makes a new state, even on the same screen, so a result has to carry the state of
    // the latest page.
    EXPECT_NE(query.value(QStringLiteral("state")).toString(), firstState);
}

// Only the page this sign-in opened, echoing the state it was sent, can sign the person in; every
// other result ends the sign-in with a failure and no account.
TEST_F(TSAccountSetupViewControllerTest, AWebResultIsTakenOnlyFromItsOwnPageWithItsState)
{
    // ownHost says whether the result comes while the sign-in's own page is shown. endsAsCancel
    // only counts for rows that do not sign in, and tells a quiet end from a failure with an
    // alert.
    struct Row {
        const char* name;
        bool ownHost;
        const char* state; // "right", "wrong" or null for none
        const char* json;
        bool signsIn;
        bool endsAsCancel;
    };
    // Each refused row departs from the first in one respect only, the page, the state or the
    // JSON, so a row that fails points at the check concerned.
    const Row rows[] = {
        { "own page, its state", true, "right", kAccountSetupNewFlickr, true, false },
        { "another site with the state", false, "right", kAccountSetupNewFlickr, false, false },
        { "own page, another state", true, "wrong", kAccountSetupNewFlickr, false, false },
        { "own page, no state", true, nullptr, kAccountSetupNewFlickr, false, false },
        { "not an object", true, "right", "[1,2]", false, false },
        { "success without a new account", true, "right", R"({"success":true,"myServices":[]})", true,
            false },
        { "called off on the page", true, "right", R"({"success":false,"errorcode":1103})", false, true },
    };
    testsupport::ExpectAssertions warnings(testing::_);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaced before makeScreen, so the counts below start from zero for each row.
        delegate = std::make_shared<AccountSetupRecordingDelegate>();
        auto screen = makeScreen(QStringLiteral("flickr"));
        // Building the address is what gives the screen the state it will expect, so this has to
        // come before any result is handed in.
        const platform::URL page = screen->makeSignInPageURL();
        const QString state
            = Value::Dictionary(queryDictionary(page)).build().value(QStringLiteral("state")).toString();
        const platform::URL shownPage
            = row.ownHost ? page : platform::URL(QStringLiteral("https://evil.example/login"));
        // A null entry becomes a null string and so a result with no state at all. The wrong state
        // has 16 characters while a real one has at least 32, so the two can never be equal by
        // chance.
        const QString sentState = !row.state                     ? QString()
            : QLatin1String(row.state) == QLatin1String("right") ? state
                                                                 : QStringLiteral("0123456789abcdef");
        screen->handleTessarySchemeResponse(
            accountSetupResultURL(QString::fromUtf8(row.json), sentState), shownPage);
        EXPECT_EQ(delegate->accounts.size(), row.signsIn ? 1u : 0u);
        if (row.signsIn) {
            // An answer that names no new account still reaches the presenter, without one.
            const bool named = QByteArray(row.json).contains("isNew");
            ASSERT_EQ(bool(delegate->accounts.front()), named);
            if (named) {
                EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("flickr"));
            }
            // The created flag follows the isNew mark: true for the new account, false for the
            // success that names none.
            EXPECT_EQ(delegate->createdFlags.front(), named);
            EXPECT_TRUE(delegate->finishes.empty());
            // The same result again is refused: a state serves once.
            screen->handleTessarySchemeResponse(
                accountSetupResultURL(QString::fromUtf8(row.json), sentState), shownPage);
            EXPECT_EQ(delegate->accounts.size(), 1u);
        } else {
            ASSERT_EQ(delegate->finishes.size(), 1u);
            // The callback's flag means "with error", the reverse of endsAsCancel: the page called
            // off gives false and no alert, any other refusal gives true and an alert.
            EXPECT_EQ(delegate->finishes.front(), !row.endsAsCancel);
            EXPECT_EQ(platform::AlertView::visibleAlerts().empty(), row.endsAsCancel);
        }
        // Refused rows leave an alert behind. Without this sweep the last row, which expects no
        // alert, would find one from an earlier row.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
}

TEST_F(TSAccountSetupViewControllerTest, AUserNameSignInReportsItsAccountOrItsFailure)
{
    // Shared with the server's handler, which reads it anew for every request. The text is changed
    // further down only once the first request is over, so the server's thread is not reading it
    // at that time.
    auto body = std::make_shared<std::string>(
        R"({"success":true,"myReadLaterServices":[{"service":"instapaper","userid":"9","isNew":true}]})");
    server.server().Post(".*", [body](const httplib::Request&, httplib::Response& response) {
        response.set_content(*body, "application/json");
    });
    auto screen = makeScreen(QStringLiteral("instapaper"));
    ASSERT_EQ(screen->authenticationMode(), QStringLiteral("native"));
    screen->usernameCell()->textField()->setText(QStringLiteral("ann"));
    screen->passwordCell()->textField()->setText(QStringLiteral("pw1234"));
    screen->submitXAuthRequest();
    // The screen lets go of its request when the answer has been dealt with, so a null request
    // marks the end of the sign-in, whether it worked or not.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !screen->authRequest(); }));
    ASSERT_EQ(delegate->accounts.size(), 1u);
    EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("instapaper"));
    // The target is the path with its query. A password found there would also end up wherever
    // addresses are logged.
    EXPECT_EQ(server.lastRequest().target.find("pw1234"), std::string::npos);

    *body = R"({"success":false,"errorcode":1102})";
    // A second screen with the same recorder, which is why one account is still expected after the
    // refusal: it is the one from the first sign-in.
    auto refused = makeScreen(QStringLiteral("instapaper"));
    refused->usernameCell()->textField()->setText(QStringLiteral("ann"));
    refused->passwordCell()->textField()->setText(QStringLiteral("nope"));
    refused->submitXAuthRequest();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !refused->authRequest(); }));
    EXPECT_EQ(delegate->accounts.size(), 1u);
    ASSERT_EQ(delegate->finishes.size(), 1u);
    EXPECT_TRUE(delegate->finishes.front());
    EXPECT_FALSE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(TSAccountSetupViewControllerTest, CancelStopsAUserNameSignInInFlight)
{
    // The server holds back an answer that would sign the person in. The test then shows that a
    // success arriving after the cancel changes nothing.
    server.serveStalled(".*",
        R"({"success":true,"myReadLaterServices":[{"service":"instapaper","userid":"9","isNew":true}]})",
        false);
    auto screen = makeScreen(QStringLiteral("instapaper"));
    screen->usernameCell()->textField()->setText(QStringLiteral("ann"));
    screen->passwordCell()->textField()->setText(QStringLiteral("pw1234"));
    screen->submitXAuthRequest();
    // Waits until the request has reached the server; cancelling earlier would not test a sign-in
    // in flight.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    screen->cancelButtonTapped();
    server.releaseStalls();
    // Gives the late answer time to come through. Without it, the empty account list below would
    // prove nothing.
    testsupport::pumpEvents(10);
    EXPECT_TRUE(delegate->accounts.empty());
    ASSERT_EQ(delegate->finishes.size(), 1u);
    // False: the person's own cancel is not reported as an error.
    EXPECT_FALSE(delegate->finishes.front());
}

namespace {

// The device's Twitter accounts, granted at once; the signed request answers Twitter's token.
class AccountSetupDeviceAccounts : public TSSystemAccountStore {
public:
    bool isSignedInToService(const QString&) const override { return false; }
    bool hasAccountType(const QString&) const override { return true; }
    // Completes inside the call itself, so the caller gets its answer before this method returns.
    void requestAccessToAccountsWithType(const QString&, AccessCompletion completion) override
    {
        completion(true, nullptr);
    }
    // Returns whatever the test last put into accounts, so the list can be changed between
    // screens.
    std::vector<TSSystemAccount> accountsWithType(const QString&) const override { return accounts; }
    void performSignedRequest(const TSSystemAccount&, const platform::URL&, const QString&, const Value&,
        SignedRequestCompletion completion) override
    {
        // The answer is a form-encoded body with status 200 and no error, and it is the same for
        // every account. A test therefore cannot tell from the token which account was chosen.
        completion(200, QByteArray("oauth_token=tok-1&oauth_token_secret=sec-2"), nullptr);
    }
    std::vector<TSSystemAccount> accounts;
};

} // namespace

// Replaces the base fixture's service list with services that use single sign-on. The base set-up
// writes its own list first, so the file is written and the manager reset a second time.
class TSAccountSetupSingleSignOnTest : public TSAccountSetupViewControllerTest {
protected:
    void SetUp() override
    {
        TSAccountSetupViewControllerTest::SetUp();
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[{"id":"twitter","displayNameKey":"Twitter","authenticationMode":"sso"}],
                "readLaterServices":[{"id":"readitlater","displayNameKey":"Pocket","authenticationMode":"sso"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        // The store is shared by the process, so it is cleared before the base tear-down and the
        // next test does not see these accounts.
        TSSystemAccountStore::setShared(nullptr);
        TSAccountSetupViewControllerTest::TearDown();
    }
    // The screen's page loads, in order.
    std::vector<platform::URL> pageLoads() const
    {
        // Goes page by page, so the last entry is the last load of the newest page. Loads of
        // earlier screens stay in the list.
        std::vector<platform::URL> loads;
        for (const auto* page : engine.pages())
            for (const auto& load : page->loads())
                loads.push_back(load.url);
        return loads;
    }
    // As a member it exists before SetUp and outlives TearDown, so the pages can be read
    // throughout a test.
    testsupport::FakeWebEngine engine;
};

// With no account on the device, and for the read-later service without its application, a single
// sign-on goes on to the service's web page; so does the chooser's last row.
TEST_F(TSAccountSetupSingleSignOnTest, WithoutADeviceAccountTheServicesPageTakesOver)
{
    struct Row {
        const char* name;
        const char* service;
        bool deviceAccount;
    };
    const Row rows[] = {
        { "Twitter, nothing on the device", "twitter", false },
        { "the read-later service, without its application", "readitlater", false },
        { "Twitter, another account than the device's", "twitter", true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto store = std::make_shared<AccountSetupDeviceAccounts>();
        if (row.deviceAccount)
            store->accounts = { { QStringLiteral("a1"), QStringLiteral("ann") } };
        TSSystemAccountStore::setShared(row.deviceAccount ? store : nullptr);
        // The engine keeps the loads of earlier rows, so a row recognises its own page by the
        // count growing past this number.
        const std::size_t loadsBefore = pageLoads().size();
        auto screen = makeScreen(QString::fromLatin1(row.service));
        // Loading the view is what sets the single sign-on going.
        screen->view();
        if (row.deviceAccount) {
            // One device account makes two rows: the account at 0 and the way to another account
            // at 1. Row 1 is then chosen, which leads to the web page.
            ASSERT_TRUE(testsupport::pumpUntil([&] {
                return screen->isShowingAccountChooser()
                    && screen->numberOfRowsInSection(*screen->tableView(), 0) == 2;
            }));
            screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(1, 0));
        }
        ASSERT_TRUE(testsupport::pumpUntil([&] { return pageLoads().size() > loadsBefore; }));
        // The service list says "sso"; the screen changes its own mode when it falls back to the
        // page, and the chooser's section goes away with it.
        EXPECT_EQ(screen->authenticationMode(), QStringLiteral("web"));
        EXPECT_FALSE(screen->isShowingAccountChooser());
        EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->tableView()), 0);
        const platform::URL page = pageLoads().back();
        EXPECT_TRUE(page.path().startsWith(QStringLiteral("/v1/users/services/")));
        EXPECT_EQ(
            Value::Dictionary(queryDictionary(page)).build().value(QStringLiteral("loginService")).toString(),
            QString::fromLatin1(row.service));
        EXPECT_TRUE(screen->navigationItem()->rightBarButtonItem()) << "the help button";
        // Moving on to the web page is still the same sign-in, so nothing has been reported as
        // finished.
        EXPECT_TRUE(delegate->finishes.empty());
    }
}

// The chooser lists the device's accounts and one more row; a chosen account's token is traded for
// the service's account in a posted form, never in the address.
TEST_F(TSAccountSetupSingleSignOnTest, AChosenDeviceAccountsTokenIsTradedForTheAccount)
{
    // The trade takes three steps: the server gives the reverse authentication values, the device
    // store signs a request and returns the token, and the token is posted for the account. The
    // store stays shared for both rounds, and only its list of accounts changes.
    auto store = std::make_shared<AccountSetupDeviceAccounts>();
    TSSystemAccountStore::setShared(store);
    answer(userPath("v1/users/getReverseAuth"), R"({"success":true,"auth":"rev","appKey":"key"})");
    // Filled by the server's handler with the target and body of the post. Shared ownership lets
    // the handler keep it as long as the server may call it.
    auto posted = std::make_shared<std::pair<std::string, std::string>>();
    server.server().Post(userPath("v1/users/loginWithToken"),
        [posted](const httplib::Request& request, httplib::Response& response) {
            *posted = { request.target, request.body };
            response.set_content(
                R"({"success":true,"myServices":[{"service":"twitter","userid":"5","isNew":true}]})",
                "application/json");
        });
    for (const std::size_t count : { 1u, 2u }) {
        SCOPED_TRACE(count);
        store->accounts = { { QStringLiteral("a1"), QStringLiteral("ann") } };
        if (count == 2)
            store->accounts.push_back({ QStringLiteral("a2"), QStringLiteral("bea") });
        auto screen = makeScreen(QStringLiteral("twitter"));
        screen->view();
        auto& table = *screen->tableView();
        // More than one row means that at least one account has arrived, since the additional row
        // makes only one.
        ASSERT_TRUE(testsupport::pumpUntil([&] { return screen->numberOfRowsInSection(table, 0) > 1; }));
        EXPECT_EQ(screen->numberOfSectionsInTableView(table), 1);
        // One row per account and one for another account: two rows for one account, three for
        // two.
        EXPECT_EQ(screen->numberOfRowsInSection(table, 0), std::int32_t(count) + 1);
        const auto header = screen->viewForHeaderInSection(table, 0);
        ASSERT_TRUE(header && !header->subviews().empty());
        const auto* title = dynamic_cast<platform::Label*>(header->subviews().front().get());
        ASSERT_TRUE(title);
        // The header's wording changes from one account to several, which is why both counts are
        // run.
        EXPECT_EQ(title->text(),
            TSLocString(count == 1 ? QStringLiteral("TWITTER_SSO_SECTION_TITLE")
                                   : QStringLiteral("TWITTER_SSO_SECTION_TITLE_MULTIPLE")));
        EXPECT_EQ(
            screen->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 0))->textLabel()->text(),
            QStringLiteral("@ann"));
        // The round with one account checks only the look of the chooser; the trade is made once,
        // in the second round.
        if (count == 1)
            continue;
        // With two accounts, row 1 is the second account and row 2 the way to another one, so this
        // choice starts the trade and not the web page.
        screen->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !delegate->accounts.empty(); }));
        ASSERT_TRUE(delegate->accounts.front());
        EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("twitter"));
        EXPECT_EQ(posted->first.find("access_token"), std::string::npos);
        // The token contains "&" and "=" of its own, so it must arrive encoded as a single form
        // value. Decoding it in full gives back the store's whole answer, both parts together.
        const QUrlQuery form(QString::fromStdString(posted->second));
        EXPECT_EQ(form.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
            QStringLiteral("oauth_token=tok-1&oauth_token_secret=sec-2"));
        EXPECT_EQ(form.queryItemValue(QStringLiteral("service")), QStringLiteral("twitter"));
    }
}

// The token request follows the own-account flags, and is never built to travel in the clear to
// another machine.
TEST_F(TSAccountSetupSingleSignOnTest, TheTokenRequestFollowsTheFlagsAndNeverTravelsInTheClear)
{
    auto screen = makeScreen(QStringLiteral("twitter"));
    // With no flag the token is traded for an outside service's account. Login and connect lead to
    // the own account, each by its own path.
    const std::pair<std::uint32_t, const char*> flags[] = {
        { 0, "/v1/users/loginWithToken/" },
        { TSAccountSetupViewController::kFacebookLogin, "/v1/tessary/loginWithSSOWithToken/" },
        { TSAccountSetupViewController::kFacebookConnect, "/v1/tessary/connectWithSSOWithToken/" },
    };
    for (const auto& [flag, path] : flags) {
        screen->setFacebookSettings(flag);
        // The request is only built and looked at, never started, so the server needs no answer
        // for these paths.
        const auto request = screen->authenticationRequestForAccessToken(QStringLiteral("tok"));
        ASSERT_TRUE(request);
        EXPECT_TRUE(request->url().path().startsWith(QString::fromLatin1(path)))
            << request->url().path().toStdString();
        EXPECT_FALSE(request->url().absoluteString().contains(QStringLiteral("tok&")))
            << "not in the address";
    }
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("Host"), Value(QStringLiteral("api.example.org")));
    // The refusal shows as a null request, so a caller has to check the result before using it.
    EXPECT_FALSE(screen->authenticationRequestForAccessToken(QStringLiteral("tok")));
}

namespace {

// A Facebook login that sends the person away to sign in and never answers.
class AccountSetupAwayFacebookClient : public TSFacebookLoginClient {
public:
    void closeAndClearTokenInformation() override { }
    bool isOpen() const override { return false; }
    SessionState state() const override { return SessionState::Created; }
    QStringList grantedPermissions() const override { return {}; }
    QString accessToken() const override { return {}; }
    void renewSystemCredentials(ErrorCompletion) override { }
    // Keeps the completion without calling it, which leaves the sign-in pending for the whole
    // test.
    bool openActiveSessionWithReadPermissions(const QStringList&, OpenCompletion completion) override
    {
        pending = std::move(completion);
        return false; // not open yet: the answer comes later, if at all
    }
    void requestNewPublishPermissions(const QStringList&, const QString&, ErrorCompletion) override { }
    bool handleOpenURL(const platform::URL&) override { return false; }
    // Set once a sign-in has gone out, so the test can use it to tell that Facebook was asked.
    OpenCompletion pending;
};

} // namespace

// The person who comes back to the reader by hand while Facebook's sign-in is still out (no answer
// came back with them) is told so under the screen's middle; before that the text is hidden.
TEST_F(TSAccountSetupViewControllerTest, ComingBackByHandDuringTheFacebookSignInShowsTheStatusText)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"facebook","displayNameKey":"Facebook","authenticationMode":"sso"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    auto client = std::make_shared<AccountSetupAwayFacebookClient>();
    TSFacebookLoginClient::setShared(client);
    // The application hears of the return first, as its delegate does.
    const auto route = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidBecomeActiveNotification, nullptr,
        [](const platform::Notification&) { TSFacebookSingleSignOnController::routeDidBecomeActive(); });
    auto& application = platform::Application::shared();
    // Active from the start, so that going inactive and active again below is a real change of
    // state and counts as a return.
    application.setApplicationState(platform::ApplicationState::Active);
    auto screen = makeScreen(QStringLiteral("facebook"));
    auto navigation = platform::NavigationController::create(screen);
    // The frame gives the screen a size to lay out in; the status text's width is checked later.
    navigation->view()->setFrame(platform::Rect(0, 0, 320, 568));
    // There is no window to show the screen, so the appearance calls are made by hand. By the end
    // of them the sign-in has gone out.
    navigation->viewWillAppear(false);
    navigation->viewDidAppear(false);
    ASSERT_TRUE(client->pending) << "the sign-in went out to Facebook";
    const auto label = screen->facebookSSOStatusLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isHidden());

    // Leaving and returning without Facebook's answer. The observer registered above passes the
    // return to the sign-on controller, and the text then shows.
    application.setApplicationState(platform::ApplicationState::Inactive);
    application.setApplicationState(platform::ApplicationState::Active);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG")));
    EXPECT_GT(label->frame().size.width, 0);
    EXPECT_EQ(label->superview(), screen->contentView().get());
    // The client is shared by the process and is taken out so that later tests do not find it.
    TSFacebookLoginClient::setShared(nullptr);
}

// The screen counts each time it shows, and a cancel and a failure each with its own event; a
// Facebook sign-in or sign-up through the sign-on adds one of its own, saying where it started.
TEST_F(TSAccountSetupViewControllerTest, CancelsAndFailuresAreCountedWithTheFacebookSignOnsOwnEvent)
{
    struct Row {
        const char* name;
        std::uint32_t flags;
        const char* cancelled; // the sign-on's event after a cancel, or null for none
        const char* failed;
    };
    // The flags pick the sign-on's event: login gives the SignIn pair and create the
    // CreateCancelled and CreateFailed pair. Login with create gives the SignIn pair again.
    // Connect alone and no flag at all add nothing.
    const Row rows[] = {
        { "an outside service", 0, nullptr, nullptr },
        { "Facebook sign-up", TSAccountSetupViewController::kFacebookCreate, "FbSso CreateCancelled",
            "FbSso CreateFailed" },
        { "Facebook sign-in", TSAccountSetupViewController::kFacebookLogin, "FbSso SignInCancelled",
            "FbSso SignInFailed" },
        { "sign-in wins over sign-up",
            TSAccountSetupViewController::kFacebookLogin | TSAccountSetupViewController::kFacebookCreate,
            "FbSso SignInCancelled", "FbSso SignInFailed" },
        { "the first launch's connect", TSAccountSetupViewController::kFacebookConnect, nullptr, nullptr },
    };
    testsupport::FakeWebEngine engine;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row, so events of one row are not counted in the next.
        testsupport::ScopedRecordingUsage usage;
        auto screen = makeScreen(QStringLiteral("flickr"));
        screen->setFacebookSettings(row.flags);
        screen->setUsageOrigin(QStringLiteral("getStarted"));
        screen->setLightboxOrigin(QStringLiteral("welcome"));
        screen->view();
        screen->viewWillAppear(false);
        const auto shown = usage.service->last<TSUsageEventV1>(QStringLiteral("Signin"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->interactionDataValueForKey(QStringLiteral("service")).toString(),
            QStringLiteral("flickr"));
        // Drops the event of the screen showing, so the next comparison sees only what the cancel
        // adds.
        usage.service->events.clear();
        screen->cancelButtonTapped();
        // The general event is expected first and the sign-on's own after it; the lists are
        // compared in order.
        QStringList expected { QStringLiteral("configure") };
        if (row.cancelled)
            expected << QString::fromLatin1(row.cancelled);
        EXPECT_EQ(usage.service->identifiers(), expected);
        const auto configure = usage.service->last<TSUsageEventV1>(QStringLiteral("configure"));
        ASSERT_TRUE(configure);
        EXPECT_EQ(configure->interactionDataValueForKey(QStringLiteral("serviceAction")).toString(),
            QStringLiteral("cancelAuthentication"));
        if (row.cancelled) {
            // The two origins set on the screen before it was shown have to come out again in the
            // sign-on's event.
            const auto signOn = usage.service->last<TSUsageEventV1>(QString::fromLatin1(row.cancelled));
            EXPECT_EQ(signOn->interactionDataValueForKey(QStringLiteral("from")).toString(),
                QStringLiteral("getStarted"));
            EXPECT_EQ(signOn->interactionDataValueForKey(QStringLiteral("lightboxIdentifier")).toString(),
                QStringLiteral("welcome"));
        }

        usage.service->events.clear();
        // Failure is tried on a second screen, because the first has already ended with its
        // cancel.
        auto failing = makeScreen(QStringLiteral("flickr"));
        failing->setFacebookSettings(row.flags);
        // Called with no error object: a failure without details still has to be counted.
        failing->accountSetupDidFailWithError(nullptr);
        expected = QStringList { QStringLiteral("error") };
        if (row.failed)
            expected << QString::fromLatin1(row.failed);
        EXPECT_EQ(usage.service->identifiers(), expected);
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
}

// The page's own navigations: a partner's finished page goes on to its callback on our service, a
// page the service names as outside the sign-in opens in the reader's browser, and the same finished
// page of any other service simply loads.
TEST_F(TSAccountSetupViewControllerTest, ThePagesNavigationsFollowTheServicesRules)
{
    // Only the first service names an outside address, and it is also the one whose finished page
    // is passed to a callback. The second has neither and serves as the comparison.
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[
            {"id":"nytimes","authenticationMode":"web",
             "authenticationExternalURLs":["https://partner.example/register"]},
            {"id":"flickr","authenticationMode":"web"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    // Declared before the screens, so it is destroyed after them and their web views.
    testsupport::FakeWebEngine engine;
    auto screen = makeScreen(QStringLiteral("nytimes"));
    auto navigation = platform::NavigationController::create(screen);
    std::vector<platform::URL> browsed;
    // The request to open the browser travels up to the navigation controller, where the test
    // catches it instead of opening anything.
    navigation->handle(kTSDisplayWebViewWithURL, [&browsed](platform::URL url) { browsed.push_back(url); });
    screen->view();
    auto& container = *screen->webView();
    ASSERT_TRUE(engine.lastPage());
    auto* page = engine.lastPage();

    const platform::URL finished(QStringLiteral("https://partner.example/auth/success.html?token=t"));
    // False stops the page's own load; the screen loads the callback on our service in its place.
    EXPECT_FALSE(
        screen->webContainerViewShouldStartLoad(container, finished, platform::WebViewNavigationType::Other));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        return page->loads().back().url.path().startsWith(QStringLiteral("/v1/users/nytimesCallback/"));
    }));
    // The callback receives the whole finished address, query and token included, as one encoded
    // value.
    EXPECT_EQ(Value::Dictionary(queryDictionary(page->loads().back().url))
                  .build()
                  .value(QStringLiteral("url"))
                  .toString(),
        finished.absoluteString());

    const platform::URL outside(QStringLiteral("https://partner.example/register"));
    // An outside page is refused here and handed to the browser, so it appears once in browsed and
    // the sign-in page stays where it is.
    EXPECT_FALSE(screen->webContainerViewShouldStartLoad(
        container, outside, platform::WebViewNavigationType::LinkClicked));
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed.front().absoluteString(), outside.absoluteString());
    EXPECT_TRUE(screen->webContainerViewShouldStartLoad(container,
        platform::URL(QStringLiteral("https://partner.example/register?step=2")),
        platform::WebViewNavigationType::LinkClicked))
        << "only the very address goes outside";

    auto other = makeScreen(QStringLiteral("flickr"));
    other->view();
    // The same finished address as above, but for a service without a callback: it loads like any
    // other page.
    EXPECT_TRUE(other->webContainerViewShouldStartLoad(
        *other->webView(), finished, platform::WebViewNavigationType::Other));
    EXPECT_TRUE(delegate->finishes.empty());
}

// The bar's Help opens the support desk's answers over the screen.
TEST_F(TSAccountSetupViewControllerTest, HelpOpensTheSupportDesksAnswersOverTheScreen)
{
    // The engine outlives the desk, which holds the screen and so its web view.
    testsupport::FakeWebEngine engine;
    // Keeps the presenting screen by shared pointer, so the screen lives at least as long as the
    // desk.
    class RecordingDesk : public TSSupportDesk {
    public:
        void showFAQs(const std::shared_ptr<platform::ViewController>& from) override
        {
            shownFrom.push_back(from);
        }
        std::vector<std::shared_ptr<platform::ViewController>> shownFrom;
    };
    auto desk = std::make_shared<RecordingDesk>();
    TSSupportDesk::setShared(desk);
    auto screen = makeScreen(QStringLiteral("flickr"));
    screen->view();
    const auto help = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(help && help->action());
    EXPECT_EQ(help->title(), TSLocString(QStringLiteral("NEED_HELP_BUTTON")));
    // The button's target is the screen itself, so performing the action below does what a tap on
    // Help would do.
    ASSERT_EQ(help->target(), std::static_pointer_cast<platform::Responder>(screen));
    help->target()->perform(*help->action(), nullptr);
    ASSERT_EQ(desk->shownFrom.size(), 1u);
    EXPECT_EQ(desk->shownFrom.front(), std::static_pointer_cast<platform::ViewController>(screen));
    TSSupportDesk::setShared(nullptr);
}

// A refused token sign-in explains itself by its service: Twitter's unreachable, unauthorized and
// over-capacity answers, and Facebook's unauthorized one only for a sign-in to the own account.
TEST_F(TSAccountSetupViewControllerTest, ARefusedTokenSignInIsExplainedByItsService)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"twitter","authenticationMode":"sso"},
            {"id":"facebook","authenticationMode":"sso"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    struct Row {
        const char* name;
        const char* service;
        std::uint32_t flags;
        int code;
        const char* description;
        const char* messageKey;
    };
    // For Twitter the unreachable text is the fallback. Code 1102, or the OAuth words in any case,
    // give the unauthorized text. "auth failed" is matched by case: "auth failed: bad token"
    // counts as unauthorized and "Auth failed" falls back. For Facebook, 1102 has its own text
    // only with the login flag; sign-up and connect get the general one.
    const Row rows[] = {
        { "Twitter, any refusal", "twitter", 0, 1, "Rate limited", "TWITTER_UNREACHABLE_ERR_MSG" },
        { "Twitter, unauthorized code", "twitter", 0, 1102, "No", "GENERIC_UNAUTHORIZED_ERR_MSG" },
        { "Twitter, OAuth's words in capitals", "twitter", 0, 1, "OAUTH::UNAUTHORIZED",
            "GENERIC_UNAUTHORIZED_ERR_MSG" },
        { "Twitter, auth failed", "twitter", 0, 1, "auth failed: bad token", "GENERIC_UNAUTHORIZED_ERR_MSG" },
        { "Twitter, Auth failed with a capital", "twitter", 0, 1, "Auth failed",
            "TWITTER_UNREACHABLE_ERR_MSG" },
        { "Twitter, over capacity", "twitter", 0, 1, "Tessary is over capacity",
            "TWITTER_TESSARY_CAPACITY_ERR_MSG" },
        { "Facebook sign-in, unauthorized", "facebook", TSAccountSetupViewController::kFacebookLogin, 1102,
            "No", "SSO_UNAUTHORIZED_ERR_MSG" },
        { "Facebook sign-up, unauthorized", "facebook", TSAccountSetupViewController::kFacebookCreate, 1102,
            "No", "GENERIC_LOGIN_ERR_MSG" },
        { "Facebook connect, unauthorized", "facebook", TSAccountSetupViewController::kFacebookConnect, 1102,
            "No", "GENERIC_LOGIN_ERR_MSG" },
    };
    // Read by the handler at each request and set anew for each row, after the row before has had
    // its answer.
    auto refusal = std::make_shared<std::string>();
    server.server().Post(".*", [refusal](const httplib::Request&, httplib::Response& response) {
        response.set_content(*refusal, "application/json");
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delegate = std::make_shared<AccountSetupRecordingDelegate>();
        *refusal = QStringLiteral(R"({"success":false,"errorcode":%1,"errormessage":"%2"})")
                       .arg(row.code)
                       .arg(QString::fromLatin1(row.description))
                       .toStdString();
        auto screen = makeScreen(QString::fromLatin1(row.service));
        screen->setFacebookSettings(row.flags);
        // Starts at the point where a token is already in hand, so neither a device account nor a
        // Facebook session is needed.
        screen->sendSingleSignOnRequest(QStringLiteral("token-0123456789"));
        ASSERT_TRUE(testsupport::pumpUntil([] { return !platform::AlertView::visibleAlerts().empty(); }));
        EXPECT_EQ(platform::AlertView::visibleAlerts().front()->message(),
            TSLocString(QString::fromLatin1(row.messageKey)));
        // Exactly one finish, marked as an error: the refusal must not be reported twice.
        EXPECT_EQ(delegate->finishes, std::vector<bool> { true });
        // The wait above ends as soon as any alert is visible. An alert left from this row would
        // end the next row's wait at once, and that row would read the old message.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
}
