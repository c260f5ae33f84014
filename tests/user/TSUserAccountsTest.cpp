/*
 * Follows a user's accounts through adding, signing out, removing and saving. The user keeps the
 * tessary account, the device account and the read-later accounts apart from the ordinary list,
 * and the tests check where an account ends up and which notifications announce it, in which
 * order. A log records from the moment it is created, so it is set up after the preparing calls
 * that should not count. Saving is deferred: a test must advance the time before it relaunches and
 * reads the accounts back.
 */
#include "UserTestSupport.h"

#include "user/TSAccount.h"
#include "user/TSServiceManager.h"

#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace usertest;

namespace {

// What most account tests listen for. The log keeps the order of arrival across these names, and
// several checks rely on it.
const QStringList kAccountNotifications { kTSUserDidSignInAccountNotification,
    kTSUserDidSignOutAccountNotification, kTSUserDidRemoveTOCSectionNotification };

class TSUserAccountsTest : public UserTest {
protected:
    void TearDown() override
    {
        // The preferences object is shared, so the flag is reset here, where it also happens after
        // a failed ASSERT has left the test early.
        TSPreferences::sharedInstance()->setInternalTesting(false);
        UserTest::TearDown();
    }
    // Makes a new record at each call. Two calls with "twitter" and "7" give different objects
    // with the same identifier, twitter/7, and the tests use this to show that accounts are
    // matched by identifier.
    static std::shared_ptr<TSAccount> account(const QString& service, const QString& userID)
    {
        auto account = TSAccount::accountWithServiceId(service);
        account->setUserID(userID);
        account->setScreenName(service + userID);
        return account;
    }
    static QStringList accountIdentifiers(const TSUser::AccountList& accounts)
    {
        QStringList list;
        for (const auto& account : accounts)
            list << account->identifier();
        return list;
    }
    // The entry must carry an account, as the sign-in and sign-out entries read here do.
    static QString accountOf(const NotificationLog::Entry& entry)
    {
        return entry.userInfo.value("account").objectAs<TSAccount>()->identifier();
    }
    static std::shared_ptr<TSSection> serviceSection(
        const QString& identifier, const QString& service, bool isPrivate)
    {
        auto made = section(identifier);
        made->setServiceName(service);
        made->setPrivate(isPrivate);
        return made;
    }
};

TEST_F(TSUserAccountsTest, AddingAnnouncesEachAccountOnceAndKeepsTheOwnAccountApart)
{
    auto user = TSUser::currentUser();
    NotificationLog log(kAccountNotifications);
    // Two errors are expected: the repeated twitter/7 and the device account.
    testsupport::ExpectAssertions errors(2);
    user->tryAddAccount(account("facebook", "1"));
    user->tryAddAccount(account("twitter", "7"));
    user->tryAddAccount(account("facebook", "2"));
    user->tryAddAccount(account("twitter", "7")); // another record of a held account
    EXPECT_TRUE(
        errors.contains(platform::LogFlagError, QStringLiteral("Trying to add account multiple times")));
    user->tryAddAccount(account("device", "0"));
    EXPECT_TRUE(errors.contains(platform::LogFlagError, QStringLiteral("Trying to add device account")));
    user->tryAddAccount(account("tessary", "42"));

    // Four sign-ins: facebook/1, twitter/7, facebook/2 and tessary/42. The repeated account and
    // the refused device account announce nothing.
    EXPECT_EQ(log.entries.size(), 4u);
    EXPECT_EQ(accountOf(log.entries.back()), QStringLiteral("tessary/42"));
    EXPECT_EQ(user->tessaryAccount()->identifier(), QStringLiteral("tessary/42"));
    // The shared suite comes from the resources' information list: without it the test says so
    // rather than reading through a null store.
    const auto shared = sharedUserDefaults();
    ASSERT_NE(shared, nullptr) << "no shared user defaults: are the resources found?";
    EXPECT_TRUE(shared->boolForKey(QStringLiteral("UserHasTessaryAccount")));
    // The ordinary list keeps the order of adding and leaves out the tessary account.
    EXPECT_EQ(accountIdentifiers(user->accounts()), QStringList({ "facebook/1", "twitter/7", "facebook/2" }));
    // Catalogue order, one per service, never the own account.
    EXPECT_EQ(accountIdentifiers(user->orderedAccounts()), QStringList({ "twitter/7", "facebook/1" }));
    // Two facebook accounts are held; the one added first is found.
    EXPECT_EQ(user->accountWithName(QStringLiteral("facebook"))->userID(), QStringLiteral("1"));
    EXPECT_EQ(user->accountWithName(QStringLiteral("tessary"))->userID(), QStringLiteral("42"));
    // Null because the device account was refused above.
    EXPECT_EQ(user->accountWithName(QStringLiteral("device")), nullptr);

    // The same own account again keeps the held record and says nothing.
    const auto held = user->tessaryAccount();
    // An equal identifier in a new record: the pointer comparison below shows that the held object
    // was not replaced.
    user->setTessaryAccount(account("tessary", "42"));
    EXPECT_EQ(user->tessaryAccount(), held);
    EXPECT_EQ(log.entries.size(), 4u);
    // Setting null counts as signing out: it is announced, and the flag in the shared defaults
    // goes back to false.
    user->setTessaryAccount(nullptr);
    EXPECT_EQ(log.names().back(), kTSUserDidSignOutAccountNotification);
    EXPECT_FALSE(shared->boolForKey(QStringLiteral("UserHasTessaryAccount")));
}

TEST_F(TSUserAccountsTest, ReadLaterAccountsBelongToOneServiceAtATime)
{
    auto user = TSUser::currentUser();
    // Added before the log exists, so its sign-in is missing from the entries below.
    user->tryAddAccount(account("instapaper", "1"));
    NotificationLog log(kAccountNotifications);
    user->tryAddAccount(account("readitlater", "2"));
    user->tryAddAccount(account("readitlater", "3"));

    EXPECT_EQ(
        accountIdentifiers(user->readLaterAccounts()), QStringList({ "readitlater/2", "readitlater/3" }));
    EXPECT_TRUE(user->accounts().empty());
    // The old service is signed out before the new one is announced. The second readitlater
    // account belongs to the same service and therefore pushes nobody out.
    ASSERT_EQ(log.names(),
        QStringList({ kTSUserDidSignOutAccountNotification, kTSUserDidSignInAccountNotification,
            kTSUserDidSignInAccountNotification }));
    EXPECT_EQ(accountOf(log.entries[0]), QStringLiteral("instapaper/1"));
    // An account pushed out by another service also gives up its token on the server.
    EXPECT_TRUE(log.entries[0].userInfo.value("shouldRemoveServerAuthToken").toBool());

    // Handed out as a copy.
    user->readLaterAccounts().clear();
    EXPECT_EQ(user->readLaterAccounts().size(), 2u);

    // Two accounts are held, yet the answer is no until internal testing is switched on.
    EXPECT_FALSE(user->isLoggedIntoServiceNamed(QStringLiteral("readitlater")));
    TSPreferences::sharedInstance()->setInternalTesting(true);
    EXPECT_TRUE(user->isLoggedIntoServiceNamed(QStringLiteral("readitlater")));
}

TEST_F(TSUserAccountsTest, SigningOutTakesThePrivateSectionsAndRemovingTheServiceSection)
{
    auto user = TSUser::currentUser();
    const auto twitter = account("twitter", "7");
    user->tryAddAccount(twitter);
    // Four cases: a private and a public section of twitter, a private one of another service, and
    // the section whose identifier is the service name itself.
    user->addTOCSections(
        { serviceSection("tw/private", "twitter", true), serviceSection("tw/public", "twitter", false),
            serviceSection("fb/private", "facebook", true), serviceSection("twitter", "twitter", false) });
    NotificationLog log(kAccountNotifications);

    // A new record with the same identifier is enough to sign the held account out. The false
    // reappears as shouldRemoveServerAuthToken in the notification.
    user->signOutAccount(account("twitter", "7"), false);
    EXPECT_TRUE(user->accounts().empty());
    // Signing out takes just the private twitter section; the section named after the service
    // stays until the account is removed.
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "tw/public", "fb/private", "twitter" }));
    ASSERT_EQ(log.names(),
        QStringList({ kTSUserDidRemoveTOCSectionNotification, kTSUserDidSignOutAccountNotification }));
    EXPECT_FALSE(log.entries[1].userInfo.value("shouldRemoveServerAuthToken").toBool());

    user->tryAddAccount(twitter);
    // Drops the sign-in entry of the line above, so the indexes below start with the removal.
    log.entries.clear();
    user->removeAccount(twitter);
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "tw/public", "fb/private" }));
    // The order is the reverse of signing out: there the section goes first, here the sign-out is
    // announced first and the service's section goes after it.
    ASSERT_EQ(log.names(),
        QStringList({ kTSUserDidSignOutAccountNotification, kTSUserDidRemoveTOCSectionNotification }));
    EXPECT_TRUE(log.entries[0].userInfo.value("shouldRemoveServerAuthToken").toBool());

    // Accounts that are not held still announce their sign-out; none is refused.
    testsupport::ExpectAssertions errors;
    log.entries.clear();
    user->signOutAccount(account("flickr", "3"));
    EXPECT_EQ(log.names(), QStringList({ kTSUserDidSignOutAccountNotification }));
    user->removeAccount(nullptr);
    EXPECT_TRUE(
        errors.contains(platform::LogFlagError, QStringLiteral("Called -removeAccount: with nil account")));
}

