/*
 * Drives the current user's list of sections through adding, removing, moving, server reordering,
 * following and loading, and checks the list, the posted notifications and the archive file. Where
 * seeding would itself be announced, the user is seeded before the NotificationLog is created, so
 * the log holds just what the calls under test post. Saving is delayed on a virtual clock, so
 * tests of the archive advance the time or write the file themselves and then load a new user with
 * relaunch(). The cover stories run through the tests as the special case: a flag hides them, and
 * the device set by setPhone() also decides whether they are shown.
 */
#include "UserTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace usertest;

namespace {

// A log built from this list hears only these five names, so an empty log shows silence for them
// and for nothing else.
const QStringList kTOCNotifications { kTSUserDidAddTOCSectionsNotification,
    kTSUserDidRemoveTOCSectionNotification, kTSUserDidReorderTOCSectionNotification,
    kTSUserDidFollowSectionsOnServerNotification, kTSUserDidUnfollowSectionsOnServerNotification };

class TSUserTableOfContentsTest : public UserTest {
protected:
    // Seeding goes through the ordinary call, so it posts an add notification and leaves a delayed
    // save pending. Create the log after this call, and let the save run first if the test looks
    // at the archive file.
    std::shared_ptr<TSUser> userWith(const QStringList& identifiers)
    {
        auto user = TSUser::currentUser();
        user->addTOCSections(sections(identifiers));
        return user;
    }
};

TEST_F(TSUserTableOfContentsTest, AddingSkipsDuplicatesAndTheCoverStoriesAndAnnouncesWhatWasAdded)
{
    auto user = userWith({ "a" });
    NotificationLog log(kTOCNotifications);
    testsupport::ExpectAssertions expect(1); // the section without an identifier
    // Only "b" gets through: "a" is already held, the null entry and the cover stories are skipped
    // quietly, and the empty identifier raises the one expected assertion. The final true comes
    // back in the notification as isFromStateRestore.
    user->addTOCSections({ section("a"), section("b"), nullptr, manager_->cover, section("") }, true);
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a", "b" }));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sender, user.get());
    EXPECT_EQ(NotificationLog::sectionIdentifiers(log.entries[0]), QStringList({ "b" }));
    EXPECT_TRUE(log.entries[0].userInfo.value("isFromStateRestore").toBool());

    // Both sections are held by now, so nothing is added and the log stays at one entry.
    user->addTOCSections(sections({ "a", "b" }));
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(user->canAddTOCSection(section("c")));
    EXPECT_FALSE(user->canAddTOCSection(section("a")));
    EXPECT_FALSE(user->canAddTOCSection(manager_->cover));
}

TEST_F(TSUserTableOfContentsTest, TheCoverStoriesAreShownAndHiddenThroughTheFlag)
{
    auto user = userWith({ "a" });
    NotificationLog log(kTOCNotifications);
    // Removing the cover stories sets the hidden flag and leaves the ordinary list as it was.
    user->removeTOCSection(manager_->cover);
    EXPECT_TRUE(user->isCoverStoriesHidden());
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a" }));
    EXPECT_EQ(identifiers(user->tocSectionsWithCoverStories()), QStringList({ "a" }));
    // Only the device changes here, not the user: on a phone the cover stories are listed first
    // even while the hidden flag is set.
    setPhone(true);
    EXPECT_EQ(identifiers(user->tocSectionsWithCoverStories()), QStringList({ "coverstories", "a" }));
    setPhone(false);

    user->addTOCSection(manager_->cover);
    EXPECT_FALSE(user->isCoverStoriesHidden());
    EXPECT_EQ(identifiers(user->tocSectionsWithCoverStories()), QStringList({ "coverstories", "a" }));
    ASSERT_EQ(log.names(),
        QStringList({ kTSUserDidRemoveTOCSectionNotification, kTSUserDidAddTOCSectionsNotification }));
    EXPECT_EQ(NotificationLog::sectionIdentifiers(log.entries[1]), QStringList({ "coverstories" }));
    // An ordinary add leaves the key out altogether instead of storing false, hence the check for
    // its presence.
    EXPECT_FALSE(log.entries[1].userInfo.contains("isFromStateRestore"));
}

// Removing what is not there must not announce a change, which would send the user state to the server.
TEST_F(TSUserTableOfContentsTest, RemovingAnnouncesOnlyWhatWasThere)
{
    auto user = userWith({ "a", "b", "c" });
    // Seeding left a save pending. Letting it run and then deleting its file means that a file
    // found later can only come from the removals below.
    advance(3.1);
    TSUser::waitUntilFilesWritten();
    ASSERT_TRUE(QFile::remove(TSUser::tocSectionsArchivePath()));
    NotificationLog log(kTOCNotifications);
    user->removeTOCSection(section("x"));
    user->removeTOCSections({});
    user->removeTOCSections(sections({ "x", "y" }));
    user->removeTOCSectionWithIdentifier(QStringLiteral("x"));
    EXPECT_TRUE(log.entries.empty());
    // Five seconds is longer than the save delay, so a save scheduled by the removals that matched
    // nothing would have reached the disk by now.
    advance(5);
    TSUser::waitUntilFilesWritten();
    EXPECT_FALSE(QFile::exists(TSUser::tocSectionsArchivePath()));

    user->removeTOCSections(sections({ "x", "c", "a" }));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "b" }));
    ASSERT_EQ(log.entries.size(), 1u);
    // The notification carries only what was really removed, in the order of the request: "x" is
    // dropped, and "c" comes before "a" although the list held them the other way round.
    EXPECT_EQ(NotificationLog::sectionIdentifiers(log.entries[0]), QStringList({ "c", "a" }));
    user->removeTOCSectionWithIdentifier(QStringLiteral("b"));
    EXPECT_TRUE(user->tocSections().empty());
    EXPECT_EQ(log.entries.size(), 2u);
}

// One move and its result. When expected equals toc the move must change nothing, and the test
// then also demands that nothing is announced.
struct MoveCase {
    const char* name;
    bool phone;
    QStringList toc;
    QString moved;
    // May lie beyond the end of the list.
    std::uint32_t index;
    QStringList expected;
    int assertions = 0; // a section the user does not hold
};

class TSUserMoveTest : public TSUserTableOfContentsTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(TSUserMoveTest, MovesWithinBoundsAndAroundTheCoverStories)
{
    const MoveCase& c = GetParam();
    setPhone(c.phone);
    auto user = TSUser::currentUser();
    user->addTOCSections(sections(c.toc));
    NotificationLog log(kTOCNotifications);
    testsupport::ExpectAssertions expect(c.assertions);
    user->moveSectionIdentifier(c.moved, c.index);
    EXPECT_EQ(identifiers(user->tocSections()), c.expected);
    // The count follows from the data: "ToItsOwnIndex" ends as it began and expects 0
    // notifications, while "PastTheEnd" changes the order and expects 1.
    EXPECT_EQ(log.entries.size(), c.expected == c.toc ? 0u : 1u);
}

// In "PastTheEnd" index 99 in a list of five puts "a" in the last place, giving b, c, d, e, a.
// "Unknown" moves a section the user does not hold, which raises one assertion and keeps the
// order. The names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TSUserMoveTest,
    ::testing::Values(
        MoveCase { "PastTheEnd", false, { "a", "b", "c", "d", "e" }, "a", 99, { "b", "c", "d", "e", "a" } },
        MoveCase { "ToItsOwnIndex", false, { "a", "b", "c" }, "b", 1, { "a", "b", "c" } },
        MoveCase { "Forward", false, { "a", "b", "c" }, "c", 0, { "c", "a", "b" } },
        MoveCase { "Unknown", false, { "a", "b" }, "x", 0, { "a", "b" }, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TSUserTableOfContentsTest, OnAPhoneTheCoverStoriesKeepTheirPlaceInTheList)
{
    setPhone(true);
    auto user = TSUser::currentUser();
    user->addTOCSections(sections({ "a", "b" }));
    // As an earlier version stored it: the cover stories first in the list.
    TSUser::SectionList list { manager_->cover };
    for (const auto& s : user->tocSections())
        list.push_back(s);
    // The list is written directly to the archive because addTOCSections() does not put the cover
    // stories into it.
    TSUser::archiveRecordsToPath(list, TSUser::tocSectionsArchivePath(), "%@");
    user = relaunch();
    ASSERT_EQ(identifiers(user->tocSections()), QStringList({ "coverstories", "a", "b" }));

    // With the cover stories in the list, index 0 means the first place after them, so "b" lands
    // at position 1.
    user->moveSectionIdentifier(QStringLiteral("b"), 0);
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "coverstories", "b", "a" }));
}

