// The settings each root presents, against the demo service: the Sign In row signs the person in,
// and About's terms open in the reader's own web screen, on both forms.
#include "DemoRootTest.h"

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "model/TSPost.h"
#include "net/TSHTTPRequest.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/parts/TSNanoParts.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "platform/base/DeviceInfo.h"
#include "settings/TSAboutViewController.h"
#include "settings/TSInternalSettingsViewController.h"
#include "settings/TSIssueReport.h"
#include "settings/TSIssueReportViewController.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
#include "settings/TSRootSettingsViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSButton.h"
#include "ui/TSNavigationController.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "web/TSCustomNavWebViewController.h"

#include "app/TSIssueReportQueue.h"
#include "app/TSIssueReportUploader.h"
#include "app/TSRootFlows.h"
#include "app/TSRootModerationFlow.h"
#include "foundation/TSStringManager.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/Keychain.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <optional>

namespace {

// Walks the screen's sections and their items in order and answers the position of the first row
// with that key, so a test finds a row wherever the settings place it. A key on the second item of
// the first section gives row 1 in section 0. The answer is nullopt when no row has the key, which
// the tests use both ways: to demand a row and to show that one is absent.
std::optional<platform::IndexPath> settingsRowOfKey(
    const TSSettingsViewController& screen, const QString& key)
{
    // The loop positions become the section and row handed to didSelectRowAtIndexPath, so the
    // search counts on sections() keeping the same order as the table.
    const auto& sections = screen.sections().elements();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& items = sections[s].value(QStringLiteral("items")).elements();
        for (std::size_t r = 0; r < items.size(); ++r)
            if (TSSettingsString(items[r], QStringLiteral("key")) == key)
                return platform::IndexPath::forRow(std::int32_t(r), std::int32_t(s));
    }
    return std::nullopt;
}

} // namespace

// The bool parameter picks the form, true for the phone and false for the tablet, so each test
// body runs once on either root. The bodies work through `root` and the settings' stack and never
// ask which form they are on.
class SettingsParts : public DemoRootTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        // A fatal assertion inside the base's SetUp returns only from that function. Without this
        // check the roots would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // In place of the engine the service layers installed; it outlives the roots.
        engine.emplace();
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        // The roots as the program makes them, with the issue reports' uploader and the program's
        // read-later controller.
        TSRootEnvironment env = environment();
        // Both factories are filled in before env goes to a root's create below. The bug report
        // test relies on this one, and the read-later test on the next.
        env.makeIssueReportService = [] { return TSIssueReportUploader::create(); };
        env.makeReadLaterController = TSRootEnvironment::standard().makeReadLaterController;
        if (GetParam()) {
            // The phone device is made current before the window and the root exist, so code that
            // asks for the idiom or the screen size while they are built already gets the phone's
            // answer. The window below has the same 375 by 667 size.
            auto device = std::make_shared<platform::DeviceInfo>();
            device->setIdiom(platform::UserInterfaceIdiom::Phone);
            device->setScreenSize(QSizeF(375, 667));
            platform::DeviceInfo::setCurrentForTesting(device);
            // The tablet's parts and item views come out before the phone's go in, so the phone
            // root is not built with the tablet's still in place.
            TSPadParts::uninstall();
            padrootcore::uninstallItemViews();
            TSNanoParts::install();
            window = platform::Window::create(platform::Rect(0, 0, 375, 667));
            phoneRoot = TSRootViewController::create<TSNanoRootViewController>(
                nullptr, TSRootViewController::kNotFound, env);
            window->setRootViewController(phoneRoot);
            // The same object is held twice, here by its base type and in the member of its own
            // form. Both references have to go before the root can be destroyed.
            root = phoneRoot;
        } else {
            window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
            padRoot = TSRootViewController::create<TSPadRootViewController>(
                nullptr, TSRootViewController::kNotFound, env);
            window->setRootViewController(padRoot);
            root = padRoot;
        }
        window->makeKeyAndVisible();
        // Half a second for the root to settle on screen before a test sends it an action.
        run(0.5);
    }
    void TearDown() override
    {
        // This extra reference is dropped before the base's TearDown, which could not really free
        // the root while it is held. The engine is a member of the fixture, so it goes only when
        // the fixture itself is destroyed, after TearDown.
        root.reset();
        DemoRootTest::TearDown();
    }

    // Opens the settings as the contents' gear does, and answers the settings' stack.
    std::shared_ptr<platform::NavigationController> openSettings()
    {
        // The action starts at the root with no sender; the cast gives the empty sender a
        // control's type. The stack is looked up only after the second that follows, which leaves
        // time for the presentation.
        ts_onResponderChain(root.get(), kTSShowSettings, static_cast<platform::Control*>(nullptr));
        run(1);
        return settingsStack();
    }
    std::shared_ptr<platform::NavigationController> settingsStack() const
    {
        // Follows the chain of presented controllers up from the root, since the settings need not
        // be the first one. A stack counts when the settings screen is at its bottom, so it is
        // still found after other screens were pushed on it. An empty stack is passed over,
        // because front() on an empty list is undefined.
        for (auto shown = root->presentedViewController(); shown; shown = shown->presentedViewController()) {
            auto stack = std::dynamic_pointer_cast<platform::NavigationController>(shown);
            if (stack && !stack->viewControllers().empty()
                && std::dynamic_pointer_cast<TSRootSettingsViewController>(stack->viewControllers().front()))
                return stack;
        }
        return nullptr;
    }
    static std::shared_ptr<TSRootSettingsViewController> settingsOf(
        const platform::NavigationController& stack)
    {
        // The stack must not be empty, which settingsStack() has checked for the stacks it
        // returns. The answer is null when another kind of screen is at the bottom.
        return std::dynamic_pointer_cast<TSRootSettingsViewController>(stack.viewControllers().front());
    }

    std::shared_ptr<TSRootViewController> root;
    // Serves the web screens the settings open.
    std::optional<testsupport::FakeWebEngine> engine;
};

