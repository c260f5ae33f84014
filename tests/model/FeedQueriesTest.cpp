/*
 * Checks the questions a feed answers about its own contents, such as whether it has one
 * contributor, which picture stands for it, which sidebar groups to show and which audio to play.
 * Tests put items or a sidebar into a feed and then query it. Part of each answer comes from
 * process-wide objects, the attribution rules and the current user, which are replaced here by
 * fakes that answer from tables and log what they were asked. Those fakes must be installed before
 * the query runs.
 */
#include "FeedTestSupport.h"

#include "model/TSAttributionRules.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSFranchise.h"
#include "model/TSProfile.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/UserDefaults.h"
#include "support/Rows.h"

#include <map>
#include <set>

using namespace modeltest;
using platform::Value;

namespace {

// Attribution rules answering from tables keyed by remote identifier; records whose names it gave.
class FakeAttribution : public TSAttributionRules {
public:
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed&) const override
    {
        // A new item on each call. The tests depend only on whether there is one.
        return flippedBy.contains(item->remoteID()) ? makeItem(QStringLiteral("flipper")) : nullptr;
    }
    std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed&, bool showOriginalItemForReshares) const override
    {
        // A check inside the fake: a feed query that asks for the original item of a reshare fails
        // the running test from here.
        EXPECT_FALSE(showOriginalItemForReshares);
        const auto found = authorItems.find(item->remoteID());
        return found == authorItems.end() ? nullptr : found->second;
    }
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const override
    {
        // Logged before the look-up, so items without a name appear in the record too.
        asked.push_back(item->remoteID().toStdString());
        const auto found = names.find(item->remoteID());
        // An identifier that isn't in the table gives a null name, while a table entry may hold an
        // empty one. The contributor test uses both.
        return found == names.end() ? QString() : found->second;
    }

    std::set<QString> flippedBy;
    std::map<QString, std::shared_ptr<TSItem>> authorItems;
    std::map<QString, QString> names;
    mutable std::vector<std::string> asked;
};

std::shared_ptr<TSFranchise> franchise(const QString& remoteID, std::vector<std::shared_ptr<TSItem>> members)
{
    auto group = std::make_shared<TSFranchise>();
    group->setRemoteID(remoteID);
    group->setItems(std::move(members));
    return group;
}

std::shared_ptr<TSSectionGroup> group(const char* identifier, const char* hintType, int sections)
{
    // A null hint type gives a null "renderHints" value in place of an array, which makes a group
    // without hints.
    auto result = TSSectionGroup::groupFromDict(Value::Dictionary { { "groupid", identifier },
        { "title", identifier },
        { "renderHints",
            hintType ? Value::Array { Value::Dictionary { { "type", hintType } }.build() }.build()
                     : Value() } }.build());
    // Sections are named after their group, so group("topics", "topicsList", 2) holds "topics/s0"
    // and "topics/s1". A count of 0 leaves the group empty.
    for (int i = 0; i < sections; ++i)
        result->addSection(TSSection::sectionWithIdentifier(QStringLiteral("%1/s%2").arg(identifier).arg(i)));
    return result;
}

class FeedQueriesTest : public ModelTest {
protected:
    void TearDown() override
    {
        // The rules are shared by the whole process, so a fake left installed would answer for the
        // next test's feeds.
        TSAttributionRules::setShared(nullptr);
        ModelTest::TearDown();
    }
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("twitter"));
};

TEST_F(FeedQueriesTest, FranchisesFlattenOneLevel)
{
    const auto a = makeItem(QStringLiteral("a"));
    const auto b = makeItem(QStringLiteral("b"));
    const auto c = makeItem(QStringLiteral("c"));
    const auto d = makeItem(QStringLiteral("d"));
    const auto inner = franchise(QStringLiteral("inner"), { d });
    // The franchise gives way to its members at its own place, so b and c come out between a and
    // d.
    EXPECT_EQ(
        remoteIDs(TSFeed::itemsWithFranchiseGroupsFlattenedForItems({ a, franchise("f", { b, c }), d })),
        (std::vector<std::string> { "a", "b", "c", "d" }));
    // Only the outer franchise is opened. The inner one comes out whole, and its member d doesn't
    // appear.
    const auto flat = TSFeed::itemsWithFranchiseGroupsFlattenedForItems({ franchise("outer", { a, inner }) });
    EXPECT_EQ(remoteIDs(flat), (std::vector<std::string> { "a", "inner" }));
    EXPECT_EQ(flat[1], inner) << "a franchise inside a franchise stays one element";
}

