/*
 * Checks which items TSAttributionController picks as content, author, reshare and flipper for an
 * item shown in a feed. Each table row builds its own small graph of articles and updates through
 * the fixture's helpers and lists the remote identifiers expected from five queries, which a
 * single loop runs. The separate tests cover what the table does not vary: null items, no
 * signed-in user, nested loops, author names, the installed shared rules and a setting that
 * depends on the device. Global state that the fixture does not clear is cleared at the end of the
 * test that sets it.
 */
#include "AttributionTestSupport.h"

#include "items/TSAttributionController.h"
#include "model/TSAttributionRules.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"

#include <functional>
#include <string>

using namespace attributiontest;

// The using declarations make the fixture's protected helpers public, because the table's builders
// are lambdas outside the class that reach them through a RulesTable reference. Without them only
// the test bodies, which derive from this class, could call the helpers.
class RulesTable : public AttributionTest {
public:
    using AttributionTest::article;
    using AttributionTest::feed;
    using AttributionTest::magazine;
    using AttributionTest::refer;
    using AttributionTest::update;
};

namespace {

// Maps null to "-" so that a missing item compares as a plain string against the table, and a
// mismatch prints identifiers instead of pointers.
std::string idOf(const std::shared_ptr<TSItem>& item)
{
    return item ? item->remoteID().toStdString() : std::string("-");
}

// One item as a feed holds it, and the remote identifiers of what each rule shows for it ("-" for
// none).
struct Case {
    const char* name;
    // Takes the fixture because refer() records its links there for teardown. The returned pair
    // owns the feed, which the rules only receive by reference.
    std::function<std::pair<std::shared_ptr<TSItem>, std::shared_ptr<TSFeed>>(RulesTable&)> build;
    // The item itself, except where an update without an article carries an original item: then
    // the original is the content.
    const char* content;
    const char* author;
    // The author when the last argument is false. It differs from the author above only in the two
    // retweet rows, where it is the retweet "rt" instead of the retweeted "tw".
    const char* authorWithoutReshares;
    const char* reshare;
    const char* flipper;
};

} // namespace

