/*
 * Follows a web sign-in from the authorization page to the login client. The root view controller
 * provides a sheet that acts as the shared authentication browser; the sheet lets web pages load,
 * catches the application's own return address and passes it on after closing, and the application
 * delegate then routes such an address to the Facebook client. Which address counts as the return
 * is decided by the Facebook app identifier, which the fixture sets to 4242, so "fb4242" is ours
 * and "fb999" belongs to someone else.
 */
#include "RootTestSupport.h"

#include "app/TSSignInWebSheet.h"
#include "app/TSWindow.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/WebView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "user/TSFacebookLoginClient.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSWebAuthenticationBrowser.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

// A Facebook login client that only records the addresses offered to it.
class SignInPathFacebookClient : public TSFacebookLoginClient {
public:
    // These fixed answers describe a session that was never opened and refuses to open, so no test
    // here can pass on account of an existing login.
    void closeAndClearTokenInformation() override { }
    bool isOpen() const override { return false; }
    SessionState state() const override { return SessionState::Created; }
    QStringList grantedPermissions() const override { return {}; }
    QString accessToken() const override { return {}; }
    void renewSystemCredentials(ErrorCompletion) override { }
    bool openActiveSessionWithReadPermissions(const QStringList&, OpenCompletion) override { return false; }
    void requestNewPublishPermissions(const QStringList&, const QString&, ErrorCompletion) override { }
    bool handleOpenURL(const platform::URL& url) override
    {
        // Every address is accepted and recorded, so when an open is refused the refusal was made
        // before the client was asked.
        seen << url.absoluteString();
        return true;
    }
    QStringList seen;
};

class SignInPathTest : public RootTest {
protected:
    void SetUp() override
    {
        RootTest::SetUp();
        TSFacebookSingleSignOnController::setFacebookAppIdentifier(QStringLiteral("4242"));
    }
    // The shared client and the identifier are process-wide and have to be cleared; the window
    // goes before the base fixture is taken down.
    void TearDown() override
    {
        TSFacebookLoginClient::setShared(nullptr);
        TSFacebookSingleSignOnController::setFacebookAppIdentifier(QString());
        window.reset();
        RootTest::TearDown();
    }

    std::shared_ptr<TestRoot> rootOnWindow()
    {
        auto root = makeRoot();
        // The window is kept in the fixture because the root must stay installed on it after this
        // method returns, until TearDown.
        window = std::make_shared<TSWindow>(platform::Rect(0, 0, 768, 1024));
        platform::ViewController::installAsRoot(*window, root);
        return root;
    }

    // Lets the sheet's slide and the posted hand-over run.
    void settle()
    {
        // Each round commits pending layer changes, moves time on by half a second and runs posted
        // events. Three rounds, 1.5 seconds in all, leave room for work that one round starts and
        // a later one finishes.
        for (int i = 0; i < 3; ++i) {
            platform::Transaction::flush();
            advance(0.5);
            testsupport::pumpEvents();
        }
    }

    std::shared_ptr<TSWindow> window;
};

TEST_F(SignInPathTest, TheRootLendsItsSignInSheetAsTheBrowserWhileItLives)
{
    auto root = makeRoot();
    ASSERT_TRUE(root->signInBrowser());
    EXPECT_EQ(TSWebAuthenticationBrowser::shared(), root->signInBrowser());
    // The fixture holds its own reference to the root, so both have to be dropped before the root
    // can go away.
    testRoot.reset();
    root.reset();
    // The shared browser must not keep the sheet alive, and must read as null once its root is
    // gone.
    EXPECT_EQ(TSWebAuthenticationBrowser::shared(), nullptr);
}

