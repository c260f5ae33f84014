/*
 * Drives the screens that change the password and the e-mail address of an own account, against a
 * local test server. Each test builds a screen, loads its view, puts text into the cells and tells
 * the screen about it by hand, then reads the advisories, the Save button, the running request and
 * the alert. A request counts as finished once the screen has let go of it, which is what the
 * tests pump the event loop for. The last test follows a change all the way: from the server's
 * answer to the current user, the notification and the files on disk.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSAttributedLabelTableViewCell.h"
#include "accounts/TSTessaryAccountChangeEmailViewController.h"
#include "accounts/TSTessaryAccountChangePasswordViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSAttributedText.h"
#include "user/TSAccount.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TextField.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

namespace {

// Only the address varies; an empty one stands for an account without e-mail. The screen name
// "annabel" matters to the password test, which types it as a password.
std::shared_ptr<TSAccount> changeScreensAccount(const QString& email)
{
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("annabel"));
    account->setEmail(email);
    return account;
}

QString changeScreensLoc(const char* key)
{
    return TSLocString(QString::fromLatin1(key));
}

} // namespace

class TSTessaryAccountChangeScreensTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        // The base class goes first. The archive classes are registered because the e-mail test
        // saves the user and reads it back from its files.
        AccountRequestTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSUser::registerArchiveClasses();
        TSAccount::registerArchiveClasses();
    }
    void TearDown() override
    {
        // An alert left open could be taken by the next test's alertMessage() for its own, so each
        // is closed through its cancel button.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        // What the test saved is on disk before its folder goes.
        TSUser::waitUntilFilesWritten();
        AccountRequestTest::TearDown();
    }
    // Stands in for the keyboard: the text is set in code and the screen is then told of the
    // change directly. It is a template so that both screens can use it.
    template <typename Screen>
    void type(Screen& screen, const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, const QString& text)
    {
        cell->textField()->setText(text);
        screen.textFieldTextDidChange(*cell->textField());
    }
    // Reads the last alert in the list. With no alert it gives an empty string, so a comparison
    // with an expected message fails instead of the test crashing.
    QString alertMessage() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? QString() : alerts.back()->message();
    }
};

TEST_F(TSTessaryAccountChangeScreensTest, TheNewPasswordIsCheckedAsItIsTyped)
{
    using Cell = TSTessaryAccountTableViewCell;
    auto screen = TSTessaryAccountChangePasswordViewController::create();
    screen->setExistingAccount(changeScreensAccount(QString()));
    // Asking for the view loads it; the cells are looked at only after that.
    screen->view();
    ASSERT_EQ(screen->tableViewCells().size(), 3u);
    // Before anything is typed the hint shows already and Save waits.
    EXPECT_EQ(screen->theNewPasswordCell()->advisoryType(), Cell::AdvisoryGray);
    EXPECT_EQ(screen->theNewPasswordCell()->advisoryText(), changeScreensLoc("PASSWORD_MINIMUM_LENGTH_INFO"));
    EXPECT_FALSE(screen->saveButton()->isEnabled());

    struct Row {
        const char* text;
        std::uint32_t type;
        const char* key;
        bool canSave;
    };
    // Five characters are too few, so "abcde" keeps the grey hint. "annabel" is the account's
    // screen name and turns red, while "Annabel" passes: the comparison minds the case. A null key
    // means that no advisory text is expected.
    const Row rows[] = {
        { "abcde", Cell::AdvisoryGray, "PASSWORD_MINIMUM_LENGTH_INFO", false },
        { "annabel", Cell::AdvisoryRed, "TS_ACCOUNT_REASON_PASSWORD_CANT_MATCH_USERNAME", false },
        { "Annabel", Cell::AdvisoryNone, nullptr, true },
        { "a-secret", Cell::AdvisoryNone, nullptr, true },
    };
    // The current password is filled in first, so that in the rows below Save depends on the new
    // password alone.
    type(*screen, screen->existingPasswordCell(), QStringLiteral("old-one"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        type(*screen, screen->theNewPasswordCell(), QString::fromLatin1(row.text));
        EXPECT_EQ(screen->theNewPasswordCell()->advisoryType(), row.type);
        EXPECT_EQ(
            screen->theNewPasswordCell()->advisoryText(), row.key ? changeScreensLoc(row.key) : QString());
        EXPECT_EQ(screen->saveButton()->isEnabled(), row.canSave);
    }
    // The current password, left empty, is required; typing clears that at once.
    type(*screen, screen->existingPasswordCell(), QString());
    // Emptying the field is not enough for this check: the test also ends the editing, here
    // without Return, before it looks for the red advisory.
    screen->textFieldFinished(*screen->existingPasswordCell()->textField(), false);
    EXPECT_EQ(screen->existingPasswordCell()->advisoryType(), Cell::AdvisoryRed);
    EXPECT_EQ(screen->existingPasswordCell()->advisoryText(), changeScreensLoc("TS_ACCOUNT_REASON_REQUIRED"));
    type(*screen, screen->existingPasswordCell(), QStringLiteral("o"));
    EXPECT_EQ(screen->existingPasswordCell()->advisoryType(), Cell::AdvisoryNone);
}

TEST_F(TSTessaryAccountChangeScreensTest, AFailedPasswordChangeEmptiesBothFieldsAndStays)
{
    // The server refuses each password change with the same answer, whose message the alert must
    // show word for word.
    answer(".*/changePassword/.*", R"({"success":false,"errorcode":1102,"errormessage":"Wrong password"})");
    auto screen = TSTessaryAccountChangePasswordViewController::create();
    screen->setExistingAccount(changeScreensAccount(QString()));
    screen->view();
    type(*screen, screen->existingPasswordCell(), QStringLiteral("old-one"));
    type(*screen, screen->theNewPasswordCell(), QStringLiteral("new-secret"));
    // Return in the last field sends it.
    screen->textFieldFinished(*screen->theNewPasswordCell()->textField(), true);
    // The request must exist right after Return; otherwise the wait below would end at once
    // without anything having been sent.
    ASSERT_TRUE(screen->changePasswordRequest());
    // The screen drops its request when the answer has been dealt with, so the alert and the
    // emptied fields can be checked from here on.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !screen->changePasswordRequest(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("Wrong password"));
    EXPECT_TRUE(screen->existingPasswordCell()->textField()->text().isEmpty());
    EXPECT_TRUE(screen->theNewPasswordCell()->textField()->text().isEmpty());
    EXPECT_FALSE(screen->progressView());
    // The new password may travel in the body only. Looking for "secret" in the target catches it
    // in the path as well as in the query.
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_NE(sent.body.find("newPassword=new-secret"), std::string::npos);
    EXPECT_EQ(sent.target.find("secret"), std::string::npos);
}

