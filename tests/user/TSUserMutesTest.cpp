/*
 * Checks what a user mutes and hides, and how that decides whether an item is shown. Mutes go in
 * as author dictionaries, for one section or globally; the tests then ask about items in a feed
 * whose section bears the identifier in question. A notification log tells real changes from calls
 * that had no effect, and a relaunch or a look at the defaults tells what was stored. The
 * attribution rules are shared by the whole process, so the fixture takes them away again after
 * each test.
 */
#include "UserTestSupport.h"

#include "model/TSAttributionRules.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSStatusUpdate.h"

#include <gtest/gtest.h>

using namespace usertest;
using platform::Value;

namespace {

// Logging all six kinds together means that a notification of the wrong kind shows up in the
// counts too.
const QStringList kMuteNotifications { kTSUserDidMuteAuthorNotification, kTSUserDidUnmuteAuthorNotification,
    kTSUserDidHideURLStringNotification, kTSUserDidUnhideURLStringNotification,
    kTSUserDidHideMagazineIdentifierNotification, kTSUserDidUnhideMagazineIdentifierNotification };

// Names a chosen item as every item's flipper.
class FlipperRules : public TSAttributionRules {
public:
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>&, const TSFeed&) const override
    {
        return flipper;
    }
    // Null means that the rules name no other item as the displayed author, which leaves the
    // flipper as the one thing these rules add.
    std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>&, const TSFeed&, bool) const override
    {
        return nullptr;
    }
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const override
    {
        return item->authorDisplayName();
    }
    // Null until a test sets it, so the rules can be installed early and hide nothing at first.
    std::shared_ptr<TSItem> flipper;
};

class TSUserMutesTest : public UserTest {
protected:
    void TearDown() override
    {
        // Shared rules would outlive this test and name a flipper in the next one, so they go
        // before the base class tears down.
        TSAttributionRules::setShared(nullptr);
        UserTest::TearDown();
    }
    // The type parameter gives a status update the same author setup as a plain item. The display
    // name is the username in capitals, so "sam" becomes "SAM" and a check can tell which of the
    // two was used.
    template <typename T = TSItem>
    static std::shared_ptr<T> item(
        const QString& service, const QString& username, const QString& authorID = QString())
    {
        auto made = std::make_shared<T>();
        made->setServiceName(service);
        auto author = std::make_shared<TSAuthor>();
        author->setUsername(username);
        author->setIdentifier(authorID);
        author->setDisplayName(username.toUpper());
        made->setAuthor(author);
        return made;
    }
    // Tests for null rather than empty: a null argument leaves its key out altogether, while an
    // empty string would be stored under it. That is how a test names an author by identifier
    // alone.
    static Value author(const QString& service, const QString& username, const QString& authorID = QString())
    {
        Value::Dictionary dictionary;
        if (!service.isNull())
            dictionary.set(QStringLiteral("serviceName"), service);
        if (!username.isNull())
            dictionary.set(QStringLiteral("authorUsername"), username);
        if (!authorID.isNull())
            dictionary.set(QStringLiteral("authorID"), authorID);
        return dictionary.build();
    }
    static std::shared_ptr<TSFeed> feed(const QString& sectionIdentifier)
    {
        auto made = std::make_shared<TSFeed>(sectionIdentifier);
        // The section is what ties the feed to a mute: its identifier has to equal the one given
        // when muting.
        made->setSection(section(sectionIdentifier));
        return made;
    }
};

