/*
 * Checks how TSSection keeps its identity, display data, unread count and brick images, and how
 * several live copies of one section stay in step. Fakes for the registry, service catalogue,
 * section manager and device go in through shared setters before the sections that depend on them
 * are made. SectionTest cases mostly work on single sections and the factories that make them.
 * LiveCopiesTest cases run twice, first with sections that observe the notification centre
 * themselves, then with a FakeRegistry in place. There a posted notification or a static update
 * call is the input, and the state of every copy afterwards is the result.
 */
#include "ModelTestSupport.h"
#include "support/ExpectAssertions.h"

#include "model/TSAuthor.h"
#include "model/TSSectionGroupList.h"
#include "platform/device/ContactsBook.h"

using namespace modeltest;
using platform::Value;

namespace {

class SectionTest : public ModelTest { };

TEST_F(SectionTest, IdentifierMovesTheSectionInTheRegistry)
{
    auto registry = std::make_shared<FakeRegistry>();
    TSLiveSectionRegistry::setShared(registry);
    auto section = std::make_shared<TSSection>();
    // A number is taken as an identifier by its text, so 42 and "42" are the same one. Setting it
    // a second time must therefore not register the section again, which is why the registry has
    // counted a single add.
    section->setIdentifier(Value(42));
    EXPECT_EQ(section->identifier(), "42");
    section->setIdentifier(QStringLiteral("42"));
    EXPECT_EQ(registry->adds, 1);

    // The canonical form drops the leading "auth/" and leaves the escaped slash %2F alone. The
    // registry has to let go of the old key "42" at the same time, or updates meant for 42 would
    // still reach this section. Lookup works with either the full or the canonical spelling.
    section->setIdentifier(QStringLiteral("auth/tessary/user%2F7"));
    EXPECT_EQ(section->canonicalIdentifier(), "tessary/user%2F7");
    EXPECT_TRUE(registry->sectionsForSectionIdentifier("42").empty());
    ASSERT_EQ(registry->sectionsForSectionIdentifier("tessary/user%2F7").size(), 1u);
    EXPECT_EQ(registry->sectionsForSectionIdentifier("auth/tessary/user%2F7")[0], section);

    // Only a prefix is dropped: an "auth/" further inside belongs to the identifier and stays.
    section->setIdentifier(QStringLiteral("tessary/auth/x"));
    EXPECT_EQ(section->canonicalIdentifier(), "tessary/auth/x");
    // Letting go of the last reference has to end the registration too. A registry that kept the
    // section alive would still return it here.
    section.reset();
    EXPECT_TRUE(registry->sectionsForSectionIdentifier("tessary/auth/x").empty());
}

TEST_F(SectionTest, EqualityAndHashAgree)
{
    const auto a = TSSection::sectionWithIdentifier("same", "A");
    const auto b = TSSection::sectionWithIdentifier("same", "B");
    // Gives b a page key as well as another title. Neither may matter while both sections have an
    // identifier, so a and b stay equal and hash alike.
    b->setSubSectionList(TSSectionGroupList::listFromFolderDict(json(R"({"pageKey":"k"})"), true));
    // Sections with neither identifier nor page key have nothing to be compared by, so each equals
    // itself alone. Without that rule none1 and none2 would pass for the same section.
    const auto none1 = std::make_shared<TSSection>();
    const auto none2 = std::make_shared<TSSection>();
    const auto keyed1 = std::make_shared<TSSection>();
    const auto keyed2 = std::make_shared<TSSection>();
    // Two separate lists with the same page key "p". For sections without an identifier the key
    // takes its place, in isEqual and in hash alike.
    keyed1->setSubSectionList(TSSectionGroupList::listFromFolderDict(json(R"({"pageKey":"p"})"), true));
    keyed2->setSubSectionList(TSSectionGroupList::listFromFolderDict(json(R"({"pageKey":"p"})"), true));

    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(*none1));
    EXPECT_FALSE(none1->isEqual(*a));
    EXPECT_FALSE(none1->isEqual(*none2));
    EXPECT_TRUE(none1->isEqual(*none1));
    EXPECT_TRUE(keyed1->isEqual(*keyed2));
    EXPECT_EQ(keyed1->hash(), keyed2->hash());