TEST_F(TSUserTableOfContentsTest, ServerOrderReordersTheSameSectionsOnly)
{
    auto user = userWith({ "a", "b", "c" });
    // Kept to show that reordering moves the user's own section objects: the later comparison is
    // between pointers, so an equal section taken from the server's list would fail it.
    const auto localA = user->tocSections()[0];
    NotificationLog log(kTOCNotifications);
    testsupport::ExpectAssertions expect(2); // the server's list differs from the user's, twice
    // One section too few and one too many each raise an assertion and leave the order alone. The
    // third call brings the same sections in the same order, which is valid but no change, so it
    // is silent as well.
    user->updateTOCSectionOrderFromSections(sections({ "a", "b" }));
    user->updateTOCSectionOrderFromSections(sections({ "a", "b", "c", "d" }));
    user->updateTOCSectionOrderFromSections(sections({ "a", "b", "c" }));
    EXPECT_TRUE(log.entries.empty());

    user->updateTOCSectionOrderFromSections(sections({ "c", "a", "b" }));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "c", "a", "b" }));
    EXPECT_EQ(user->tocSections()[1], localA);
    EXPECT_EQ(log.names(), QStringList({ kTSUserDidReorderTOCSectionNotification }));
}

TEST_F(TSUserTableOfContentsTest, LoadingDropsDuplicatesAndSectionsWithoutIdentifier)
{
    TSUser::archiveRecordsToPath(
        sections({ "a", "b", "a", "", "c" }), TSUser::tocSectionsArchivePath(), "%@");
    // The log starts before the load, so that a notification posted while the archive is being
    // cleaned up would be caught.
    NotificationLog log(kTOCNotifications);
    const auto user = relaunch();
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a", "b", "c" }));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TSUserTableOfContentsTest, FollowingWithoutExplicitFollowAddsToTheTableOfContents)
{
    auto user = TSUser::currentUser();
    int requests = 0;
    // The lambda refers to the local counter, so it must not outlive the test; TearDown() replaces
    // it with an empty sender.
    TSUser::setFollowRequestSender([&](TSUser&, const TSUser::SectionList&, bool) { ++requests; });
    NotificationLog log(kTOCNotifications);
    const auto profile = section("tessary/profile/5");
    user->followSectionOnServerOrAddToTOC(profile);
    EXPECT_TRUE(user->isFollowingSection(section("tessary/profile/5")));
    user->unfollowSectionOnServerOrRemoveFromTOC(profile);
    EXPECT_FALSE(user->isFollowingSection(profile));
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(log.names(),
        QStringList({ kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification }));

    // The direct call does the opposite of the one above: it sends a request and leaves the table
    // of contents empty.
    user->followSectionsOnServer(sections({ "p" }));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(log.names().last(), kTSUserDidFollowSectionsOnServerNotification);
    EXPECT_TRUE(user->tocSections().empty());
}

TEST_F(TSUserTableOfContentsTest, ItemSourceReplacingAnIdentifierDropsTheOldSection)
{
    auto user = userWith({ "a", "b" });
    const auto post = [](const char* removed, const char* remaining) {
        platform::NotificationCenter::defaultCenter().post(
            QStringLiteral("TSFeedFetchDidRemoveSectionIdentifierNotification"), {},
            platform::Value::Dictionary { { "kTSFeedFetchRemovedSectionIdentifierKey", removed },
                { "kTSFeedFetchRemainingSectionIdentifierKey", remaining } }
                .build());
    };
    // The remaining identifier decides: "elsewhere" is not in the list, so "b" stays. The second
    // post names "a", which is held, and "b" goes.
    post("b", "elsewhere");
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a", "b" }));
    post("b", "a");
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "a" }));
}

TEST_F(TSUserTableOfContentsTest, ChangesAreSavedThreeSecondsLater)
{
    auto user = userWith({ "a", "b" });
    user->moveSectionIdentifier(QStringLiteral("b"), 0);
    // Just past the three-second delay. Without this step the move would still be waiting to be
    // saved when relaunch() reads the files.
    advance(3.1);
    EXPECT_EQ(identifiers(relaunch()->tocSections()), QStringList({ "b", "a" }));
}

} // namespace