TEST_F(TSUserAccountsTest, TheDeviceAccountCannotBeRemovedAndTheOwnAccountResetsTheUser)
{
    auto user = TSUser::currentUser();
    // Set directly, because tryAddAccount() refuses a device account.
    user->setDeviceAccount(account("device", "0"));
    EXPECT_EQ(user->accountWithName(QStringLiteral("device"))->serviceName(), QStringLiteral("device"));
    testsupport::ExpectAssertions errors(1);
    user->removeAccount(user->deviceAccount());
    EXPECT_TRUE(errors.contains(platform::LogFlagError, QStringLiteral("Trying to remove device account")));
    EXPECT_NE(user->deviceAccount(), nullptr);

    user->tryAddAccount(account("tessary", "42"));
    NotificationLog log({ kTSUserDidResetNotification });
    // Unlike other accounts, removing this one replaces the whole user, so the pointer held here
    // is no longer the current user.
    user->removeAccount(user->tessaryAccount());
    EXPECT_NE(TSUser::currentUserIfLoaded(), user);
    ASSERT_EQ(log.entries.size(), 1u);
    // The notification carries the account that was removed, so a listener can still learn whose
    // data was reset.
    EXPECT_EQ(
        log.entries[0].userInfo.value(kTSUserDidResetTessaryAccountKey).objectAs<TSAccount>()->identifier(),
        QStringLiteral("tessary/42"));
}

