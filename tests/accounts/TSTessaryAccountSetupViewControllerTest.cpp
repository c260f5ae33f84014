/*
 * Drives the account form in its two modes, sign-up without an account and profile editing with
 * one, then checks its rows, advisory texts, requests and calls to the delegate. makeForm() builds
 * the form, type() and leave() play the person, and waitUntilIdle() lets requests finish before
 * their outcome is checked. A user-name check starts only when the virtual clock moves, so the
 * clock has to be advanced before waiting, or there would be no request to wait for. One delegate
 * serves all forms of a test, so its record adds up across them.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSFacebookConnectTableViewCell.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "accounts/TSTessaryAccountTextViewCell.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSLabel.h"
#include "model/TSRemoteImage.h"
#include "platform/ui/NavigationController.h"
#include "ui/TSPaperButton.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "web/TSWebViewController.h"

#include "platform/base/Clock.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/VirtualClock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

// Keeps the flag of every finish in order, so a test can compare the whole history and catch a
// second call as well as a wrong flag. The flag is true for a created account and false for a
// saved edit, a cancel or a failed Facebook sign-up.
class SetupFormRecordingDelegate : public TSTessaryAccountSetupViewControllerDelegate {
public:
    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController&, bool created) override
    {
        finishes.push_back(created);
        if (onFinish)
            onFinish();
    }
    bool tessaryAccountSignUpViewControllerNeedsFacebookLogin(TSTessaryAccountSetupViewController&) override
    {
        ++facebookLogins;
        return true;
    }
    int facebookLogins = 0;
    std::vector<bool> finishes;
    std::function<void()> onFinish;
};

// A sign-up needs more than success: the reply also names the user and lists the new own account,
// and the tests read both back. The user's id is a number at the top and a string inside the
// service entry.
const char* const kSetupFormCreatedUser = R"({"success":true,"userid":5151,"name":"Bea",
    "myServices":[{"service":"tessary","userid":"5151","screenname":"bea","name":"Bea Example","isNew":true}]})";

// The form is filled from these values and compares against them, so they are the baseline for
// whether anything changed. The id 4242 returns in the replies to profile updates, and the name
// ann is typed later to show that the account's own name is not checked.
std::shared_ptr<TSAccount> setupFormOwnAccount()
{
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    account->setFullName(QStringLiteral("Ann Example"));
    account->setSummary(QStringLiteral("Reads"));
    account->setProfileImage(
        TSRemoteImage::remoteAvatarImageForURLString(QStringLiteral("http://127.0.0.1:9/ann-picture.jpg")));
    return account;
}

// A picture that exists only in memory and has no address, so saving has to upload it before the
// profile can refer to it.
std::shared_ptr<platform::Image> setupFormPicture()
{
    QImage bitmap(600, 400, QImage::Format_ARGB32);
    bitmap.fill(Qt::darkCyan);
    return platform::Image::create(bitmap);
}

} // namespace

// The sign-up and profile form against a loopback server; time runs on the virtual clock, so that
// the pause before a user-name check passes only when the test says.
class TSTessaryAccountSetupViewControllerTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        AccountRequestTest::SetUp();
        // The forms' fonts are the reader's default family.
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSUser::registerArchiveClasses();
        TSAccount::registerArchiveClasses();
        // Set before a form exists, so that a form schedules its delayed check on virtual time
        // from the start.
        clock = std::make_shared<platform::VirtualClock>();
        platform::Clock::setCurrent(clock);
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        // The form goes and its leftover events run while the test's clock is still current, so
        // nothing of it runs under another clock.
        form.reset();
        testsupport::pumpEvents();
        platform::Clock::setCurrent(nullptr);
        // What the test saved is on disk before its folder goes.
        TSUser::waitUntilFilesWritten();
        AccountRequestTest::TearDown();
    }
    // A null account gives the sign-up mode, any other the profile mode. The delegate and the
    // account are set before the view is asked for, since the account decides which rows there
    // are. A second call in the same test replaces the form but keeps the delegate and what it has
    // recorded.
    void makeForm(std::shared_ptr<TSAccount> account = nullptr)
    {
        form = TSTessaryAccountSetupViewController::create();
        form->setDelegate(delegate);
        form->setExistingAccount(std::move(account));
        form->view();
    }
    // Types into a field as a person does: the field changes, then the form hears the edit.
    void type(const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, const QString& text)
    {
        cell->textField()->setText(text);
        form->textFieldTextDidChange(*cell->textField());
    }
    // The false flag means that the field was merely left. With true, as the sign-up test passes
    // for the password field, the form is submitted.
    void leave(const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell)
    {
        form->tessaryAccountCellDidEndEditing(cell, false);
    }
    // Saving a new picture runs an upload and then a profile request, so all four slots are
    // watched and not just the one a test started. The assertion ends only this helper: after a
    // timeout the test is marked as failed but goes on. The last pump runs whatever the final
    // answer queued.
    void waitUntilIdle()
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            return !form->pictureUploadRequest() && !form->signUpRequest() && !form->updateProfileRequest()
                && !form->usernameValidateRequest();
        }));
        testsupport::pumpEvents();
    }
    // Matches part of the path, so callers need not spell out the whole of it. A name that begins
    // another one finds both: updateAccount would also count updateAccountProfile.
    std::vector<testsupport::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path.find(path) != std::string::npos)
                found.push_back(request);
        return found;
    }
    // Gives an empty title when no alert is visible, so a missing alert shows up as a failed
    // comparison and not as a crash.
    QString alertTitle() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? QString() : alerts.back()->title();
    }
    static QString loc(const char* key) { return TSLocString(QString::fromLatin1(key)); }

    std::shared_ptr<platform::VirtualClock> clock;
    std::shared_ptr<SetupFormRecordingDelegate> delegate = std::make_shared<SetupFormRecordingDelegate>();
    std::shared_ptr<TSTessaryAccountSetupViewController> form;
};

TEST_F(TSTessaryAccountSetupViewControllerTest, EachModeShowsItsRows)
{
    makeForm();
    EXPECT_EQ(form->title(), loc("SAVE_YOUR_TESSARY_BUTTON_TITLE"));
    // A copy, so that the Facebook row can be taken off the front without touching the form's own
    // list.
    auto signUp = form->tableViewCells();
    // The shipped service list offers Facebook: its row comes first.
    if (form->shouldShowFacebookConnectCell()) {
        ASSERT_FALSE(signUp.empty());
        // Identity is what counts here, so raw pointers are compared. The list holds plain table
        // cells and the getters give their subclasses, hence the cast to the base type.
        EXPECT_EQ(
            signUp.front().get(), static_cast<platform::TableViewCell*>(form->facebookConnectCell().get()));
        signUp.erase(signUp.begin());
    }
    ASSERT_EQ(signUp.size(), 4u);
    EXPECT_EQ(signUp[0].get(), static_cast<platform::TableViewCell*>(form->fullNameCell().get()));
    EXPECT_EQ(signUp[1].get(), static_cast<platform::TableViewCell*>(form->emailCell().get()));
    EXPECT_EQ(signUp[2].get(), static_cast<platform::TableViewCell*>(form->passwordCell().get()));
    EXPECT_TRUE(form->passwordCell()->textField()->isSecureTextEntry());
    // One column: every input starts where the widest name leaves room.
    EXPECT_EQ(form->fullNameCell()->textInputOffset(), form->emailCell()->textInputOffset());

    // The same test goes on with a second form, now in the profile mode.
    makeForm(setupFormOwnAccount());
    EXPECT_EQ(form->title(), loc("TS_ACCOUNT_EDIT_TITLE"));
    const auto edit = form->tableViewCells();
    // The rows at 4 and 6 are counted but not identified; the others have to stand exactly where
    // listed.
    ASSERT_EQ(edit.size(), 8u);
    EXPECT_EQ(edit[0].get(), static_cast<platform::TableViewCell*>(form->profileImageCell().get()));
    EXPECT_EQ(edit[1].get(), static_cast<platform::TableViewCell*>(form->fullNameCell().get()));
    EXPECT_EQ(edit[2].get(), static_cast<platform::TableViewCell*>(form->userNameCell().get()));
    EXPECT_EQ(edit[3].get(), static_cast<platform::TableViewCell*>(form->bioCell().get()));
    EXPECT_EQ(edit[5].get(), static_cast<platform::TableViewCell*>(form->changeEmailCell().get()));
    EXPECT_EQ(edit[7].get(), static_cast<platform::TableViewCell*>(form->deleteAccountCell().get()));
    EXPECT_EQ(form->fullNameCell()->textField()->text(), QStringLiteral("Ann Example"));
    EXPECT_EQ(form->userNameCell()->textField()->text(), QStringLiteral("ann"));
    // Nothing changed: nothing to save.
    EXPECT_FALSE(form->saveButton()->isEnabled());
}

// A field explains itself once it is left; while it is typed, only the password's hint shows.
TEST_F(TSTessaryAccountSetupViewControllerTest, SignUpFieldsAreCheckedAsTheyAreLeft)
{
    using Cell = TSTessaryAccountTableViewCell;
    struct Row {
        const char* name;
        int field; // 0 full name, 1 e-mail, 2 password
        QString text;
        // False stops after typing, so that one text can be seen in both states: 65 letters of a
        // name bring no text while typed and the too-long reason once the field is left.
        bool left;
        std::uint32_t type;
        const char* reasonKey; // null: no text
    };
    // The rows sit on both sides of each limit: 64 letters of a name pass and 65 do not, five
    // letters of a password are too few and six are enough. They share one form and run in order,
    // so a good value that follows a bad one, such as the .com address after the .con one, also
    // shows that the old reason is cleared.
    const Row rows[] = {
        { "full name of 64", 0, QString(64, QLatin1Char('a')), true, Cell::AdvisoryNone, nullptr },
        { "full name of 65", 0, QString(65, QLatin1Char('a')), true, Cell::AdvisoryRed,
            "TS_ACCOUNT_REASON_TOO_LONG" },
        { "full name of 65 while typed", 0, QString(65, QLatin1Char('a')), false, Cell::AdvisoryNone,
            nullptr },
        { "empty full name", 0, QString(), true, Cell::AdvisoryRed, "TS_ACCOUNT_REASON_REQUIRED" },
        { "e-mail ending .con", 1, QStringLiteral("ann@example.con"), true, Cell::AdvisoryRed,
            "TS_ACCOUNT_REASON_INVALID_EMAIL" },
        { "e-mail ending .com", 1, QStringLiteral("ann@example.com"), true, Cell::AdvisoryNone, nullptr },
        { "empty e-mail", 1, QString(), true, Cell::AdvisoryRed, "TS_ACCOUNT_REASON_REQUIRED" },
        { "password of 5 while typed", 2, QStringLiteral("abcde"), false, Cell::AdvisoryGray,
            "PASSWORD_MINIMUM_LENGTH_INFO" },
        { "password of 5 left", 2, QStringLiteral("abcde"), true, Cell::AdvisoryRed,
            "TS_ACCOUNT_REASON_TOO_SHORT" },
        { "password of 6", 2, QStringLiteral("abcdef"), true, Cell::AdvisoryNone, nullptr },
    };
    makeForm();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto cell = row.field == 0 ? form->fullNameCell()
            : row.field == 1             ? form->emailCell()
                                         : form->passwordCell();
        type(cell, row.text);
        if (row.left)
            leave(cell);
        EXPECT_EQ(cell->advisoryType(), row.type);
        // A row without a key expects an empty text, so a reason left over from the row before
        // fails here.
        EXPECT_EQ(cell->advisoryText(), row.reasonKey ? loc(row.reasonKey) : QString());
    }
}

TEST_F(TSTessaryAccountSetupViewControllerTest, TheBioCountsDownAndStopsSavingPastItsLimit)
{
    using Cell = TSTessaryAccountTableViewCell;
    struct Row {
        int length;
        const char* shown;
        std::uint32_t type;
    };
    // The number shown is 150 minus the length. 139 letters leave 11 in gray, 140 leave 10 and
    // turn it yellow, 150 leave 0 and can still be saved, and 151 give -1 in red, which cannot.
    const Row rows[] = { { 139, "11", Cell::AdvisoryGray }, { 140, "10", Cell::AdvisoryYellow },
        { 141, "9", Cell::AdvisoryYellow }, { 150, "0", Cell::AdvisoryYellow },
        { 151, "-1", Cell::AdvisoryRed } };
    makeForm(setupFormOwnAccount());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        // type() serves only the text fields, so the text view is changed and reported to the form
        // by hand.
        const auto& view = form->bioCell()->textView();
        view->setText(QString(row.length, QLatin1Char('b')));
        form->textViewDidChange(*view);
        EXPECT_EQ(form->bioCell()->advisoryText(), QString::fromLatin1(row.shown));
        EXPECT_EQ(form->bioCell()->advisoryType(), row.type);
        // The account's bio is Reads, so each of these lengths is a change, and only the limit can
        // switch the button off.
        EXPECT_EQ(form->saveButton()->isEnabled(), row.length <= 150);
    }
}

// Typing sends one check after a pause, for the text the field holds then; an edit made before
// it is due calls it off, so a check of an earlier text never answers for a later one.
TEST_F(TSTessaryAccountSetupViewControllerTest, TheUserNameIsCheckedOnceAfterAPauseForTheLatestText)
{
    answer(".*/checkUsername/.*", R"({"success":true,"available":true})");
    makeForm(setupFormOwnAccount());
    const auto& cell = form->userNameCell();

    type(cell, QStringLiteral("abc"));
    EXPECT_EQ(cell->advisoryText(), loc("TS_ACCOUNT_USERNAME_STATUS_CHECKING"));
    // Each edit starts the pause anew. abc is typed at 0.0 and abcd at 0.3; at 0.6 nothing has
    // been sent, though the first edit is 0.6 seconds old, and at 0.9 the check for abcd goes out.
    // The steps therefore fit a pause longer than 0.3 and no longer than 0.6 seconds, and a change
    // of the pause beyond that has to change them too.
    testsupport::advance(0.3);
    type(cell, QStringLiteral("abcd"));
    testsupport::advance(0.3);
    EXPECT_TRUE(requestsTo("checkUsername").empty());
    EXPECT_FALSE(form->saveButton()->isEnabled()) << "a name not yet found free is not saved";
    testsupport::advance(0.3);
    waitUntilIdle();
    const auto checks = requestsTo("checkUsername");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NE(checks.front().target.find("username=abcd"), std::string::npos);
    EXPECT_EQ(cell->advisoryText(), loc("TS_ACCOUNT_USERNAME_STATUS_AVAILABLE"));
    EXPECT_TRUE(form->saveButton()->isEnabled());

    // A valid name scheduled, then an invalid one typed: no check runs, the reason stays.
    type(cell, QStringLiteral("abcdef"));
    type(cell, QStringLiteral("a-b"));
    // A full second is longer than the pause, so the check for abcdef would have gone out by now
    // had the second edit not called it off. The count of 1 below is the earlier check for abcd.
    testsupport::advance(1.0);
    testsupport::pumpEvents();
    EXPECT_EQ(requestsTo("checkUsername").size(), 1u);
    // Unlike the sign-up fields, the user name shows its reason while it is still being typed: no
    // leave() comes before this.
    EXPECT_EQ(cell->advisoryType(), TSTessaryAccountTableViewCell::AdvisoryRed);
    EXPECT_EQ(cell->advisoryText(), loc("TS_ACCOUNT_REASON_INVALID_CHARACTERS"));

    // Sixteen characters are too long and never asked about; the account's own name needs no check.
    type(cell, QString(16, QLatin1Char('x')));
    EXPECT_EQ(cell->advisoryText(), loc("TS_ACCOUNT_REASON_TOO_LONG"));
    type(cell, QStringLiteral("ann"));
    leave(cell);
    testsupport::advance(1.0);
    EXPECT_EQ(requestsTo("checkUsername").size(), 1u);
    EXPECT_EQ(cell->advisoryType(), TSTessaryAccountTableViewCell::AdvisoryNone);
}

