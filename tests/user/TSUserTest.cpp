/*
 * Checks the life of the current user: first launch, saving and loading, delayed writes, damaged
 * files, replacement and reset. State goes two ways, with plain values such as the user ID in the
 * user defaults and the sections, magazines and unknown keys in archive files written on a
 * separate queue. Tests therefore call waitUntilFilesWritten() before they judge a file, and
 * relaunch() to read everything back into a new object. A user made with TSUser::create() touches
 * neither store until setCurrentUser() installs it.
 */
#include "UserTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSServiceQueryContext.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "user/TSAccount.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace usertest;

namespace {

class TSUserTest : public UserTest { };

const QStringList kAllUserNotifications { kTSUserDidResetNotification,
    kTSUserDidMigrateTOCSectionsNotification, kTSUserDidAddTOCSectionsNotification,
    kTSUserDidRemoveTOCSectionNotification, kTSUserDidReorderTOCSectionNotification,
    kTSUserDidSetFacebookLikeSharingEnabledNotification,
    kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification };

TEST_F(TSUserTest, FirstLaunchMakesAnEmptyUserWithANewStoredInstallIdentifier)
{
    // Created before the first currentUser() call, so that notifications posted during the load
    // itself would be recorded.
    NotificationLog log(kAllUserNotifications);
    const auto user = TSUser::currentUser();
    EXPECT_EQ(user, TSUser::currentUser());
    EXPECT_EQ(std::static_pointer_cast<TSCurrentUser>(user), TSCurrentUser::current());
    EXPECT_EQ(user->userId(), 0u);
    // The length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(user->tenaciousUUID().size(), 36);
    EXPECT_EQ(defaults()->stringForKey(TSUser::kTenaciousUUIDKey), user->tenaciousUUID());
    EXPECT_TRUE(user->tocSections().empty());
    EXPECT_TRUE(user->magazines().empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TSUserTest, StateSurvivesSaveAndFreshLoad)
{
    auto user = TSUser::currentUser();
    user->setUserId(42);
    user->setTessaryAccountRevisionID(QStringLiteral("r7"));
    user->addTOCSections(sections({ "a", "b", "c" }));
    user->setCoverStoriesHidden(true);
    user->setFacebookLikeSharingEnabled(true);
    user->setQuickPickCrossPostServiceIdentifiers({ "twitter", "facebook" });
    user->addMagazines(sections({ "m1", "m2" }));
    user->setUnknownValuesForKeys(
        platform::Value::Dictionary { { "futureKey", platform::Value::Array { 1, "x" } } }.build());
    user->setTessaryAccount(account("tessary", "42"));
    // The last argument picks the list: false files the account under accounts(), true under
    // readLaterAccounts().
    user->tryAddAccount(account("twitter", "7"), false);
    user->tryAddAccount(account("nolongerlisted", "8"), false);
    user->tryAddAccount(account("readitlater", "9"), true);
    const QString uuid = user->tenaciousUUID();
    // An explicit save makes advancing the clock unnecessary; relaunch() waits for the files it
    // queues.
    user->save();

    const auto loaded = relaunch();
    // Guards the comparisons below, which would prove nothing if relaunch() handed back the same
    // object. The old user is still held here, so its address cannot be reused.
    ASSERT_NE(loaded, user);
    EXPECT_EQ(loaded->userId(), 42u);
    EXPECT_EQ(loaded->tessaryAccountRevisionID(), QStringLiteral("r7"));
    EXPECT_EQ(loaded->tenaciousUUID(), uuid);
    EXPECT_EQ(identifiers(loaded->tocSections()), QStringList({ "a", "b", "c" }));
    // section() uses the identifier in capitals as the display name, so "B" shows that the archive
    // keeps more than identifiers.
    EXPECT_EQ(loaded->tocSections()[1]->displayName(), QStringLiteral("B"));
    EXPECT_TRUE(loaded->isCoverStoriesHidden());
    EXPECT_TRUE(loaded->isFacebookLikeSharingEnabled());
    EXPECT_FALSE(loaded->isFacebookLikeSharingPromptAlreadyShown());
    EXPECT_EQ(loaded->quickPickCrossPostServiceIdentifiers(), QStringList({ "twitter", "facebook" }));
    EXPECT_EQ(identifiers(loaded->magazines()), QStringList({ "m1", "m2" }));
    EXPECT_EQ(loaded->unknownValuesForKeys(), user->unknownValuesForKeys());
    ASSERT_TRUE(loaded->tessaryAccount());
    EXPECT_EQ(loaded->tessaryAccount()->identifier(), QStringLiteral("tessary/42"));
    // An account of a service the catalogue no longer lists is dropped.
    ASSERT_EQ(loaded->accounts().size(), 1u);
    EXPECT_EQ(loaded->accounts()[0]->identifier(), QStringLiteral("twitter/7"));
    ASSERT_EQ(loaded->readLaterAccounts().size(), 1u);
    EXPECT_EQ(loaded->readLaterAccounts()[0]->screenName(), QStringLiteral("readitlater9"));
}

TEST_F(TSUserTest, BurstOfChangesIsWrittenOnceThreeSecondsAfterTheFirst)
{
    auto user = TSUser::currentUser();
    user->addTOCSection(section("a"));
    advance(1.0);
    user->addTOCSection(section("b"));
    // The clock now stands 2.9 seconds after the first change, so no file may exist; the 0.2
    // seconds below bring it to 3.1. If the second change restarted the delay, the save would be
    // due only at 4.0 and the file would still be absent.
    advance(1.9);
    // Waiting before checking that the file is absent keeps a write that is queued but not
    // finished from going unnoticed.
    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::tocSectionsArchivePath()));
    advance(0.2);
    TSUser::waitUntilFilesWritten();
    ASSERT_TRUE(QFile::exists(TSUser::tocSectionsArchivePath()));
    // No second save may be left over for the second change.
    EXPECT_EQ(platform::DelayedPerforms::pendingCount(user.get(), TSUser::kSave.name()), 0u);
    EXPECT_EQ(identifiers(relaunch()->tocSections()), QStringList({ "a", "b" }));
}

