/*
 * Runs the account management list, the account info screen and the sign-in hand-over against a
 * service list written to disk. A test signs accounts into the shared TSUser, shows a screen
 * through the base fixture and selects rows by calling the table callbacks itself. It then reads
 * the outcome from the navigation stack, the visible alerts or a recording delegate. The current
 * user and the default service manager are shared by the whole process, so the fixture resets both
 * before and after a test.
 */
#include "settings/SettingsTestSupport.h"

#include "accounts/TSAccountInfoViewController.h"
#include "accounts/TSAccountManagementViewController.h"
#include "accounts/TSAccountSettingsScreens.h"
#include "foundation/TSStringManager.h"
#include "model/TSModelObject.h"
#include "net/TSConfigUpdater.h"
#include "settings/TSRootSettingsViewController.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// Each entry stands for one case: the own service, one with a setting of its own, one without, and
// one that offers no sign-in. Order matters, because the expected lists below follow the order of
// this array.
const char* const kManagementServices = R"({"version":1,"services":[
    {"id":"tessary","displayNameKey":"Tessary","authenticationMode":"native"},
    {"id":"twitter","displayNameKey":"Chirp","authenticationMode":"native",
        "settings":[{"type":"switch","key":"ChirpShowRetweets","titleKey":"Show Reposts"}]},
    {"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native"},
    {"id":"corp","displayNameKey":"Intranet","authenticationMode":"native","showSignIn":false}]})";

// The user id is the same for all accounts, so the tests tell them apart by service name. An empty
// screen name is allowed and is used below to reach the message that names nobody.
std::shared_ptr<TSAccount> managementAccount(const char* service, const char* screenName)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", QString::fromLatin1(service) }, { "userid", QStringLiteral("7") },
        { "screenname", QString::fromLatin1(screenName) } }.build());
}

// Keeps only the message of each fetched account, in call order, so entry i belongs to the i-th
// call. The account, the flag and the delay are dropped.
class ManagementRecordingDelegate : public TSAccountManagementViewControllerDelegate {
public:
    void accountManagementViewControllerDidFetchAccount(TSAccountManagementViewController&,
        TSAccountSetupViewController&, const std::shared_ptr<TSAccount>&, bool, const QString& message,
        double) override
    {
        messages << message;
    }
    QStringList messages;
};

// Keeps the order of the services, so a comparison checks the order of a list as well as its
// members.
QStringList managementNames(const std::vector<std::shared_ptr<TSService>>& services)
{
    QStringList names;
    for (const auto& service : services)
        names << service->identifier();
    return names;
}

} // namespace

class TSAccountManagementViewControllerTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
        // The list has to be on disk before the manager is reset, so that the manager created next
        // reads it. If the write fails, the fatal assertion in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(
            platform::writeFileAtomically(TSServiceManager::allServicesFilePath(), kManagementServices));
        TSServiceManager::resetDefaultManagerForTesting();
        TSAccountSettingsScreens::install();
    }
    void TearDown() override
    {
        // The failed sign-in test ends with its alert still up. Closing leftovers through their
        // cancel index chooses no other button, and it keeps them out of the sign-out test, which
        // expects exactly one alert.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        TSAccountSettingsScreens::uninstall();
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        // Pending writes are waited for before the user is forgotten, so a late one cannot land in
        // the next test's files.
        TSUser::waitUntilFilesWritten();
        TSUser::forgetCurrentUserForTesting();
        SettingsScreenTest::TearDown();
    }
};