TEST_F(TSTessaryAccountSetupViewControllerTest, ATakenNameStopsSavingAFailedCheckDoesNot)
{
    // The handler holds the same string, so the test can change the answer between two checks, and
    // does so only once the form is idle. An empty string stands for a check that fails with HTTP
    // 500.
    auto available = std::make_shared<std::string>(R"({"success":true,"available":false})");
    server.server().Get(
        ".*/checkUsername/.*", [available](const httplib::Request&, httplib::Response& response) {
            if (available->empty())
                response.status = 500;
            else
                response.set_content(*available, "application/json");
        });
    makeForm(setupFormOwnAccount());
    type(form->userNameCell(), QStringLiteral("taken_name"));
    // One step past the pause, so the check is under way when the wait begins.
    testsupport::advance(0.6);
    waitUntilIdle();
    EXPECT_EQ(form->userNameCell()->advisoryText(), loc("TS_ACCOUNT_REASON_TAKEN"));
    EXPECT_FALSE(form->saveButton()->isEnabled());

    available->clear();
    type(form->userNameCell(), QStringLiteral("other_name"));
    testsupport::advance(0.6);
    waitUntilIdle();
    // A failed check says nothing about the name, so no reason is shown and saving stays open.
    // That differs from a check still to come, during which the button is off.
    EXPECT_TRUE(form->userNameCell()->advisoryText().isEmpty());
    EXPECT_TRUE(form->saveButton()->isEnabled());
}