TEST_F(TSTessaryAccountChangeScreensTest, TheEmailScreenShowsTheCurrentAddressOnlyWhenThereIsOne)
{
    auto without = TSTessaryAccountChangeEmailViewController::create();
    without->setTessaryAccount(changeScreensAccount(QString()));
    without->view();
    // Three cells without an address and four with one: the extra cell is the one for the current
    // address, so the new address comes first here.
    ASSERT_EQ(without->tableViewCells().size(), 3u);
    // The list holds cells by their base type, so both sides are compared as plain base pointers.
    EXPECT_EQ(without->tableViewCells().front().get(),
        static_cast<platform::TableViewCell*>(without->theNewEmailCell().get()));

    auto with = TSTessaryAccountChangeEmailViewController::create();
    with->setTessaryAccount(changeScreensAccount(QStringLiteral("ann@example.org")));
    with->view();
    ASSERT_EQ(with->tableViewCells().size(), 4u);
    EXPECT_TRUE(
        with->currentEmailCell()->attributedString()->string().endsWith(QStringLiteral("ann@example.org")));

    // An address is explained once it is left; Return in the password field sends nothing while
    // the address is wrong.
    type(*with, with->theNewEmailCell(), QStringLiteral("ann@example.con"));
    EXPECT_EQ(with->theNewEmailCell()->advisoryType(), TSTessaryAccountTableViewCell::AdvisoryNone);
    with->textFieldDidFinish(*with->theNewEmailCell()->textField(), false);
    EXPECT_EQ(with->theNewEmailCell()->advisoryText(), changeScreensLoc("TS_ACCOUNT_REASON_INVALID_EMAIL"));
    type(*with, with->passwordEntryCell(), QStringLiteral("pw"));
    with->textFieldDidFinish(*with->passwordEntryCell()->textField(), true);
    // Two checks that nothing went out: the screen holds no request, and the server has counted
    // none.
    EXPECT_FALSE(with->changeEmailRequest());
    EXPECT_EQ(server.requestCount(), 0u);
}