// One feed of items a, b, c (b inside a franchise) answered from the tables of each row.
TEST_F(FeedQueriesTest, SingleContributor)
{
    struct Case {
        const char* name;
        bool rulesInstalled;
        std::set<QString> flippedBy;
        std::set<QString> withAuthorItem; // their author item is "<id>-author"
        std::set<QString> withAuthorLink;
        std::map<QString, QString> names; // by the subject's remote identifier
        bool expected;
    };
    // Two things are needed for a yes: the names that are present agree, and at least one item has
    // an author item or an author link. In "an author link is enough" only b has a link, b has no
    // name, and a and c are both "Ann". Take the link away, as in the row before it, and the
    // answer is no. A flipped-by attribution on a single item is enough for a no, even when the
    // names agree.
    const Case cases[] = {
        { "names agree through author items", true, {}, { "a", "b", "c" }, {},
            { { "a-author", "Ann" }, { "b-author", "Ann" }, { "c-author", "Ann" } }, true },
        { "names agree without author item or link", true, {}, {}, {},
            { { "a", "Ann" }, { "b", "Ann" }, { "c", "Ann" } }, false },
        { "an author link is enough", true, {}, {}, { "b" }, { { "a", "Ann" }, { "c", "Ann" } }, true },
        { "empty and missing names are skipped", true, {}, { "a" }, {},
            { { "a-author", "" }, { "c", "Ann" } }, true },
        { "a second name", true, {}, { "a", "b", "c" }, {}, { { "a-author", "Ann" }, { "b-author", "Bo" } },
            false },
        { "a flipped-by attribution", true, { "c" }, { "a", "b", "c" }, {},
            { { "a-author", "Ann" }, { "b-author", "Ann" }, { "c-author", "Ann" } }, false },
        { "no rules installed", false, {}, { "a", "b", "c" }, {}, { { "a-author", "Ann" } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rules = std::make_shared<FakeAttribution>();
        rules->flippedBy = c.flippedBy;
        rules->names = c.names;
        std::vector<std::shared_ptr<TSItem>> items;
        for (const char* id : { "a", "b", "c" }) {
            auto item = makeItem(QString::fromLatin1(id));
            // The author item has an identifier of its own, so a name stored under "a-author" is
            // found only if the feed asks about the author item, and one stored under "a" only if
            // it asks about the item itself.
            if (c.withAuthorItem.contains(item->remoteID()))
                rules->authorItems[item->remoteID()] = makeItem(item->remoteID() + QStringLiteral("-author"));
            if (c.withAuthorLink.contains(item->remoteID())) {
                auto link = std::make_shared<TSSectionLink>();
                link->setType(kTSSectionLinkTypeAuthor);
                item->setSectionLinks({ link });
            }
            items.push_back(std::move(item));
        }
        // With no rules the answer has to be no, though the row's tables are filled in.
        TSAttributionRules::setShared(c.rulesInstalled ? rules : nullptr);
        // A fresh feed each time: an equal list would keep the previous row's objects.
        feed = std::make_shared<TSFeed>(QStringLiteral("twitter"));
        // Item b sits in a franchise, so the row where b is "Bo" answers no only if the feed looks
        // inside it.
        feed->setItems({ items[0], franchise(QStringLiteral("f"), { items[1] }), items[2] });
        EXPECT_EQ(feed->hasSingleContributor(), c.expected) << c.name;
    }
    // Rules are installed again, so that the empty list alone decides the answer.
    TSAttributionRules::setShared(std::make_shared<FakeAttribution>());
    feed->setItems({});
    EXPECT_FALSE(feed->hasSingleContributor()) << "no items";
}

TEST_F(FeedQueriesTest, SingleContributorStopsAtTheFirstDisagreement)
{
    auto rules = std::make_shared<FakeAttribution>();
    rules->names = { { "a", "Ann" }, { "b", "Bo" }, { "c", "Ann" } };
    TSAttributionRules::setShared(rules);
    feed->setItems(
        { makeItem(QStringLiteral("a")), makeItem(QStringLiteral("b")), makeItem(QStringLiteral("c")) });
    EXPECT_FALSE(feed->hasSingleContributor());
    // Ann and Bo already differ at b, so c is never asked about, though its name would agree with
    // a's.
    EXPECT_EQ(rules->asked, (std::vector<std::string> { "a", "b" }));
}

TEST_F(FeedQueriesTest, SingleSiteAndSingleAuthorName)
{
    struct Case {
        std::vector<const char*> values; // site texts, then author names; "" for none
        bool sameSite;
        bool sameName;
    };
    const Case cases[] = {
        { { "news.example.com", "www.example.com", "example.com" }, true, false },
        { { "Ann", "Ann" }, true, true },
        { { "news.example.com", "blog.other.org" }, false, false },
        { { "Example", "news.example.com", "", "Local Paper" }, true, false },
        { { "", "" }, true, true },
        { {}, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        std::vector<std::shared_ptr<TSItem>> items;
        // Each value is used as the item's site text and as its author's name, so one row tests
        // both questions.
        for (const char* value : c.values) {
            // The number is the list's size before the item is added, so the identifiers run i0,
            // i1, i2 and stay distinct.
            auto item = makeItem(QStringLiteral("i%1").arg(items.size()));
            item->setHostDisplayName(QString::fromUtf8(value));
            auto author = std::make_shared<TSAuthor>();
            author->setDisplayName(QString::fromUtf8(value));
            item->setAuthor(author);
            items.push_back(std::move(item));
        }
        // The last item sits inside a franchise: the walk looks into it.
        if (!items.empty())
            items.back() = franchise(QStringLiteral("f"), { items.back() });
        feed = std::make_shared<TSFeed>(QStringLiteral("twitter"));
        feed->setItems(items);
        const std::string row = c.values.empty() ? std::string("no items") : c.values[0];
        EXPECT_EQ(feed->hasSingleSiteAttributionText(), c.sameSite) << row;
        EXPECT_EQ(feed->hasSingleAuthorDisplayName(), c.sameName) << row;
    }
}

// An account whose picture a test can set. It is null until then.
class PictureAccount : public FakeAccount {
public:
    std::shared_ptr<TSImageReference> profileImage() const override { return picture; }
    std::shared_ptr<TSImageReference> picture;
};

TEST_F(FeedQueriesTest, DefaultSectionImage)
{
    auto user = signIn(7);
    auto account = std::make_shared<PictureAccount>();
    account->picture
        = TSRemoteImage::remoteImageFromDictionary(json(R"({"largeURL":"https://cdn.example/me.jpg"})"));
    // The key is the service name the fixture's feed was made with. That is how the feed finds
    // this account, and why the "flickr" feed below finds none.
    user->accounts[QStringLiteral("twitter")] = account;

    auto author = std::make_shared<TSAuthor>();
    author->setImage(
        TSRemoteImage::remoteImageFromDictionary(json(R"({"largeURL":"https://cdn.example/ann.jpg"})")));
    auto first = makeItem(QStringLiteral("a"));
    first->setAuthor(author);
    feed->setItems({ first, makeItem(QStringLiteral("b")) });

    auto rules = std::make_shared<FakeAttribution>();
    // Both items lead to an author item called "ann", so one name is found for the two and the
    // feed has a single contributor.
    rules->authorItems
        = { { "a", makeItem(QStringLiteral("ann")) }, { "b", makeItem(QStringLiteral("ann")) } };
    rules->names = { { "ann", "Ann" } };
    TSAttributionRules::setShared(rules);
    // Pointers are compared, so the feed must hand out the author's own image object and not an
    // equal one.
    EXPECT_EQ(feed->defaultSectionImage(), author->image()) << "the single contributor's picture";

    // Item b now has an author named "Bo", so there are two contributors and the author's picture
    // no longer fits. The tables change in place, and the feed has to ask the rules again instead
    // of keeping its earlier answer.
    rules->names = { { "ann", "Ann" }, { "b", "Bo" } };
    rules->authorItems[QStringLiteral("b")] = makeItem(QStringLiteral("b"));
    EXPECT_EQ(feed->defaultSectionImage(), account->picture) << "the user's picture on the feed's service";

    auto other = std::make_shared<TSFeed>(QStringLiteral("flickr"));
    // This feed has no items and the user has no account on its service, so neither source gives a
    // picture.
    EXPECT_EQ(other->defaultSectionImage(), nullptr);
}

TEST_F(FeedQueriesTest, SidebarViewKeepsGroupsWorthShowing)
{
    EXPECT_TRUE(feed->sidebarFSSSectionGroupList()->groups().empty()) << "no sidebar";

    auto sidebar = std::make_shared<TSSectionGroupList>();
    // Two groups fail for different reasons: "empty" has a sidebar hint but no sections, and
    // "plain" has a section but no hint. The other two pass and keep their order.
    sidebar->addGroups({ group("shown", "sidebarList", 2), group("empty", "sidebarList", 0),
        group("plain", nullptr, 1), group("also", "sidebarGrid", 1) });
    feed->setSidebarSectionGroupList(sidebar);
    const auto filtered = feed->sidebarFSSSectionGroupList();
    // Filtering builds a second list and leaves the feed's own sidebar whole.
    ASSERT_NE(filtered, sidebar);
    ASSERT_EQ(filtered->groups().size(), 2u);
    EXPECT_EQ(filtered->groups()[0]->identifier(), QStringLiteral("shown"));
    EXPECT_EQ(filtered->groups()[1]->identifier(), QStringLiteral("also"));
    // Adding a group to the filtered list must not move it there. Its parent is still the full
    // sidebar.
    EXPECT_EQ(filtered->groups()[0]->parentList(), sidebar) << "the groups stay the sidebar's";

    auto allShown = std::make_shared<TSSectionGroupList>();
    allShown->addGroups({ group("one", "sidebarList", 1), group("two", "sidebarGrid", 1) });
    feed->setSidebarSectionGroupList(allShown);
    EXPECT_EQ(feed->sidebarFSSSectionGroupList(), allShown) << "the very same list when every group passes";
}

TEST_F(FeedQueriesTest, TopicsAndSuggestedFollowsGroups)
{
    // Without a sidebar the topics are an absent value, which differs from a list with no
    // sections.
    EXPECT_FALSE(feed->topicSections().has_value());
    EXPECT_EQ(feed->suggestedFollowsPageBoxGroup(), nullptr);

    auto sidebar = std::make_shared<TSSectionGroupList>();
    const auto follows = group("follows", "pageboxSuggestedFollows", 1);
    sidebar->addGroups({ group("plain", "sidebarList", 1), group("topics", "topicsList", 2), follows,
        group("topics2", "topics", 1) });
    feed->setSidebarSectionGroupList(sidebar);
    ASSERT_TRUE(feed->topicSections().has_value());
    // The two topics groups hold 2 and 1 sections, so the size tells which one was taken and that
    // they weren't joined.
    EXPECT_EQ(feed->topicSections()->size(), 2u) << "the first topics group";
    EXPECT_EQ(feed->suggestedFollowsPageBoxGroup(), follows);
}

// An empty address makes an audio item that can't be played, which the audio list has to leave
// out.
std::shared_ptr<TSAudio> audio(const char* remoteID, const char* address)
{
    auto item = std::make_shared<TSAudio>();
    item->setRemoteID(QString::fromLatin1(remoteID));
    item->setAudioURLString(QString::fromLatin1(address));
    return item;
}

// A user whose filters refuse the items listed, and who notes every item asked about.
class FilteringUser : public FakeUser {
public:
    bool shouldShowItem(const std::shared_ptr<TSItem>& item, const TSFeed&) const override
    {
        // The feed passes null for items that aren't audio, so those calls are logged as "<null>"
        // and keep their place in the order.
        asked.push_back(item ? item->remoteID().toStdString() : std::string("<null>"));
        // Null is let through here, so leaving out the other kinds of item is up to the feed.
        return !item || !refused.contains(item->remoteID());
    }
    std::set<QString> refused;
    mutable std::vector<std::string> asked;
};

TEST_F(FeedQueriesTest, AudioListTakesEachAddressOnceInFeedOrder)
{
    auto user = std::make_shared<FilteringUser>();
    user->refused = { QStringLiteral("refused") };
    TSCurrentUser::setCurrent(user);

    auto post = makeItem(QStringLiteral("post"));
    // "inline" brings a new address, while "inline-again" repeats the one of "first", which comes
    // earlier in the feed.
    post->setInlineItems(
        { audio("inline", "https://a.example/2.mp3"), audio("inline-again", "https://a.example/1.mp3") });
    feed->setItems({ audio("first", "https://a.example/1.mp3"), post,
        franchise(QStringLiteral("f"),
            { audio("member", "https://a.example/3.mp3"), makeItem(QStringLiteral("story")) }),
        audio("silent", ""), audio("refused", "https://a.example/4.mp3") });

    std::vector<std::shared_ptr<TSItem>> list;
    for (const auto& item : feed->audioItemsDedupedByAudioURLString())
        list.push_back(item);
    // Three audio items drop out, each for its own reason: "inline-again" repeats an address,
    // "silent" has none and "refused" is turned down by the user.
    EXPECT_EQ(remoteIDs(list), (std::vector<std::string> { "first", "inline", "member" }));
    // The nulls are the post, the franchise and the story, and each container is asked about
    // before its contents. "inline-again" and "silent" are in the record too, so the user is asked
    // before the address is looked at.
    EXPECT_EQ(user->asked,
        (std::vector<std::string> {
            "first", "<null>", "inline", "inline-again", "<null>", "member", "<null>", "silent", "refused" }))
        << "every candidate is put to the user, other kinds of item as none";

    EXPECT_FALSE(feed->shouldIncludeAudioItem(nullptr, {}));
    // The second argument holds the addresses already taken. The same item is refused when its
    // address is among them and accepted when the set is empty.
    EXPECT_FALSE(
        feed->shouldIncludeAudioItem(audio("x", "https://a.example/9.mp3"), { "https://a.example/9.mp3" }));
    EXPECT_TRUE(feed->shouldIncludeAudioItem(audio("x", "https://a.example/9.mp3"), {}));
}

TEST_F(FeedQueriesTest, ProfileComesFromTheSidebarAndIsKeptUntilTheListIsAssigned)
{
    EXPECT_EQ(feed->profile(), nullptr) << "no sidebar";
    auto sidebar = std::make_shared<TSSectionGroupList>();
    const auto profileGroup = group("me", "pageboxProfile", 1);
    // "pageboxTopics" starts like the wanted hint and comes earlier, so neither a common prefix
    // nor the first page box is enough for a match.
    sidebar->addGroups(
        { group("plain", "sidebarList", 1), group("other", "pageboxTopics", 1), profileGroup });
    feed->setSidebarSectionGroupList(sidebar);

    const auto profile = feed->profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->sectionGroup(), profileGroup);
    EXPECT_EQ(feed->profile(), profile) << "kept";

    // The setting is looked at on each call before the kept profile is handed out, so it also
    // hides one that already exists.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugForceDisableMagazines"), true);
    EXPECT_EQ(feed->profile(), nullptr) << "hidden even when kept";
    // Removed at once, since the standard defaults are shared and the next profile() call here
    // expects a result.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugForceDisableMagazines"));

    feed->setSidebarSectionGroupList(sidebar);
    const auto again = feed->profile();
    ASSERT_NE(again, nullptr);
    // The old profile is still held by this test, so the new one can't be given the same address,
    // and comparing the pointers is reliable.
    EXPECT_NE(again, profile) << "assigning the list, even the same one, drops the kept profile";

    auto noProfile = std::make_shared<TSSectionGroupList>();
    noProfile->addGroup(group("plain", "sidebarList", 1));
    feed->setSidebarSectionGroupList(noProfile);
    // The profile kept from the earlier list must go too, or it would show beside a sidebar that
    // has no profile group.
    EXPECT_EQ(feed->profile(), nullptr);
}

} // namespace