    // Links compare as sections do, and so hash alike even when their services differ.
    auto twitterLink = std::make_shared<TSSectionLink>();
    twitterLink->setIdentifier(QStringLiteral("user/1"));
    twitterLink->setServiceName("twitter");
    auto rssLink = std::make_shared<TSSectionLink>();
    rssLink->setIdentifier(QStringLiteral("user/1"));
    rssLink->setServiceName("rss");
    EXPECT_TRUE(twitterLink->isEqual(*rssLink));
    EXPECT_EQ(twitterLink->hash(), rssLink->hash());
    // A link and a plain section with one identifier are equal, so the comparison does not depend
    // on the class.
    EXPECT_TRUE(twitterLink->isEqual(*TSSection::sectionWithIdentifier("user/1")));
}

TEST_F(SectionTest, AuthorIsMadeOnce)
{
    const auto section = std::make_shared<TSSection>();
    const auto author = section->author();
    ASSERT_TRUE(author);
    // The author is made on the first call and then kept. Code that writes through author(), as
    // the magazine test below does with setIdentifier, relies on getting the same object the next
    // time.
    EXPECT_EQ(section->author(), author);
}

TEST_F(SectionTest, SectionForAccountWithoutDescriptor)
{
    // No descriptor is set on this account, so the display name has to come from the service name:
    // "twitter" turns into "Twitter", while the identifier keeps its lower case. The null
    // unreadRemoteid must come out as a null string and not as some text.
    auto account = std::make_shared<FakeAccount>();
    account->service_ = "twitter";
    account->info = json(R"({"unreadRemoteid":null})");
    const auto section = TSSection::sectionForAccount(account);
    EXPECT_EQ(section->displayName(), "Twitter");
    EXPECT_EQ(section->identifier(), "twitter");
    EXPECT_EQ(section->feedType(), "profile");
    EXPECT_EQ(section->summary(), "Jo D.");
    EXPECT_EQ(section->sectionInfo().value("keywords").toString(), "twitter, Jo Doe, jo");
    EXPECT_TRUE(section->unreadFeedIdentifier().isNull());

    // With a descriptor present its name wins over the one made from the service name.
    account->descriptor = std::make_shared<FakeService>("twitter", "Twitter Inc");
    EXPECT_EQ(TSSection::sectionForAccount(account)->displayName(), "Twitter Inc");
    const auto service = TSSection::sectionForService(account->descriptor);
    EXPECT_EQ(service->rowDisplayName(), "Twitter Inc");
    ASSERT_TRUE(service->sectionImage());
    EXPECT_EQ(service->sectionImage()->bestAvailableURLStringForImageSize(100),
        "https://cdn.example/twitter-48.png");

    EXPECT_EQ(TSSection::sectionForEmailAddress("a@b.example")->identifier(), "synthetic/email/a@b.example");
    // The slash between "user" and the number is escaped, which leaves one plain slash in the
    // whole identifier. The registry test above uses the same form.
    EXPECT_EQ(TSSection::sectionIdentifierForTessaryUserIdentifier("9"), "tessary/user%2F9");
}

TEST_F(SectionTest, AContactGivesOneSectionPerAddress)
{
    auto person = std::make_shared<platform::Contact>();
    person->recordID = 7;
    person->firstName = QStringLiteral("Ann");
    person->lastName = QStringLiteral("Lee");
    person->emailAddresses = { QStringLiteral("ann@a.example"), QString(), QStringLiteral("ann@b.example") };
    person->imageData = QByteArray("picture");
    const auto sections = TSSection::sectionsForAddressBookRecord(person);
    ASSERT_EQ(sections.size(), 2u);
    for (const auto& section : sections) {
        EXPECT_EQ(section->displayName(), "Ann Lee");
        EXPECT_EQ(section->feedType(), "profile");
        EXPECT_TRUE(section->feedFetchingDisabled());
        // Compares pointers, not content: the picture is made once and shared by the sections of
        // the contact.
        EXPECT_EQ(section->sectionImage(), sections[0]->sectionImage()) << "one picture for the person";
    }
    EXPECT_TRUE(sections[0]->sectionImage());
    EXPECT_EQ(sections[0]->summary(), "ann@a.example");
    EXPECT_EQ(sections[1]->identifier(), "synthetic/email/ann@b.example");

    // Without a name the address itself is shown. Without addresses there is no section at all, as
    // each section stands for one address.
    auto nameless = std::make_shared<platform::Contact>();
    nameless->emailAddresses = { QStringLiteral("x@c.example") };
    EXPECT_EQ(TSSection::sectionsForAddressBookRecord(nameless)[0]->displayName(), "x@c.example");
    nameless->emailAddresses.clear();
    EXPECT_TRUE(TSSection::sectionsForAddressBookRecord(nameless).empty());

    auto group = std::make_shared<platform::Contact>();
    group->isPerson = false;
    group->emailAddresses = { QStringLiteral("team@d.example") };
    // A record that is not a person is refused with one logged assertion and an empty result,
    // although it has an address. The expectation has to exist before the call that logs.
    testsupport::ExpectAssertions expected(1);
    EXPECT_TRUE(TSSection::sectionsForAddressBookRecord(group).empty());
}

