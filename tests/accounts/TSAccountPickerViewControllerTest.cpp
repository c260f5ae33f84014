/*
 * Checks which accounts and services the picker lists under its different settings, what a row
 * carries on a tablet and on a phone, and how picking and cancelling are reported. The fixture
 * writes a small service list and resets the shared service manager and current user around each
 * test. Settings go onto the picker before its list is read, and lists are compared as flat text.
 * The last test also watches the list being rebuilt when the person signs in.
 */
#include "settings/SettingsTestSupport.h"

#include "accounts/TSAccountPickerViewController.h"
#include "foundation/TSStringManager.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// The entries differ so that each listing rule has a service that decides it: chirp alone has
// sub-sections, pictures cannot compose, notes can compose and is never signed in by these tests,
// and corp can compose but offers no sign-in.
const char* const kPickerServices = R"({"version":1,"services":[
    {"id":"chirp","displayNameKey":"Chirp","authenticationMode":"native","canCompose":true,
        "subsectionMethodName":"getMyLists"},
    {"id":"pictures","displayNameKey":"Pictures","authenticationMode":"native"},
    {"id":"notes","displayNameKey":"Notes","authenticationMode":"native","canCompose":true},
    {"id":"corp","displayNameKey":"Intranet","authenticationMode":"native","canCompose":true,"showSignIn":false}]})";

// Turns the list into one line per group, its title and then the service names joined by commas,
// as in "title: pictures,notes". One comparison then covers titles, order and members.
QStringList pickerGroups(const std::shared_ptr<TSSectionGroupList>& list)
{
    QStringList shown;
    for (const auto& group : list->groups()) {
        QStringList names;
        for (const auto& section : group->sections())
            names << section->serviceName();
        shown << group->displayName() + QStringLiteral(": ") + names.join(QLatin1Char(','));
    }
    return shown;
}

} // namespace

class TSAccountPickerViewControllerTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
        // Written before the manager is reset, so that the next manager reads this list.
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(), kPickerServices));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        TSUser::waitUntilFilesWritten();
        TSUser::forgetCurrentUserForTesting();
        SettingsScreenTest::TearDown();
    }
    // Adds the account the way the app's own user object takes it, so an open picker hears of the
    // sign-in as well.
    static void signIn(const char* service)
    {
        TSUser::currentUser()->tryAddAccount(
            TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
                { "service", QString::fromLatin1(service) }, { "userid", QStringLiteral("7") },
                { "screenname", QStringLiteral("ann") } }.build()));
    }
};

TEST_F(TSAccountPickerViewControllerTest, EachConfigurationListsItsGroups)
{
    signIn("chirp");
    signIn("pictures");
    const QString mine = TSLocString(QStringLiteral("YOUR_ACCOUNTS")) + QStringLiteral(": ");
    const QString toAdd = TSLocString(QStringLiteral("ADD_ACCOUNT_SECTION_TITLE")) + QStringLiteral(": ");
    struct Row {
        const char* name;
        bool showLoggedIn;
        bool allowsSetup;
        bool requireCompose;
        QStringList groups;
    };
    // Both chirp and pictures are signed in here. Only chirp has sub-sections, so pictures is in
    // neither group: it has none to show and it is no longer there to add. Of the two left, corp
    // offers no sign-in, which leaves notes.
    const Row rows[] = {
        // Signed-in accounts only where they have sections of their own; services to add only when
        // setup is allowed; a service offering no sign-in never.
        { "default", true, false, false, { mine + "chirp" } },
        { "with setup", true, true, false, { mine + "chirp", toAdd + "notes" } },
        { "the tablet's compose", false, true, true, { toAdd + "notes" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new picker for each row, so no setting carries over from the row before.
        auto picker = TSAccountPickerViewController::create();
        picker->setShowLoggedInAccounts(row.showLoggedIn);
        picker->setAllowsAccountSetup(row.allowsSetup);
        picker->setRequireCompose(row.requireCompose);
        EXPECT_EQ(pickerGroups(picker->accountsList()), row.groups);
    }
}

// A signed-in account's row carries the account's own sub-sections on a tablet, none on a phone.
TEST_F(TSAccountPickerViewControllerTest, OnATabletASignedInAccountsRowHoldsItsSubSections)
{
    signIn("chirp");
    const auto account = std::dynamic_pointer_cast<TSAccount>(
        TSUser::currentUser()->accountWithName(QStringLiteral("chirp")));
    ASSERT_TRUE(account);
    for (const auto idiom : { platform::UserInterfaceIdiom::Pad, platform::UserInterfaceIdiom::Phone }) {
        const bool phone = idiom == platform::UserInterfaceIdiom::Phone;
        SCOPED_TRACE(phone ? "phone" : "tablet");
        // The device is switched before the picker is created, so the list is built for that
        // idiom.
        useDevice(idiom);
        const auto list = TSAccountPickerViewController::create()->accountsList();
        ASSERT_EQ(list->groups().size(), 1u);
        const auto& row = list->groups().front()->sections().front();
        EXPECT_EQ(row->summary(), account->displayName());
        // Compares pointers: on a tablet the row holds the account's own list object, and on a
        // phone it holds null.
        EXPECT_EQ(row->subSectionList(), phone ? nullptr : account->subsectionList());
    }
}

TEST_F(TSAccountPickerViewControllerTest, AServiceToAddOpensItsSignInAndCancelIsReported)
{
    auto picker = TSAccountPickerViewController::create();
    picker->setAllowsAccountSetup(true);
    picker->setDisplayCancelButton(true);
    QStringList picked;
    int cancels = 0;
    picker->setServiceToAddPicked([&](const QString& service) { picked << service; });
    picker->setCancelled([&] { ++cancels; });
    show(picker);
    ASSERT_TRUE(picker->sectionList());
    // Nobody is signed in yet, so the services to add are the only group and chirp is its first
    // row.
    EXPECT_EQ(pickerGroups(picker->sectionList()).size(), 1);
    const auto section = picker->sectionList()->groups().front()->sections().front();
    picker->didSelectSection(section);
    // Picking hands the service's identifier to the callback; the test needs no sign-in screen to
    // see it.
    EXPECT_EQ(picked, QStringList { "chirp" });
    picker->cancel();
    EXPECT_EQ(cancels, 1);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-picker-tablet"));

    // The person's own sign-in rebuilds the list; another object's does not.
    const auto before = picker->sectionList();
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignInAccountNotification, std::make_shared<TSAccount>());
    // Compares list objects, not contents. Holding the old list in before keeps it alive, so a
    // rebuilt list cannot turn up at the same address and pass for the old one.
    EXPECT_EQ(picker->sectionList(), before);
    signIn("chirp");
    EXPECT_NE(picker->sectionList(), before);
    // Now chirp stands among the person's accounts and the services still to add form the second
    // group.
    EXPECT_EQ(pickerGroups(picker->sectionList()).size(), 2);
}
