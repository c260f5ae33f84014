/*
 * Checks when a signed-in user is given default magazines from an A/B test and when that is
 * refused. The tests pass a test object built in memory to tryConfigureDefaultMagazines, then read
 * the result from the user and from the defaults, where assignments are filed by user ID. An
 * earlier assignment stands when the last argument is false and is drawn again when it is true.
 */
#include "UserTestSupport.h"

#include "user/TSABTest.h"
#include "user/TSAccount.h"

#include "platform/base/Logger.h"

#include <gtest/gtest.h>

using namespace usertest;
using platform::Value;

namespace {

// The titles are lookup keys, not display texts: DEFAULT_MAGAZINE_TRAVEL comes back from
// displayName() as "Travel", which is what titles() collects.
const char* const kTwoMagazines = R"([{"remoteid":"d/1","sectionTitle":"DEFAULT_MAGAZINE_TRAVEL"},)"
                                  R"({"remoteid":"d/2","sectionTitle":"DEFAULT_MAGAZINE_RECIPES"}])";

class TSUserDefaultMagazinesTest : public UserTest {
protected:
    // The current user signed in to the service as `userID`, its magazines synced for this run.
    std::shared_ptr<TSUser> signedInUser(const QString& userID)
    {
        // Both steps below are needed: an account with an ID, because assignments are filed under
        // it, and the initialized mark, because a user whose magazines are not yet synced gets no
        // list.
        auto user = TSUser::currentUser();
        auto account = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
        account->setUserID(userID);
        user->setTessaryAccount(account);
        user->markMagazinesAsInitialized();
        return user;
    }
    static std::shared_ptr<TSABTest> test(const QString& experimentId, const QString& data)
    {
        return TSABTest::abTestWithId(experimentId,
            Value::Dictionary {
                { QStringLiteral("group"), QStringLiteral("g") }, { QStringLiteral("data"), data } }
                .build());
    }
    static QStringList titles(const TSUser::SectionList& sections)
    {
        QStringList list;
        for (const auto& section : sections)
            list << section->displayName();
        return list;
    }
    static Value stored(const QString& key, const QString& userID)
    {
        // Two lookups: the defaults key gives a dictionary, then the user ID picks that user's
        // entry. Without an assignment the result is an invalid Value, which the tests check with
        // isValid().
        return defaults()->dictionaryForKey(key).value(userID);
    }
};

TEST_F(TSUserDefaultMagazinesTest, ATestAssignsItsListOnceToAUserWithoutMagazines)
{
    auto user = TSUser::currentUser();
    user->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false); // no own account
    auto early = TSUser::currentUser();
    auto account = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("42"));
    early->setTessaryAccount(account);
    early->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false); // before the first sync
    EXPECT_FALSE(defaults()->objectForKey(QStringLiteral("DefaultMagazines")).isValid());

    user = signedInUser(QStringLiteral("42"));
    user->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false);
    EXPECT_EQ(titles(user->defaultMagazines()), QStringList({ "Travel", "Recipes" }));
    EXPECT_EQ(stored(QStringLiteral("DefaultMagazines"), QStringLiteral("42")).size(), 2u);
    EXPECT_EQ(user->currentlyActiveDefaultMagazinesExperimentId(), QStringLiteral("exp1"));

    // Never redrawn: a later update with another list keeps the first.
    user->tryConfigureDefaultMagazines(
        test("exp1", R"([{"remoteid":"d/9","sectionTitle":"DEFAULT_MAGAZINE_TRAVEL"}])"), false);
    // The second list has one section, so a size of 2 can only come from the first assignment.
    EXPECT_EQ(user->defaultMagazines().size(), 2u);

    // Withdrawn one by one; an unknown identifier leaves the list as it is.
    user->removeDefaultMagazineWithIdentifier(QStringLiteral("d/1"));
    user->removeDefaultMagazineWithIdentifier(QStringLiteral("unknown"));
    EXPECT_EQ(titles(user->defaultMagazines()), QStringList({ "Recipes" }));

    // Leaving the test drops the list but keeps the experiment on record.
    user->tryConfigureDefaultMagazines(nullptr, false);
    EXPECT_TRUE(user->defaultMagazines().empty());
    EXPECT_EQ(user->currentlyActiveDefaultMagazinesExperimentId(), QStringLiteral("exp1"));
}