TEST_F(TSUserTest, DetachedUserWritesAndPostsNothing)
{
    // Loads a current user first, so that the one created below is certainly a different, detached
    // one.
    TSUser::currentUser();
    NotificationLog log(kAllUserNotifications);
    const auto detached = TSUser::create();
    detached->setUserId(9);
    detached->addTOCSections(sections({ "a" }));
    detached->setFacebookLikeSharingEnabled(true);
    detached->save();
    advance(5);
    TSUser::waitUntilFilesWritten();
    EXPECT_TRUE(log.entries.empty());
    // Still 0 and not the detached user's 9.
    EXPECT_EQ(defaults()->integerForKey(TSUser::kUserIDKey), 0);
    EXPECT_FALSE(QFile::exists(TSUser::tocSectionsArchivePath()));
}

TEST_F(TSUserTest, FakeContentStopsSaving)
{
    TSPreferences::sharedInstance()->setInternalTesting(true);
    defaults()->setBool(QStringLiteral("DebugUseFakeContent"), true);
    // Confirms that the two settings together switch fake content on; otherwise the missing file
    // would say nothing about it.
    ASSERT_TRUE(TSPreferences::sharedInstance()->shouldUseFakeContent());
    TSUser::currentUser()->save();
    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::tocSectionsArchivePath()));
}

// Saving must not wait for the disk: the files are written on the user's file queue.
TEST_F(TSUserTest, SaveReturnsBeforeTheFilesAreWritten)
{
    auto user = TSUser::currentUser();
    user->addTOCSection(section("a"));
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // Holds up the file queue so that the writes of save() cannot run yet, which makes the check
    // for the missing file independent of timing. The job uses locals of this test by reference,
    // so it has to finish before the test returns; the wait further down sees to that.
    TSUser::fileQueue()->async([&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
    });
    user->save();
    EXPECT_FALSE(QFile::exists(TSUser::tocSectionsArchivePath()));
    {
        // The flag changes under the mutex so that the job cannot miss it between testing the
        // condition and going to sleep.
        std::lock_guard lock(mutex);
        open = true;
    }
    // Must come before waitUntilFilesWritten(), which would otherwise wait for a job that is
    // itself waiting for this signal.
    released.notify_all();
    TSUser::waitUntilFilesWritten();
    EXPECT_TRUE(QFile::exists(TSUser::tocSectionsArchivePath()));
}