// The authorization page shows in a sheet over the root; web addresses load in it, the return
// address closes it and reaches the application on the next turn, and anything else is refused.
TEST_F(SignInPathTest, TheSheetShowsTheWebPageAndHandsOnlyTheReturnAddressToTheApplication)
{
    auto root = rootOnWindow();
    QStringList returned;
    auto sheet
        = TSSignInWebSheet::create(root, [&](const platform::URL& url) { returned << url.absoluteString(); });

    // An address that is no web page is refused before anything is presented.
    EXPECT_FALSE(sheet->openAuthorizationURL(platform::URL(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(sheet->isShowing());
    ASSERT_TRUE(sheet->openAuthorizationURL(
        platform::URL(QStringLiteral("https://www.facebook.com/dialog/oauth?client_id=4242"))));
    ASSERT_TRUE(sheet->isShowing());
    EXPECT_EQ(root->topModalViewController(), sheet->sheet());
    auto& web = *sheet->webView();

    struct Case {
        const char* name;
        const char* url;
        bool loads;
    };
    const Case cases[] = {
        { "aWebPage", "https://www.facebook.com/login", true },
        { "aScript", "javascript:alert(1)", false },
        { "aCommandOfOurs", "tessary://showSearch?term=x", false },
        { "anotherApplicationsFacebookReturn", "fb999://authorize#access_token=t", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accepts any assertion message raised in this scope, so a refusal that also asserts does
        // not fail the test.
        testsupport::ExpectAssertions quiet(::testing::_);
        EXPECT_EQ(sheet->webViewShouldStartLoad(
                      web, platform::URL(QString::fromLatin1(c.url)), platform::WebViewNavigationType::Other),
            c.loads);
        // A refused address stops only that load; the person can go on with the page in the sheet.
        EXPECT_TRUE(sheet->isShowing());
    }
    // Runs whatever the four cases may have posted, so that a late hand-over of a refused address
    // would show up in the list.
    settle();
    EXPECT_TRUE(returned.isEmpty());

    const QString answer = QStringLiteral("fb4242://authorize#access_token=t");
    // The answer is false as for a refused address, because the return address is not a page to
    // load either; the difference is that the sheet closes.
    EXPECT_FALSE(
        sheet->webViewShouldStartLoad(web, platform::URL(answer), platform::WebViewNavigationType::Other));
    EXPECT_FALSE(sheet->isShowing());
    EXPECT_TRUE(returned.isEmpty()) << "handed over on the next turn, out of the web view's call";
    settle();
    EXPECT_EQ(returned, QStringList { answer });
    EXPECT_EQ(root->topModalViewController(), nullptr);

    // Cancelled: the sheet goes and nothing is handed over.
    ASSERT_TRUE(sheet->openAuthorizationURL(platform::URL(QStringLiteral("https://getpocket.com/auth"))));
    // The same sheet object is opened a second time, so closing it must leave it reusable.
    settle();
    sheet->close();
    settle();
    EXPECT_FALSE(sheet->isShowing());
    EXPECT_EQ(root->topModalViewController(), nullptr);
    // The one entry is the answer from the first round; cancelling added none.
    EXPECT_EQ(returned.size(), 1);
}

// Facebook's return reaches the login client through the application's open-URL handling; another
// application's Facebook address does not.
TEST_F(SignInPathTest, TheApplicationRoutesFacebooksReturnToTheLoginClient)
{
    auto client = std::make_shared<SignInPathFacebookClient>();
    // The client is in place before the application launches, so the launched delegate finds this
    // one.
    TSFacebookLoginClient::setShared(client);
    launch();
    EXPECT_TRUE(delegate->openURL(platform::URL(QStringLiteral("fb4242://authorize#access_token=t")),
        TSAppDelegate::URLOrigin::Outside));
    EXPECT_FALSE(delegate->openURL(platform::URL(QStringLiteral("fb999://authorize#access_token=t")),
        TSAppDelegate::URLOrigin::Outside));
    // The client would have taken the second address too, so its absence shows that the delegate
    // compared the identifier first.
    EXPECT_EQ(client->seen, QStringList { QStringLiteral("fb4242://authorize#access_token=t") });
}

} // namespace
} // namespace apptest
