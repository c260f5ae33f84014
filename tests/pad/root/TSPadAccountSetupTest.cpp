/*
 * Puts the account setup through its sign-in paths by setting state on root, calling one setup
 * method and reading back what root recorded. Inputs are fields such as pendingAction, tocSelected
 * and demoMode; results appear in calls, alerts, modal and setupScreen. Work that has to wait for
 * a screen to go away sits in root->pendingDismissCompletion until finishDismissal runs it, so a
 * test can look at the state before and after the dismissal.
 */
#include "PanelsTestSupport.h"

#include "pad/root/TSPadAccountSetup.h"

#include "platform/base/Logger.h"
#include "platform/ui/NavigationController.h"
#include "support/ExpectAssertions.h"

using namespace panelstest;

namespace {

class TSPadAccountSetupTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        // The setup is built on *root, so the base fixture has to be set up first; TearDown goes
        // the other way and lets go of the setup before the base.
        setup = TSPadAccountSetup::create(*root);
    }
    void TearDown() override
    {
        setup.reset();
        PanelsTest::TearDown();
    }

    // The presented sign-in screen finishes its dismissal.
    void finishDismissal()
    {
        // The slot is emptied before the completion runs, so a second call finds nothing to run
        // and a completion may store a new one.
        if (auto completion = std::exchange(root->pendingDismissCompletion, nullptr))
            completion();
    }

    std::shared_ptr<TSPadAccountSetup> setup;
};

