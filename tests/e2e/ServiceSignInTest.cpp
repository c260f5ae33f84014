// A service that signs in by single sign-on, on each form's running root against the demo service:
// with no account on the device the sheet falls back to the service's web page, which the demo
// service serves; the person signs in, signs out, meets a refusal that comes while the sheet is still
// sliding in, and signs in again.
#include "DemoRootTest.h"

#include "DemoService.h"

#include "accounts/TSAccountSetupViewController.h"
#include "foundation/TSPreferences.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

#include "platform/base/URL.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QtCore/QRegularExpression>

class ServiceSignIn : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        engine = std::make_unique<testsupport::FakeWebEngine>();
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        TSUser::currentUser()->setUserId(7);
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        sheet.reset();
        DemoRootTest::TearDown();
        // The web views it served go first.
        engine.reset();
    }
    void showPadRoot()
    {
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        padRoot = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(padRoot);
        window->makeKeyAndVisible();
        run(0.5);
    }
    std::shared_ptr<TSRootViewController> root() const
    {
        return padRoot ? std::static_pointer_cast<TSRootViewController>(padRoot)
                       : std::static_pointer_cast<TSRootViewController>(phoneRoot);
    }
    // Opens the service's sign-in on the root and turns the loop, not the clock, until its page
    // loads: the sheet is still sliding in.
    std::shared_ptr<TSAccountSetupViewController> openSignIn(const QString& serviceName)
    {
        const std::size_t pagesBefore = engine->pages().size();
        root()->presentAccountSetupControllerWithServiceNamed(serviceName, nullptr);
        sheet = std::dynamic_pointer_cast<platform::NavigationController>(root()->presentedViewController());
        if (!sheet)
            return nullptr;
        const auto screen
            = std::dynamic_pointer_cast<TSAccountSetupViewController>(sheet->topViewController());
        if (!screen)
            return nullptr;
        testsupport::pumpUntil(
            [&] { return engine->pages().size() > pagesBefore && engine->lastPage()->isLoading(); });
        return screen;
    }
    // The page the demo service serves for the sheet's load, shown; answers the address its one
    // button leads to.
    platform::URL showServedPage()
    {
        auto* page = engine->lastPage();
        if (!page || page->loads().empty())
            return platform::URL();
        const platform::URL address = page->loads().back().url;
        httplib::Client client("127.0.0.1", service->port());
        const auto answer = client.Get(address.toQUrl().path(QUrl::FullyEncoded).toStdString() + "?"
            + address.toQUrl().query(QUrl::FullyEncoded).toStdString());
        if (!answer || answer->status != 200)
            return platform::URL();
        page->finishLoad();
        static const QRegularExpression link(QStringLiteral("<a class=\"allow\" href=\"([^\"]*)\""));
        const auto match = link.match(QString::fromStdString(answer->body));
        if (!match.hasMatch())
            return platform::URL();
        return platform::URL(match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    }
    std::shared_ptr<TSAccount> twitterAccount() const
    {
        return std::dynamic_pointer_cast<TSAccount>(
            TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    }
    void walkThroughTheSignIns()
    {
        // No account on the device: the sheet goes on to Twitter's page, and the person allows it.
        auto screen = openSignIn(QStringLiteral("twitter"));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->authenticationMode(), QStringLiteral("web"));
        run(1);
        EXPECT_FALSE(sheet->isBeingPresented());
        const platform::URL allow = showServedPage();
        ASSERT_EQ(allow.scheme(), QStringLiteral("tessary")) << "the page leads back to the reader";
        engine->lastPage()->navigate(allow);
        // The token's exchange is a real round-trip to the loopback service.
        testsupport::pumpUntil([&] { return twitterAccount() != nullptr; });
        run(1);
        EXPECT_FALSE(root()->presentedViewController()) << "the sheet goes once the account is in";
        ASSERT_TRUE(twitterAccount());
        EXPECT_EQ(twitterAccount()->screenName(), QStringLiteral("demo_twitter"));

        // Signing out forgets it.
        TSUser::currentUser()->signOutAccount(twitterAccount(), true);
        testsupport::pumpUntil([&] { return twitterAccount() == nullptr; });
        run(0.5);
        EXPECT_FALSE(twitterAccount());

        // The service refuses the next sign-in while the sheet is still coming in.
        httplib::Client client("127.0.0.1", service->port());
        const auto armed = client.Post("/demo/failNextSignIn");
        ASSERT_TRUE(armed && armed->status == 200);
        screen = openSignIn(QStringLiteral("twitter"));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(sheet->isBeingPresented());
        const platform::URL refusal = showServedPage();
        ASSERT_EQ(refusal.scheme(), QStringLiteral("tessary"));
        engine->lastPage()->navigate(refusal);
        testsupport::pumpUntil([] { return !platform::AlertView::visibleAlerts().empty(); });
        ASSERT_TRUE(sheet->isBeingPresented()) << "the refusal came while the sheet slid in";
        EXPECT_FALSE(platform::AlertView::visibleAlerts().empty()) << "the person hears of it at once";
        run(1);
        EXPECT_FALSE(root()->presentedViewController()) << "the sheet goes once it is in";
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        EXPECT_FALSE(twitterAccount());

        // And the next sign-in opens as the first did and brings the account.
        screen = openSignIn(QStringLiteral("twitter"));
        ASSERT_TRUE(screen) << "a later sign-in sheet is not refused";
        run(1);
        const platform::URL again = showServedPage();
        ASSERT_EQ(again.scheme(), QStringLiteral("tessary"));
        engine->lastPage()->navigate(again);
        testsupport::pumpUntil([&] { return twitterAccount() != nullptr; });
        run(1);
        EXPECT_FALSE(root()->presentedViewController());
        EXPECT_TRUE(twitterAccount());
    }

    std::unique_ptr<testsupport::FakeWebEngine> engine;
    std::shared_ptr<platform::NavigationController> sheet;
};

TEST_F(ServiceSignIn, OnTheTabletASingleSignOnGoesThroughTheServicesPage)
{
    showPadRoot();
    walkThroughTheSignIns();
}

TEST_F(ServiceSignIn, OnThePhoneASingleSignOnGoesThroughTheServicesPage)
{
    showPhoneRoot();
    walkThroughTheSignIns();
}

// A read-later service whose own application is not on the device signs in on its page at once.
TEST_F(ServiceSignIn, TheReadLaterServiceWithoutItsApplicationSignsInOnItsPage)
{
    showPadRoot();
    const auto screen = openSignIn(QStringLiteral("readitlater"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->authenticationMode(), QStringLiteral("web"));
    run(1);
    const platform::URL allow = showServedPage();
    ASSERT_EQ(allow.scheme(), QStringLiteral("tessary"));
    engine->lastPage()->navigate(allow);
    testsupport::pumpUntil([] { return !TSUser::currentUser()->readLaterAccounts().empty(); });
    run(1);
    EXPECT_FALSE(root()->presentedViewController());
    EXPECT_FALSE(TSUser::currentUser()->readLaterAccounts().empty());
}
