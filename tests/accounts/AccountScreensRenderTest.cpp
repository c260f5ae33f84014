/*
 * Builds the account screens at a tablet's and a phone's size, fills them with sample text, checks
 * row counts and frames, and draws each into a picture named after screen and size. The fixture
 * writes a service list to disk before each test, and whether the forms have a Facebook row
 * depends on that list. Each test loops over the sizes and makes new controllers for each, which
 * show puts into the window after setting the device.
 */
#include "settings/SettingsTestSupport.h"

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSFacebookConnectTableViewCell.h"
#include "accounts/TSTessaryAccountChangeEmailViewController.h"
#include "accounts/TSTessaryAccountChangePasswordViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "accounts/TSTessaryAccountTextViewCell.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "platform/ui/TextView.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSPaperButton.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// One device to draw on. The name goes into the failure trace and the picture's name, so it must
// differ between entries or their pictures would share one name.
struct AccountScreenSize {
    const char* name;
    platform::UserInterfaceIdiom idiom;
    QSizeF screen;
    platform::InterfaceOrientation orientation;
};

// The tablet's size is given upright, 768 by 1024, together with a landscape orientation; both go
// to useDevice as they stand.
const AccountScreenSize kAccountScreenSizes[] = {
    { "tablet", platform::UserInterfaceIdiom::Pad, QSizeF(768, 1024),
        platform::InterfaceOrientation::LandscapeLeft },
    { "phone", platform::UserInterfaceIdiom::Phone, QSizeF(375, 667),
        platform::InterfaceOrientation::Portrait },
};

} // namespace

// The sign-in screens at the tablet's and the phone's size, written out for a person to look at.
class AccountScreensRenderTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // A list without Facebook, so the login form has four rows. The manager is reset after the
        // write because an instance made earlier could still hold the list it had read.
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[],"readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        // The file goes first and the manager after it, so that a manager made later cannot pick
        // up this test's list.
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        SettingsScreenTest::TearDown();
    }
    void show(const AccountScreenSize& size, const std::shared_ptr<platform::ViewController>& controller)
    {
        // The device is set first, so the controller comes on screen with idiom, size and
        // orientation already in force.
        useDevice(size.idiom, size.screen, size.orientation);
        SettingsScreenTest::show(controller);
    }
};

TEST_F(AccountScreensRenderTest, TheSignInScreensAtBothSizes)
{
    for (const auto& size : kAccountScreenSizes) {
        SCOPED_TRACE(size.name);
        auto login = TSTessaryAccountLoginViewController::create();
        show(size, login);
        login->userNameCell()->textField()->setText(QStringLiteral("demo"));
        login->passwordCell()->textField()->setText(QStringLiteral("demo"));
        // No editing event is sent after the two setText calls, so the form is told by hand to
        // look at its fields again.
        login->updateButtons();
        window->layoutIfNeeded();
        // The two form lines, the button's row and the help row.
        EXPECT_EQ(login->tableView()->numberOfRowsInSection(0), 4);
        EXPECT_GT(login->loginButton()->frame().size.width, 0);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-login-%1").arg(QLatin1String(size.name)));

        // The name must match an id in the list SetUp wrote.
        auto service = TSAccountSetupViewController::accountSetupViewControllerForServiceName(
            QStringLiteral("instapaper"));
        service->setShowsCancelButton(true);
        show(size, service);
        EXPECT_EQ(service->tableView()->numberOfSections(), 1);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-service-signin-%1").arg(QLatin1String(size.name)));
    }
}