TEST_F(TSTessaryAccountSetupViewControllerTest, GoOnAValidSignUpCreatesTheAccount)
{
    answer(".*/v1/tessary/create/.*", kSetupFormCreatedUser);
    makeForm();
    type(form->fullNameCell(), QStringLiteral("Bea Example"));
    type(form->emailCell(), QStringLiteral("bea@example.org"));
    // Three characters, below the six a password needs, while the other two fields are valid: the
    // password alone holds the form back.
    type(form->passwordCell(), QStringLiteral("abc"));
    form->tessaryAccountCellDidEndEditing(form->passwordCell(), true);
    EXPECT_FALSE(form->signUpRequest()) << "an invalid form sends nothing";
    EXPECT_EQ(form->passwordCell()->advisoryText(), loc("TS_ACCOUNT_REASON_TOO_SHORT"));

    type(form->passwordCell(), QStringLiteral("a-secret"));
    form->tessaryAccountCellDidEndEditing(form->passwordCell(), true);
    // The request and the progress view are there before any event is pumped, so both have to be
    // set up within the call above.
    ASSERT_TRUE(form->signUpRequest());
    EXPECT_TRUE(form->progressView());
    waitUntilIdle();
    // Comparing the whole vector says two things at once: the delegate was called exactly once,
    // and with the flag for a new account.
    ASSERT_EQ(delegate->finishes, std::vector<bool> { true });
    ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());
    EXPECT_EQ(TSUser::currentUser()->tessaryAccount()->screenName(), QStringLiteral("bea"));
    EXPECT_EQ(TSUser::currentUser()->userId(), 5151u);
    EXPECT_TRUE(form->usageSignupHasSucceeded());
    const auto created = requestsTo("v1/tessary/create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.front().method, "POST");
    EXPECT_EQ(created.front().target.find("a-secret"), std::string::npos) << "the password rides in the body";
    // The password has only letters and a hyphen, which need no escaping, so the raw body can be
    // searched for it.
    EXPECT_NE(created.front().body.find("password=a-secret"), std::string::npos);
}