TEST_F(SectionTest, UnreadCountPostsOnlyOnChanges)
{
    // Counting starts before the section is made, so a post during its creation would show up too.
    // A new section already counts 0, so setting 0 posts nothing; 0 to 5 and 5 to 0 are the two
    // changes.
    const int counter = countPosts(kTSSectionUnreadCountDidChangeNotification);
    const auto section = TSSection::sectionWithIdentifier("s");
    section->setUnreadCount(0);
    EXPECT_EQ(posts(counter), 0);
    section->setUnreadCount(5);
    section->setUnreadCount(0);
    EXPECT_EQ(posts(counter), 2);
    // Filling a new section from a dictionary is not a change, even with a count of 5, so the
    // total stays at 2.
    TSModelObject::createWithDictionary<TSSection>(json(R"({"remoteid":"t","unreadCount":5})"));
    EXPECT_EQ(posts(counter), 2);
}

// A magazine's ownership by author identifier and signed-in user.
TEST_F(SectionTest, UserMagazineNeedsASignedInUserAndAnAuthor)
{
    struct Case {
        bool signedIn;
        std::uint32_t userId;
        // Null means that the author's identifier is never set, which differs from the text "0".
        const char* authorId;
        bool expected;
    };
    // Ownership needs a user identifier other than 0 and an author identifier equal to it as a
    // number. So 0 with "0" fails although the two match, and "abc" fails because it is no number.
    const Case cases[] = {
        { true, 123, "123", true },
        { true, 123, "124", false },
        { true, 123, nullptr, false },
        { true, 0, nullptr, false }, // nobody signed in: 0 is not "no identifier"
        { false, 0, nullptr, false },
        { true, 0, "0", false },
        { true, 123, "abc", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        // The current user is shared state that outlives a row, so each row sets or clears it
        // before its magazine is made.
        if (c.signedIn)
            signIn(c.userId);
        else
            TSCurrentUser::setCurrent(nullptr);
        const auto magazine = TSSection::sectionWithIdentifier("m");
        magazine->setFeedType("magazine");
        if (c.authorId)
            magazine->author()->setIdentifier(QString::fromLatin1(c.authorId));
        EXPECT_EQ(magazine->isUserMagazine(), c.expected)
            << c.userId << " " << (c.authorId ? c.authorId : "none");
        // For a magazine the two answers are opposites: a user can report any magazine but their
        // own.
        EXPECT_EQ(magazine->canMarkInappropriate(), !c.expected);
    }
}

TEST_F(SectionTest, FetchingNeedsAnAccountOnAKnownService)
{
    auto catalogue = std::make_shared<FakeCatalogue>();
    catalogue->services.push_back(std::make_shared<FakeService>("twitter", "Twitter"));
    TSServiceCatalogue::setShared(catalogue);
    TSSectionManaging::setShared(std::make_shared<FakeSectionManager>());
    // Signed in, but without accounts yet. "twitter" is in the catalogue and so needs an account
    // before it may fetch. "news" is not, and fetches without one. The placeholder is refused
    // although the catalogue does not list it.
    const auto user = signIn(1);

    EXPECT_FALSE(TSSection::sectionWithIdentifier("twitter")->shouldFetchFeed());
    EXPECT_TRUE(TSSection::sectionWithIdentifier("news")->shouldFetchFeed());
    EXPECT_FALSE(TSSection::sectionWithIdentifier("social/placeholder")->shouldFetchFeed());
    // The account is the only thing that changes between the first check and this one, so it alone
    // turns the answer round.
    user->accounts["twitter"] = std::make_shared<FakeAccount>();
    EXPECT_TRUE(TSSection::sectionWithIdentifier("twitter")->shouldFetchFeed());
}

TEST_F(SectionTest, BrickImagesFollowTheBrickAndTheScreen)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setScreenScale(2.0f);
    platform::DeviceInfo::setCurrentForTesting(device);
    const auto section = TSSection::sectionWithIdentifier("b");
    EXPECT_FALSE(section->brickSectionImage());
    // At screen scale 2 the image takes hiResImageURL, "v"; at scale 1 below it takes imageURL,
    // "u".
    section->setBrickDictionary(json(R"({"imageURL":"u","hiResImageURL":"v","overlayImageURL":"o"})"));
    const auto image = section->brickSectionImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->largeURLString(), "v");
    device->setScreenScale(1.0f);
    // The same object comes back with its URL changed from "v" to "u", so a view that already
    // holds the image is not left with a stale one.
    EXPECT_EQ(section->brickSectionImage(), image);
    EXPECT_EQ(image->largeURLString(), "u");

    ASSERT_TRUE(section->brickOverlayImage());
    EXPECT_EQ(section->brickOverlayImage()->largeURLString(), "o");
    // A null overlay URL removes the overlay image altogether, unlike the section image, and a
    // later URL makes one again.
    section->setBrickDictionary(json(R"({"overlayImageURL":null})"));
    EXPECT_FALSE(section->brickOverlayImage());
    // The section image keeps its object with the URL cleared.
    EXPECT_EQ(section->brickSectionImage(), image);
    EXPECT_TRUE(image->largeURLString().isEmpty());
    section->setBrickDictionary(json(R"({"overlayImageURL":"p"})"));
    ASSERT_TRUE(section->brickOverlayImage());
    EXPECT_EQ(section->brickOverlayImage()->largeURLString(), "p");
}