TEST_P(SettingsParts, SignInSignsThePersonInFromTheSettings)
{
    // The wait further down ends as soon as there is an account, so one left from before would let
    // the test pass without any sign-in.
    ASSERT_FALSE(TSUser::currentUser()->tessaryAccount());
    const auto stack = openSettings();
    ASSERT_TRUE(stack) << "the settings did not show";
    const auto settings = settingsOf(*stack);
    // The absent sign-out row shows that the settings, too, take the person as signed out.
    EXPECT_FALSE(settingsRowOfKey(*settings, QStringLiteral("signOut")));
    const auto row = settingsRowOfKey(*settings, QStringLiteral("SwitchAccounts"));
    ASSERT_TRUE(row) << "no Sign In row";
    settings->didSelectRowAtIndexPath(*settings->tableView(), *row);
    run(0.5);
    const auto login
        = std::dynamic_pointer_cast<TSTessaryAccountLoginViewController>(stack->topViewController());
    ASSERT_TRUE(login) << "Sign In opened no sign-in form";
    login->userNameCell()->textField()->setText(QStringLiteral("demo"));
    login->passwordCell()->textField()->setText(QStringLiteral("demo"));
    // The texts were set from code and not typed, so the form is told to look at its fields again
    // before the request goes out.
    login->updateButtons();
    login->trySendLoginRequest();
    // Two kinds of time are needed here: pumpUntil turns the loop so that the service's real
    // answer can come in, and each check moves the test's clock on by one frame for timers and
    // animations.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return TSUser::currentUser()->tessaryAccount() != nullptr;
    })) << "the sign-in did not end";
    run(1);
    // Says only that the form is no longer on top of the stack, not which screen took its place.
    EXPECT_NE(stack->topViewController(), std::static_pointer_cast<platform::ViewController>(login))
        << "the form stays after signing in";
}