TEST_F(TSTessaryAccountSetupViewControllerTest, AFailedSignUpExplainsItselfAndKeepsTheForm)
{
    struct Row {
        const char* name;
        bool online;
        std::string body; // empty: the server is down
        QString message;
    };
    // Three kinds of failure, each with its own source of text: no connection, a refusal whose
    // message is shown word for word, and a reply that claims success but names no user, which
    // must not count as a sign-up.
    const Row rows[] = {
        { "offline", false, "", loc("TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE") },
        { "server refuses", true,
            R"({"success":false,"errorcode":1101,"errormessage":"That address is taken"})",
            QStringLiteral("That address is taken") },
        { "a success naming nobody", true, R"({"success":true})",
            loc("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE") },
    };
    // Shared with the handler, which is installed once, while each row puts its own reply in.
    auto body = std::make_shared<std::string>();
    server.server().Post(
        ".*/v1/tessary/create/.*", [body](const httplib::Request&, httplib::Response& response) {
            if (body->empty())
                response.status = 503;
            else
                response.set_content(*body, "application/json");
        });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        *body = row.body;
        setOnline(row.online);
        // A fresh form for each row, but the same delegate: the empty record below covers this row
        // and those before it.
        makeForm();
        type(form->fullNameCell(), QStringLiteral("Bea Example"));
        type(form->emailCell(), QStringLiteral("bea@example.org"));
        type(form->passwordCell(), QStringLiteral("a-secret"));
        form->saveButtonPressed();
        waitUntilIdle();
        EXPECT_TRUE(delegate->finishes.empty());
        EXPECT_EQ(alertTitle(), loc("TS_ACCOUNT_SIGNUP_FAILED_TITLE"));
        // Taken by value, so that dismissing the alerts at the end of the row does not change the
        // list being walked.
        const auto alerts = platform::AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back()->message(), row.message);
        EXPECT_FALSE(form->progressView());
        // What the person typed is still there, so another try does not begin with an empty form.
        EXPECT_EQ(form->emailCell()->textField()->text(), QStringLiteral("bea@example.org"));
        EXPECT_FALSE(TSUser::currentUser()->tessaryAccount());
        // Every row expects the same title, so an alert left standing could let the next row pass
        // without one of its own.
        for (const auto& alert : alerts)
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    }
}