TEST_F(TSUserTest, TerminationSavesAndWaitsForTheFiles)
{
    TSUser::currentUser()->addTOCSection(section("a"));
    // Neither the clock is advanced nor the queue waited for, so the file can exist here only if
    // the save was completed before post() returned.
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationWillTerminateNotification);
    EXPECT_TRUE(QFile::exists(TSUser::tocSectionsArchivePath()));
}

TEST_F(TSUserTest, DamagedArchivesAreReportedAndTheRestIsLoaded)
{
    auto user = TSUser::currentUser();
    user->addTOCSections(sections({ "a", "b" }));
    user->addMagazines(sections({ "m" }));
    user->setUnknownValuesForKeys(platform::Value::Dictionary { { "k", 1 } }.build());
    user->save();
    // The intact files must be on disk before they are damaged, or a late write would repair them.
    TSUser::waitUntilFilesWritten();

    QByteArray toc;
    ASSERT_TRUE(platform::readFile(TSUser::tocSectionsArchivePath(), &toc));
    // The two files fail differently: one is a real archive cut off in the middle, the other was
    // never an archive.
    ASSERT_TRUE(platform::writeFileAtomically(TSUser::tocSectionsArchivePath(), toc.left(toc.size() / 2)));
    ASSERT_TRUE(platform::writeFileAtomically(TSUser::unknownValuesForKeysArchivePath(), "not an archive"));

    // Has to be in place before the load that reports the errors. It is given no count; the
    // contains() checks look for an error naming each path instead.
    testsupport::ExpectAssertions errors;
    const auto loaded = relaunch();
    EXPECT_TRUE(loaded->tocSections().empty());
    EXPECT_EQ(loaded->unknownValuesForKeys(), platform::Value::Dictionary().build());
    // The magazines have a file of their own, so damage to the others does not reach them.
    EXPECT_EQ(identifiers(loaded->magazines()), QStringList({ "m" }));
    EXPECT_TRUE(errors.contains(platform::LogFlagError, TSUser::tocSectionsArchivePath()));
    EXPECT_TRUE(errors.contains(platform::LogFlagError, TSUser::unknownValuesForKeysArchivePath()));
}

TEST_F(TSUserTest, UnknownKeysFileOfAnotherKindIsAnAssertionAndIgnored)
{
    // This archive is readable but holds an array where a dictionary is expected, so it passes
    // decoding and is rejected for its type.
    TSUser::archiveValueToPath(
        platform::Value::Array { "x" }.build(), TSUser::unknownValuesForKeysArchivePath(), "%@");
    testsupport::ExpectAssertions errors(1);
    const auto loaded = relaunch();
    EXPECT_EQ(loaded->unknownValuesForKeys(), platform::Value::Dictionary().build());
    EXPECT_TRUE(errors.contains(
        platform::LogFlagError, QStringLiteral("Expected unknownValuesForKeys to be an NSDictionary")));
}

TEST_F(TSUserTest, SettersPersistOnlyForTheCurrentUserAndNotifyOnChange)
{
    auto user = TSUser::currentUser();
    NotificationLog log(kAllUserNotifications);
    user->setFacebookLikeSharingEnabled(true);
    // Repeating the same value must post nothing, which is why the log holds one notification for
    // this setting and not two.
    user->setFacebookLikeSharingEnabled(true);
    user->setFacebookLikeSharingPromptAlreadyShown(true);
    EXPECT_EQ(log.names(),
        QStringList({ kTSUserDidSetFacebookLikeSharingEnabledNotification,
            kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification }));
    EXPECT_EQ(log.entries[0].sender, nullptr);

    user->setUserId(5);
    user->setFirstLaunchLightboxAlreadyShown(true);
    // The value is already in the defaults although save() was not called and the clock has not
    // moved.
    EXPECT_EQ(defaults()->integerForKey(TSUser::kUserIDKey), 5);
    EXPECT_TRUE(user->isFirstLaunchLightboxAlreadyShown());

    // A changed setting reaches the current user.
    platform::NotificationCenter::defaultCenter().post(TSUserDidChangeSettingNotification, {},
        platform::Value::Dictionary { { "settingName", "facebookLikeSharingEnabled" }, { "newValue", false } }
            .build());
    // The flag was set to true above, so false can only have come from the notification.
    EXPECT_FALSE(user->isFacebookLikeSharingEnabled());
}