// A changed address is kept on the device and announced, so that every screen showing the account
// follows; a failed change keeps the typed address and empties the password.
TEST_F(TSTessaryAccountChangeScreensTest, AChangedEmailIsSavedAndAnnounced)
{
    // The handler shares this string and reads it at each request, so the test can turn the
    // refusal into a success later without setting up the server again.
    auto body = std::make_shared<std::string>(
        R"({"success":false,"errorcode":1102,"errormessage":"Wrong password"})");
    server.server().Post(".*/updateAccount/.*", [body](const httplib::Request&, httplib::Response& response) {
        response.set_content(*body, "application/json");
    });
    const auto account = changeScreensAccount(QStringLiteral("ann@example.org"));
    // The user and the screen get the same account object, so a failed change that touched it
    // early would show in the address checked below.
    TSUser::currentUser()->setTessaryAccount(account);
    // Counts the announcements, so that none after the failure can be told from exactly one after
    // the success.
    int announced = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserTessaryAccountProfileDidUpdateNotification, {},
        [&](const platform::Notification&) { ++announced; });
    auto screen = TSTessaryAccountChangeEmailViewController::create();
    screen->setTessaryAccount(account);
    screen->view();
    type(*screen, screen->theNewEmailCell(), QStringLiteral("new@example.org"));
    type(*screen, screen->passwordEntryCell(), QStringLiteral("pw"));
    ASSERT_TRUE(screen->saveButton()->isEnabled());
    screen->saveButtonPressed();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !screen->changeEmailRequest(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("Wrong password"));
    // Unlike the password screen, which empties both its fields, this one keeps the new address
    // and empties only the password.
    EXPECT_EQ(screen->theNewEmailCell()->textField()->text(), QStringLiteral("new@example.org"));
    EXPECT_TRUE(screen->passwordEntryCell()->textField()->text().isEmpty());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(account->email(), QStringLiteral("ann@example.org"));

    *body = R"({"success":true,"userid":4242,"myServices":[{"service":"tessary","userid":"4242",
        "screenname":"annabel","email":"new@example.org"}]})";
    // The failure emptied the password, so it is typed again; the address is still in its field
    // and goes out a second time.
    type(*screen, screen->passwordEntryCell(), QStringLiteral("pw"));
    screen->saveButtonPressed();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !screen->changeEmailRequest(); }));
    // Read through the current user and not through the local account, so the check holds whether
    // the account was updated in place or replaced.
    EXPECT_EQ(TSUser::currentUser()->tessaryAccount()->email(), QStringLiteral("new@example.org"));
    EXPECT_EQ(announced, 1);
    // Kept on the device: the user read back from its files has it.
    TSUser::waitUntilFilesWritten();
    // The order counts: the writes end first, then the user in memory is dropped, and only then
    // does currentUser() have to come from disk. Without the drop the next checks would merely see
    // the object already in memory.
    TSUser::forgetCurrentUserForTesting();
    ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());
    EXPECT_EQ(TSUser::currentUser()->tessaryAccount()->email(), QStringLiteral("new@example.org"));
}