// Saving the profile uploads a new picture first and sends the profile with the address the upload
// gave; a profile that failed is sent again without a second upload.
TEST_F(TSTessaryAccountSetupViewControllerTest, ANewPictureIsUploadedOnceThenTheProfileSent)
{
    answer(".*/v1/tessary/uploadImage/.*", R"({"success":true,"result":"http://pictures.example/new.jpg"})");
    // The first save is refused at the profile step, after the upload has already succeeded. That
    // leaves the form with an uploaded picture and an unsaved profile, the state the second save
    // starts from.
    auto profileBody
        = std::make_shared<std::string>(R"({"success":false,"errorcode":1,"errormessage":"Try later"})");
    server.server().Post(
        ".*/updateAccountProfile/.*", [profileBody](const httplib::Request&, httplib::Response& response) {
            response.set_content(*profileBody, "application/json");
        });
    makeForm(setupFormOwnAccount());
    form->setPickedImage(setupFormPicture());
    EXPECT_TRUE(form->saveButton()->isEnabled()) << "a new picture alone is a change";
    form->saveButtonPressed();
    waitUntilIdle();
    ASSERT_EQ(requestsTo("uploadImage").size(), 1u);
    const auto upload = requestsTo("uploadImage").front();
    EXPECT_EQ(upload.header("Content-Type"), "image/jpeg");
    // FF is the first byte of a JPEG: the picture was made in memory as ARGB and is encoded for
    // the upload.
    EXPECT_EQ(static_cast<unsigned char>(upload.body.at(0)), 0xFF);
    ASSERT_EQ(requestsTo("updateAccountProfile").size(), 1u);
    // The host appears only in the upload's answer, so finding it in the profile's body shows that
    // the address was carried over from one request to the next.
    EXPECT_NE(requestsTo("updateAccountProfile").front().body.find("pictures.example"), std::string::npos);
    EXPECT_EQ(alertTitle(), loc("TS_ACCOUNT_UPDATE_FAILED_TITLE"));
    EXPECT_TRUE(delegate->finishes.empty());
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);

    *profileBody = R"({"success":true,"userid":4242,"myServices":[{"service":"tessary","userid":"4242",
        "screenname":"ann","name":"Ann E.","description":"Reads","image":"http://pictures.example/new.jpg"}]})";
    // The observer notes, at the moment the notification is posted, whether the delegate had been
    // called by then. The value stays false if no notification comes, so one check covers both the
    // posting and the order.
    bool toldFirst = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserTessaryAccountProfileDidUpdateNotification, {},
        [&](const platform::Notification&) { toldFirst = !delegate->finishes.empty(); });
    // Goes straight to the profile with the address kept from the first save. The totals are then
    // one upload and two profile requests, the refused one and this one.
    form->saveButtonPressed();
    waitUntilIdle();
    EXPECT_EQ(requestsTo("uploadImage").size(), 1u) << "the picture already uploaded is not sent again";
    EXPECT_EQ(requestsTo("updateAccountProfile").size(), 2u);
    EXPECT_EQ(delegate->finishes, std::vector<bool> { false });
    EXPECT_TRUE(toldFirst) << "the delegate hears before the notification is posted";
    // The form held Ann Example and the reply says Ann E., so both the field and the account have
    // taken on what the server stored.
    EXPECT_EQ(form->fullNameCell()->textField()->text(), QStringLiteral("Ann E."))
        << "the server's values show";
    EXPECT_EQ(form->existingAccount()->fullName(), QStringLiteral("Ann E."));
}

