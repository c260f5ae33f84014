/*
 * Follows the root settings' own-account rows into the account form and back. A helper finds a row
 * by its schema key, the test selects it through the table callback, and the form is read from the
 * top of the navigation stack. The fixture installs the account screens after the base set-up and
 * uninstalls them before the base tear-down.
 */
#include "settings/SettingsTestSupport.h"

#include "accounts/TSAccountSettingsScreens.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "foundation/TSStringManager.h"
#include "settings/TSRootSettingsViewController.h"
#include "settings/TSSettingsSchema.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// The position of an item in the schema is also its position in the table, so the indexes can be
// used as an index path directly. The first match wins, and an empty result means the row is not
// offered, which the test relies on for its negative checks.
std::optional<platform::IndexPath> ownAccountSettingsRow(
    const TSSettingsViewController& screen, const QString& key)
{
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

// The settings' account rows open the own-account form on the settings' own stack: Create Account
// without an account, Edit Profile with one; the form done, the settings show again.
class TSAccountSettingsScreensTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        TSAccountSettingsScreens::install();
    }
    void TearDown() override
    {
        TSAccountSettingsScreens::uninstall();
        SettingsScreenTest::TearDown();
    }
};

TEST_F(TSAccountSettingsScreensTest, TheAccountRowsOpenTheFormOnTheSettingsStack)
{
    auto screen = TSRootSettingsViewController::create();
    show(screen);
    EXPECT_FALSE(ownAccountSettingsRow(*screen, QStringLiteral("EditProfile")));
    const auto create = ownAccountSettingsRow(*screen, QStringLiteral("CreateAccount"));
    ASSERT_TRUE(create);
    // The index path is only good for the rows as they stand now, so it is looked up again after
    // the reload below.
    screen->didSelectRowAtIndexPath(*screen->tableView(), *create);
    advance(1);
    auto form
        = std::dynamic_pointer_cast<TSTessaryAccountSetupViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isEditMode());
    form->closeButtonTapped();
    advance(1);
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(screen));

    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    TSUser::currentUser()->setTessaryAccount(account);
    // The rows were worked out while there was no account, so the screen has to reload before Edit
    // Profile can take the place of Create Account.
    screen->reloadSettings();
    EXPECT_FALSE(ownAccountSettingsRow(*screen, QStringLiteral("CreateAccount")));
    const auto edit = ownAccountSettingsRow(*screen, QStringLiteral("EditProfile"));
    ASSERT_TRUE(edit);
    screen->didSelectRowAtIndexPath(*screen->tableView(), *edit);
    advance(1);
    form = std::dynamic_pointer_cast<TSTessaryAccountSetupViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    // Compares pointers: the form edits the very account object the user holds.
    EXPECT_EQ(form->existingAccount(), account);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-profile-from-settings"));
}