TEST_P(SettingsParts, AboutsTermsOpenInTheReader)
{
    // The address the shipped configuration gives.
    defaults->setObject(
        QStringLiteral("TermsOfUseURLString"), platform::Value("https://www.tessary.example.com/terms"));
    forgetSettingsAtEnd({ "TermsOfUseURLString" });
    const auto stack = openSettings();
    ASSERT_TRUE(stack) << "the settings did not show";
    const auto settings = settingsOf(*stack);
    const auto row = settingsRowOfKey(*settings, QStringLiteral("About"));
    ASSERT_TRUE(row);
    settings->didSelectRowAtIndexPath(*settings->tableView(), *row);
    run(0.5);
    // About is pushed inside a wrapper, so the cast is to the wrapper and the screen itself is
    // asked of it.
    const auto about = std::dynamic_pointer_cast<TSAboutNavWrapperViewController>(stack->topViewController());
    ASSERT_TRUE(about);
    about->aboutViewController()->showTermsOfUse();
    run(0.5);
    // The terms must be on top of the settings' own stack. The cast gives null when they opened
    // anywhere else or in another kind of screen.
    const auto terms = std::dynamic_pointer_cast<TSCustomNavWebViewController>(stack->topViewController());
    ASSERT_TRUE(terms) << "the terms left the reader";
    // The expected address comes from the same function the program has for it, so the test checks
    // that the setting reaches the screen and then the engine, not how the address is put
    // together.
    EXPECT_EQ(terms->url(), TSHTTPRequest::termsOfUseURL());
    ASSERT_TRUE(engine->lastPage());
    ASSERT_FALSE(engine->lastPage()->loads().empty());
    EXPECT_EQ(engine->lastPage()->loads().back().url, TSHTTPRequest::termsOfUseURL());
}

