/*
 * Exercises the life of a user's stored state: building a user from a server dictionary, applying
 * experiments, resetting, and migrating old formats. State moves between the user object, the
 * defaults and archive files, and relaunch() is used to load a user again from what was stored.
 * File changes finish in the background, so checks on files come after waitUntilFilesWritten().
 * Notification logs are created before the action under test, because they also have to prove that
 * nothing was posted.
 */
#include "UserTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/JSON.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "user/TSABTest.h"
#include "user/TSAccount.h"
#include "user/TSArchivedCollection.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace usertest;
using platform::Value;

namespace {

Value userDictionaryJson(const char* text)
{
    // Fragments are allowed, so a bare scalar at the top level is accepted too; the texts used
    // here are objects and arrays.
    return platform::JSON::parse(QByteArray(text), platform::JSON::Fragments::Allowed);
}

// Holds deliberate misfits: experiment "7" is a string, 5 is not a section, the "other" state must
// not be read, and section "a" occurs twice. Sections are joined in the order tocSections,
// tocSectionPages, overflowSections with repeats dropped: a, b, then c, d (the second a is
// skipped), then e.
const char* kServerUser = R"({
  "userid": 321, "name": "Ada Lovelace",
  "experiments": {"12": {"group": "b", "data": "", "client_test": false}, "7": "not an object"},
  "myServices": [{"service": "twitter", "userid": "55", "screenname": "ada"}],
  "myReadLaterServices": [{"service": "instapaper", "userid": "9", "name": "Ada L."}],
  "magazines": [{"remoteid": "mag/1", "title": "One"}],
  "contributorMagazines": [{"remoteid": "mag/2", "title": "Two"}],
  "states": [
    {"type": "other", "revision": "1", "data": {"tocSections": [{"remoteid": "ignored"}]}},
    {"type": "user", "revision": "17", "data": {
      "tocSections": [{"remoteid": "a", "title": "A"}, {"remoteid": "b", "title": "B"}, 5],
      "coverStoriesHidden": true, "facebookLikeSharingEnabled": true,
      "tocSectionPages": [[{"remoteid": "c"}], [{"remoteid": "d"}, {"remoteid": "a"}]],
      "overflowSections": [{"remoteid": "e"}],
      "mutedAuthors": [{"serviceName": "twitter", "authorID": "99", "authorUsername": "troll"}],
      "hiddenURLStrings": ["http://hidden.example/1"],
      "hiddenMagazineIdentifiers": ["mag/9"],
      "pushNotificationSettings": {"likes": true},
      "futureKey": {"nested": [1, 2, 3]}
    }}
  ]
})";

class TSUserDictionaryTest : public UserTest { };

std::string userDictionaryParam(const testsupport::RecordedRequest& request, const std::string& name)
{
    const auto it = request.params.find(name);
    // A missing parameter reads as an empty string, so the comparison in the test fails instead of
    // end() being dereferenced.
    return it == request.params.end() ? std::string() : it->second;
}