namespace {

// The service decides between flipper and reshare: the same chain of an update with an original
// item yields a flipper when the outer update is on this service, and a reshare when it is on
// twitter.
const QString kTessary = QStringLiteral("tessary");
const QString kTwitter = QStringLiteral("twitter");

const std::vector<Case>& cases()
{
    // Holds only builders, not items, so each call of build makes new objects and no links carry
    // over from one row to another.
    static const std::vector<Case> table = {
        { "an article on its own",
            [](RulesTable& t) {
                return std::make_pair(std::shared_ptr<TSItem>(t.article("a")), t.feed("news"));
            },
            "a", "-", "-", "-", "-" },
        { "an article shared by a tweet",
            [](RulesTable& t) {
                auto a = t.article("a");
                // The referring update is the author. It has no original behind it, so there is
                // neither a reshare nor a flipper to name.
                t.refer(a, t.update("tw", kTwitter, "ana", "Ana"));
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("news"));
            },
            "a", "tw", "tw", "-", "-" },
        { "a tweet on its own",
            [](RulesTable& t) {
                return std::make_pair(
                    std::shared_ptr<TSItem>(t.update("tw", kTwitter, "ana", "Ana")), t.feed("news"));
            },
            "tw", "tw", "tw", "-", "-" },
        { "an article in a retweet",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto retweet = t.update("rt", kTwitter, "bo", "Bo");
                // The article is referred to by "rt" alone, and "tw" is reached only through it.
                // The author is therefore found two steps from the article, and with reshares left
                // out it stays at the first step, "rt".
                retweet->setOriginalItem(t.update("tw", kTwitter, "ana", "Ana"));
                t.refer(a, retweet);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("news"));
            },
            "a", "tw", "rt", "rt", "-" },
        { "a retweet on its own shows the retweeted update",
            [](RulesTable& t) {
                auto retweet = t.update("rt", kTwitter, "bo", "Bo");
                // No article is involved here, so the content moves from the retweet to its
                // original as well.
                retweet->setOriginalItem(t.update("tw", kTwitter, "ana", "Ana"));
                return std::make_pair(std::shared_ptr<TSItem>(retweet), t.feed("news"));
            },
            "tw", "tw", "rt", "rt", "-" },
        { "an own-service post of a tweet",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto flip = t.update("f", kTessary, "bo", "Bo");
                // The same shape as the article in a retweet, but the outer update is on the own
                // service: "f" becomes the flipper instead of the reshare, and the author is "tw"
                // with or without reshares.
                flip->setOriginalItem(t.update("tw", kTwitter, "ana", "Ana"));
                t.refer(a, flip);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("news"));
            },
            "a", "tw", "tw", "-", "f" },
        { "an own-service post of a tweet on its own shows the tweet",
            [](RulesTable& t) {
                auto flip = t.update("f", kTessary, "bo", "Bo");
                flip->setOriginalItem(t.update("tw", kTwitter, "ana", "Ana"));
                return std::make_pair(std::shared_ptr<TSItem>(flip), t.feed("news"));
            },
            "tw", "tw", "tw", "-", "f" },
        { "a flip of another person's flip",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto later = t.update("f2", kTessary, "bo", "Bo");
                // A flip of a flip is chained with setOriginalFlipItem, not setOriginalItem. The
                // earlier flip "f1" is the author and the later "f2" the flipper.
                later->setOriginalFlipItem(t.update("f1", kTessary, "ana", "Ana"));
                t.refer(a, later);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("news"));
            },
            "a", "f1", "f1", "-", "f2" },
        { "a flip of one's own flip",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto later = t.update("f2", kTessary, "ana", "Ana");
                // Both flips carry the author identifier "ana". The later one is then the author,
                // "f1" appears nowhere, and no flipper is named.
                later->setOriginalFlipItem(t.update("f1", kTessary, "ana", "Ana"));
                t.refer(a, later);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("news"));
            },
            "a", "f2", "f2", "-", "-" },
        { "the owner's flip into their private magazine",
            [](RulesTable& t) {
                auto a = t.article("a");
                // "me" is the identifier the fake user claims as its own. Together with the
                // private visibility it leaves the article without any attribution.
                t.refer(a, t.update("f", kTessary, "me", "Me"));
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("mine", QStringLiteral("private")));
            },
            "a", "-", "-", "-", "-" },
        { "the owner's flip of another person's flip into their private magazine",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto later = t.update("f2", kTessary, "me", "Me");
                // The owner's flip hides the whole flip chain: Ana's "f1" is not named either,
                // although she is someone else.
                later->setOriginalFlipItem(t.update("f1", kTessary, "ana", "Ana"));
                t.refer(a, later);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("mine", QStringLiteral("private")));
            },
            "a", "-", "-", "-", "-" },
        { "the owner's post of a tweet into their private magazine keeps the tweet",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto flip = t.update("f", kTessary, "me", "Me");
                // Unlike an earlier flip, an original tweet survives as the author; only the
                // owner's "f" is dropped as the flipper.
                flip->setOriginalItem(t.update("tw", kTwitter, "ana", "Ana"));
                t.refer(a, flip);
                return std::make_pair(std::shared_ptr<TSItem>(a), t.feed("mine", QStringLiteral("private")));
            },
            "a", "tw", "tw", "-", "-" },
        { "the owner's own status update in their private magazine",
            [](RulesTable& t) {
                // The update is itself the content here, not a flip of something, so it keeps its
                // author even though the owner wrote it.
                return std::make_pair(std::shared_ptr<TSItem>(t.update("s", kTessary, "me", "Me")),
                    t.feed("mine", QStringLiteral("private")));
            },
            "s", "s", "s", "-", "-" },
        { "someone else's flip into a private magazine",
            [](RulesTable& t) {
                auto a = t.article("a");
                auto later = t.update("f2", kTessary, "bo", "Bo");
                // Neither flip is by the signed-in user, so the private visibility changes nothing
                // and the result equals that of the same chain in a public feed.
                later->setOriginalFlipItem(t.update("f1", kTessary, "ana", "Ana"));
                t.refer(a, later);
                return std::make_pair(
                    std::shared_ptr<TSItem>(a), t.feed("theirs", QStringLiteral("private")));
            },
            "a", "f1", "f1", "-", "f2" },
    };
    return table;
}

} // namespace