// Signed-in services first, then those still to add; our own account and a service that offers no
// sign-in are not listed; the lists follow the person's sign-ins only.
TEST_F(TSAccountManagementViewControllerTest, TheTwoSectionsFollowThePersonsAccounts)
{
    TSUser::currentUser()->setTessaryAccount(managementAccount("tessary", "ann"));
    auto screen = TSAccountManagementViewController::create();
    show(screen);
    // With only the own account signed in, the signed-in section is left out instead of standing
    // empty. Table section 0 is therefore ToAdd here; once a service is signed in, section 0 is
    // SignedIn and ToAdd moves to 1.
    EXPECT_EQ(
        screen->visibleSections(), std::vector<std::int32_t> { TSAccountManagementViewController::ToAdd });
    EXPECT_EQ(managementNames(screen->loggedOutServices()), (QStringList { "twitter", "flickr" }));
    EXPECT_EQ(screen->titleForHeaderInSection(*screen->tableView(), 0),
        TSLocString(QStringLiteral("ADD_ACCOUNT_SECTION_TITLE")));

    // Another user's sign-in is not the person's.
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignInAccountNotification, std::make_shared<TSAccount>());
    EXPECT_TRUE(screen->loggedInServices().empty());

    TSUser::currentUser()->tryAddAccount(managementAccount("twitter", "ann_c"));
    TSUser::currentUser()->tryAddAccount(managementAccount("corp", "ann"));
    // Nothing tells the screen to reload: it follows the two additions by itself. The corp service
    // appears here although its showSignIn is false, because that flag only keeps it out of the
    // services to add.
    EXPECT_EQ(managementNames(screen->loggedInServices()), (QStringList { "twitter", "corp" }));
    EXPECT_EQ(managementNames(screen->loggedOutServices()), QStringList { "flickr" });
    EXPECT_EQ(screen->visibleSections(),
        (std::vector<std::int32_t> {
            TSAccountManagementViewController::SignedIn, TSAccountManagementViewController::ToAdd }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-management-tablet"));
}

// A signed-in row opens the account with its Sign Out; confirmed, the account goes and the list
// takes it back among the services to add.
TEST_F(TSAccountManagementViewControllerTest, ASignedInRowOpensTheAccountWhoseSignOutAsksFirst)
{
    // Signed in before the screen exists, so section 0 is SignedIn from the first load and row 0
    // in it is this account.
    TSUser::currentUser()->tryAddAccount(managementAccount("twitter", "ann_c"));
    auto screen = TSAccountManagementViewController::create();
    show(screen);
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(0, 0));
    advance(1);
    auto info = std::dynamic_pointer_cast<TSAccountInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->showsSignOutButton());
    EXPECT_EQ(info->title(), QStringLiteral("Chirp"));
    // The single section comes from the one switch in the service's "settings" entry; the account
    // adds no section of its own.
    EXPECT_EQ(info->tableView()->numberOfSections(), 1) << "the service's own settings";
    ASSERT_TRUE(info->tableView()->tableHeaderView());
    testsupport::renderForLooking(*window, QStringLiteral("accounts-info-tablet"));

    // Pressing only raises the question. The account stays until the alert is answered, which is
    // why both answers are tried in turn on the same screen.
    info->signOutPressed();
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts.front()->tapButtonAtIndex(alerts.front()->cancelButtonIndex());
    advance(1);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter"))) << "No keeps the account";

    info->signOutPressed();
    alerts = platform::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    // The newest alert is last, so back() is the question just asked, whether or not the first one
    // has left the list.
    alerts.back()->tapButtonAtIndex(alerts.back()->firstOtherButtonIndex());
    advance(1);
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    // Confirming also takes the info screen off the stack, leaving the same list object on top.
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(screen));
    EXPECT_TRUE(screen->loggedInServices().empty());
    // The service returns to its place in the service file, before flickr, and is not appended at
    // the end.
    EXPECT_EQ(managementNames(screen->loggedOutServices()), (QStringList { "twitter", "flickr" }));
}

// Nobody is signed in, so section 0 is ToAdd with twitter at row 0 and flickr at row 1. After
// opening row 1 the test plays the sign-in screen's part and calls the management screen's
// callbacks itself.
TEST_F(TSAccountManagementViewControllerTest, ARowToAddOpensTheSignInAndItsAccountReachesTheDelegate)
{
    auto delegate = std::make_shared<ManagementRecordingDelegate>();
    auto screen = TSAccountManagementViewController::create();
    screen->setDelegate(delegate);
    show(screen);
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(1, 0));
    advance(1);
    auto signIn = std::dynamic_pointer_cast<TSAccountSetupViewController>(navigation->topViewController());
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->service()->identifier(), QStringLiteral("flickr"));

    struct Row {
        const char* screenName;
        QString message;
        QString expected;
    };
    // The message is chosen in three steps: one that came with the account wins; without it the
    // screen name is put into the signed-in format; without a name either, the general success
    // text is used. So a null message with "ann_p" gives the format filled with "ann_p".
    const Row rows[] = {
        { "ann_p", QStringLiteral("Welcome"), QStringLiteral("Welcome") },
        { "ann_p", QString(),
            platform::format(
                TSLocString(QStringLiteral("TS_ACCOUNT_SIGNED_IN_AS_FORMAT")), QStringLiteral("ann_p")) },
        { "", QString(), TSLocString(QStringLiteral("TS_ACCOUNT_PROGRESS_STOP_SUCCESS")) },
    };
    for (const auto& row : rows)
        screen->accountSetupViewControllerDidFetchAccount(
            *signIn, managementAccount("flickr", row.screenName), false, row.message, 2);
    // Fatal on purpose: the loop below indexes three messages and must not run on a shorter list.
    ASSERT_EQ(delegate->messages.size(), 3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(delegate->messages[qsizetype(i)], rows[i].expected);

    // A failed sign-in comes back to the list and says so.
    screen->accountSetupViewControllerDidFinish(*signIn, true);
    advance(1);
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(screen));
    ASSERT_FALSE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::AlertView::visibleAlerts().back()->title(),
        TSLocString(QStringLiteral("ACCOUNT_ADD_ERR_TITLE")));
}

// The root settings' row of an account opens its info, without Sign Out.
TEST_F(TSAccountManagementViewControllerTest, TheRootSettingsAccountRowOpensTheAccountInfo)
{
    // This account is what puts an account row at the top of the root settings, where row 0 of
    // section 0 is selected below.
    TSUser::currentUser()->tryAddAccount(managementAccount("twitter", "ann_c"));
    auto settings = TSRootSettingsViewController::create();
    show(settings);
    ASSERT_GT(settings->tableView()->numberOfRowsInSection(0), 0);
    settings->didSelectRowAtIndexPath(*settings->tableView(), platform::IndexPath::forRow(0, 0));
    advance(1);
    auto info = std::dynamic_pointer_cast<TSAccountInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(info);
    // The same screen class shows Sign Out when opened from the management list, so the button
    // depends on where the screen was opened.
    EXPECT_FALSE(info->showsSignOutButton());
    EXPECT_EQ(info->account()->serviceName(), QStringLiteral("twitter"));
}