TEST_F(TSUserDictionaryTest, UserFromServerDictionaryIsDetachedAndKeepsUnknownKeys)
{
    // Loads a current user first, so that the user built below is shown not to take its place.
    TSUser::currentUser();
    NotificationLog log({ kTSUserDidAddTOCSectionsNotification, kTSUserDidSignInAccountNotification,
        kTSUserDidUpdateMagazinesNotification, kTSUserDidSetFacebookLikeSharingEnabledNotification });
    const auto user = TSUser::userFromDictionary(userDictionaryJson(kServerUser));

    EXPECT_FALSE(user->isCurrentUser());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(user->userId(), 321u);
    // The revision comes from the state of type "user"; the "other" state before it carries "1".
    EXPECT_EQ(user->tessaryAccountRevisionID(), QStringLiteral("17"));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a", "b", "c", "d", "e" }));
    EXPECT_TRUE(user->isCoverStoriesHidden());
    EXPECT_TRUE(user->isFacebookLikeSharingEnabled());
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "mag/1" }));
    EXPECT_EQ(identifiers(user->contributorMagazines()), QStringList({ "mag/2" }));
    ASSERT_EQ(user->accounts().size(), 1u);
    // The twitter entry has no name of its own, so the account takes the user's name from the top
    // level. The instapaper entry has one and keeps it.
    EXPECT_EQ(user->accounts()[0]->fullName(), QStringLiteral("Ada Lovelace"));
    ASSERT_EQ(user->readLaterAccounts().size(), 1u);
    EXPECT_EQ(user->readLaterAccounts()[0]->fullName(), QStringLiteral("Ada L."));
    EXPECT_TRUE(user->isMagazineIdentifierHidden(QStringLiteral("mag/9")));
    // A usage identifier is the test's key, an underscore and the group: "12" in group "b" gives
    // "12_b". Entry "7" is skipped because it is not an object.
    EXPECT_EQ(user->runningTestsUsageIdentifiers(), std::optional<QStringList>(QStringList { "12_b" }));
    // Experiments are the exception to being detached: they are written to the defaults even for a
    // user that is not current.
    EXPECT_TRUE(defaults()->dictionaryForKey(TSUser::kUserExperimentsKey).contains("12"));

    // The keys of earlier versions are read and also kept, with every other unknown key.
    const Value unknown = user->unknownValuesForKeys();
    EXPECT_EQ(unknown.keys(), std::vector<QString>({ "tocSectionPages", "overflowSections", "futureKey" }));
    EXPECT_EQ(unknown.value("futureKey"), userDictionaryJson(R"({"nested": [1, 2, 3]})"));

    // Nothing of it reached the files while detached; once current, all of it does.
    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::unknownValuesForKeysArchivePath()));
    TSUser::setCurrentUser(user);
    const auto loaded = relaunch();
    EXPECT_EQ(loaded->userId(), 321u);
    EXPECT_EQ(identifiers(loaded->tocSections()), QStringList({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ(loaded->unknownValuesForKeys(), unknown);
    EXPECT_EQ(identifiers(loaded->magazines()), QStringList({ "mag/1" }));
    EXPECT_EQ(loaded->accounts().size(), 1u);
    EXPECT_TRUE(loaded->isMagazineIdentifierHidden(QStringLiteral("mag/9")));
}

TEST_F(TSUserDictionaryTest, DictionaryWithoutUserStateLeavesEverythingEmpty)
{
    const auto user = TSUser::userFromDictionary(
        userDictionaryJson(R"({"userid": 4, "experiments": [1], "states": []})"));
    EXPECT_EQ(user->userId(), 4u);
    EXPECT_TRUE(user->tocSections().empty());
    EXPECT_TRUE(user->tessaryAccountRevisionID().isNull());
    // No unknown keys means an empty dictionary, not an invalid Value. The experiments here are an
    // array, so nothing is stored for them either.
    EXPECT_EQ(user->unknownValuesForKeys(), Value::Dictionary().build());
    EXPECT_FALSE(defaults()->objectForKey(TSUser::kUserExperimentsKey).isValid());
}

// One row of the table below. simpleBefore, setupFinished and group are the input; the remaining
// flags are the state expected after the update.
struct SimpleUICase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* group; // null: no test "43"
    bool simpleBefore;
    bool setupFinished;
    bool simpleAfter;
    bool enablingPending;
    bool disablingPending;
    // Whether test "43" is reported as running, which takes both a matching group and an interface
    // that is already simple.
    bool runs43;
};

class TSUserExperimentsTest : public UserTest, public ::testing::WithParamInterface<SimpleUICase> { };

TEST_P(TSUserExperimentsTest, SimplePhoneInterfaceExperiment)
{
    const SimpleUICase& c = GetParam();
    const auto preferences = TSPreferences::sharedInstance();
    preferences->setSimplePhoneUIEnabled(c.simpleBefore);
    // Both pending flags start as true, so a false afterwards proves that the update cleared the
    // flag and did not just find it that way.
    preferences->setSimplePhoneUIDisablingPending(true);
    preferences->setSimplePhoneUIEnablingPending(true);
    preferences->setFirstLaunchSetupFinished(c.setupFinished);
    Value::Dictionary experiments;
    if (c.group)
        experiments.set("43", Value::Dictionary { { "group", c.group }, { "client_test", true } }.build());
    // A client test under another key, present in each case, must never show up among the running
    // tests.
    experiments.set("other", Value::Dictionary { { "group", "x" }, { "client_test", true } }.build());

    const auto user = TSUser::create();
    user->updateExperimentsWithDict(experiments.build());
    EXPECT_EQ(preferences->isSimplePhoneUIEnabled(), c.simpleAfter);
    EXPECT_EQ(preferences->isSimplePhoneUIEnablingPending(), c.enablingPending);
    EXPECT_EQ(preferences->isSimplePhoneUIDisablingPending(), c.disablingPending);
    // The group is appended only when runs43 is true, so the row with a null group never reaches
    // the concatenation. With nothing running the result is nullopt, not an empty list.
    EXPECT_EQ(user->runningTestsUsageIdentifiers(),
        c.runs43 ? std::optional<QStringList>(QStringList { QStringLiteral("43_") + c.group })
                 : std::nullopt);
}

// Groups "3" and "4" ask for the simple interface; group "1" or no test asks for the normal one.
// Before setup is finished the switch happens at once; afterwards the interface stays as it is and
// only the pending flag tells what is wanted. For example, group "3" after setup stays normal with
// enabling pending, and so does not count as running yet.
INSTANTIATE_TEST_SUITE_P(Cases, TSUserExperimentsTest,
    ::testing::Values(SimpleUICase { "InGroupAfterSetup", "3", false, true, false, true, false, false },
        SimpleUICase { "InGroupBeforeSetup", "4", false, false, true, true, false, true },
        SimpleUICase { "InGroupAlreadySimple", "3", true, true, true, true, false, true },
        SimpleUICase { "OtherGroupWhileSimpleAfterSetup", "1", true, true, true, false, true, false },
        SimpleUICase { "NoTestWhileSimpleBeforeSetup", nullptr, true, false, false, false, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TSUserDictionaryTest, OnlyClientTestsLeaveTheRunningTestsAsTheyWere)
{
    const auto user = TSUser::create();
    user->updateExperimentsWithDict(userDictionaryJson(R"({"5": {"group": "g"}})"));
    // This update contains only a client test, so it neither adds "8_h" nor clears "5_g" from the
    // update before.
    user->updateExperimentsWithDict(userDictionaryJson(R"({"8": {"group": "h", "client_test": true}})"));
    EXPECT_EQ(user->runningTestsUsageIdentifiers(), std::optional<QStringList>(QStringList { "5_g" }));
}

// --- Reset ---------------------------------------------------------------------------------------------

class TSUserResetTest : public UserTest {
protected:
    std::shared_ptr<TSUser> populatedUser()
    {
        auto user = TSUser::currentUser();
        user->setUserId(44);
        user->addTOCSections(sections({ "a", "b" }));
        user->setCoverStoriesHidden(true);
        user->addMagazines(sections({ "m" }));
        user->setTessaryAccount(account("tessary", "44"));
        user->tryAddAccount(account("twitter", "1"), false);
        user->tryAddAccount(account("facebook", "2"), false);
        // The last argument files the account under the read-later accounts, which a reset treats
        // differently from twitter and facebook.
        user->tryAddAccount(account("instapaper", "3"), true);
        // Saving puts the archives on disk, so that their absence after a reset means they were
        // deleted.
        user->save();
        return user;
    }
};

TEST_F(TSUserResetTest, ResetKeepingTheTableOfContents)
{
    const auto user = populatedUser();
    const QString uuid = user->tenaciousUUID();
    NotificationLog log({ kTSUserDidResetNotification, kTSUserDidRemoveTOCSectionNotification,
        kTSUserDidSignOutAccountNotification });
    // The first argument drops the table of contents, the second asks the server to remove its
    // authorizations, and the third posts the reset notification. All three are off here, hence
    // the empty log.
    TSUser::resetUserAndTOCSections(false, false, false, nullptr);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(TSUser::currentUserIfLoaded(), nullptr);
    EXPECT_FALSE(user->isCurrentUser());

    TSUser::waitUntilFilesWritten();
    for (const auto& path : { TSUser::tessaryAccountArchivePath(), TSUser::accountArchivePath(),
             TSUser::magazinesArchivePath(), TSUser::contributorMagazinesArchivePath() })
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    // Read-later accounts and the table of contents outlive this kind of reset; the hidden cover
    // stories setting survives along with the sections.
    EXPECT_TRUE(QFile::exists(TSUser::readLaterAccountsArchivePath()));
    EXPECT_TRUE(QFile::exists(TSUser::tocSectionsArchivePath()));
    const auto next = relaunch();
    EXPECT_EQ(next->userId(), 0u);
    EXPECT_NE(next->tenaciousUUID(), uuid);
    EXPECT_EQ(identifiers(next->tocSections()), QStringList({ "a", "b" }));
    EXPECT_TRUE(next->isCoverStoriesHidden());
    EXPECT_TRUE(next->magazines().empty());
    EXPECT_TRUE(next->accounts().empty());
    EXPECT_EQ(next->tessaryAccount(), nullptr);
    EXPECT_EQ(next->readLaterAccounts().size(), 1u);
}

TEST_F(TSUserResetTest, ResetNotificationNamesWhatWasRemoved)
{
    const auto user = populatedUser();
    const QString uuid = user->tenaciousUUID();
    const auto own = user->tessaryAccount();
    NotificationLog log({ kTSUserDidResetNotification });
    TSUser::resetUserAndTOCSections(true, false, true, own);
    ASSERT_EQ(log.entries.size(), 1u);
    // There is no sender, so an observer has to take what was removed from userInfo.
    EXPECT_EQ(log.entries[0].sender, nullptr);
    const Value info = log.entries[0].userInfo;
    EXPECT_EQ(info.value(kTSUserDidResetTessaryAccountKey).objectAs<TSAccount>(), own);
    EXPECT_EQ(info.value(kTSUserDidResetRemovedTUUIDKey).toString(), uuid);
    EXPECT_EQ(info.value(kTSUserDidResetRemovedUserIDKey).toInt64(), 44);
    // The relaunch also provides the new current user that the second reset works on; right after
    // a reset currentUserIfLoaded() is null.
    EXPECT_TRUE(relaunch()->tocSections().empty());

    // A second reset finds no stored install identifier to report.
    defaults()->removeObjectForKey(TSUser::kTenaciousUUIDKey);
    // The identifier lives in the defaults and in the loaded user, so both copies have to go.
    // Values that are not available are left out of userInfo, not stored as null.
    TSUser::currentUserIfLoaded()->setTenaciousUUID(QString());
    TSUser::resetUserAndTOCSections(true);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_FALSE(log.entries[1].userInfo.contains(kTSUserDidResetRemovedTUUIDKey));
    EXPECT_FALSE(log.entries[1].userInfo.contains(kTSUserDidResetTessaryAccountKey));
}

// A reset asked to remove the server's authorizations must really ask the server, for the user
// being reset, and say whether it worked.
TEST_F(TSUserResetTest, ResetRemovesServerAuthorizationsAndReportsFailure)
{
    testsupport::LoopbackServer server;
    // Points the requests at the local server, and must be in place before the reset sends them.
    defaults()->setObject(QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    defaults()->setObject(QStringLiteral("Scheme"), Value("http"));
    server.server().Get(
        "/v1/users/removeService", [](const httplib::Request& request, httplib::Response& response) {
            const bool fail = request.get_param_value("service") == "facebook";
            // The body claims success for both services, so the failure can only be read from the
            // status. One failed service makes the overall result false.
            response.status = fail ? 500 : 200;
            response.set_content(R"({"success":true})", "application/json");
        });

    const auto user = populatedUser();
    const QString uuid = user->tenaciousUUID();
    // Empty until the callback runs, which tells "not answered yet" apart from false. The callback
    // holds a reference to this local, so the test waits for it before moving on.
    std::optional<bool> result;
    TSUser::resetUserAndTOCSections(true, true, true, nullptr, [&](bool removed) { result = removed; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    const auto requests = server.requests();
    // Only twitter and facebook are asked for; the tessary and read-later accounts cause no
    // request.
    ASSERT_EQ(requests.size(), 2u);
    QStringList services;
    for (const auto& request : requests) {
        services.append(QString::fromStdString(userDictionaryParam(request, "service")));
        EXPECT_EQ(QString::fromStdString(userDictionaryParam(request, "tuuid")), uuid);
        EXPECT_EQ(userDictionaryParam(request, "userid"), "44");
    }
    // The order in which the requests arrive is not part of the contract, so the names are sorted
    // before comparing.
    services.sort();
    EXPECT_EQ(services, QStringList({ "facebook", "twitter" }));

    // Succeeding everywhere, and not asking at all, both report success.
    server.server().Get("/v1/users/removeService", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    relaunch()->tryAddAccount(account("twitter", "1"), false);
    // Clears the earlier false, which the wait below would otherwise take for the new answer.
    result.reset();
    TSUser::resetUserAndTOCSections(true, true, false, nullptr, [&](bool removed) { result = removed; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    result.reset();
    relaunch()->tryAddAccount(account("twitter", "1"), false);
    TSUser::resetUserAndTOCSections(true, false, false, nullptr, [&](bool removed) { result = removed; });
    // Nothing is pumped here: with no server to ask, the callback has already run when the reset
    // returns.
    EXPECT_EQ(result, std::optional<bool>(true));
    // Two requests from the first reset, one from the second and none from the third.
    EXPECT_EQ(server.requestCount(), 3u);
}

// --- Migration -------------------------------------------------------------------------------------------

TEST_F(TSUserDictionaryTest, LegacyTableOfContentsIsMigratedOnceAndSavedAtOnce)
{
    defaults()->setObject(
        "orderedSectionIdentifiers", userDictionaryJson(R"(["twitter", "cat/1", "unknown", "flickr"])"));
    // The archived twitter account has to exist before the relaunch, since it decides whether
    // "twitter" becomes a profile or a feed.
    TSUser::archiveRecordsToPath(
        TSUser::AccountList { account("twitter", "5") }, TSUser::accountArchivePath(), "%@");
    // Categories only supply the details of sections named in the order list. "cat/1" is named and
    // gets its title from here; "cat/2" is not, so it never becomes a section.
    defaults()->setObject("categories",
        userDictionaryJson(R"([{"remoteid": "cat/2"}, {"remoteid": "cat/1", "title": "Cats"}])"));
    TSUser::SectionList page { section("p1"), section("p2") };
    TSUser::archiveRecordsToPath(page, TSUser::legacyOverflowSectionsArchivePath(), "%@");

    NotificationLog log({ kTSUserDidMigrateTOCSectionsNotification, kTSUserDidAddTOCSectionsNotification });
    testsupport::ExpectAssertions errors(1);
    const auto user = relaunch();
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "twitter", "cat/1", "flickr", "p1", "p2" }));
    // A service the user is signed in to becomes the account's profile; another one the service's feed.
    EXPECT_TRUE(user->tocSections()[0]->isProfile());
    EXPECT_FALSE(user->tocSections()[2]->isProfile());
    EXPECT_EQ(user->tocSections()[1]->displayName(), QStringLiteral("Cats"));
    EXPECT_TRUE(errors.contains(
        platform::LogFlagError, QStringLiteral("Could not migrate legacy section with identifier unknown")));
    // Migrated sections are announced by the migration notification alone, without one for added
    // sections.
    ASSERT_EQ(log.names(), QStringList({ kTSUserDidMigrateTOCSectionsNotification }));
    EXPECT_EQ(log.entries[0].sender, user.get());
    // Moving the table of contents does not by itself set this flag.
    EXPECT_FALSE(user->didMigrateLegacyUser());
    // Removing the old keys is what keeps the next launch from migrating again.
    EXPECT_FALSE(defaults()->objectForKey("orderedSectionIdentifiers").isValid());
    EXPECT_FALSE(defaults()->objectForKey("categories").isValid());

    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::legacyOverflowSectionsArchivePath()));
    EXPECT_TRUE(QFile::exists(TSUser::tocSectionsArchivePath()));
    log.entries.clear();
    EXPECT_EQ(
        identifiers(relaunch()->tocSections()), QStringList({ "twitter", "cat/1", "flickr", "p1", "p2" }));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TSUserDictionaryTest, LegacyPagesOfSectionsAreFlattened)
{
    // Pages take precedence over the flat order list, whose "ignored" entry is not used though its
    // key is still removed. The categories are stored in reverse to show that the pages set the
    // order.
    defaults()->setObject("sectionPages", userDictionaryJson(R"([["cat/1"], ["cat/2"]])"));
    defaults()->setObject("orderedSectionIdentifiers", userDictionaryJson(R"(["ignored"])"));
    defaults()->setObject(
        "categories", userDictionaryJson(R"([{"remoteid": "cat/2"}, {"remoteid": "cat/1"}])"));
    // The archive of pages that later versions kept: a list of lists of sections.
    const auto x = section("x");
    const auto y = section("y");
    TSArchivedCollection first;
    // Records are handed over as raw pointers, so the sections and both collections are held in
    // locals until the archive has been written.
    first.setRecordsToWrite({ x.get() });
    TSArchivedCollection second;
    second.setRecordsToWrite({ y.get(), x.get() });
    TSUser::archiveRecordsToPath(std::vector<const platform::Coding*> { &first, &second },
        TSUser::legacyTOCSectionPagesArchivePath(), "%@");
    const auto user = relaunch();
    // Pages [x] and [y, x] follow the two categories, and the repeated x is kept only at its first
    // place.
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "cat/1", "cat/2", "x", "y" }));
    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::legacyTOCSectionPagesArchivePath()));
    EXPECT_FALSE(defaults()->objectForKey("orderedSectionIdentifiers").isValid());
}

} // namespace