// A read-later service without an account opens its sign-in on the settings' stack.
TEST_P(SettingsParts, ChoosingAReadLaterServiceOpensItsSignIn)
{
    // The services file is written before the manager is reset, so that the next default manager
    // finds this list: no ordinary services and one read-later service.
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[],"readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    const auto stack = openSettings();
    ASSERT_TRUE(stack) << "the settings did not show";
    const auto settings = settingsOf(*stack);
    const auto row = settingsRowOfKey(*settings, QStringLiteral("Read Later"));
    ASSERT_TRUE(row);
    settings->didSelectRowAtIndexPath(*settings->tableView(), *row);
    run(0.5);
    const auto choice
        = std::dynamic_pointer_cast<TSReadLaterSelectServiceViewController>(stack->topViewController());
    ASSERT_TRUE(choice);
    std::optional<platform::IndexPath> service;
    auto& table = *choice->tableView();
    // Asks the chooser which service each row stands for, so the test does not depend on the row's
    // position. The outer loop stops after the section that held a match.
    for (std::int32_t s = 0; s < table.numberOfSections() && !service; ++s)
        for (std::int32_t r = 0; r < table.numberOfRowsInSection(s); ++r)
            if (choice->readLaterServiceIdentifierForIndexPath(platform::IndexPath::forRow(r, s))
                == QLatin1String("instapaper"))
                service = platform::IndexPath::forRow(r, s);
    ASSERT_TRUE(service) << "the service is not offered";
    choice->didSelectRowAtIndexPath(*choice->tableView(), *service);
    run(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSAccountSetupViewController>(stack->topViewController()))
        << "no sign-in for the service";
    // The file goes before the manager is reset, so the next default manager cannot pick up this
    // test's list.
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// Read Later with no service asks for one in the settings' chooser, over the root with its own Done,
// whether it comes from a read-later button's tap or from the item's actions.
// Done with no service still chosen drops the save; a sign-in from the chooser performs it at once.
TEST_P(SettingsParts, ReadLaterWithoutAServiceAsksForOneAndSavesOnceSignedIn)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[],"readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    auto item = std::make_shared<TSPost>();
    item->setRemoteID(QStringLiteral("p1"));
    item->setSourceURLString(QStringLiteral("https://news.example/p1"));
    item->setTitle(QStringLiteral("Tides"));
    int saves = 0;
    // A save is counted by the start of its spinner. The counts below therefore say that a save
    // was begun, not that the service accepted it.
    const auto spinner = platform::NotificationCenter::defaultCenter().addObserver(
        TSStartSpinnerNotification, {}, [&](const platform::Notification&) { ++saves; });
    // Here the chooser is the bottom screen of a stack presented over the root, unlike in the
    // settings, where it is pushed on theirs. A chooser pushed on the settings' stack would not be
    // found.
    const auto chooserShown = [&]() -> std::shared_ptr<TSReadLaterSelectServiceViewController> {
        for (auto shown = root->presentedViewController(); shown; shown = shown->presentedViewController())
            if (auto stack = std::dynamic_pointer_cast<TSNavigationController>(shown);
                stack && !stack->viewControllers().empty())
                if (auto chooser = std::dynamic_pointer_cast<TSReadLaterSelectServiceViewController>(
                        stack->viewControllers().front()))
                    return chooser;
        return nullptr;
    };

    // The first save is a read-later button's tap, sent up the chain from a view on screen as an item's
    // footer sends it; the root answers it with the item the button is for.
    auto button = std::make_shared<TSButton>();
    button->setContext(item);
    // The action starts at the root's view because the button was never added to a view and has no
    // chain of its own to climb. It goes along as the sender, and its context names the item.
    ts_onResponderChain(
        root->view().get(), kTSReadLaterTapped, static_cast<platform::Control*>(button.get()));
    run(1);
    auto chooser = chooserShown();
    ASSERT_TRUE(chooser) << "no service chooser";
    EXPECT_EQ(chooser->navigationController()->modalPresentationStyle(),
        platform::ModalPresentationStyle::FormSheet);
    const auto done = chooser->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done && done->target() && done->action());
    EXPECT_EQ(done->title(), TSLocString(QStringLiteral("DONE_BUTTON")));
    done->target()->perform(*done->action(), nullptr);
    run(1);
    EXPECT_FALSE(chooserShown()) << "Done left the chooser up";
    EXPECT_FALSE(root->presentedViewController());
    // No account exists yet, so Done has nowhere to save to and the count stays at 0.
    EXPECT_EQ(saves, 0);

    // Again, and this time the person signs in to the service from the chooser.
    root->flows().moderation().trySaveItemToReadLater(item);
    run(1);
    chooser = chooserShown();
    ASSERT_TRUE(chooser);
    // Stands in for the sign-in screen: the account is handed over first and the login is
    // announced after it, so the account is there when the waiting save is taken up.
    chooser->accountSetupDidFetchAccount(TSModelObject::createWithDictionary<TSAccount>(
        platform::Value::Dictionary { { "service", "instapaper" }, { "userid", "55" } }.build()));
    platform::NotificationCenter::defaultCenter().post(
        TSAccountSetupViewController::kReadLaterServiceModifiedNotification, {},
        platform::Value::Dictionary { { QStringLiteral("readLaterServiceDidLogin"), true } }.build());
    run(1);
    EXPECT_EQ(saves, 1) << "the waiting save did not go out";
    EXPECT_FALSE(chooserShown());

    // Signed in some other way while the chooser is up: Done performs the save.
    const auto user = TSUser::currentUserIfLoaded();
    ASSERT_TRUE(user);
    // The account from the previous step is removed, otherwise the next save would find a service
    // and no chooser would come up.
    for (const auto& account : user->readLaterAccounts())
        user->removeAccount(account);
    root->flows().moderation().trySaveItemToReadLater(item);
    run(1);
    chooser = chooserShown();
    ASSERT_TRUE(chooser);
    // The account is added straight to the user, without the login notification of the step
    // before, so the save still waits for Done.
    user->tryAddAccount(TSModelObject::createWithDictionary<TSAccount>(
        platform::Value::Dictionary { { "service", "instapaper" }, { "userid", "56" } }.build()));
    const auto done2 = chooser->navigationItem()->rightBarButtonItem();
    done2->target()->perform(*done2->action(), nullptr);
    run(1);
    // One save came from the sign-in and one from this Done. The save dropped at the start has not
    // come back, or the count would be 3.
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(chooserShown());
    for (const auto& account : user->readLaterAccounts())
        user->removeAccount(account);
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// A tester names the tracker in the internal settings (the address row, and the credential row,
// which keeps it in the keychain); a bug report from the root's form then reaches that tracker.
TEST_P(SettingsParts, ABugReportReachesTheTrackerTheInternalSettingsName)
{
    // The shared keychain is swapped for one kept in a temporary folder, so the credential stored
    // below stays out of the usual one. The folder lasts until the test returns, after the swap is
    // undone on the last line.
    QTemporaryDir keys;
    platform::Keychain::setSharedForTesting(
        std::make_shared<platform::Keychain>(keys.filePath(QStringLiteral("keychain"))));
    testsupport::LoopbackServer tracker;
    tracker.serve("/rest/api/2/user/search", R"([{"name":"pat"}])", "application/json");
    // The key in this answer is what the attachment's path must be built from, so it has to match
    // the path served next.
    tracker.server().Post("/rest/api/2/issue", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"id":"10","key":"IPA-7"})", "application/json");
    });
    tracker.server().Post(
        "/rest/api/2/issue/IPA-7/attachments", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"([{"id":"1"}])", "application/json");
        });
    forgetSettingsAtEnd({ "JIRABaseURL", "JIRAAllowLoopbackHTTP", "JIRAEmailAddress", "JIRAUsername",
        "JIRAUsernameCheckComplete" });
    // The loopback tracker speaks plain http, which only this setting allows.
    defaults->setBool(QStringLiteral("JIRAAllowLoopbackHTTP"), true);
    defaults->setObject(QStringLiteral("JIRAEmailAddress"), platform::Value("pat@example.com"));

    auto internal = TSInternalSettingsViewController::create();
    // What the address row stores when the tester leaves it.
    defaults->setObject(
        QStringLiteral("JIRABaseURL"), platform::Value(tracker.baseURL() + QStringLiteral("/")));
    // Goes through the screen's own setter, as the credential row does, and not straight into the
    // defaults. A false answer means the setting was not taken.
    ASSERT_TRUE(internal->setSettingsProperty(
        QStringLiteral("issueTrackerCredential"), platform::Value("dGEsrXLiAwHbV0MclENxe1P=")));

    root->flows().issueReports().presentIssueReportForItem(nullptr, false);
    run(1);
    std::shared_ptr<TSIssueReportViewController> form;
    // Looks at the top screen of each presented stack and stops at the first report form.
    for (auto shown = root->presentedViewController(); shown && !form;
         shown = shown->presentedViewController())
        if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(shown))
            form = std::dynamic_pointer_cast<TSIssueReportViewController>(stack->topViewController());
    ASSERT_TRUE(form) << "no report form";
    ASSERT_TRUE(form->issueReport());
    form->issueReport()->summary = QStringLiteral("Pages stick");
    form->send();
    const auto attached = [&] {
        // The issue's key is known only from the tracker's answer, so a request on this path shows
        // that the issue was created, its answer read and the attachment sent after it. The path
        // is compared whole, though the base address was stored with a closing slash.
        for (const auto& request : tracker.requests())
            if (request.path == "/rest/api/2/issue/IPA-7/attachments")
                return true;
        return false;
    };
    EXPECT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return attached();
    })) << "the report did not reach the tracker";
    // One request with the header is enough; the check does not ask it of each request.
    bool authorized = false;
    for (const auto& request : tracker.requests())
        authorized = authorized || request.hasHeader("Authorization");
    EXPECT_TRUE(authorized);
    run(1);
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    // The test's keychain is taken out while its folder still exists.
    platform::Keychain::setSharedForTesting(nullptr);
}

// The names come from the parameter, so a failing run ends in /Tablet for false or /Phone for true
// instead of /0 or /1.
INSTANTIATE_TEST_SUITE_P(BothForms, SettingsParts, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });
