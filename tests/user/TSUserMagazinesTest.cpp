/*
 * Checks how a user's own magazines and contributor magazines are edited, looked up and put in
 * order. A test first fills the current user through the fixture helper and starts its
 * notification log only afterwards, so nothing the filling posts is counted. Lists are compared as
 * identifiers in order, because position is part of what the user keeps. A relaunch shows what was
 * really stored.
 */
#include "UserTestSupport.h"

#include "platform/base/Logger.h"

#include <gtest/gtest.h>

using namespace usertest;

namespace {

class TSUserMagazinesTest : public UserTest {
protected:
    std::shared_ptr<TSUser> userWith(const QStringList& identifiers)
    {
        auto user = TSUser::currentUser();
        user->addMagazines(sections(identifiers));
        return user;
    }
};

TEST_F(TSUserMagazinesTest, ChangesSaveAtOnceAndAnnounceOnlyRealChanges)
{
    auto user = userWith({ "a", "b", "c" });
    NotificationLog log({ kTSUserDidUpdateMagazinesNotification });
    // One assertion is due in this test: index 7 against a list of three.
    testsupport::ExpectAssertions errors(1);

    // An index past the end appends, after an assertion.
    user->insertMagazine(section("d"), 7);
    EXPECT_TRUE(errors.contains(platform::LogFlagError, QStringLiteral("Trying to insert magazine")));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "a", "b", "c", "d" }));
    // Nothing changes, nothing is posted: a held magazine, a move to where it is, none at all.
    user->insertMagazine(section("a"), 0);
    user->addMagazines(sections({ "b", "c" }));
    user->moveMagazine(section("b"), 1);
    user->insertMagazine(nullptr, 0);
    // The one entry comes from inserting "d"; the four calls above it posted nothing.
    EXPECT_EQ(log.entries.size(), 1u);

    // Taking "a" out moves "d" from index 3 to 2, so "a" lands behind it at 3.
    user->moveMagazineAfterMagazine(section("a"), section("d"));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "b", "c", "d", "a" }));
    user->moveMagazine(section("b"), 10);
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "c", "d", "a", "b" }));
    // When the magazine to follow is not held, the moved one goes to the front.
    user->moveMagazineAfterMagazine(section("a"), section("unheld"));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "a", "c", "d", "b" }));
    // A magazine in neither list still saves and announces.
    user->removeMagazine(section("unheld"));
    user->removeMagazine(section("c"));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "a", "d", "b" }));
    // Six in all: one insertion, three moves and two removals.
    EXPECT_EQ(log.entries.size(), 6u);
    EXPECT_EQ(log.entries.back().sender, user.get());

    // Written at once, not on the deferred save.
    EXPECT_EQ(identifiers(relaunch()->magazines()), QStringList({ "a", "d", "b" }));
}

TEST_F(TSUserMagazinesTest, LookupsAndTheLastUsedMagazine)
{
    auto user = userWith({ "m1", "m2" });
    user->setContributorMagazines(sections({ "c1" }));
    EXPECT_EQ(user->totalMagazineCount(), 3u);
    // An identifier with a leading "auth/" still finds the magazine held as "m2".
    EXPECT_EQ(user->magazineForIdentifier(QStringLiteral("auth/m2"))->identifier(), QStringLiteral("m2"));
    EXPECT_EQ(user->magazineForSection(section("c1"))->identifier(), QStringLiteral("c1"));
    EXPECT_EQ(user->magazineForIdentifier(QStringLiteral("zz")), nullptr);

    // With nothing remembered yet, the first own magazine answers.
    EXPECT_EQ(user->lastUsedMagazine()->identifier(), QStringLiteral("m1"));
    user->setLastUsedMagazine(section("m2"));
    EXPECT_EQ(user->lastUsedMagazine()->identifier(), QStringLiteral("m2"));
    user->removeMagazine(section("m2"));
    EXPECT_EQ(user->lastUsedMagazine()->identifier(), QStringLiteral("m1"));

    // A removed contributor magazine leaves that list; with no own magazine a remembered
    // contributor magazine answers.
    user->removeMagazine(section("m1"));
    // "c1" is still a contributor magazine here, but it was never remembered, so it does not stand
    // in.
    EXPECT_EQ(user->lastUsedMagazine(), nullptr);
    user->setContributorMagazines(sections({ "c1", "c2" }));
    user->setLastUsedMagazine(section("c2"));
    EXPECT_EQ(user->lastUsedMagazine()->identifier(), QStringLiteral("c2"));
    user->removeMagazine(section("c1"));
    EXPECT_EQ(identifiers(user->contributorMagazines()), QStringList({ "c2" }));
}

TEST_F(TSUserMagazinesTest, TheServersOrderIsTakenOnlyForTheSameMagazines)
{
    auto user = userWith({ "a", "b", "c" });
    // Kept as a pointer so that the check below can tell the held record from an equal one sent by
    // the server.
    const auto heldB = user->magazines()[1];
    NotificationLog log({ kTSUserDidUpdateMagazinesNotification });
    testsupport::ExpectAssertions errors(1);

    user->updateMagazineOrderFromMagazines(sections({ "a", "b" }));
    EXPECT_TRUE(
        errors.contains(platform::LogFlagError, QStringLiteral("Server and client magazines don't match!")));
    user->updateMagazineOrderFromMagazines(sections({ "a", "b", "c" }));
    // Covers both calls: the list of two is refused for not matching the three held, and the list
    // in the same order changes nothing.
    EXPECT_TRUE(log.entries.empty());

    user->updateMagazineOrderFromMagazines(sections({ "c", "b", "a" }));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "c", "b", "a" }));
    EXPECT_EQ(user->magazines()[1], heldB); // the held records, not the server's
    EXPECT_EQ(log.entries.size(), 1u);
}

} // namespace