TEST_F(RulesTable, ContentAuthorReshareAndFlipperForEachChain)
{
    for (const Case& c : cases()) {
        // All rows share the assertions below, so a failure can be told apart only by this name.
        SCOPED_TRACE(c.name);
        const auto [item, feed] = c.build(*this);
        EXPECT_EQ(idOf(TSAttributionController::displayedContentItemForItem(item, *feed)), c.content);
        EXPECT_EQ(idOf(TSAttributionController::displayedAuthorItemForItem(item, *feed)), c.author);
        EXPECT_EQ(idOf(TSAttributionController::displayedAuthorItemForItem(item, *feed, false)),
            c.authorWithoutReshares);
        EXPECT_EQ(idOf(TSAttributionController::displayedReshareItemForItem(item)), c.reshare);
        EXPECT_EQ(idOf(TSAttributionController::displayedFlippedByItemForItem(item, *feed)), c.flipper);
    }
}

TEST_F(RulesTable, NullItemHasNoAttribution)
{
    const auto news = feed("news");
    EXPECT_EQ(TSAttributionController::displayedContentItemForItem(nullptr, *news), nullptr);
    EXPECT_EQ(TSAttributionController::displayedAuthorItemForItem(nullptr, *news), nullptr);
    EXPECT_EQ(TSAttributionController::displayedReshareItemForItem(nullptr), nullptr);
    EXPECT_EQ(TSAttributionController::displayedFlippedByItemForItem(nullptr, *news), nullptr);
    // Checks for a null string, which an empty but non-null one would not satisfy.
    EXPECT_TRUE(TSAttributionController::displayedAuthorNameForItem(nullptr).isNull());
}

TEST_F(RulesTable, WithoutSignedInUserPrivateMagazineShowsTheFlipper)
{
    // Removes the user that SetUp installed, so "me" is nobody in particular. The same items in
    // the same private feed give "-" for both answers in the table; here they give "f1" and "f2".
    // TearDown clears the user anyway, so nothing needs restoring.
    TSCurrentUser::setCurrent(nullptr);
    auto a = article("a");
    auto later = update("f2", kTessary, "me", "Me");
    later->setOriginalFlipItem(update("f1", kTessary, "ana", "Ana"));
    refer(a, later);
    const auto mine = feed("mine", QStringLiteral("private"));
    EXPECT_EQ(idOf(TSAttributionController::displayedAuthorItemForItem(a, *mine)), "f1");
    EXPECT_EQ(idOf(TSAttributionController::displayedFlippedByItemForItem(a, *mine)), "f2");
}

// Items nested into a loop (a post of a tweet that is itself referred to by that post) end with an
// answer instead of recursing without end.
TEST_F(RulesTable, NestedLoopOfPostsEnds)
{
    auto post = update("p", kTessary, "bo", "Bo");
    auto tweet = update("tw", kTwitter, "ana", "Ana");
    post->setOriginalItem(tweet);
    // Closes the loop: "p" has the original "tw", and "tw" is referred to by "p". Going through
    // refer() also lets TearDown take this link out again.
    refer(tweet, post);
    const auto author = TSAttributionController::displayedAuthorItemForItem(post, *feed("news"));
    // Without the loop the tweet would be the author, as in the table. Here the tweet's own
    // referrer leads back to the post.
    EXPECT_EQ(idOf(author), "p");
}

