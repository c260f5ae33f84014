#include "accounts/AccountTestSupport.h"

#include "accounts/TSAccountWebPageViewController.h"
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "foundation/TSPreferences.h"
#include "user/TSAccount.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>

namespace {

const platform::URL kRemovalPage(QStringLiteral("https://accounts.example.org/remove"));

class RemovalPageRecordingDelegate : public TSTessaryAccountSetupViewControllerDelegate {
public:
    void tessaryAccountSignUpViewControllerDidFinish(TSTessaryAccountSetupViewController&, bool) override
    {
        ++finishes;
    }
    int finishes = 0;
};

} // namespace

// The account removal page: only the page the reader opened may ask it to sign out, and the person
// says yes first.
class TSAccountWebPageViewControllerTest : public AccountRequestTest {
protected:
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        page.reset();
        testsupport::pumpEvents();
        AccountRequestTest::TearDown();
    }
    std::shared_ptr<platform::AlertView> alert() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    void openPage()
    {
        page->view();
        testsupport::pumpEvents();
        ASSERT_TRUE(engine.lastPage());
        engine.lastPage()->finishLoad();
        testsupport::pumpEvents();
    }

    testsupport::FakeWebEngine engine;
    std::shared_ptr<TSAccountWebPageViewController> page;
};

TEST_F(TSAccountWebPageViewControllerTest, OnlyTheOpenedPageMayAskAndThePersonConfirms)
{
    int signOuts = 0;
    page = TSAccountWebPageViewController::create(kRemovalPage, QStringLiteral("Delete Account"));
    page->setSignOutHandler([&] { ++signOuts; });
    openPage();
    const platform::URL command(TSAccountWebPageViewController::kSignOutCommand);

    EXPECT_FALSE(engine.lastPage()->navigate(command)) << "the command never loads";
    ASSERT_TRUE(alert()) << "the person is asked";
    EXPECT_EQ(signOuts, 0);
    alert()->tapButtonAtIndex(alert()->cancelButtonIndex());
    testsupport::pumpEvents();
    EXPECT_EQ(signOuts, 0) << "No keeps the person signed in";

    engine.lastPage()->navigate(command);
    ASSERT_TRUE(alert());
    alert()->tapButtonAtIndex(alert()->firstOtherButtonIndex());
    testsupport::pumpEvents();
    EXPECT_EQ(signOuts, 1);

    // A page the removal page led to elsewhere may not ask.
    ASSERT_TRUE(engine.lastPage()->navigate(platform::URL(QStringLiteral("https://elsewhere.example.com/"))));
    testsupport::pumpEvents();
    engine.lastPage()->finishLoad();
    testsupport::pumpEvents();
    const auto alertsBefore = platform::AlertView::visibleAlerts().size();
    EXPECT_FALSE(engine.lastPage()->navigate(command));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), alertsBefore) << "nobody is asked";
    EXPECT_EQ(signOuts, 1);
}

// The profile form's Delete Account row opens the configured page; a sign-out the person confirms
// there removes the own account from the device and ends the form.
TEST_F(TSAccountWebPageViewControllerTest, TheProfileFormsDeleteRowOpensThePage)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("AccountRemoveURLString"), platform::Value(kRemovalPage.absoluteString()));
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    TSUser::currentUser()->setTessaryAccount(account);
    ASSERT_FALSE(TSUser::currentUser()->accountsForServiceID(QStringLiteral("tessary")).empty());

    auto delegate = std::make_shared<RemovalPageRecordingDelegate>();
    auto form = TSTessaryAccountSetupViewController::create();
    form->setDelegate(delegate);
    form->setExistingAccount(account);
    auto navigation = platform::NavigationController::create(form);
    navigation->view();
    const auto& rows = form->tableViewCells();
    const auto row = std::find(rows.begin(), rows.end(),
        std::static_pointer_cast<platform::TableViewCell>(form->deleteAccountCell()));
    ASSERT_NE(row, rows.end());
    form->didSelectRowAtIndexPath(
        *form->tableView(), platform::IndexPath::forRow(std::int32_t(row - rows.begin()), 0));
    page = std::dynamic_pointer_cast<TSAccountWebPageViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url().host(), kRemovalPage.host());
    EXPECT_TRUE(page->url().absoluteString().contains(QStringLiteral("userid=")))
        << "the page learns who asks";
    openPage();
    engine.lastPage()->navigate(platform::URL(TSAccountWebPageViewController::kSignOutCommand));
    ASSERT_TRUE(alert());
    EXPECT_EQ(delegate->finishes, 0);
    alert()->tapButtonAtIndex(alert()->firstOtherButtonIndex());
    testsupport::pumpEvents();
    EXPECT_TRUE(TSUser::currentUser()->accountsForServiceID(QStringLiteral("tessary")).empty());
    EXPECT_EQ(delegate->finishes, 1);
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("AccountRemoveURLString"));
}