TEST_F(TSUserDefaultMagazinesTest, AssignmentsAreKeptPerUserId)
{
    auto user = signedInUser(QStringLiteral("42"));
    user->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false);
    auto other = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    other->setUserID(QStringLiteral("43"));
    user->setTessaryAccount(other);
    // Brings the list in line with the new account ID. Nothing is stored under 43, so list and
    // experiment come back empty, while the two sections filed under 42 stay untouched.
    user->tryUpdateDefaultMagazines();
    EXPECT_TRUE(user->defaultMagazines().empty());
    EXPECT_TRUE(user->currentlyActiveDefaultMagazinesExperimentId().isNull());
    EXPECT_EQ(stored(QStringLiteral("DefaultMagazines"), QStringLiteral("42")).size(), 2u);
}

TEST_F(TSUserDefaultMagazinesTest, OnlyUsersWithoutMagazinesAndListsWithTextsQualify)
{
    auto user = signedInUser(QStringLiteral("42"));
    // Contributor magazines alone are enough to disqualify the user, and then the experiment is
    // not recorded either.
    user->setContributorMagazines(sections({ "c1" }));
    user->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false);
    EXPECT_FALSE(stored(QStringLiteral("DefaultMagazines"), QStringLiteral("42")).isValid());
    EXPECT_TRUE(user->currentlyActiveDefaultMagazinesExperimentId().isNull());

    user->setContributorMagazines({});
    testsupport::ExpectAssertions errors(1);
    user->tryConfigureDefaultMagazines(test("exp1", R"([{"sectionTitle":"NO_SUCH_TITLE_KEY"}])"), false);
    EXPECT_FALSE(stored(QStringLiteral("DefaultMagazines"), QStringLiteral("42")).isValid());
    // Unlike the refusal above, an eligible user whose list has no known title is still put on
    // record for exp1, only without a list.
    EXPECT_EQ(user->currentlyActiveDefaultMagazinesExperimentId(), QStringLiteral("exp1"));

    // Passing true asks for a new draw although exp1 is already on record, so the broken text is
    // read and reported, and the list stays empty.
    user->tryConfigureDefaultMagazines(test("exp1", QStringLiteral("{not json")), true);
    EXPECT_TRUE(errors.contains(platform::LogFlagError,
        QStringLiteral("Data field from Default Magazines Experimental Group was invalid")));
    EXPECT_TRUE(user->defaultMagazines().empty());
}

TEST_F(TSUserDefaultMagazinesTest, AHardResetDrawsAgainAndADebugGroupOverridesEligibility)
{
    auto user = signedInUser(QStringLiteral("42"));
    user->tryConfigureDefaultMagazines(test("exp1", kTwoMagazines), false);
    user->tryConfigureDefaultMagazines(
        test("exp2", R"([{"remoteid":"d/3","sectionTitle":"DEFAULT_MAGAZINE_FAVORITES"}])"), true);
    EXPECT_EQ(titles(user->defaultMagazines()), QStringList({ "My Favorites" }));
    EXPECT_EQ(user->currentlyActiveDefaultMagazinesExperimentId(), QStringLiteral("exp2"));

    // A magazine of one's own would normally rule the user out. The debug group in the defaults
    // wins over that and over the missing test, and since no test supplied the list, no experiment
    // is recorded.
    user->addMagazine(section("own"));
    defaults()->setInteger(QStringLiteral("DebugDefaultMagazinesGroup"), 2);
    user->tryConfigureDefaultMagazines(nullptr, true);
    EXPECT_EQ(titles(user->defaultMagazines()), QStringList({ "My Favorites", "Read Later" }));
    EXPECT_TRUE(user->currentlyActiveDefaultMagazinesExperimentId().isNull());

    defaults()->removeObjectForKey(QStringLiteral("DebugDefaultMagazinesGroup"));
    user->tryConfigureDefaultMagazines(nullptr, true);
    EXPECT_TRUE(user->defaultMagazines().empty());
}

} // namespace