// Live copies of one section, kept in step by each copy observing the notifications itself, or by
// the registry passing them on: the same effects, each copy once.
class LiveCopiesTest : public ModelTest, public ::testing::WithParamInterface<bool> {
protected:
    // The registry must be in place before the first section is made: a section made without one
    // observes the centre itself, as the last test shows by counting observers.
    void SetUp() override
    {
        ModelTest::SetUp();
        if (GetParam())
            TSLiveSectionRegistry::setShared(std::make_shared<FakeRegistry>());
    }
};

TEST_P(LiveCopiesTest, UpdateReachesEveryCopy)
{
    // Two spellings of one section. Both have the canonical identifier "news", so one update
    // reaches both, and afterwards both carry the plain spelling.
    const auto toc = TSSection::sectionWithIdentifier("auth/news");
    const auto inItem = TSSection::sectionWithIdentifier("news");
    const auto other = TSSection::sectionWithIdentifier("sports", "Sports");
    TSSection::updateAllInstancesOfSectionWithIdentifier(
        "news", json(R"({"title":"News","description":"All of it"})"));
    for (const auto& copy : { toc, inItem }) {
        EXPECT_EQ(copy->displayName(), "News");
        EXPECT_EQ(copy->summary(), "All of it");
        EXPECT_EQ(copy->identifier(), "news");
    }
    EXPECT_EQ(other->displayName(), "Sports");

    // Each of the two calls is refused with one logged assertion, and the titles set before stay
    // as they are.
    testsupport::ExpectAssertions log(2);
    TSSection::updateAllInstancesOfSectionWithIdentifier("", json(R"({"title":"x"})"));
    TSSection::updateAllInstancesOfSectionWithIdentifier("news", json("{}"));
    EXPECT_EQ(log.assertions(), 2);
    EXPECT_EQ(toc->displayName(), "News");
}

TEST_P(LiveCopiesTest, UnreadCountsReachEveryCopyOnce)
{
    const int counter = countPosts(kTSSectionUnreadCountDidChangeNotification);
    const auto a = TSSection::sectionWithIdentifier("news");
    const auto b = TSSection::sectionWithIdentifier("news");
    const auto c = TSSection::sectionWithIdentifier("sports");
    // This change from 0 to 4 is the first of the three posts counted below. The other two are a
    // and b going to 7, once each; a copy told twice or not at all would alter the sum.
    c->setUnreadCount(4);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kTSSectionUnreadCountsDidChangeNotification, {},
        json(R"({"unreadCountsForSectionIdentifiers":{"news":7}})"));
    EXPECT_EQ(a->unreadCount(), 7);
    EXPECT_EQ(b->unreadCount(), 7);
    // The notification has no entry for "sports", and a missing entry leaves the count alone
    // instead of setting it to 0.
    EXPECT_EQ(c->unreadCount(), 4);
    EXPECT_EQ(posts(counter), 3);
    if (!GetParam()) {
        // A null entry is no count.
        center.post(kTSSectionUnreadCountsDidChangeNotification, {},
            json(R"({"unreadCountsForSectionIdentifiers":{"sports":null}})"));
        EXPECT_EQ(c->unreadCount(), 4);
    }
}