TEST_F(AccountScreensRenderTest, TheSignUpProfileAndChangeScreensAtBothSizes)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // One account serves the profile, password and e-mail screens at both sizes; the test saves on
    // none of them.
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    account->setFullName(QStringLiteral("Ann Example"));
    account->setSummary(QStringLiteral("Reads about design, cities and the sea."));
    account->setEmail(QStringLiteral("ann@example.org"));
    for (const auto& size : kAccountScreenSizes) {
        SCOPED_TRACE(size.name);
        auto signUp = TSTessaryAccountSetupViewController::create();
        show(size, signUp);
        signUp->fullNameCell()->textField()->setText(QStringLiteral("Bea Example"));
        // The calls typing would cause are made by hand: the form's change handler, and for the
        // name the cell's own as well.
        signUp->textFieldTextDidChange(*signUp->fullNameCell()->textField());
        signUp->fullNameCell()->textFieldTextChanged();
        signUp->emailCell()->textField()->setText(QStringLiteral("bea@example.con"));
        signUp->textFieldTextDidChange(*signUp->emailCell()->textField());
        // Editing ends on an address in .con, and the check below expects the cell to show an
        // advisory for it.
        signUp->tessaryAccountCellDidEndEditing(signUp->emailCell(), false);
        signUp->passwordCell()->textField()->setText(QStringLiteral("abc"));
        signUp->textFieldTextDidChange(*signUp->passwordCell()->textField());
        window->layoutIfNeeded();
        // Every row is inside the table, one under the other.
        float bottom = 0;
        // Each row must start at or below the end of the one before: a first row from 0 to 44 lets
        // the next start at 44 but not at 43.
        for (const auto& cell : signUp->tableViewCells()) {
            EXPECT_GE(cell->frame().origin.y, bottom);
            bottom = cell->frame().maxY();
        }
        // A missing label counts as width 0, so it fails the check instead of being dereferenced.
        EXPECT_GT(signUp->emailCell()->advisoryLabel()
                ? signUp->emailCell()->advisoryLabel()->frame().size.width
                : 0,
            0);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-signup-%1").arg(QLatin1String(size.name)));

        auto profile = TSTessaryAccountSetupViewController::create();
        // Set before show puts the form on screen; with an account the same class is the profile
        // form, with the eight rows counted below.
        profile->setExistingAccount(account);
        show(size, profile);
        profile->setPickedImage(TSAuthor::fallbackAuthorImage());
        window->layoutIfNeeded();
        EXPECT_EQ(profile->tableViewCells().size(), 8u);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-profile-%1").arg(QLatin1String(size.name)));

        auto password = TSTessaryAccountChangePasswordViewController::create();
        password->setExistingAccount(account);
        show(size, password);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-password-%1").arg(QLatin1String(size.name)));

        auto email = TSTessaryAccountChangeEmailViewController::create();
        email->setTessaryAccount(account);
        show(size, email);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-email-%1").arg(QLatin1String(size.name)));
    }
}

// Where the service list has Facebook, the sign-in and sign-up forms begin with its row: the blue
// button with its mark over the "or" line.
TEST_F(AccountScreensRenderTest, TheFacebookRowsAtBothSizes)
{
    // Replaces the list SetUp wrote; without the reset the manager could go on answering from the
    // earlier one.
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"facebook","displayNameKey":"Facebook","authenticationMode":"web"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    for (const auto& size : kAccountScreenSizes) {
        SCOPED_TRACE(size.name);
        auto login = TSTessaryAccountLoginViewController::create();
        show(size, login);
        // The four rows of the plain form and the Facebook row.
        EXPECT_EQ(login->tableView()->numberOfRowsInSection(0), 5);
        const auto& button = login->facebookConnectCell()->facebookButton();
        ASSERT_TRUE(button);
        for (const auto state : { platform::ControlStateNormal, platform::ControlStateHighlighted }) {
            const auto mark = button->imageForState(state);
            ASSERT_TRUE(mark) << "the f mark on each state";
            EXPECT_EQ(mark->size(), platform::Size(18, 18));
        }
        EXPECT_GT(button->imageView()->frame().size.width, 0);
        // The mark has to end strictly left of where the title begins, so touching edges fail as
        // well.
        EXPECT_LT(button->imageView()->frame().maxX(), button->titleLabel()->frame().minX());
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-login-facebook-%1").arg(QLatin1String(size.name)));

        auto signUp = TSTessaryAccountSetupViewController::create();
        show(size, signUp);
        ASSERT_TRUE(signUp->shouldShowFacebookConnectCell());
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-signup-facebook-%1").arg(QLatin1String(size.name)));
    }
}
