#include "accounts/AccountTestSupport.h"

#include "accounts/TSAccountSetupViewController.h"
#include "foundation/URLUtility.h"
#include "settings/TSTextFieldCell.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSystemAccountStore.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QUrl>

using platform::Value;

namespace {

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

const char* const kAccountSetupNewFlickr
    = R"({"success":true,"hasToc":false,"myServices":[{"service":"flickr","userid":"2","isNew":true}]})";

platform::URL accountSetupResultURL(const QString& json, const QString& state)
{
    QString text
        = QStringLiteral("tessary://signin?json=") + QString::fromLatin1(QUrl::toPercentEncoding(json));
    if (!state.isNull())
        text += QStringLiteral("&state=") + state;
    return platform::URL(text);
}

// The device's own accounts of a service, which sign Twitter's reverse authentication.
class AccountSetupDeviceAccounts : public TSSystemAccountStore {
public:
    bool isSignedInToService(const QString&) const override { return false; }
    bool hasAccountType(const QString&) const override { return true; }
    void requestAccessToAccountsWithType(const QString&, AccessCompletion completion) override
    {
        completion(true, nullptr);
    }
    std::vector<TSSystemAccount> accountsWithType(const QString&) const override { return accounts; }
    void performSignedRequest(const TSSystemAccount& account, const platform::URL&, const QString&,
        const Value&, SignedRequestCompletion completion) override
    {
        signedFor << account.username;
        completion(200, "oauth_token=tok-1&oauth_token_secret=sec-2&user_id=5", nullptr);
    }
    std::vector<TSSystemAccount> accounts;
    QStringList signedFor;
};

} // namespace

class TSAccountSetupViewControllerTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        AccountRequestTest::SetUp();
        // A service list of two: one that signs in on its web page, one with a user name form.
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[{"id":"flickr","authenticationMode":"web"},
                {"id":"twitter","authenticationMode":"sso"}],
                "readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        AccountRequestTest::TearDown();
    }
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
    EXPECT_GE(firstState.size(), 32);

    screen->setFacebookSettings(
        TSAccountSetupViewController::kFacebookLogin | TSAccountSetupViewController::kFacebookConnect);
    const platform::URL viaOwnAccount = screen->makeSignInPageURL();
    EXPECT_TRUE(viaOwnAccount.path().startsWith(QStringLiteral("/v1/tessary/loginWithSSO/")));
    const auto query = Value::Dictionary(queryDictionary(viaOwnAccount)).build();
    EXPECT_EQ(query.value(QStringLiteral("service")).toString(), QStringLiteral("flickr"));
    EXPECT_NE(query.value(QStringLiteral("state")).toString(), firstState);
}

// Only the page this sign-in opened, echoing the state it was sent, can sign the person in; every
// other result ends the sign-in with a failure and no account.
TEST_F(TSAccountSetupViewControllerTest, AWebResultIsTakenOnlyFromItsOwnPageWithItsState)
{
    struct Row {
        const char* name;
        bool ownHost;
        const char* state; // "right", "wrong" or null for none
        const char* json;
        bool signsIn;
        bool endsAsCancel;
    };
    const Row rows[] = {
        { "own page, its state", true, "right", kAccountSetupNewFlickr, true, false },
        { "another site with the state", false, "right", kAccountSetupNewFlickr, false, false },
        { "own page, another state", true, "wrong", kAccountSetupNewFlickr, false, false },
        { "own page, no state", true, nullptr, kAccountSetupNewFlickr, false, false },
        { "not an object", true, "right", "[1,2]", false, false },
        { "success without a new account", true, "right", R"({"success":true,"myServices":[]})", false,
            false },
        { "called off on the page", true, "right", R"({"success":false,"errorcode":1103})", false, true },
    };
    testsupport::ExpectAssertions warnings(testing::_);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delegate = std::make_shared<AccountSetupRecordingDelegate>();
        auto screen = makeScreen(QStringLiteral("flickr"));
        const platform::URL page = screen->makeSignInPageURL();
        const QString state
            = Value::Dictionary(queryDictionary(page)).build().value(QStringLiteral("state")).toString();
        const platform::URL shownPage
            = row.ownHost ? page : platform::URL(QStringLiteral("https://evil.example/login"));
        const QString sentState = !row.state                     ? QString()
            : QLatin1String(row.state) == QLatin1String("right") ? state
                                                                 : QStringLiteral("0123456789abcdef");
        screen->handleTessarySchemeResponse(
            accountSetupResultURL(QString::fromUtf8(row.json), sentState), shownPage);
        EXPECT_EQ(delegate->accounts.size(), row.signsIn ? 1u : 0u);
        if (row.signsIn) {
            ASSERT_TRUE(delegate->accounts.front());
            EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("flickr"));
            EXPECT_TRUE(delegate->createdFlags.front());
            EXPECT_TRUE(delegate->finishes.empty());
            // The same result again is refused: a state serves once.
            screen->handleTessarySchemeResponse(
                accountSetupResultURL(QString::fromUtf8(row.json), sentState), shownPage);
            EXPECT_EQ(delegate->accounts.size(), 1u);
        } else {
            ASSERT_EQ(delegate->finishes.size(), 1u);
            EXPECT_EQ(delegate->finishes.front(), !row.endsAsCancel);
            EXPECT_EQ(platform::AlertView::visibleAlerts().empty(), row.endsAsCancel);
        }
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
}