TEST_P(LiveCopiesTest, IdentifierChangeRenamesEveryCopy)
{
    const auto a = TSSection::sectionWithIdentifier("old");
    const auto b = TSSection::sectionWithIdentifier("old");
    // Not a copy of "old": its own identifier is "profile", and it only takes its unread count
    // from the feed "old".
    const auto follower = TSSection::sectionWithIdentifier("profile");
    follower->setUnreadFeedIdentifier("old");
    platform::NotificationCenter::defaultCenter().post(kTSSectionIdentifierDidChangeNotification, {},
        json(R"({"oldIdentifier":"old","newIdentifier":"new"})"));
    EXPECT_EQ(a->identifier(), "new");
    EXPECT_EQ(b->identifier(), "new");
    // Only sections that follow the notification themselves rename the feed they count unread items of.
    EXPECT_EQ(follower->unreadFeedIdentifier(), GetParam() ? "old" : "new");
    // The rename has to move both copies to the new key, or later lookups under "new" would miss
    // them. The follower is not among them, which leaves two.
    if (auto registry = TSLiveSectionRegistry::shared()) {
        EXPECT_EQ(registry->sectionsForSectionIdentifier("new").size(), 2u);
    }
}

TEST_P(LiveCopiesTest, RemovedContributorLeavesEveryCopy)
{
    const auto user = signIn(5);
    const Value magazineDictionary = json(R"({"remoteid":"mag","feedType":"magazine","magazineTarget":"t",
        "magazineContributors":[{"remoteid":"u5","userid":"5"},{"remoteid":"u6","userid":"6"}]})");
    const auto a = TSModelObject::createWithDictionary<TSSection>(magazineDictionary);
    const auto b = TSModelObject::createWithDictionary<TSSection>(magazineDictionary);
    // Has the same target and the same contributor u6 as the other two but another identifier, so
    // it shows that removal goes by magazine and not by contributor.
    const auto unrelated = TSModelObject::createWithDictionary<TSSection>(json(
        R"({"remoteid":"other","magazineTarget":"t","magazineContributors":[{"remoteid":"u6","userid":"6"}]})"));
    const auto post = [&](const char* contributorDictionary) {
        Value::Dictionary info;
        // The magazine sent along is a fresh section with the identifier "mag", neither a nor b,
        // so the copies have to recognise themselves by identifier and not by pointer.
        info.set(
            "magazine", std::static_pointer_cast<platform::Object>(TSSection::sectionWithIdentifier("mag")));
        info.set("contributor",
            std::static_pointer_cast<platform::Object>(
                TSModelObject::createWithDictionary<TSSectionLink>(json(contributorDictionary))));
        platform::NotificationCenter::defaultCenter().post(
            kMagazineContributorWasRemovedNotification, {}, std::move(info).build());
    };

    // Someone else, and then a contributor without an author identifier while user 0 would match it.
    post(R"({"remoteid":"u6","userid":"6"})");
    for (const auto& copy : { a, b }) {
        ASSERT_EQ(copy->magazineContributors().size(), 1u);
        EXPECT_EQ(copy->magazineTarget(), "t");
    }
    EXPECT_EQ(unrelated->magazineContributors().size(), 1u);
    user->userIdentifier = 0;
    post(R"({"remoteid":"u7"})");
    EXPECT_EQ(a->magazineTarget(), "t");

    // The signed-in user: the target goes too.
    user->userIdentifier = 5;
    // The first post already took u6 out, so removing u5 leaves the list empty.
    post(R"({"remoteid":"u5","userid":"5"})");
    for (const auto& copy : { a, b }) {
        EXPECT_TRUE(copy->magazineContributors().empty());
        EXPECT_TRUE(copy->magazineTarget().isNull());
    }
    EXPECT_EQ(unrelated->magazineTarget(), "t");
}

// Runs every LiveCopiesTest case once for each value. The names show up in the results, for
// example as Delivery/LiveCopiesTest.UpdateReachesEveryCopy/Registry, and tell which way of
// delivery failed.
INSTANTIATE_TEST_SUITE_P(Delivery, LiveCopiesTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Registry" : "SelfObserving"; });

TEST_F(SectionTest, SectionsObserveThemselvesOnlyWithoutARegistry)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::size_t before = center.observerCount();
    {
        const auto observing = std::make_shared<TSSection>();
        // A section without a registry adds four observers. The inner block then destroys it, and
        // the count has to fall back, or the centre would keep entries for sections that are gone.
        EXPECT_EQ(center.observerCount(), before + 4);
    }
    EXPECT_EQ(center.observerCount(), before);
    TSLiveSectionRegistry::setShared(std::make_shared<FakeRegistry>());
    // Counted again once the registry is installed, so that observers the registry may add are not
    // put down to the section.
    const std::size_t withRegistry = center.observerCount();
    const auto quiet = std::make_shared<TSSection>();
    EXPECT_EQ(center.observerCount(), withRegistry);
}

} // namespace