TEST_F(TSUserAccountsTest, ClearingSubsectionListsSparesTheOwnAccount)
{
    auto user = TSUser::currentUser();
    const auto twitter = account("twitter", "7");
    const auto own = account("tessary", "42");
    const platform::Value lists = platform::Value::Array { platform::Value(QStringLiteral("x")) }.build();
    // Both accounts get the same lists, so the different outcome can come only from the kind of
    // account.
    twitter->setListDicts(lists);
    own->setListDicts(lists);
    user->tryAddAccount(twitter);
    user->tryAddAccount(own);
    user->clearAccountSubsectionLists();
    EXPECT_FALSE(twitter->listDicts().isValid());
    EXPECT_EQ(own->listDicts(), lists);
}

TEST_F(TSUserAccountsTest, AccountsAreWrittenAfterTheDeferralAndAFailedWriteIsReported)
{
    TSUser::currentUser()->tryAddAccount(account("twitter", "7"));
    // The write waits for this delay; without the advance the relaunch would have no saved account
    // to read.
    advance(TSUser::kDeferredSaveDelay);
    EXPECT_EQ(accountIdentifiers(relaunch()->accounts()), QStringList({ "twitter/7" }));

    // A folder in the file's place makes the write fail.
    QFile::remove(TSUser::accountArchivePath());
    ASSERT_TRUE(QDir().mkpath(TSUser::accountArchivePath()));
    testsupport::ExpectAssertions errors;
    TSUser::currentUser()->tryAddAccount(account("facebook", "1"));
    advance(TSUser::kDeferredSaveDelay);
    // The error can arrive as late as the write itself, so the test waits for the writes to finish
    // before it looks in the log.
    TSUser::waitUntilFilesWritten();
    EXPECT_TRUE(errors.contains(platform::LogFlagError, QStringLiteral("Couldn't save accounts to")));
}

} // namespace