TEST_F(RulesTable, AuthorNames)
{
    auto named = update("u", kTwitter, "ana", "Ana Lima");
    auto unnamed = update("v", kTwitter, "bo", QString());
    // The helper derives the username from the display name, which is empty here, so the fallback
    // needs one set by hand.
    unnamed->author()->setUsername(QStringLiteral("bo_"));
    EXPECT_EQ(TSAttributionController::displayedAuthorNameForItem(named), QStringLiteral("Ana Lima"));
    EXPECT_EQ(TSAttributionController::displayedAuthorNameForItem(unnamed), QStringLiteral("bo_"));

    auto linked = article("a");
    auto link = std::make_shared<TSSectionLink>();
    link->setType(kTSSectionLinkTypeAuthor);
    link->setIdentifier(QStringLiteral("author/1"));
    link->setDisplayName(QStringLiteral("Cy Doe"));
    // The article has no author object; the name comes from its section link of the author type.
    linked->setSectionLinks({ link });
    EXPECT_EQ(TSAttributionController::displayedAuthorNameForItem(linked), QStringLiteral("Cy Doe"));

    auto site = article("b");
    site->setSourceURLString(QStringLiteral("https://www.example.org/story"));
    EXPECT_EQ(TSAttributionController::displayedAuthorNameForItem(site), site->siteAttributionText());
    // Without this check the comparison above would also pass on two empty strings.
    EXPECT_FALSE(site->siteAttributionText().isEmpty());
}

TEST_F(RulesTable, InstalledAsTheModelsRules)
{
    auto a = article("a");
    auto later = update("f2", kTessary, "bo", "Bo");
    later->setOriginalFlipItem(update("f1", kTessary, "ana", "Ana"));
    refer(a, later);
    const auto news = feed("news");

    // Must run before shared() is read, since it is what puts the controller's rules there.
    TSAttributionController::install();
    const auto rules = TSAttributionRules::shared();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(idOf(rules->displayedAuthorItemForItem(a, *news, true)), "f1");
    EXPECT_EQ(idOf(rules->displayedFlippedByItemForItem(a, *news)), "f2");
    EXPECT_EQ(rules->displayedAuthorNameForItem(later), QStringLiteral("Bo"));
    // The fixture does not clear the shared rules, so they would stay installed for later tests.
    // If the ASSERT_NE above fails, the test returns before this line, but then the shared pointer
    // is null already.
    TSAttributionRules::setShared(nullptr);
}

// With the phone's attribution setting, the own-service update is the author and nobody is named as
// the flipper; on a tablet the setting does nothing.
TEST_F(RulesTable, OwnServiceFirstOnPhone)
{
    // Item "a" has an own-service post of a tweet and "b" a flip of another person's flip, so both
    // kinds of chain are checked against the setting.
    auto a = article("a");
    auto flip = update("f", kTessary, "bo", "Bo");
    flip->setOriginalItem(update("tw", kTwitter, "ana", "Ana"));
    refer(a, flip);
    auto b = article("b");
    auto later = update("f2", kTessary, "bo", "Bo");
    later->setOriginalFlipItem(update("f1", kTessary, "ana", "Ana"));
    refer(b, later);
    const auto news = feed("news");

    const QString setting = QStringLiteral("DebugEnableNewAttribution");
    platform::UserDefaults::standard()->setBool(setting, true);
    // The setting is on in both passes, so the tablet pass shows that it has no effect without the
    // phone idiom.
    for (const auto idiom : { platform::UserInterfaceIdiom::Pad, platform::UserInterfaceIdiom::Phone }) {
        const bool phone = idiom == platform::UserInterfaceIdiom::Phone;
        SCOPED_TRACE(phone ? "phone" : "tablet");
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(idiom);
        platform::DeviceInfo::setCurrentForTesting(device);
        EXPECT_EQ(idOf(TSAttributionController::displayedAuthorItemForItem(a, *news)), phone ? "f" : "tw");
        EXPECT_EQ(idOf(TSAttributionController::displayedFlippedByItemForItem(a, *news)), phone ? "-" : "f");
        EXPECT_EQ(idOf(TSAttributionController::displayedAuthorItemForItem(b, *news)), phone ? "f2" : "f1");
        EXPECT_EQ(idOf(TSAttributionController::displayedFlippedByItemForItem(b, *news)), phone ? "-" : "f2");
    }
    // Both the device and the setting are global and unknown to the fixture. The loop uses only
    // EXPECT checks, so a failed one still reaches this cleanup.
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    platform::UserDefaults::standard()->removeObjectForKey(setting);
}