TEST_F(TSTessaryAccountSetupViewControllerTest, AFailedUploadSendsNoProfile)
{
    // Only the upload gets an answer, because the profile request must not be made at all.
    answer(".*/v1/tessary/uploadImage/.*", R"({"success":false,"errorcode":7,"errormessage":"Too big"})");
    makeForm(setupFormOwnAccount());
    form->setPickedImage(setupFormPicture());
    form->saveButtonPressed();
    waitUntilIdle();
    EXPECT_EQ(requestsTo("uploadImage").size(), 1u);
    EXPECT_TRUE(requestsTo("updateAccountProfile").empty());
    EXPECT_FALSE(form->progressView());
    EXPECT_TRUE(delegate->finishes.empty());
    EXPECT_TRUE(form->saveButton()->isEnabled()) << "the edit stays for another try";
}

// Removing the picture sends the profile without one; a picture lent by another account that is no
// longer in the cache is not sent as an empty one: the save stops and says so.
TEST_F(TSTessaryAccountSetupViewControllerTest, ARemovedPictureIsSentAnUncachedOneIsNot)
{
    answer(".*/updateAccountProfile/.*", R"({"success":true,"userid":4242,"myServices":[{"service":"tessary",
        "userid":"4242","screenname":"ann","name":"Ann Example","description":"Reads"}]})");
    makeForm(setupFormOwnAccount());
    // This picture has an address but no image data at hand, so there is nothing that could be
    // uploaded.
    form->setPickedImage(
        TSRemoteImage::remoteAvatarImageForURLString(QStringLiteral("http://127.0.0.1:9/not-cached.jpg")));
    form->saveButtonPressed();
    waitUntilIdle();
    EXPECT_TRUE(requestsTo("uploadImage").empty());
    EXPECT_TRUE(requestsTo("updateAccountProfile").empty()) << "the old picture is not wiped out";
    EXPECT_TRUE(delegate->finishes.empty());

    // Null is a choice to have no picture, so here the empty field is what is wanted and the save
    // goes through.
    form->setPickedImage(nullptr);
    form->saveButtonPressed();
    waitUntilIdle();
    EXPECT_TRUE(requestsTo("uploadImage").empty());
    ASSERT_EQ(requestsTo("updateAccountProfile").size(), 1u);
    // The ampersand right after the equals sign shows that the field is present with no value. The
    // search works only while another field follows the image in the body.
    EXPECT_NE(requestsTo("updateAccountProfile").front().body.find("image=&"), std::string::npos);
    EXPECT_EQ(delegate->finishes, std::vector<bool> { false });
}

