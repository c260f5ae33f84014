// The own profile screen's head: the own-account band, whose taps go where the screen's own rows go.
#include "settings/SettingsTestSupport.h"

#include "accounts/TSProfileOwnAccountHeaders.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "profiles/TSProfileViewController.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class ProfileScreenRecorder : public TSProfileViewControllerDelegate {
public:
    void profileViewControllerDidPickSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        heard << (section ? section->identifier() : QStringLiteral("none"));
    }
    void profileViewControllerDidPressSignIn(TSProfileViewController&) override { heard << "sign in"; }
    void profileViewControllerDidPressCreate(TSProfileViewController&) override { heard << "create"; }
    QStringList heard;
};

} // namespace

class TSProfileOwnAccountHeadersTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        TSRegisterItemClasses();
        TSUser::forgetCurrentUserForTesting();
        TSProfileOwnAccountHeaders::install();
        screen = std::make_shared<TSProfileViewController>();
        screen->setDelegate(recorder);
        show(screen);
    }
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        TSProfileOwnAccountHeaders::uninstall();
        TSUser::waitUntilFilesWritten();
        TSUser::forgetCurrentUserForTesting();
        SettingsScreenTest::TearDown();
    }
    std::shared_ptr<TSTessaryAccountTableHeaderView> band() const
    {
        return std::dynamic_pointer_cast<TSTessaryAccountTableHeaderView>(screen->headerView());
    }

    std::shared_ptr<ProfileScreenRecorder> recorder = std::make_shared<ProfileScreenRecorder>();
    std::shared_ptr<TSProfileViewController> screen;
};

TEST_F(TSProfileOwnAccountHeadersTest, TheBandsTapsGoWhereTheScreensRowsGo)
{
    ASSERT_TRUE(band()) << "signed out, the band invites the person in";
    EXPECT_TRUE(band()->shouldShowBio());
    band()->showSignIn();
    band()->showCreateAccount();

    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    TSUser::currentUser()->setTessaryAccount(account);
    screen->reloadProfile();
    ASSERT_TRUE(band() && band()->tessaryAccount());
    band()->backgroundButtonTapped();
    EXPECT_EQ(recorder->heard, (QStringList { "sign in", "create" }))
        << "an account without a profile opens nothing";
    auto profile = std::make_shared<TSSection>();
    profile->setIdentifier(QStringLiteral("tessary/user%2F4242"));
    account->setProfileSection(profile);
    band()->backgroundButtonTapped();
    EXPECT_EQ(recorder->heard.last(), QStringLiteral("tessary/user%2F4242"));

    // Edit opens the account's profile form over the screen, and the form's end takes it down.
    band()->editPressed();
    advance(1);
    // The screen sits in a navigation stack: the stack presents.
    auto sheet
        = std::dynamic_pointer_cast<platform::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    auto form = std::dynamic_pointer_cast<TSTessaryAccountSetupViewController>(sheet->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->existingAccount(), account);
    form->delegate()->tessaryAccountSignUpViewControllerDidFinish(*form, false);
    advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
}