TEST_F(TSPadAccountSetupTest, SignInScreenOpensInAFormSheetWithItsOrigin)
{
    // The rows pin an order of precedence: each one switches off the source that won the row
    // before and leaves the weaker ones on. "pending action" still has the table of contents and
    // the guide set, yet expects OnDemand.
    const struct {
        const char* name;
        QString given;
        bool relogin;
        bool pending;
        bool toc;
        bool guide;
        QString origin;
    } rows[] = {
        { "given", "usageSocialLoginOriginFSS", true, true, true, true, "usageSocialLoginOriginFSS" },
        { "relogin", "", true, true, true, true, "usageSocialLoginOriginRelogin" },
        { "pending action", "", false, true, true, true, "usageSocialLoginOriginOnDemand" },
        { "table of contents", "", false, false, true, true, "usageSocialLoginOriginTOC" },
        { "content guide", "", false, false, false, true, "contentGuide" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root->pendingAction = row.pending ? std::function<void()>([] {}) : nullptr;
        root->tocSelected = row.toc;
        root->contentGuideVisible = row.guide;
        setup->presentAccountSetupControllerWithServiceNamed(QStringLiteral("chirp"),
            row.relogin ? account(QStringLiteral("chirp")) : nullptr, 2, row.given,
            QStringLiteral("welcome"));
        EXPECT_EQ(root->setupScreen->origin, row.origin);
    }
    // From here on the checks read what the last row presented. The 2 and "welcome" were the same
    // for all rows, so it does not matter which row is looked at.
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(root->modal);
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(navigation->topViewController(), root->setupScreen->controller);
    EXPECT_EQ(root->setupScreen->facebook, 2u);
    EXPECT_EQ(root->setupScreen->lightbox, QStringLiteral("welcome"));
    EXPECT_TRUE(root->setupScreen->cancelButton);

    // Nowhere known: logged as an error, and the screen still opens.
    root->pendingAction = nullptr;
    root->tocSelected = root->contentGuideVisible = false;
    {
        // The inner block ends the expectation right after this one call, so an error logged later
        // in the test is not covered by it.
        testsupport::ExpectAssertions expected;
        setup->presentAccountSetupControllerWithServiceNamed(QStringLiteral("chirp"), nullptr, 0, {}, {});
        EXPECT_TRUE(
            expected.contains(platform::LogFlagError, QStringLiteral("Account setup from unknown origin")));
    }
    EXPECT_TRUE(root->setupScreen->origin.isEmpty());

    // The own service goes to its own screens; the in-store demo opens none.
    root->calls.clear();
    setup->presentAccountSetupControllerWithServiceNamed(QStringLiteral("tessary"), nullptr, 0, {}, {});
    root->demoMode = true;
    setup->presentAccountSetupControllerWithServiceNamed(QStringLiteral("chirp"), nullptr, 0, {}, {});
    // The whole list is compared, so an extra call or a changed order fails too. The first entry
    // comes from the call made before demoMode was set, the second from the one after.
    EXPECT_EQ(
        root->calls, (QStringList { "handleTessaryAccountButtonTapped", "showInStoreInfoViewController" }));
}

TEST_F(TSPadAccountSetupTest, PendingActionRunsOnceAfterTheScreenIsGone)
{
    int performed = 0;
    root->pendingAction = [&] { ++performed; };
    // No origin and no relogin account are passed, so the waiting action decides the origin, which
    // comes back in the recorded event below.
    setup->presentAccountSetupControllerWithServiceNamed(QStringLiteral("chirp"), nullptr, 0, {}, {});
    setup->accountSetupViewControllerDidFetchAccount(
        *root->setupScreen, account(QStringLiteral("chirp")), false, QString(), 0);
    EXPECT_TRUE(root->called("tryAddAccount:chirp/1"));
    EXPECT_TRUE(root->called("uncacheFeedsForServiceSections:chirp"));
    EXPECT_TRUE(root->called("recordAddServiceEvent:chirp:usageSocialLoginOriginOnDemand"));
    // The account is already added here, but the action must not run while the sign-in screen is
    // still going away: the count goes from 0 to 1 in finishDismissal.
    EXPECT_EQ(performed, 0);
    finishDismissal();
    EXPECT_EQ(performed, 1);
    // The waiting action takes the place of opening the service's section; without one, a new
    // account does open it.
    EXPECT_FALSE(root->called("showFeedForTOCSectionOfService:chirp"));

    // Without a screen to dismiss, it runs right away, still once.
    root->pendingAction = [&] { ++performed; };
    setup->didFetchAccount(account(QStringLiteral("chirp")), nullptr);
    EXPECT_EQ(performed, 2);
    finishDismissal();
    EXPECT_EQ(performed, 2);
}

TEST_F(TSPadAccountSetupTest, ReloginSwapsOnlyForADifferentAccount)
{
    // What counts is the account's id: 1 over 1 keeps the account, while 2 over 1 removes chirp/1
    // and adds chirp/2.
    const auto old = account(QStringLiteral("chirp"), QStringLiteral("1"));
    setup->didFetchAccount(account(QStringLiteral("chirp"), QStringLiteral("1")), old);
    EXPECT_FALSE(root->called("removeAccount:chirp/1"));
    EXPECT_FALSE(root->called("showLastSelectedTOCViewAnimated"));
    // A relogin does not open the section either.
    EXPECT_FALSE(root->called("showFeedForTOCSectionOfService:chirp"));

    setup->didFetchAccount(account(QStringLiteral("chirp"), QStringLiteral("2")), old);
    // The calls are not cleared in between, but the checks above showed that this entry and the
    // removal were still absent, so both come from the second sign-in.
    EXPECT_TRUE(root->called("showLastSelectedTOCViewAnimated"));
    EXPECT_TRUE(root->called("removeAccount:chirp/1"));
    EXPECT_TRUE(root->called("tryAddAccount:chirp/2"));
    // The swap is over by the time didFetchAccount returns; the flag must not stay up after it.
    EXPECT_FALSE(setup->isSwappingAccounts());
}

TEST_F(TSPadAccountSetupTest, SignInFromARoadblockLogsItsExitAndOpensTheSection)
{
    root->roadblock = true;
    setup->didFetchAccount(account(QStringLiteral("paper")), nullptr);
    EXPECT_TRUE(root->called("logGenericEvent:roadblockPage:paper:signIn"));
    EXPECT_TRUE(root->called("showFeedForTOCSectionOfService:paper"));

    // A failed sign-in says so and installs nothing.
    root->calls.clear();
    setup->didFetchAccount(nullptr, nullptr);
    ASSERT_EQ(root->alerts.size(), 1u);
    EXPECT_EQ(root->alerts[0].title, QStringLiteral("Unable to Add Account"));
    // The filter matches the bare name, so an add for whatever service would be found.
    EXPECT_TRUE(root->calls.filter(QStringLiteral("tryAddAccount")).isEmpty());

    // A screen that finished without an account drops the waiting action.
    root->pendingAction = [] {};
    setup->accountSetupViewControllerDidFinish(*root->setupScreen, true);
    EXPECT_FALSE(root->pendingAction);
    EXPECT_TRUE(root->called("dismissModalViewControllerAnimated"));
}

} // namespace

// A post that needs an account the person lacks offers the services to add in a form sheet; Cancel
// lets go of the post, a service picked opens its sign-in in the sheet's place and keeps the post
// waiting for the account.
TEST_F(TSPadAccountSetupTest, TheComposePickerOpensTheServicesSignInOrCancelsThePost)
{
    // This action stands for the post. It is set once for both halves of the test: picking a
    // service must leave it in place, so that the cancel further down has something to drop.
    root->pendingAction = [] {};
    setup->showAddAccountWithCompose();
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(root->modal);
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ModalPresentationStyle::FormSheet);
    ASSERT_TRUE(root->pickerServiceToAdd);
    // The picker's callbacks were handed to root, and the test calls them in place of a tap.
    root->pickerServiceToAdd(QStringLiteral("chirp"));
    EXPECT_TRUE(root->pendingAction) << "the post still waits for the account";
    ASSERT_TRUE(root->setupScreen);
    // The modal is read again because navigation was taken while the picker was still up.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::NavigationController>(root->modal)->topViewController(),
        root->setupScreen->controller);

    setup->showAddAccountWithCompose();
    root->pickerCancelled();
    EXPECT_FALSE(root->pendingAction);
}
