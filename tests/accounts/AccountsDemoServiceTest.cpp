/*
 * Runs the account forms and requests against a demo service, from form field to server answer.
 * The fixture starts the service and points the Host default at its port; the forms then send
 * their requests there, and the tests pump the event loop until a form holds no request any more.
 * Recording delegates tell success from failure, because a request that is gone says nothing of
 * its outcome. Steps within a test build on each other: later ones use the address and password
 * that earlier ones set.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSTessaryAccountChangeEmailViewController.h"
#include "accounts/TSTessaryAccountChangePasswordViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSRemoteImage.h"
#include "platform/graphics/Image.h"
#include "settings/TSTextFieldCell.h"
#include "user/TSAccount.h"

#include "DemoService.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

// Keeps only the users of successful sign-ins, so an attempt that adds nothing here has failed.
class DemoLoginRecordingDelegate : public TSTessaryAccountLoginViewControllerDelegate {
public:
    void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController&) override { }
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController&) override
    {
    }
    void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController&,
        const std::shared_ptr<TSUser>& user, const QString&, double) override
    {
        users.push_back(user);
    }
    std::vector<std::shared_ptr<TSUser>> users;
};

} // namespace

// The own account against the demo service the reader runs with: sign in, then change the profile,
// the e-mail address and the password.
class AccountsDemoServiceTest : public AccountRequestTest {
protected:
    void SetUp() override
    {
        AccountRequestTest::SetUp();
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        demo = std::make_unique<DemoService>(options);
        ASSERT_TRUE(demo->start(nullptr));
        // AccountRequestTest has already pointed Host at its own server; this overwrites it, once
        // the service has started and its port can be asked for. The base TearDown removes the
        // key.
        platform::UserDefaults::standard()->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(demo->port())));
    }
    void TearDown() override
    {
        // Open alerts and the service go before the base TearDown, which resets the application
        // the alerts live in.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        demo.reset();
        AccountRequestTest::TearDown();
    }
    std::shared_ptr<TSTessaryAccountRequest> send(std::shared_ptr<TSTessaryAccountRequest> request)
    {
        run(request);
        return request;
    }
    // Fills in and sends a new login form, then waits until it holds no request. The outcome is
    // read from delegate and the visible alerts. A failed ASSERT in here ends only this helper,
    // not the calling test.
    void signIn(const QString& password)
    {
        auto form = TSTessaryAccountLoginViewController::create();
        form->setDelegate(delegate);
        form->view();
        form->userNameCell()->textField()->setText(QStringLiteral("demo"));
        form->passwordCell()->textField()->setText(password);
        form->updateButtons();
        form->trySendLoginRequest();
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !form->loginRequest(); }));
    }

    std::unique_ptr<DemoService> demo;
    std::shared_ptr<DemoLoginRecordingDelegate> delegate = std::make_shared<DemoLoginRecordingDelegate>();
};

TEST_F(AccountsDemoServiceTest, SignInThenChangeTheProfileTheAddressAndThePassword)
{
    signIn(QStringLiteral("wrong"));
    EXPECT_TRUE(delegate->users.empty());
    ASSERT_FALSE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::AlertView::visibleAlerts().back()->message(),
        TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_ERROR_AUTHENTICATION")));

    signIn(DemoUserStore::kDemoPassword);
    ASSERT_EQ(delegate->users.size(), 1u);
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
    ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());

    const auto profile = send(TSTessaryAccountRequest::requestToUpdateProfileWithFullName(
        QStringLiteral("Dee Moe"), QStringLiteral("Reads everything"), QString(), QString(), QString()));
    ASSERT_FALSE(profile->error());
    EXPECT_EQ(profile->result().value(QStringLiteral("name")).toString(), QStringLiteral("Dee Moe"));

    // A wrong current password must be refused before the right one is accepted, which shows that
    // the service checks it.
    EXPECT_TRUE(send(TSTessaryAccountRequest::requestToChangeToEmail(
                         QStringLiteral("dee@example.org"), QStringLiteral("not the password")))
                    ->error());
    const auto email = send(TSTessaryAccountRequest::requestToChangeToEmail(
        QStringLiteral("dee@example.org"), DemoUserStore::kDemoPassword));
    ASSERT_FALSE(email->error());
    const auto account = email->result().value(QStringLiteral("myServices")).elements().front();
    EXPECT_EQ(account.value(QStringLiteral("email")).toString(), QStringLiteral("dee@example.org"));

    // Last of the changes, since the requests above still need the demo password.
    EXPECT_TRUE(send(TSTessaryAccountRequest::requestToChangeToPassword(
                         QStringLiteral("newsecret"), QStringLiteral("not the password")))
                    ->error());
    ASSERT_FALSE(send(TSTessaryAccountRequest::requestToChangeToPassword(
                          QStringLiteral("newsecret"), DemoUserStore::kDemoPassword))
                     ->error());
    // The old password no longer signs in; the new one does.
    delegate->users.clear();
    signIn(DemoUserStore::kDemoPassword);
    EXPECT_TRUE(delegate->users.empty());
    // Alerts of refused sign-ins may still be up; they are closed before the last attempt.
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    signIn(QStringLiteral("newsecret"));
    EXPECT_EQ(delegate->users.size(), 1u);
}

namespace {

// One entry for each finish, true where an account was created. The sign-up and the profile form
// both report here, so the count shows how many have finished.
class DemoSetupRecordingDelegate : public TSTessaryAccountSetupViewControllerDelegate {
public:
    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController&, bool created) override
    {
        finishes.push_back(created);
    }
    std::vector<bool> finishes;
};

// Stands in for typing: the text is set, then the editing event is sent by hand so that the
// field's listeners hear of the change.
void demoType(const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, const QString& text)
{
    cell->textField()->setText(text);
    cell->textField()->sendActionsForControlEvents(platform::ControlEventEditingChanged);
}

} // namespace

// The own-account forms against the demo service: sign up, then a new picture and name on the
// profile, a new address and a new password.
TEST_F(AccountsDemoServiceTest, SignUpThenEditTheProfileWithAPictureTheAddressAndThePassword)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    TSUser::registerArchiveClasses();
    TSAccount::registerArchiveClasses();
    // Pictures the answers name are remote pictures, as the application makes them.
    TSRemoteImage::install();
    auto done = std::make_shared<DemoSetupRecordingDelegate>();
    auto signUp = TSTessaryAccountSetupViewController::create();
    signUp->setDelegate(done);
    signUp->view();
    demoType(signUp->fullNameCell(), QStringLiteral("Bea Example"));
    demoType(signUp->emailCell(), QStringLiteral("bea@example.org"));
    demoType(signUp->passwordCell(), QStringLiteral("bea-secret"));
    signUp->saveButtonPressed();
    // The wait ends when the request is gone, whatever its outcome; the recorded true is what
    // shows that the account was made.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !signUp->signUpRequest(); }));
    ASSERT_EQ(done->finishes, std::vector<bool> { true });
    const auto account = TSUser::currentUser()->tessaryAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email(), QStringLiteral("bea@example.org"));
    EXPECT_EQ(account->screenName(), QStringLiteral("bea"));

    // The profile: a picture from the device and a new name; the upload's address comes back on
    // the account.
    auto profile = TSTessaryAccountSetupViewController::create();
    profile->setDelegate(done);
    // The account has to be there before view() builds the form, as the same class serves sign-up
    // without one.
    profile->setExistingAccount(account);
    profile->view();
    // A new QImage has undefined pixels, so it is filled before use.
    QImage bitmap(300, 300, QImage::Format_ARGB32);
    bitmap.fill(Qt::darkMagenta);
    profile->setPickedImage(platform::Image::create(bitmap));
    demoType(profile->fullNameCell(), QStringLiteral("Bea E."));
    ASSERT_TRUE(profile->canSaveUser());
    profile->saveButtonPressed();
    // The picture and the name have a request each, so both must be gone before the results are
    // read.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return !profile->pictureUploadRequest() && !profile->updateProfileRequest(); }));
    ASSERT_EQ(done->finishes.size(), 2u);
    EXPECT_EQ(account->fullName(), QStringLiteral("Bea E."));
    // The cast gives null unless the picture chosen on the device has been replaced by a remote
    // one.
    const auto picture = std::dynamic_pointer_cast<TSRemoteImage>(account->profileImage());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->largestAvailableURLString().contains(QStringLiteral("/v1/tessary/avatar/")));

    auto email = TSTessaryAccountChangeEmailViewController::create();
    email->setTessaryAccount(account);
    email->view();
    demoType(email->theNewEmailCell(), QStringLiteral("bea@example.net"));
    demoType(email->passwordEntryCell(), QStringLiteral("bea-secret"));
    email->saveButtonPressed();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !email->changeEmailRequest(); }));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty())
        << platform::AlertView::visibleAlerts().front()->message().toStdString();
    EXPECT_EQ(TSUser::currentUser()->tessaryAccount()->email(), QStringLiteral("bea@example.net"));

    auto password = TSTessaryAccountChangePasswordViewController::create();
    password->setExistingAccount(account);
    password->view();
    demoType(password->existingPasswordCell(), QStringLiteral("bea-secret"));
    demoType(password->theNewPasswordCell(), QStringLiteral("bea-newer"));
    password->saveButtonPressed();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !password->changePasswordRequest(); }));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    // Signs in by a bare request with the new password, without a form, to show that the service
    // took the change.
    EXPECT_TRUE(send(TSTessaryAccountRequest::loginToAccountWithUserName(
                         QStringLiteral("bea"), QStringLiteral("bea-newer")))
                    ->error()
        == nullptr);
    // Waits for the pending user files, so that none is written into the next test, whose SetUp
    // clears the documents folder.
    TSUser::waitUntilFilesWritten();
}