TEST_F(TSTessaryAccountSetupViewControllerTest, SavingNothingChangedOrCancellingOnlyFinishes)
{
    makeForm(setupFormOwnAccount());
    // Called directly, because the button is disabled while nothing has changed. Such a save ends
    // the form just as closing it does, which gives the two entries of false below.
    form->saveButtonPressed();
    form->closeButtonTapped();
    EXPECT_EQ(delegate->finishes, (std::vector<bool> { false, false }));
    EXPECT_EQ(server.requestCount(), 0u);
}

// A sign-up through another network that fails tells the presenter, which then lets go of what
// waited for it; a Facebook account signed in only for it goes again.
TEST_F(TSTessaryAccountSetupViewControllerTest, AFailedFacebookSignUpTellsItsDelegate)
{
    answer(".*/createWithSSO/.*", R"({"success":false,"errorcode":5,"errormessage":"No"})");
    auto facebook = std::make_shared<TSAccount>();
    facebook->setServiceName(QStringLiteral("facebook"));
    facebook->setUserID(QStringLiteral("77"));
    // With a Facebook account signed in, the button starts the sign-up at once and does not ask
    // the delegate for a login.
    TSUser::currentUser()->tryAddAccount(facebook);
    ASSERT_EQ(TSUser::currentUser()->accountsForServiceID(QStringLiteral("facebook")).size(), 1u);
    makeForm();
    form->facebookConnectButtonTapped();
    ASSERT_TRUE(form->signUpRequest());
    waitUntilIdle();
    EXPECT_EQ(alertTitle(), loc("TS_ACCOUNT_SIGNUP_FAILED_TITLE"));
    // A refused sign-up with an e-mail address leaves the delegate uncalled; this one does report
    // a finish, with false because no account was made.
    EXPECT_EQ(delegate->finishes, std::vector<bool> { false });
}