TEST_F(TSUserMutesTest, AMuteInOneSectionMatchesTheServiceAndTheNameThere)
{
    auto user = TSUser::currentUser();
    NotificationLog log(kMuteNotifications);
    user->muteAuthorDictionary(author("twitter", "Bob"), QStringLiteral("S"));
    user->muteAuthorDictionary(author("twitter", "Bob"), QStringLiteral("S")); // only logged
    // Stops the test when the log is empty, since the next line indexes the first entry.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].userInfo.value("sectionIdentifier").toString(), QStringLiteral("S"));

    // The first row differs from the stored "Bob" in case alone, and the second in the case of the
    // service too. The others change one thing each: the service, the section, and a longer name
    // that merely starts with "bob".
    struct Case {
        const char* service;
        const char* username;
        const char* section;
        bool hidden;
    } const cases[] = {
        { "twitter", "bob", "S", true },
        { "TWITTER", "BOB", "S", true },
        { "facebook", "bob", "S", false },
        { "twitter", "bob", "T", false },
        { "twitter", "bobby", "S", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(!user->shouldShowItem(item(c.service, c.username), *feed(c.section)), c.hidden)
            << c.service << " " << c.username << " in " << c.section;
    }

    // Stored now, not on the deferred save; emptied sections are left out.
    user->muteAuthorDictionary(author("twitter", "amy"), QStringLiteral("T"));
    // "AMY" matches the stored "amy", which empties section "T". Its key must then be gone from
    // the defaults, leaving "S" alone.
    user->unmuteAuthorDictionary(author("twitter", "AMY"), QStringLiteral("T"));
    EXPECT_EQ(defaults()->dictionaryForKey(QStringLiteral("mutedAuthorsForSectionIdentifiers")).keys(),
        std::vector<QString>({ QStringLiteral("S") }));
    EXPECT_TRUE(relaunch()->isAuthorDictionaryMuted(author("twitter", "BOB"), QStringLiteral("S")));
}

TEST_F(TSUserMutesTest, IdsMatchExactlyAndUnmutingReportsTheStoredAuthor)
{
    auto user = TSUser::currentUser();
    const Value stored = author("twitter", "bob", "ID7");
    user->muteAuthorDictionaryGlobally(stored);
    // The item's username is null, so the match can come from the service and the identifier
    // alone.
    EXPECT_TRUE(user->isAuthorOfItemMutedGlobally(item("twitter", QString(), "ID7")));
    // Identifiers keep their case, unlike usernames: "id7" is another author than "ID7".
    EXPECT_FALSE(user->isAuthorOfItemMutedGlobally(item("twitter", QString(), "id7")));

    NotificationLog log(kMuteNotifications);
    user->unmuteAuthorDictionaryGlobally(author("twitter", QString(), "nomatch"));
    EXPECT_TRUE(log.entries.empty());
    user->unmuteAuthorDictionaryGlobally(author("twitter", QString(), "ID7"));
    ASSERT_EQ(log.entries.size(), 1u);
    // The request carried only the service and "ID7", yet the notification holds the username
    // "bob" as well, so it was built from the stored entry.
    EXPECT_EQ(log.entries[0].userInfo.value("mutedAuthor"), stored);
    // A global change names no section, which lets a listener tell it from a change in one
    // section.
    EXPECT_FALSE(log.entries[0].userInfo.contains(QStringLiteral("sectionIdentifier")));
    EXPECT_TRUE(user->globallyMutedAuthors().isEmpty());
}

TEST_F(TSUserMutesTest, LookingUpASectionLeavesNoEntryBehind)
{
    auto user = TSUser::currentUser();
    // These lookups run before anything is muted. If reading a section made an empty entry for it,
    // the last check of this group would find "S" in the map.
    EXPECT_FALSE(user->isAuthorDictionaryMuted(author("twitter", "bob"), QStringLiteral("S")));
    EXPECT_FALSE(user->isAuthorOfItemMuted(item("twitter", "bob"), QStringLiteral("S")));
    EXPECT_TRUE(user->mutedAuthorsForSectionIdentifier(QStringLiteral("S")).isEmpty());
    EXPECT_TRUE(user->mutedAuthorsForSectionIdentifiers().empty());

    // Nor does unmuting the last author of a section: the filter's fast path comes back.
    user->muteAuthorDictionary(author("twitter", "bob"), QStringLiteral("S"));
    user->unmuteAuthorDictionary(author("twitter", "bob"), QStringLiteral("S"));
    EXPECT_TRUE(user->mutedAuthorsForSectionIdentifiers().empty());
}

TEST_F(TSUserMutesTest, AnAuthorSavedWithoutAServiceCanBeMutedAndUnmuted)
{
    auto user = TSUser::currentUser();
    // Reader items name their writers without a service.
    const Value reader = TSUser::authorDictionaryForItem(item("googlereader", "sam"));
    EXPECT_FALSE(reader.contains(QStringLiteral("serviceName")));
    EXPECT_EQ(reader.value("authorDisplayName").toString(), QStringLiteral("SAM"));
    // The muted dictionary has no service while the item's is "googlereader", so a missing service
    // must not stop the match, neither here nor when unmuting.
    user->muteAuthorDictionaryGlobally(reader);
    EXPECT_FALSE(user->shouldShowItem(item("googlereader", "sam"), *feed("S")));

    NotificationLog log(kMuteNotifications);
    user->unmuteAuthorDictionaryGlobally(reader);
    EXPECT_EQ(log.names(), QStringList({ kTSUserDidUnmuteAuthorNotification }));
    EXPECT_TRUE(user->shouldShowItem(item("googlereader", "sam"), *feed("S")));
}

TEST_F(TSUserMutesTest, ResharersAndFlippersHideWhatTheyPassOn)
{
    auto user = TSUser::currentUser();
    auto rules = std::make_shared<FlipperRules>();
    TSAttributionRules::setShared(rules);
    auto story = item("rss", "writer");
    auto reshare = item<TSStatusUpdate>("twitter", "resharer");
    // The link is made in both directions, because the question is asked about the story: its
    // resharer is reached through the items that refer to it.
    reshare->setOriginalItem(story);
    story->addReferredByItems({ reshare });

    EXPECT_TRUE(user->shouldShowItem(story, *feed("S")));
    user->muteAuthorDictionary(author("twitter", "resharer"), QStringLiteral("S"));
    EXPECT_FALSE(user->shouldShowItem(story, *feed("S")));
    // The resharer is muted in "S" alone, so the same story still shows in "T".
    EXPECT_TRUE(user->shouldShowItem(story, *feed("T")));

    // In "T" neither the writer nor the resharer is muted, so only the flipper named by the rules
    // can hide the story there.
    rules->flipper = item<TSStatusUpdate>("tessary", "flipper");
    user->muteAuthorDictionaryGlobally(author("tessary", "flipper"));
    EXPECT_FALSE(user->shouldShowItem(story, *feed("T")));
}

TEST_F(TSUserMutesTest, HiddenURLsAndMagazines)
{
    auto user = TSUser::currentUser();
    NotificationLog log(kMuteNotifications);
    auto story = item("rss", "writer");
    story->setSourceURLString(QStringLiteral("https://a.example/1"));
    user->hideURLString(story->sourceURLString());
    user->hideURLString(story->sourceURLString()); // announced again
    // A null URL is neither stored nor announced; the list of names below has room for just the
    // two hides above.
    user->hideURLString(QString());
    EXPECT_FALSE(user->shouldShowItem(story, *feed("S")));
    EXPECT_FALSE(user->isURLStringHidden(QString()));
    // One call undoes both hides, so hiding twice does not have to be matched by unhiding twice.
    user->unhideURLString(story->sourceURLString());
    EXPECT_TRUE(user->shouldShowItem(story, *feed("S")));

    user->hideMagazineIdentifier(QStringLiteral("mag/1"));
    EXPECT_TRUE(user->isMagazineIdentifierHidden(QStringLiteral("mag/1")));
    EXPECT_EQ(log.names(),
        QStringList({ kTSUserDidHideURLStringNotification, kTSUserDidHideURLStringNotification,
            kTSUserDidUnhideURLStringNotification, kTSUserDidHideMagazineIdentifierNotification }));
    // The key is a plural, but its value is the single identifier that was just hidden.
    EXPECT_EQ(
        log.entries.back().userInfo.value("hiddenMagazineIdentifiers").toString(), QStringLiteral("mag/1"));
    EXPECT_EQ(relaunch()->allHiddenMagazineIdentifiers(), QStringList({ "mag/1" }));
}

TEST_F(TSUserMutesTest, NobodyMutesThemselvesOnTheServiceItself)
{
    auto user = TSUser::currentUser();
    // The user id is a number while author identifiers are strings, so 42 has to match "42" for
    // the service's own accounts.
    user->setUserId(42);
    EXPECT_FALSE(user->canMuteAuthorWithUsername(
        QStringLiteral("me"), QStringLiteral("42"), QStringLiteral("tessary")));
    EXPECT_TRUE(user->canMuteAuthorWithUsername(
        QStringLiteral("you"), QStringLiteral("43"), QStringLiteral("tessary")));
    EXPECT_FALSE(user->canMuteAuthorWithUsername(QStringLiteral("you"), QStringLiteral("43"), QString()));
    // The item has neither a username nor an identifier, which leaves nothing to mute by.
    EXPECT_FALSE(user->canMuteAuthorOfItem(item("twitter", QString())));
}

TEST_F(TSUserMutesTest, SectionMutesAreHandedOutAsCopies)
{
    auto user = TSUser::currentUser();
    user->muteAuthorDictionary(author("twitter", "bob"), QStringLiteral("S"));
    auto copies = user->mutedAuthorsForSectionIdentifiers();
    // Emptying the copy must not unmute "bob" in the user's own list.
    copies.at(QStringLiteral("S")).removeAll();
    EXPECT_TRUE(user->isAuthorDictionaryMuted(author("twitter", "bob"), QStringLiteral("S")));
}

} // namespace