TEST_F(TSAccountSetupViewControllerTest, AUserNameSignInReportsItsAccountOrItsFailure)
{
    auto body = std::make_shared<std::string>(
        R"({"success":true,"myReadLaterServices":[{"service":"instapaper","userid":"9","isNew":true}]})");
    server.server().Post(".*", [body](const httplib::Request&, httplib::Response& response) {
        response.set_content(*body, "application/json");
    });
    auto screen = makeScreen(QStringLiteral("instapaper"));
    ASSERT_EQ(screen->authenticationMode(), QStringLiteral("native"));
    screen->usernameCell()->textField()->setText(QStringLiteral("ann"));
    screen->passwordCell()->textField()->setText(QStringLiteral("pw1234"));
    screen->submit();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !screen->authRequest(); }));
    ASSERT_EQ(delegate->accounts.size(), 1u);
    EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("instapaper"));
    EXPECT_EQ(server.lastRequest().target.find("pw1234"), std::string::npos);

    *body = R"({"success":false,"errorcode":1102})";
    auto refused = makeScreen(QStringLiteral("instapaper"));
    refused->usernameCell()->textField()->setText(QStringLiteral("ann"));
    refused->passwordCell()->textField()->setText(QStringLiteral("nope"));
    refused->submit();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !refused->authRequest(); }));
    EXPECT_EQ(delegate->accounts.size(), 1u);
    ASSERT_EQ(delegate->finishes.size(), 1u);
    EXPECT_TRUE(delegate->finishes.front());
    EXPECT_FALSE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(TSAccountSetupViewControllerTest, CancelStopsAUserNameSignInInFlight)
{
    server.serveStalled(".*",
        R"({"success":true,"myReadLaterServices":[{"service":"instapaper","userid":"9","isNew":true}]})",
        false);
    auto screen = makeScreen(QStringLiteral("instapaper"));
    screen->usernameCell()->textField()->setText(QStringLiteral("ann"));
    screen->passwordCell()->textField()->setText(QStringLiteral("pw1234"));
    screen->submit();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    screen->cancelButtonTapped();
    server.releaseStalls();
    testsupport::pumpEvents(10);
    EXPECT_TRUE(delegate->accounts.empty());
    ASSERT_EQ(delegate->finishes.size(), 1u);
    EXPECT_FALSE(delegate->finishes.front());
}

// A single sign-on through the device's accounts: the chooser lists them and another account; the
// one picked signs the reverse authentication, and its token (in the body, never the address) signs
// the person in with the service.
TEST_F(TSAccountSetupViewControllerTest, ADeviceAccountPickedInTheChooserSignsInWithItsToken)
{
    auto accounts = std::make_shared<AccountSetupDeviceAccounts>();
    accounts->accounts = { { QStringLiteral("acc-1"), QStringLiteral("ann") },
        { QStringLiteral("acc-2"), QStringLiteral("bob") } };
    TSSystemAccountStore::setShared(accounts);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { TSSystemAccountStore::setShared(nullptr); });
    server.server().Get(".*getReverseAuth.*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"success":true,"auth":"AUTH","appKey":"KEY"})", "application/json");
    });
    server.server().Post(".*loginWithToken.*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            R"({"success":true,"myServices":[{"service":"twitter","userid":"5","isNew":true}]})",
            "application/json");
    });
    auto screen = makeScreen(QStringLiteral("twitter"));
    ASSERT_EQ(screen->authenticationMode(), QStringLiteral("sso"));
    screen->view();
    ASSERT_TRUE(screen->nativeSSOController());
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return screen->nativeSSOController()->accounts().size() == 2; }));
    auto& table = *screen->tableView();
    ASSERT_EQ(screen->numberOfRowsInSection(table, 0), 3);
    EXPECT_EQ(screen->cellForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0))->textLabel()->text(),
        QStringLiteral("bob"));

    screen->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !delegate->accounts.empty(); }));
    EXPECT_EQ(accounts->signedFor, QStringList { QStringLiteral("bob") });
    EXPECT_EQ(delegate->accounts.front()->serviceName(), QStringLiteral("twitter"));
    const auto sent = server.lastRequest();
    EXPECT_NE(sent.path.find("/v1/users/loginWithToken"), std::string::npos);
    EXPECT_NE(sent.body.find("access_token="), std::string::npos);
    EXPECT_EQ(sent.target.find("tok-1"), std::string::npos);
    EXPECT_FALSE(screen->nativeSSOController());
}

// Without an account on the device (or when the person picks another account) the service's web
// page takes the sign-on's place.
TEST_F(TSAccountSetupViewControllerTest, WithoutADeviceAccountTheSignOnGivesWayToTheWebPage)
{
    auto screen = makeScreen(QStringLiteral("twitter"));
    screen->view();
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return screen->authenticationMode() == QStringLiteral("web"); }));
    EXPECT_FALSE(screen->nativeSSOController());
    ASSERT_TRUE(screen->webView());
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_TRUE(delegate->finishes.empty());
}
