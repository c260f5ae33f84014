/*
 * Takes one account through its removal. The profile form sits in a navigation controller, its
 * delete row pushes the web screen, and a fake engine lets that screen's page ask for the sign-out
 * three times: answered No, answered Yes, and refused without a question. The stages share one
 * form, page and delegate, and each starts from the state the last one left, so their order
 * matters. The account lives in the shared current user, which the checks read back, while the
 * delegate counts how often the form ended.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "foundation/TSPreferences.h"
#include "user/TSAccount.h"
#include "web/TSWebViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>

namespace {

const platform::URL kRemovalPage(QStringLiteral("https://accounts.example.org/remove"));
const platform::URL kSignOutCommand(QStringLiteral("tessary:request-app-sign-out"));

class RemovalPageRecordingDelegate : public TSTessaryAccountSetupViewControllerDelegate {
public:
    void tessaryAccountSignUpViewControllerDidFinish(TSTessaryAccountSetupViewController&, bool) override
    {
        ++finishes;
    }
    int finishes = 0;
};

} // namespace

// The profile form's Delete Account row opens the configured page in the web screen; only that page
// (from a host the web screens trust) may ask to sign out, and the person says yes first: then the
// own account leaves the device and the form ends.
class TSTessaryAccountRemovalPageTest : public AccountRequestTest {
protected:
    void TearDown() override
    {
        // The alert list is static, so an alert left by an assertion that stopped the test early
        // would still be there for the next one. Cancel is the answer that keeps the account.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        page.reset();
        navigation.reset();
        form.reset();
        testsupport::pumpEvents();
        // The standard defaults outlive the test. Without this a later test would meet this page
        // and this trusted pattern.
        const auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("AccountRemoveURLString"));
        defaults->removeObjectForKey(QStringLiteral("TrustedWebViewDomainPattern"));
        AccountRequestTest::TearDown();
    }
    std::shared_ptr<platform::AlertView> alert() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    // Members are destroyed in reverse order, so the engine outlives the form, the stack and the
    // page declared after it.
    testsupport::FakeWebEngine engine;
    std::shared_ptr<TSTessaryAccountSetupViewController> form;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<TSWebViewController> page;
};

TEST_F(TSTessaryAccountRemovalPageTest, TheDeleteRowOpensThePageWhoseSignOutThePersonConfirms)
{
    testsupport::ExpectAssertions refusal(::testing::_);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(
        QStringLiteral("AccountRemoveURLString"), platform::Value(kRemovalPage.absoluteString()));
    // The value is a pattern, hence the escaped dots. The configured page's host matches it; the
    // host visited at the end does not.
    defaults->setObject(
        QStringLiteral("TrustedWebViewDomainPattern"), platform::Value("accounts\\.example\\.org"));
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    TSUser::currentUser()->setTessaryAccount(account);
    ASSERT_FALSE(TSUser::currentUser()->accountsForServiceID(QStringLiteral("tessary")).empty());

    auto delegate = std::make_shared<RemovalPageRecordingDelegate>();
    form = TSTessaryAccountSetupViewController::create();
    form->setDelegate(delegate);
    form->setExistingAccount(account);
    navigation = platform::NavigationController::create(form);
    navigation->view();
    const auto& rows = form->tableViewCells();
    // The row is looked up by its cell, so moving or adding rows does not break the test. The
    // distance from begin() is the row number: a cell found at begin() + 7 is row 7 of section 0.
    const auto row = std::find(rows.begin(), rows.end(),
        std::static_pointer_cast<platform::TableViewCell>(form->deleteAccountCell()));
    ASSERT_NE(row, rows.end());
    form->didSelectRowAtIndexPath(
        *form->tableView(), platform::IndexPath::forRow(std::int32_t(row - rows.begin()), 0));
    page = std::dynamic_pointer_cast<TSWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // Only the host and the parameter's name are compared, because the opened address carries a
    // query that the configured one lacks.
    EXPECT_EQ(page->url().host(), kRemovalPage.host());
    EXPECT_TRUE(page->url().absoluteString().contains(QStringLiteral("userid=")))
        << "the page learns who asks";
    page->view();
    testsupport::pumpEvents();
    ASSERT_TRUE(engine.lastPage());
    engine.lastPage()->finishLoad();
    testsupport::pumpEvents();

    EXPECT_FALSE(engine.lastPage()->navigate(kSignOutCommand)) << "the command never loads";
    ASSERT_TRUE(alert()) << "the person is asked";
    alert()->tapButtonAtIndex(alert()->cancelButtonIndex());
    testsupport::pumpEvents();
    EXPECT_FALSE(TSUser::currentUser()->accountsForServiceID(QStringLiteral("tessary")).empty())
        << "No keeps the person signed in";
    EXPECT_EQ(delegate->finishes, 0);

    // The same page asks again: an earlier No does not block a later request.
    engine.lastPage()->navigate(kSignOutCommand);
    ASSERT_TRUE(alert());
    alert()->tapButtonAtIndex(alert()->firstOtherButtonIndex());
    testsupport::pumpEvents();
    EXPECT_TRUE(TSUser::currentUser()->accountsForServiceID(QStringLiteral("tessary")).empty());
    EXPECT_EQ(delegate->finishes, 1);

    // A page the removal page led to elsewhere may not ask.
    ASSERT_TRUE(engine.lastPage()->navigate(platform::URL(QStringLiteral("https://elsewhere.example.com/"))));
    // The other page has to finish loading first, so that it is the one asking when the command is
    // sent.
    testsupport::pumpEvents();
    engine.lastPage()->finishLoad();
    testsupport::pumpEvents();
    // Compared with the count just before and not with zero, so the check does not depend on what
    // is still listed from the rounds above.
    const auto alertsBefore = platform::AlertView::visibleAlerts().size();
    EXPECT_FALSE(engine.lastPage()->navigate(kSignOutCommand));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), alertsBefore) << "nobody is asked";
    EXPECT_GE(refusal.count(platform::LogFlagWarning, QStringLiteral("from a page we did not load")), 1);
}