// Where the service list offers Facebook, the sign-up begins with its row: a blue button over an
// "or" between dashed lines; without a Facebook account signed in, the button asks the presenter
// for one.
TEST_F(TSTessaryAccountSetupViewControllerTest, TheFacebookRowAsksForAFacebookSignIn)
{
    // The list has to be on disk and the default manager reset before the form is made, so that
    // the form finds these services. It offers Facebook, which puts one row in front of the four
    // of a plain sign-up and makes five.
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"facebook","displayNameKey":"Facebook","authenticationMode":"web"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    makeForm();
    ASSERT_EQ(form->tableViewCells().size(), 5u);
    ASSERT_EQ(form->tableViewCells().front().get(),
        static_cast<platform::TableViewCell*>(form->facebookConnectCell().get()));
    EXPECT_EQ(*form->heightForRowAtIndexPath(*form->tableView(), platform::IndexPath::forRow(0, 0)),
        TSFacebookConnectTableViewCell::kDesiredHeight);
    const auto& cell = form->facebookConnectCell();
    // The row is laid out by hand at a width of 375, so the middle of the button is expected at
    // 375 / 2 = 187.5; half a point of tolerance leaves room for rounding.
    cell->setFrame(platform::Rect(0, 0, 375, TSFacebookConnectTableViewCell::kDesiredHeight));
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->facebookButton()
                    ->titleForState(platform::ControlStateNormal)
                    .contains(QStringLiteral("Facebook")));
    EXPECT_EQ(cell->facebookButton()->frame().size.height, 40);
    EXPECT_NEAR(cell->facebookButton()->frame().midX(), 187.5f, 0.5f);
    // The label ends 10 above the bottom edge of the row, and the button above it may touch it but
    // not overlap.
    EXPECT_EQ(cell->orLabel()->frame().maxY(), TSFacebookConnectTableViewCell::kDesiredHeight - 10);
    EXPECT_LE(cell->facebookButton()->frame().maxY(), cell->orLabel()->frame().origin.y);
    // Sent through the button and not by calling the form, so the link from the cell to the form
    // is tested too. No Facebook account is signed in here, which is why the delegate is asked.
    cell->facebookButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->facebookLogins, 1);
    // The file and the manager are shared beyond this test, so both are put back; otherwise later
    // forms would be built from this short list.
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// A link of the form's labels opens in the reader's page screen with its own bar, titled with the
// link's text; a link that is not a web page opens nothing.
TEST_F(TSTessaryAccountSetupViewControllerTest, ALinkOpensOnlyAWebPageInThePageScreen)
{
    makeForm();
    // The form opens a page by pushing it, so it needs a navigation controller around it.
    auto navigation = platform::NavigationController::create(form);
    // One web address and three that must be refused: a local file, a script and a command in the
    // app's own scheme.
    const struct {
        const char* address;
        bool opens;
    } rows[] = {
        { "https://help.example.org/terms", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "tessary://showSection", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        // Counted anew for each row, so the expected size is one more or the same, whatever the
        // earlier rows did.
        const std::size_t before = navigation->viewControllers().size();
        form->showURL(QString::fromLatin1(row.address), QStringLiteral("Terms"));
        ASSERT_EQ(navigation->viewControllers().size(), before + (row.opens ? 1 : 0));
        if (!row.opens)
            continue;
        const auto page = std::dynamic_pointer_cast<TSWebViewController>(navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), QStringLiteral("Terms"));
        EXPECT_TRUE(page->showCustomNavBar());
        // Takes the page off at once, so that the form is on top again when the next address is
        // tried.
        navigation->popViewControllerAnimated(false);
    }
}