TEST_F(TSUserTest, SetCurrentUserKeepsTheInstallIdentifierAndPostsAPlainReset)
{
    auto previous = TSUser::currentUser();
    previous->addTOCSections(sections({ "old" }));
    const QString uuid = previous->tenaciousUUID();
    NotificationLog log({ kTSUserDidResetNotification });

    // Filled in while still detached, so none of these values is stored yet. It is
    // setCurrentUser() that writes the ID and revision checked below.
    auto next = TSUser::create();
    next->setUserId(77);
    next->setTessaryAccountRevisionID(QStringLiteral("r1"));
    next->addTOCSections(sections({ "new" }));
    TSUser::setCurrentUser(next);

    EXPECT_EQ(TSUser::currentUser(), next);
    EXPECT_FALSE(previous->isCurrentUser());
    // The identifier belongs to the installation and not to the person, so the new user takes over
    // that of the previous one.
    EXPECT_EQ(next->tenaciousUUID(), uuid);
    EXPECT_EQ(defaults()->integerForKey(TSUser::kUserIDKey), 77);
    EXPECT_EQ(defaults()->stringForKey(TSUser::kRevisionIDKey), QStringLiteral("r1"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sender, nullptr);
    // Accepts both a missing userInfo and an empty one.
    EXPECT_FALSE(log.entries[0].userInfo.isValid() && !log.entries[0].userInfo.isEmpty());

    const auto loaded = relaunch();
    EXPECT_EQ(loaded->userId(), 77u);
    EXPECT_EQ(identifiers(loaded->tocSections()), QStringList({ "new" }));
}

// Right after a reset no user is held; a user signing in then must still become the current one.
TEST_F(TSUserTest, SetCurrentUserAfterAResetInstallsTheUser)
{
    TSUser::currentUser();
    TSUser::resetUserAndTOCSections(true);
    ASSERT_EQ(TSUser::currentUserIfLoaded(), nullptr);
    auto next = TSUser::create();
    next->setUserId(8);
    // There is no previous user to take the install identifier from, yet the new one must end up
    // with a full identifier that matches the stored one.
    TSUser::setCurrentUser(next);
    EXPECT_EQ(TSUser::currentUser(), next);
    EXPECT_EQ(next->tenaciousUUID().size(), 36);
    EXPECT_EQ(defaults()->stringForKey(TSUser::kTenaciousUUIDKey), next->tenaciousUUID());
    EXPECT_EQ(relaunch()->userId(), 8u);
}

TEST_F(TSUserTest, RecordsReachTheNextUserThroughTheModelInterfaceAfterAReset)
{
    const auto first = TSUser::currentUser();
    first->setUserId(5);
    TSUser::resetUserAndTOCSections(true);
    ASSERT_EQ(TSUser::currentUserIfLoaded(), nullptr);

    // Another thread never loads a user; it sees nobody until the main thread has one.
    std::shared_ptr<TSCurrentUser> seenElsewhere = first;
    std::thread([&] { seenElsewhere = TSCurrentUser::current(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);

    // On the main thread the same call does load a user, and it becomes the one
    // currentUserIfLoaded() returns.
    const auto next = TSCurrentUser::current();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, std::static_pointer_cast<TSCurrentUser>(TSUser::currentUserIfLoaded()));
    EXPECT_NE(next, std::static_pointer_cast<TSCurrentUser>(first));
    // The ID 5 of the first user is gone, so the reset cleared the stored state and not just the
    // object.
    EXPECT_EQ(next->userId(), 0u);
}

TEST_F(TSUserTest, ServiceQueryIdentityIsTheCurrentUsers)
{
    auto user = TSUser::currentUser();
    user->setUserId(31);
    // The context has not been told about the user here; its answers must follow the current user,
    // including the ID set a moment ago.
    const auto context = TSServiceQueryContext::shared();
    EXPECT_EQ(context->userId(), 31u);
    EXPECT_EQ(context->tenaciousUUID(), user->tenaciousUUID());
}

} // namespace
