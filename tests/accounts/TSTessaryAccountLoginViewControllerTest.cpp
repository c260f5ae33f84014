/*
 * Tests the own-account sign-in form from typing to the result its delegate receives. The fixture
 * makes a form with a recording delegate. The tests fill in both fields, send the request to a
 * local server, pump events until the form has dropped its request, and then look at the delegate,
 * the current user, the alert and the usage events. Refusals, the question about replacing the
 * device's user, cancelling, the Facebook row, push settings and the help page each have a test.
 * Some tests change the service list or the standard defaults and put them back at their end.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/TSStringManager.h"
#include "support/RecordingUsage.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "user/TSServiceManager.h"
#include "web/TSWebViewController.h"

#include "platform/base/FileIO.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// Keeps what the form reports so that a test can look at it afterwards. Each sign-in adds one
// entry to users, toasts and durations alike, so the same index in the three lists belongs to the
// same sign-in.
class LoginFormRecordingDelegate : public TSTessaryAccountLoginViewControllerDelegate {
public:
    void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController&) override
    {
        ++cancels;
    }
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController&) override
    {
        ++facebookTaps;
    }
    void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController&,
        const std::shared_ptr<TSUser>& user, const QString& toast, double duration) override
    {
        users.push_back(user);
        toasts << toast;
        durations.push_back(duration);
    }
    int cancels = 0;
    int facebookTaps = 0;
    std::vector<std::shared_ptr<TSUser>> users;
    QStringList toasts;
    std::vector<double> durations;
};

// A successful answer for user 4242. Its alert message and duration are what the delegate must
// receive as toast and duration, here "Welcome back" and 3.
const char* const kLoginFormUser = R"({"success":true,"userid":4242,"name":"ann",
    "myServices":[{"service":"tessary","userid":"4242","screenname":"ann","isNew":true}],
    "successAlertMessage":"Welcome back","successAlertDuration":3})";

} // namespace

class TSTessaryAccountLoginViewControllerTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        AccountRequestTest::SetUp();
        // The form is made after the base class is set up, and it has its delegate before its view
        // loads. Tests that need another service list or a second form make their own with the
        // same delegate.
        form = TSTessaryAccountLoginViewController::create();
        form->setDelegate(delegate);
        form->view();
    }
    void TearDown() override
    {
        // Open alerts are closed while the form still exists, and the form is released before the
        // base class tears down.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        form.reset();
        AccountRequestTest::TearDown();
    }
    // Fills both fields in code and then refreshes the buttons by hand, since the sign-in button's
    // state is read right afterwards.
    void type(const QString& user, const QString& password)
    {
        form->userNameCell()->textField()->setText(user);
        form->passwordCell()->textField()->setText(password);
        form->updateButtons();
    }
    // Waits until the form has dropped its request, then pumps once more for whatever the answer
    // left queued. A failed ASSERT here leaves only this helper: the calling test goes on, so its
    // own checks must still hold up.
    void waitForAnswer()
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !form->loginRequest(); }));
        testsupport::pumpEvents();
    }
    // The last alert in the list, or null when none is open; callers check for null before they
    // use it.
    std::shared_ptr<platform::AlertView> alert() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<LoginFormRecordingDelegate> delegate = std::make_shared<LoginFormRecordingDelegate>();
    std::shared_ptr<TSTessaryAccountLoginViewController> form;
};

TEST_F(TSTessaryAccountLoginViewControllerTest, SignInIsOfferedOnlyWithBothFieldsFilled)
{
    EXPECT_FALSE(form->doneButtonItem()->isEnabled());
    type(QStringLiteral("ann"), QString());
    EXPECT_FALSE(form->doneButtonItem()->isEnabled());
    // The disabled button is not the only guard: called directly with an empty password, the form
    // must still start no request.
    form->trySendLoginRequest();
    EXPECT_FALSE(form->loginRequest());
    type(QStringLiteral("ann"), QStringLiteral("pw"));
    EXPECT_TRUE(form->doneButtonItem()->isEnabled());
}

TEST_F(TSTessaryAccountLoginViewControllerTest, TheRightPasswordMakesTheAnswerTheCurrentUser)
{
    answer(".*", kLoginFormUser);
    type(QStringLiteral("ann"), QStringLiteral("right-pass"));
    form->trySendLoginRequest();
    // The request and the progress view are there as soon as the call returns, before events are
    // pumped. Without this check a sign-in that never started would pass the wait below.
    ASSERT_TRUE(form->loginRequest());
    EXPECT_TRUE(form->progressView());
    waitForAnswer();
    ASSERT_EQ(delegate->users.size(), 1u);
    // The very same object, not just an equal one: by the time the delegate is told, the answered
    // user has become the current user.
    EXPECT_EQ(delegate->users.front(), TSUser::currentUser());
    EXPECT_EQ(TSUser::currentUser()->userId(), 4242u);
    EXPECT_EQ(delegate->toasts.front(), QStringLiteral("Welcome back"));
    EXPECT_EQ(delegate->durations.front(), 3.0);
    EXPECT_FALSE(form->progressView());
    EXPECT_TRUE(form->usageLoginHasSucceded());
    // The password must not appear in the request's target.
    EXPECT_EQ(server.lastRequest().target.find("right-pass"), std::string::npos);
    // The first launch's setup is not finished here: its sign-in replaces whoever the device held.
    EXPECT_NE(server.lastRequest().body.find("forgetCurrentAccount=true"), std::string::npos);
}

// Each refusal ends in an alert that says why, and leaves the person and the form as they were.
TEST_F(TSTessaryAccountLoginViewControllerTest, RefusalsExplainThemselvesAndChangeNothing)
{
    // One refusal: what the server does, whether the device is online, the text the alert must
    // show and whether it offers help. Exactly one of messageKey and serverMessage is set in each
    // row.
    struct Row {
        const char* name;
        std::string body; // empty: the server is down
        bool online;
        const char* messageKey; // null: the server's own message
        const char* serverMessage;
        bool helpOffered;
    };
    // For error 1102 the form uses its own text, and the server's "x" is ignored. For 1101 the
    // server's text wins when there is one, so "Use your name" is shown as it came; without it the
    // form's text is used. An unanswered sign-in gets a different message online and offline, and
    // only the offline one comes without help.
    const Row rows[] = {
        { "wrong password", R"({"success":false,"errorcode":1102,"errormessage":"x"})", true,
            "TS_ACCOUNT_LOGIN_ERROR_AUTHENTICATION", nullptr, true },
        { "no such user", R"({"success":false,"errorcode":1107})", true, "TS_ACCOUNT_LOGIN_ERROR_NO_USERNAME",
            nullptr, true },
        { "shared e-mail, no text", R"({"success":false,"errorcode":1101})", true,
            "TS_ACCOUNT_LOGIN_NON_UNIQUE_EMAIL_MESSAGE", nullptr, true },
        { "shared e-mail, server text",
            R"({"success":false,"errorcode":1101,"errormessage":"Use your name"})", true, nullptr,
            "Use your name", true },
        { "server down", "", true, "TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE", nullptr, true },
        { "offline", "", false, "TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE", nullptr, false },
    };
    auto body = std::make_shared<std::string>();
    // The handler reads the shared body at each request, so a row changes the answer by assigning
    // the string. An empty body becomes status 503, which stands for the server being down.
    server.server().Post(".*", [body](const httplib::Request&, httplib::Response& response) {
        if (body->empty())
            response.status = 503;
        else
            response.set_content(*body, "application/json");
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        *body = row.body;
        setOnline(row.online);
        type(QStringLiteral("ann"), QStringLiteral("pw1234"));
        // Taken just before the attempt, so that the comparison below shows this row's refusal
        // left the current user alone.
        const auto userBefore = TSUser::currentUser();
        form->trySendLoginRequest();
        waitForAnswer();
        const auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title(), TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_TITLE")));
        EXPECT_EQ(shown->message(),
            row.messageKey ? TSLocString(QString::fromLatin1(row.messageKey))
                           : QString::fromUtf8(row.serverMessage));
        // With help there are two buttons, without it one.
        EXPECT_EQ(shown->numberOfButtons(), row.helpOffered ? 2 : 1);
        EXPECT_EQ(TSUser::currentUser(), userBefore);
        EXPECT_TRUE(delegate->users.empty());
        // The typed password stays after a refusal.
        EXPECT_EQ(form->passwordCell()->textField()->text(), QStringLiteral("pw1234"));
        EXPECT_FALSE(form->progressView());
        // The last button's index is 1 with help and 0 without. Closing the alert here matters for
        // the next row: if that row showed none, alert() would otherwise return this one.
        shown->dismissWithClickedButtonIndex(shown->numberOfButtons() - 1, false);
    }
}

TEST_F(TSTessaryAccountLoginViewControllerTest, AConflictAsksAndOnlyTheConfirmationForgetsTheDevicesUser)
{
    // The server plays both sides of the conflict: a request that asks to forget the current
    // account is signed in, and one that does not gets error 2100, which makes the form ask.
    server.server().Post(".*", [](const httplib::Request& request, httplib::Response& response) {
        if (request.body.find("forgetCurrentAccount=true") != std::string::npos)
            response.set_content(kLoginFormUser, "application/json");
        else
            response.set_content(R"({"success":false,"errorcode":2100})", "application/json");
    });
    type(QStringLiteral("ann"), QStringLiteral("pw1234"));
    // After the first launch's setup a sign-in does not ask to forget the device's user by itself.
    form->sendLoginRequestWithUsername(QStringLiteral("ann"), QStringLiteral("pw1234"), platform::Value());
    waitForAnswer();
    auto shown = alert();
    ASSERT_TRUE(shown);
    // Without texts of its own the server's question is asked in ours.
    EXPECT_EQ(shown->title(), TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_CONFIRM_ALERT_TITLE")));
    EXPECT_EQ(
        shown->buttonTitleAtIndex(shown->cancelButtonIndex()), TSLocString(QStringLiteral("CANCEL_BUTTON")));
    // While the question is open nobody has been signed in yet.
    EXPECT_TRUE(delegate->users.empty());
    // Confirming sends a second request, this time with the forgetting in it, so the test has to
    // wait for an answer once more.
    shown->tapButtonAtIndex(shown->firstOtherButtonIndex());
    waitForAnswer();
    ASSERT_EQ(delegate->users.size(), 1u);
    EXPECT_EQ(TSUser::currentUser()->userId(), 4242u);
}

// Cancel stops the sign-in that is running: the answer that comes after it signs nobody in.
TEST_F(TSTessaryAccountLoginViewControllerTest, CancelStopsTheSignInInFlight)
{
    // The server takes the request but holds its answer back until releaseStalls(), which keeps
    // the sign-in running for as long as the test needs.
    server.serveStalled(".*", kLoginFormUser, false);
    type(QStringLiteral("ann"), QStringLiteral("pw1234"));
    const auto userBefore = TSUser::currentUser();
    form->trySendLoginRequest();
    // Waits until the request has reached the server; otherwise Cancel might only stop one that
    // had not yet gone out.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    form->closeButtonTapped();
    EXPECT_EQ(delegate->cancels, 1);
    // Cancelling drops the request and the progress view at once, while the answer is still held
    // back.
    EXPECT_FALSE(form->loginRequest());
    EXPECT_FALSE(form->progressView());
    server.releaseStalls();
    // Gives the late answer time to arrive. Without this the checks below would pass simply
    // because nothing had come in yet.
    testsupport::pumpEvents(10);
    EXPECT_TRUE(delegate->users.empty());
    EXPECT_EQ(TSUser::currentUser(), userBefore);
}

// The Facebook row comes first only where the service list has Facebook; its button hands the
// sign-in to the presenter. The form's rows are the form lines of the own-account forms.
TEST_F(TSTessaryAccountLoginViewControllerTest, TheFacebookRowComesWithTheServiceListsFacebook)
{
    // A service list and the number of rows the form must then have; Facebook accounts for the
    // fifth.
    struct Row {
        const char* name;
        const char* services;
        std::size_t rows;
    };
    const Row rows[] = {
        { "without Facebook", R"({"version":1,"services":[{"id":"twitter","displayNameKey":"Twitter"}]})",
            4 },
        { "with Facebook", R"({"version":1,"services":[{"id":"facebook","displayNameKey":"Facebook"}]})", 5 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is written first and the manager reset after it, so that the manager made next
        // reads this row's list. The form is then made anew, because the one from SetUp was built
        // before the list changed.
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(), row.services));
        TSServiceManager::resetDefaultManagerForTesting();
        form = TSTessaryAccountLoginViewController::create();
        form->setDelegate(delegate);
        form->view();
        const auto& cells = form->tableViewCells();
        ASSERT_EQ(cells.size(), row.rows);
        // Counting from the end makes the checks fit both lists. With four rows the user name is
        // at 0, the sign-in button at 2 and help at 3; with five they are at 1, 3 and 4, behind
        // the Facebook row.
        EXPECT_EQ(
            cells[row.rows - 4], std::static_pointer_cast<platform::TableViewCell>(form->userNameCell()));
        EXPECT_EQ(cells[row.rows - 2], form->loginButtonCell());
        EXPECT_EQ(cells[row.rows - 1], form->needHelpCell());
        // Both inputs start at the same place beside the fixed name labels of a tablet.
        EXPECT_EQ(form->userNameCell()->textInputOffset(), form->passwordCell()->textInputOffset());
        // The shared offset may be larger than the password cell needs by itself, but never
        // smaller.
        EXPECT_GE(form->userNameCell()->textInputOffset(), form->passwordCell()->minimumTextInputOffset());
    }
    // The loop leaves the form of its last row, the one with Facebook, and the rest of the test
    // works on that.
    ASSERT_TRUE(form->facebookConnectCell());
    const auto first = form->tableViewCells().front();
    ASSERT_EQ(first, std::static_pointer_cast<platform::TableViewCell>(form->facebookConnectCell()));
    // The cell is not shown in a table here, so it gets its frame and layout by hand before its
    // button is tapped.
    first->setFrame(platform::Rect(0, 0, 540, TSFacebookConnectTableViewCell::kDesiredHeight));
    first->layoutIfNeeded();
    form->facebookConnectCell()->facebookButton()->sendActionsForControlEvents(
        platform::ControlEventTouchUpInside);
    // The form signs nobody in itself on this tap: it passes it to the delegate and remembers that
    // Facebook is in use.
    EXPECT_EQ(delegate->facebookTaps, 1);
    EXPECT_TRUE(form->isUsingFacebookConnect());
    // Removes the test's service list and then drops the manager that has read it, so that neither
    // reaches a later test.
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// The screen's visit is counted from the first launch's sign-in or from elsewhere, its end with
// the way the person signed in; a Facebook sign-in finished before the screen ever became active
// still counts one whole visit.
TEST_F(TSTessaryAccountLoginViewControllerTest, TheScreensVisitIsCountedWithHowThePersonSignedIn)
{
    testsupport::ScopedRecordingUsage usage;
    answer(".*", kLoginFormUser);
    // The context decides which pair of events is counted: with this one they are
    // firstLaunchSigninEnter and firstLaunchSigninExit, and the second form below, which is given
    // none, counts appSigninEnter and appSigninExit.
    form->setFromContextString(TSTessaryAccountLoginViewController::kFirstLaunchContext);
    form->didBecomeActiveViewController();
    type(QStringLiteral("ann"), QStringLiteral("right-pass"));
    form->trySendLoginRequest();
    waitForAnswer();
    // Leaving the screen is what counts the exit; the sign-in that came before it does not add an
    // event of its own.
    form->willResignActiveViewController();
    EXPECT_EQ(usage.service->identifiers(),
        QStringList({ QStringLiteral("firstLaunchSigninEnter"), QStringLiteral("firstLaunchSigninExit") }));

    // Clears the first visit's events, so that the second list holds only what the Facebook form
    // counts.
    usage.service->events.clear();
    auto facebook = TSTessaryAccountLoginViewController::create();
    facebook->setDelegate(delegate);
    facebook->view();
    facebook->facebookConnectButtonTapped();
    // The form never became active, so no enter event has been counted by then. Finishing the
    // Facebook sign-in has to supply both, in the order enter and exit.
    facebook->userDidSignInUsingFacebookConnect();
    ASSERT_EQ(usage.service->identifiers(),
        QStringList({ QStringLiteral("appSigninEnter"), QStringLiteral("appSigninExit") }));
    const auto exit = usage.service->last<TSUsageEventV2>(QStringLiteral("appSigninExit"));
    ASSERT_TRUE(exit);
    // Gathers the exit event's values whatever their keys are, so the test asks only that
    // "facebook" is among them. The joined list is printed if it is not.
    QStringList values;
    const platform::Value data = exit->eventData();
    for (const QString& key : data.keys())
        values << data.value(key).toString();
    EXPECT_TRUE(values.contains(QStringLiteral("facebook"))) << values.join(QLatin1Char(',')).toStdString();
    // One sign-in by password and one by Facebook, both through the shared delegate.
    EXPECT_EQ(delegate->users.size(), 2u);
}

// The answer's push settings take effect with the sign-in itself.
TEST_F(TSTessaryAccountLoginViewControllerTest, TheAnswersPushSettingsTakeEffectAtOnce)
{
    // The device starts with the setting listed and switched on. The answer's user state carries
    // false for it, so the value read after the sign-in can only have changed through that answer.
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("PushNotificationSettings"),
        platform::Value::Array { platform::Value(QStringLiteral("pushNewFollowers")) }.build());
    defaults->setBool(QStringLiteral("pushNewFollowers"), true);
    answer(".*", R"({"success":true,"userid":4242,
        "myServices":[{"service":"tessary","userid":"4242","screenname":"ann","isNew":true}],
        "states":[{"type":"user","revision":3,"data":{"pushNotificationSettings":{"pushNewFollowers":false}}}]})");
    type(QStringLiteral("ann"), QStringLiteral("right-pass"));
    form->trySendLoginRequest();
    waitForAnswer();
    ASSERT_EQ(delegate->users.size(), 1u);
    // Nothing but the sign-in has run since the setting was true, so no later sync is needed for
    // it to change.
    EXPECT_FALSE(defaults->boolForKey(QStringLiteral("pushNewFollowers")));
    // The standard defaults are shared by the whole process, so both keys are taken out again.
    defaults->removeObjectForKey(QStringLiteral("PushNotificationSettings"));
    defaults->removeObjectForKey(QStringLiteral("pushNewFollowers"));
}

// Help opens the account help page in the reader, on the form's own stack.
TEST_F(TSTessaryAccountLoginViewControllerTest, HelpOpensTheAccountHelpPageOnTheFormsStack)
{
    // The page's address comes from the defaults, so the test puts its own there and can recognise
    // the host later.
    platform::UserDefaults::standard()->setObject(QStringLiteral("AccountHelpURLString"),
        platform::Value(QStringLiteral("https://help.example.org/accounts")));
    // The form needs a navigation stack around it before help is asked for, since the page is
    // expected on top of that same stack.
    auto navigation = platform::NavigationController::create(form);
    form->showHelp();
    // The cast gives null when the form itself or some other screen is still on top, and the next
    // line then ends the test.
    const auto page = std::dynamic_pointer_cast<TSWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url().host(), QStringLiteral("help.example.org"));
    EXPECT_EQ(page->usageContext(), QStringLiteral("clientContextForgotUsernamePassword"));
    EXPECT_TRUE(page->showCustomNavBar());
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("AccountHelpURLString"));
}
