/*
 * Exercises TSFeed from the outside: which keys it announces and when, how its item list treats
 * repeats, moves and bad input, what a reset clears, and how it follows its section and posted
 * notifications. Tests typically build a fresh World, act on its feed and compare the remote
 * identifiers left in it, with a FeedRecorder attached after the setup where announcements matter.
 * The table of contract cases runs through one parameterized test; the others stand alone. The
 * clock, the user defaults and the notification center belong to the whole process, so a changed
 * clock or default is put back afterwards.
 */
#include "FeedTestSupport.h"

#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VirtualClock.h"

#include <functional>

using namespace modeltest;
using platform::Value;

namespace {

// A second item class: items of other classes never equal, whatever their identifiers.
class OtherItem : public TSItem { };

// A feed and four items a, b, c, d; fill() gives the feed a, b, c.
struct World {
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("feed/1"));
    std::shared_ptr<TSItem> a = makeItem(QStringLiteral("a"));
    std::shared_ptr<TSItem> b = makeItem(QStringLiteral("b"));
    std::shared_ptr<TSItem> c = makeItem(QStringLiteral("c"));
    // fill() leaves this one out, so it serves as the item the feed does not hold.
    std::shared_ptr<TSItem> d = makeItem(QStringLiteral("d"));
    void fill() { feed->setItems({ a, b, c }); }
    // A sidebar list holding one group "g" with a sidebar hint.
    static std::shared_ptr<TSSectionGroupList> sidebar()
    {
        // Each call builds a new list, so two calls never give the same object. A test that needs
        // the same list again has to read it back from the feed.
        auto list = std::make_shared<TSSectionGroupList>();
        list->addGroup(
            TSSectionGroup::groupFromDict(json(R"({"groupid":"g","renderHints":[{"type":"sidebar"}]})")));
        return list;
    }
};

class FeedTest : public ModelTest {
protected:
    void TearDown() override
    {
        // Runs even when a test stops early on a fatal assertion, so hidden magazines cannot leak
        // into the next test. Removing the key restores the unset state, which storing false would
        // not.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugForceDisableMagazines"));
        ModelTest::TearDown();
    }
};

// --- The observation contract ---------------------------------------------------------------------

struct ContractCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(World&)> setUp; // before the recorder listens
    std::function<void(World&)> act;
    // The exact sequence of events, order included. An empty list means that the feed must stay
    // silent.
    std::vector<std::string> expected;
    int assertions = 0; // bad input the feed reports
};

// Cases without a setup still need a callable here, because calling an empty std::function throws.
void nothing(World&)
{
}
void filled(World& w)
{
    w.fill();
}

// The lambdas capture nothing and get their World as an argument, so each run acts on objects of
// its own and the cases do not depend on their order.
const ContractCase kContractCases[] = {
    { "SetItemsThatChange", nothing,
        [](World& w) {
            w.feed->setItems({ w.a, w.b });
        },
        FeedRecorder::pairs({ "items" }) },
    { "SetItemsEqualElementwise", filled,
        [](World& w) {
            // Three new objects with the identifiers already held. Items are compared by equality
            // and not by pointer, so this counts as no change and nothing is announced.
            w.feed->setItems({ makeItem("a"), makeItem("b"), makeItem("c") });
        },
        {} },
    { "SetItemsEmptyOnEmptyFeed", nothing, [](World& w) { w.feed->setItems({}); }, {} },
    { "SetItemsEmptyOnFilledFeed", filled, [](World& w) { w.feed->setItems({}); },
        FeedRecorder::pairs({ "items" }) },
    { "AddItemToEmptyFeed", nothing, [](World& w) { w.feed->addItem(w.a); },
        FeedRecorder::pairs({ "items" }) },
    { "AddItemAppends", filled, [](World& w) { w.feed->addItem(w.d); }, FeedRecorder::pairs({ "items" }) },
    { "AddNullItem", filled, [](World& w) { w.feed->addItem(nullptr); }, {} },
    { "AddDuplicateItem", filled, [](World& w) { w.feed->addItem(makeItem("b")); }, {} },
    { "RemoveHeldItem", filled, [](World& w) { w.feed->removeItem(makeItem("b")); },
        FeedRecorder::pairs({ "items" }) },
    { "RemoveItemNotHeld", filled, [](World& w) { w.feed->removeItem(w.d); }, {} },
    { "RemoveItemOfOtherClass", filled,
        [](World& w) {
            // The identifier a is in the feed, so the class alone keeps this removal from finding
            // an item.
            auto other = std::make_shared<OtherItem>();
            other->setRemoteID(QStringLiteral("a"));
            w.feed->removeItem(other);
        },
        {} },
    { "RemoveItemWithoutRemoteID", filled, [](World& w) { w.feed->removeItem(makeItem("")); }, {}, 1 },
    { "MoveHeldItem", filled, [](World& w) { w.feed->moveItem(w.c, w.a); },
        FeedRecorder::pairs({ "items" }) },
    { "MoveToFront", filled, [](World& w) { w.feed->moveItem(w.c, nullptr); },
        FeedRecorder::pairs({ "items" }) },
    { "MoveNullItem", filled, [](World& w) { w.feed->moveItem(nullptr, w.a); }, {} },
    { "MoveAfterForeignAnchor", filled, [](World& w) { w.feed->moveItem(w.c, w.d); }, {} },
    { "MoveAfterEqualCopyOfAnchor", filled, [](World& w) { w.feed->moveItem(w.c, makeItem("a")); }, {} },
    { "MoveAfterItself", filled, [](World& w) { w.feed->moveItem(w.c, w.c); }, {} },
    { "MoveItemNotHeld", filled, [](World& w) { w.feed->moveItem(w.d, w.a); },
        FeedRecorder::pairs({ "items" }) },
    { "LoadingStarts", nothing, [](World& w) { w.feed->setLoading(true); },
        FeedRecorder::pairs({ "loading" }) },
    { "LoadingSetTwice", nothing,
        [](World& w) {
            w.feed->setLoading(true);
            // The flag is already true, so this call is silent and the expected events hold
            // loading once, not twice.
            w.feed->setLoading(true);
        },
        FeedRecorder::pairs({ "loading" }) },
    { "LoadingUnchanged", nothing, [](World& w) { w.feed->setLoading(false); }, {} },
    { "BeginFetch", nothing, [](World& w) { w.feed->beginFetch(true); }, FeedRecorder::pairs({ "loading" }) },
    { "EndFetch", [](World& w) { w.feed->beginFetch(false); },
        [](World& w) { w.feed->endFetch(false, false); }, FeedRecorder::pairs({ "loading" }) },
    { "ResetLoadingFeedWithItems",
        [](World& w) {
            w.fill();
            // Resetting while loading reports one assertion but still runs through, announcing
            // items, loading and the sidebar list in that order. The next case shows that a fresh
            // feed announces just the sidebar list, although that was already null.
            w.feed->setLoading(true);
            w.feed->setSidebarSectionGroupList(World::sidebar());
        },
        [](World& w) { w.feed->reset(); },
        FeedRecorder::pairs({ "items", "loading", "sidebarSectionGroupList" }), 1 },
    { "ResetUnloadedFeed", nothing, [](World& w) { w.feed->reset(); },
        FeedRecorder::pairs({ "sidebarSectionGroupList" }) },
    { "AssignSidebarList", nothing, [](World& w) { w.feed->setSidebarSectionGroupList(World::sidebar()); },
        FeedRecorder::pairs({ "sidebarSectionGroupList" }) },
    { "AssignSameSidebarList", [](World& w) { w.feed->setSidebarSectionGroupList(World::sidebar()); },
        [](World& w) { w.feed->setSidebarSectionGroupList(w.feed->sidebarSectionGroupList()); },
        FeedRecorder::pairs({ "sidebarSectionGroupList" }) },
    { "FillSidebarGroup", [](World& w) { w.feed->setSidebarSectionGroupList(World::sidebar()); },
        [](World& w) {
            // Filling a group announces sidebar and not sidebarSectionGroupList, as the list
            // object stays the same and only its contents grow.
            w.feed->addSidebarSectionsWithDictionaries(json(R"({"s":[{"remoteid":"x"}]})")["s"], "g");
        },
        FeedRecorder::pairs({ "sidebar" }) },
    { "FillMissingSidebarGroup", [](World& w) { w.feed->setSidebarSectionGroupList(World::sidebar()); },
        [](World& w) {
            // The list holds group g but no h, so there is nothing to fill and observers hear
            // nothing.
            w.feed->addSidebarSectionsWithDictionaries(json(R"({"s":[{"remoteid":"x"}]})")["s"], "h");
        },
        {} },
    { "FillSidebarGroupWithoutList", nothing,
        [](World& w) {
            // Without a list the call changes nothing, and it is not reported as an assertion
            // either.
            w.feed->addSidebarSectionsWithDictionaries(json(R"({"s":[{"remoteid":"x"}]})")["s"], "g");
        },
        {} },
};

// Takes the parameter from WithParamInterface because FeedTest already derives from the test base
// class; TestWithParam would bring that base in a second time.
class FeedContractTest : public FeedTest, public ::testing::WithParamInterface<ContractCase> { };

TEST_P(FeedContractTest, AnnouncesExactlyTheseKeysWithoutValues)
{
    const ContractCase& c = GetParam();
    // Created before the setup runs, so an assertion raised while preparing the case counts as
    // well.
    testsupport::ExpectAssertions log(c.assertions);
    World world;
    c.setUp(world);
    // Attached after the setup, so changes made while preparing, such as fill(), stay out of the
    // recorded events.
    FeedRecorder recorder(*world.feed);
    c.act(world);
    EXPECT_EQ(recorder.events, c.expected);
    // An announcement names the key and carries no old or new value, so observers have to read the
    // feed again.
    EXPECT_FALSE(recorder.valuesSeen);
}

// Names each run after its case, such as MoveToFront, so a failure points to the table entry and
// not to an index.
INSTANTIATE_TEST_SUITE_P(Operations, FeedContractTest, ::testing::ValuesIn(kContractCases),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

// Observers re-read the feed when told: after each change they find the new state.
TEST_F(FeedTest, ObserversReadTheNewStateAfterTheChange)
{
    World w;
    w.fill();
    // Declared after the World, so it is destroyed before the feed it listens to.
    FeedRecorder recorder(*w.feed);
    std::vector<std::vector<std::string>> seen;
    recorder.onChange = [&](const platform::KeyValueChange& change) {
        // The prior call comes before the change, when the list still has its old contents, so it
        // is skipped. Reading items() inside the callback proves that the list is already updated
        // when the later call arrives.
        if (!change.isPrior && change.key == kTSFeedItemsKey)
            seen.push_back(remoteIDs(w.feed->items()));
    };
    // From a, b, c this appends d; the null anchor then brings d to the front, and removing a
    // leaves d, b, c.
    w.feed->addItem(w.d);
    w.feed->moveItem(w.d, nullptr);
    w.feed->removeItem(w.a);
    EXPECT_EQ(seen,
        (std::vector<std::vector<std::string>> {
            { "a", "b", "c", "d" }, { "d", "a", "b", "c" }, { "d", "b", "c" } }));
}

// The loader's order: an observer told that loading ended reads the outcome, and one told that it
// began reads the fresh start.
TEST_F(FeedTest, FetchOutcomeIsWrittenBeforeLoadingClears)
{
    // Starts at 1000 and moves only when told, so the times in the expected strings are exact.
    const auto clock = std::make_shared<platform::VirtualClock>(1000.0);
    platform::Clock::setCurrent(clock);
    World w;
    w.fill();
    // Set beforehand to show that beginFetch clears an old failure before it announces loading:
    // the first line read already says failed=0.
    w.feed->setFailedToLoad(true);
    FeedRecorder recorder(*w.feed);
    std::vector<std::string> reads;
    recorder.onChange = [&](const platform::KeyValueChange& change) {
        if (change.isPrior)
            return;
        reads.push_back(platform::format(
            QStringLiteral("loading=%d failed=%d start=%.0f full=%.0f replace=%d waiting=%d"),
            w.feed->isLoading(), w.feed->failedToLoad(), w.feed->lastFetchStartTime(),
            w.feed->lastFullFetchCompletionTime(), w.feed->shouldReplaceItems(),
            w.feed->isWaitingForItemsToFinish())
                            .toStdString());
    };
    // A replacing fetch: it starts at 1000 and the replace flag is up by the time observers hear
    // of it.
    w.feed->beginFetch(true);
    EXPECT_TRUE(w.feed->isReloadingFromScratch())
        << "a replacing reload keeps its items until the first object";
    clock->moveForward(5);
    // The clock stands at 1005, which becomes the full completion time. It is written before
    // loading clears, or the observer would read full=0.
    w.feed->endFetch(false, false);
    w.feed->beginFetch(false);
    clock->moveForward(5);
    // This fetch fails at 1010. The failure is recorded, but the full completion time keeps the
    // 1005 of the earlier success.
    w.feed->endFetch(true, true);
    EXPECT_EQ(reads,
        (std::vector<std::string> {
            "loading=1 failed=0 start=1000 full=0 replace=1 waiting=1",
            "loading=0 failed=0 start=1000 full=1005 replace=0 waiting=0",
            "loading=1 failed=0 start=1005 full=1005 replace=0 waiting=1",
            "loading=0 failed=1 start=1005 full=1005 replace=0 waiting=0",
        }));
    // Takes the virtual clock out again for later tests. The checks above are not fatal, so this
    // line is reached even when one of them fails.
    platform::Clock::setCurrent(nullptr);
}

// --- The item list ------------------------------------------------------------------------------------

TEST_F(FeedTest, SetItemsDropsRepeatsAndKeepsObjectsOfAnEqualList)
{
    World w;
    const auto aCopy = makeItem(QStringLiteral("a"));
    auto other = std::make_shared<OtherItem>();
    other->setRemoteID(QStringLiteral("a"));
    // The copy of a and the second b repeat earlier entries and are dropped, while the other
    // class's a stays, so six inputs give a, b, a, c.
    w.feed->setItems({ w.a, w.b, aCopy, other, w.b, w.c });
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "a", "b", "a", "c" }));
    EXPECT_EQ(w.feed->items()[0], w.a) << "the first occurrence stays";
    EXPECT_EQ(w.feed->items()[2], other) << "another class is another item";

    // Equal element by element to the stored list, so the call is ignored and aCopy does not take
    // the place of w.a.
    w.feed->setItems({ aCopy, makeItem(QStringLiteral("b")), other, makeItem(QStringLiteral("c")) });
    EXPECT_EQ(w.feed->items()[0], w.a) << "an equal list keeps the stored objects";

    auto copy = w.feed->items();
    copy.clear();
    EXPECT_EQ(w.feed->itemCount(), 4u) << "reading gives a copy";
}

TEST_F(FeedTest, MovesPlaceTheItemAfterTheAnchor)
{
    struct Move {
        const char* item;
        const char* anchor; // nullptr: to the front; "?" an object the feed does not hold
        std::vector<std::string> expected;
    };
    // The results start from a, b, c, d. For a after c, the item is taken out first, leaving b, c,
    // d, and then goes behind c to give b, c, a, d. With c's index taken before the removal, a
    // would land one place too far back. Moving x, which is not held, leaves the list alone,
    // although the contract table shows that items is still announced.
    const Move moves[] = {
        { "c", "a", { "a", "c", "b", "d" } },
        { "a", "c", { "b", "c", "a", "d" } },
        { "c", nullptr, { "c", "a", "b", "d" } },
        { "d", "a", { "a", "d", "b", "c" } },
        { "a", "d", { "b", "c", "d", "a" } },
        { "c", "?", { "a", "b", "c", "d" } },
        { "x", "a", { "a", "b", "c", "d" } },
    };
    for (const Move& move : moves) {
        World w;
        w.feed->setItems({ w.a, w.b, w.c, w.d });
        // Reading copies the list but not the items, so an anchor picked from it is the very
        // object in the feed. An equal copy would not do, as the MoveAfterEqualCopyOfAnchor case
        // shows.
        const auto held = w.feed->items();
        const auto byName = [&](const char* name) -> std::shared_ptr<TSItem> {
            if (!name)
                return nullptr;
            for (const auto& item : held)
                if (item->remoteID() == QLatin1String(name))
                    return item;
            // Reached for a name that is not in the list, such as the question mark: a new object
            // that the feed cannot find as an anchor.
            return makeItem(QString::fromLatin1(name));
        };
        // The moved item may be another object of the same item; the anchor is the feed's own.
        w.feed->moveItem(makeItem(QString::fromLatin1(move.item)), byName(move.anchor));
        EXPECT_EQ(remoteIDs(w.feed->items()), move.expected)
            << move.item << " after " << (move.anchor ? move.anchor : "nil");
    }
}

// Every edit keeps the duplicate test in step with the list.
TEST_F(FeedTest, DuplicateTestFollowsEveryEdit)
{
    World w;
    w.fill();
    // Removal goes by equality, so a copy takes out the stored b. If the duplicate test still
    // remembered b, the addition that follows would be refused.
    w.feed->removeItem(makeItem(QStringLiteral("b")));
    w.feed->addItem(w.b);
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "a", "c", "b" }));

    const auto newA = makeItem(QStringLiteral("a"));
    // The list is a, c, b. Moving the new a behind c gives c, a, b, and the object passed in
    // replaces the stored one at index 1.
    w.feed->moveItem(newA, w.c);
    EXPECT_EQ(w.feed->items()[1], newA) << "the moved object is the one given";
    w.feed->removeItem(newA);
    EXPECT_FALSE(w.feed->containsItem(w.a));
    w.feed->addItem(w.a);
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "c", "b", "a" }));

    // Replacing the list must also forget a, b and c in the duplicate test. Afterwards the second
    // d is refused as a repeat, while a is accepted again.
    w.feed->setItems({ w.d });
    EXPECT_FALSE(w.feed->containsItem(w.a));
    w.feed->addItem(makeItem(QStringLiteral("d")));
    w.feed->addItem(w.a);
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "d", "a" }));

    // The reset empties the duplicate test too; otherwise d, held until now, could not come back.
    w.feed->reset();
    w.feed->addItem(w.d);
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "d" }));

    // Items without remote identifier equal nothing, so each one is added.
    w.feed->addItem(makeItem(QString()));
    // With d already there, the two items without identifier bring the count to three.
    w.feed->addItem(makeItem(QString()));
    EXPECT_EQ(w.feed->itemCount(), 3u);
}

TEST_F(FeedTest, BadInputIsLoggedAndIgnored)
{
    // Two assertions are expected over the whole test: one from removing an item without
    // identifier, one from resetting while loading. Adding null or a repeat gives a warning and no
    // assertion.
    testsupport::ExpectAssertions log(2);
    World w;
    w.fill();
    w.feed->addItem(nullptr);
    w.feed->addItem(makeItem(QStringLiteral("a")));
    w.feed->removeItem(makeItem(QString()));
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Tried to add nil to TSFeed items.")), 1);
    EXPECT_EQ(
        log.count(platform::LogFlagWarning, QStringLiteral("Attempted to add duplicate item to feed: ")), 1);
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError,
                  QStringLiteral("Attempting to remove item with empty remoteID. item=")),
        1);
    EXPECT_EQ(remoteIDs(w.feed->items()), (std::vector<std::string> { "a", "b", "c" }));

    // Starts the counts again, so the checks below see what the reset reports and nothing from the
    // removals above.
    log.clear();
    w.feed->setLoading(true);
    w.feed->reset();
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError,
                  QStringLiteral("Trying to reset a feed while it's loading: feed/1")),
        1);
    EXPECT_FALSE(w.feed->isLoading()) << "the reset goes on";
}

TEST_F(FeedTest, RemovingAnItemRepairsTheCover)
{
    World w;
    w.fill();
    auto cover = std::make_shared<TSSectionCover>();
    cover->setMainItem(w.a);
    // The list holds b twice, as two objects. Removing b from the feed must drop both, which
    // leaves c alone.
    cover->setFeaturedItems({ w.b, w.c, makeItem(QStringLiteral("b")) });
    w.feed->setSectionCover(cover);

    // A copy is enough to find the main item. With a gone the feed holds b and c, so b moves up;
    // after b is removed, c does.
    w.feed->removeItem(makeItem(QStringLiteral("a")));
    EXPECT_EQ(cover->mainItem(), w.b) << "the first remaining item";
    w.feed->removeItem(w.b);
    EXPECT_EQ(cover->mainItem(), w.c);
    EXPECT_EQ(remoteIDs(cover->featuredItems()), (std::vector<std::string> { "c" }));
    w.feed->removeItem(w.c);
    EXPECT_EQ(cover->mainItem(), nullptr) << "no item left";
    EXPECT_TRUE(cover->featuredItems().empty());

    // An item the cover still shows but the feed no longer holds leaves the cover all the same,
    // without telling the feed's observers.
    cover->setFeaturedItems({ w.d });
    FeedRecorder recorder(*w.feed);
    w.feed->removeItem(w.d);
    EXPECT_TRUE(cover->featuredItems().empty());
    EXPECT_TRUE(recorder.events.empty());
}

// --- Load state, reset and derived state ------------------------------------------------------------

TEST_F(FeedTest, DerivedLoadState)
{
    World w;
    EXPECT_TRUE(w.feed->needsRefresh()) << "a new feed is stale";
    EXPECT_FALSE(w.feed->hasAttemptedLoad());
    EXPECT_TRUE(w.feed->isEmptyFeed());
    w.feed->setLoading(true);
    EXPECT_FALSE(w.feed->isEmptyFeed()) << "not while loading";
    // While loading, an empty list is enough to count as a reload from scratch. Once there are
    // items, shouldReplaceItems decides, as the next steps show.
    EXPECT_TRUE(w.feed->isReloadingFromScratch()) << "loading without items";
    w.fill();
    EXPECT_FALSE(w.feed->isReloadingFromScratch()) << "loading more into a feed with items";
    w.feed->setShouldReplaceItems(true);
    EXPECT_TRUE(w.feed->isReloadingFromScratch());
    w.feed->setLastFetchStartTime(1);
    EXPECT_TRUE(w.feed->hasAttemptedLoad());
    // Reloading and loading more are controlled by separate flags, so forbidding one leaves the
    // other allowed.
    w.feed->setNeverReload(true);
    EXPECT_FALSE(w.feed->canReload());
    EXPECT_TRUE(w.feed->canLoadMoreItems());
}

TEST_F(FeedTest, ResetClearsTheContentsAndKeepsTheDescription)
{
    // Both runs fill the same fields. They differ in the section's fetching flag, from which the
    // reset must leave neverReload, neverLoadMore and needsRefresh set accordingly.
    for (const bool fetchingDisabled : { false, true }) {
        World w;
        auto section = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
        section->setFeedFetchingDisabled(fetchingDisabled);
        w.feed->setSection(section);
        w.fill();
        w.feed->setTopStories({ w.d });
        w.feed->setStrategy(QStringLiteral("popular"));
        w.feed->setLastFullFetchCompletionTime(7);
        // This time is cleared, which makes hasAttemptedLoad false again, whereas the full
        // completion time of 7 set just above survives the reset.
        w.feed->setLastFetchStartTime(8);
        w.feed->setLoadMoreFromPageKey(QStringLiteral("page-2"));
        w.feed->setNoItemsString(QStringLiteral("Nothing here"));
        w.feed->setFailedToLoad(true);
        w.feed->setCancelledReload(true);
        w.feed->setLastFetchItemCount(3);
        w.feed->setServerRequestedRefresh(true);
        w.feed->setWaitingForContextToFinish(true);
        w.feed->setSynthetic(true);
        w.feed->setSidebarSectionGroupList(World::sidebar());
        w.feed->setMetrics(json(R"({"m":[{"displayName":"Flips","value":"3"}]})")["m"]);
        w.feed->setSectionCover(std::make_shared<TSSectionCover>());
        w.feed->setItemIdentifierToPreselect(QStringLiteral("b"));
        // Turned off so that the reset has to turn it on again. With fetching disabled it must
        // stay off.
        w.feed->setNeedsRefresh(false);

        w.feed->reset();
        EXPECT_EQ(w.feed->itemCount(), 0u);
        EXPECT_FALSE(w.feed->hasAttemptedLoad());
        EXPECT_TRUE(w.feed->loadMoreFromPageKey().isNull());
        EXPECT_FALSE(w.feed->failedToLoad());
        EXPECT_FALSE(w.feed->cancelledReload());
        EXPECT_EQ(w.feed->lastFetchItemCount(), 0u);
        EXPECT_FALSE(w.feed->serverRequestedRefresh());
        EXPECT_EQ(w.feed->sidebarSectionGroupList(), nullptr);
        EXPECT_FALSE(w.feed->metrics().isValid());
        EXPECT_EQ(w.feed->sectionCover(), nullptr);
        EXPECT_TRUE(w.feed->itemIdentifierToPreselect().isNull());
        EXPECT_NE(w.feed->noItemsString(), QStringLiteral("Nothing here"));
        EXPECT_EQ(w.feed->neverReload(), fetchingDisabled);
        EXPECT_EQ(w.feed->neverLoadMore(), fetchingDisabled);
        EXPECT_EQ(w.feed->needsRefresh(), !fetchingDisabled);
        // What describes the feed rather than its contents stays.
        EXPECT_EQ(w.feed->section(), section);
        EXPECT_EQ(w.feed->topStories().size(), 1u);
        EXPECT_EQ(w.feed->strategy(), QStringLiteral("popular"));
        EXPECT_EQ(w.feed->lastFullFetchCompletionTime(), 7);
        EXPECT_TRUE(w.feed->isWaitingForContextToFinish());
        EXPECT_TRUE(w.feed->isSynthetic());
    }
}

TEST_F(FeedTest, NoItemsStringFallsBackToTheLocalizedText)
{
    World w;
    // Read before any text is set and compared again at the end, so the test does not depend on
    // the language it runs in.
    const QString fallback = w.feed->noItemsString();
    EXPECT_FALSE(fallback.isEmpty());
    w.feed->setNoItemsString(QStringLiteral("Nothing flipped yet"));
    EXPECT_EQ(w.feed->noItemsString(), QStringLiteral("Nothing flipped yet"));
    // A null string takes the feed's own text away and brings the fallback back.
    w.feed->setNoItemsString(QString());
    EXPECT_EQ(w.feed->noItemsString(), fallback);
}

TEST_F(FeedTest, FeedKinds)
{
    World w;
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
    section->setUnreadFeedIdentifier(QStringLiteral("feed/1/unread"));
    auto unread = std::make_shared<TSFeed>(QStringLiteral("feed/1/unread"));
    unread->setSection(section);
    w.feed->setSection(section);
    // An unread feed carries the section's unread identifier, here feed/1/unread, and that
    // identifier must differ from the section's own feed/1.
    EXPECT_TRUE(unread->isUnreadFeed());
    EXPECT_FALSE(w.feed->isUnreadFeed());
    section->setUnreadFeedIdentifier(QStringLiteral("feed/1"));
    EXPECT_FALSE(w.feed->isUnreadFeed()) << "an unread identifier equal to the section's own";

    EXPECT_TRUE(std::make_shared<TSFeed>(QStringLiteral("device/photos"))->isDeviceFeed());
    EXPECT_FALSE(w.feed->isDeviceFeed());
    // The comparison ignores case: this mixed spelling counts, as does the lowercase one used in
    // the read state test below.
    EXPECT_TRUE(std::make_shared<TSFeed>(QStringLiteral("AUTH/tessary/CoverStories"))->isCoverStoriesFeed());
    EXPECT_FALSE(w.feed->isCoverStoriesFeed());
}

TEST_F(FeedTest, HiddenMagazinesHideTheServicesOwnProfileFeed)
{
    World w;
    w.fill();
    auto profile = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
    // The feed is hidden for a section of type profile that belongs to this service, and only
    // while the default set below is true.
    profile->setFeedType(QStringLiteral("profile"));
    profile->setServiceName(QStringLiteral("tessary"));
    w.feed->setSection(profile);
    EXPECT_EQ(w.feed->items().size(), 3u);
    // The default is looked up when items are read, so switching it hides and shows them without
    // touching the feed. itemCount looks at the stored list and still says 3.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugForceDisableMagazines"), true);
    EXPECT_TRUE(w.feed->items().empty());
    EXPECT_EQ(w.feed->itemCount(), 3u) << "the stored items stay";
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugForceDisableMagazines"), false);
    EXPECT_EQ(w.feed->items().size(), 3u);
}

// --- Identity and section ---------------------------------------------------------------------------

TEST_F(FeedTest, FeedsCompareAndHashByIdentifier)
{
    auto one = std::make_shared<TSFeed>(QStringLiteral("feed/1"));
    auto same = std::make_shared<TSFeed>(QStringLiteral("feed/1"));
    auto other = std::make_shared<TSFeed>(QStringLiteral("feed/2"));
    EXPECT_TRUE(one->isEqual(*same));
    EXPECT_EQ(one->hash(), same->hash());
    EXPECT_FALSE(one->isEqual(*other));
    // The identifiers match, but a section is not a feed, so the type has to match as well.
    EXPECT_FALSE(one->isEqual(*TSSection::sectionWithIdentifier(QStringLiteral("feed/1"))));
}

TEST_F(FeedTest, SettingAnEqualSectionKeepsTheCurrentOne)
{
    World w;
    auto first = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
    w.feed->setSection(first);
    // Equal to the current section by identifier, so the feed ignores it and does not pick up its
    // disabled fetching either.
    auto copy = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
    copy->setFeedFetchingDisabled(true);
    w.feed->setSection(copy);
    EXPECT_EQ(w.feed->section(), first);
    EXPECT_FALSE(w.feed->neverReload());

    // Another identifier makes this a real change: the section is taken, and its disabled fetching
    // turns off reloading, loading more and the need to refresh.
    auto disabled = TSSection::sectionWithIdentifier(QStringLiteral("feed/2"));
    disabled->setFeedFetchingDisabled(true);
    w.feed->setSection(disabled);
    EXPECT_EQ(w.feed->section(), disabled);
    EXPECT_TRUE(w.feed->neverReload());
    EXPECT_TRUE(w.feed->neverLoadMore());
    EXPECT_FALSE(w.feed->needsRefresh());
}

TEST_F(FeedTest, FollowsTheUnreadCountOfItsCurrentSectionOnly)
{
    World w;
    auto first = TSSection::sectionWithIdentifier(QStringLiteral("feed/1"));
    auto second = TSSection::sectionWithIdentifier(QStringLiteral("feed/2"));
    auto copyOfSecond = TSSection::sectionWithIdentifier(QStringLiteral("feed/2"));
    w.feed->setSection(first);
    // Changing the section must also end the following of the first one, or its unread count would
    // still mark this feed as stale.
    w.feed->setSection(second);
    // A new feed starts out stale, so the flag is cleared to let the checks see the effect of the
    // unread counts alone.
    w.feed->setNeedsRefresh(false);
    first->setUnreadCount(4, true);
    // Equal to the current section but another object. The feed follows the object it was given,
    // not every section with that identifier.
    copyOfSecond->setUnreadCount(4, true);
    EXPECT_FALSE(w.feed->needsRefresh()) << "the old section and other copies are not followed";
    second->setUnreadCount(4, true);
    EXPECT_TRUE(w.feed->needsRefresh());
}

// --- Notifications followed -------------------------------------------------------------------------

TEST_F(FeedTest, FollowsSectionRenames)
{
    World w;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The feed compares the old identifier with its own. This rename of feed/9 passes it by; the
    // next one names feed/1 and is taken over.
    center.post(kTSSectionIdentifierDidChangeNotification, {},
        Value::Dictionary { { "oldIdentifier", "feed/9" }, { "newIdentifier", "feed/10" } }.build());
    EXPECT_EQ(w.feed->identifier(), QStringLiteral("feed/1"));
    center.post(kTSSectionIdentifierDidChangeNotification, {},
        Value::Dictionary { { "oldIdentifier", "feed/1" }, { "newIdentifier", "feed/11" } }.build());
    EXPECT_EQ(w.feed->identifier(), QStringLiteral("feed/11"));
}

TEST_F(FeedTest, ReadStateOfAnotherCopyReachesTheFeedsItemQuietly)
{
    // The read state reaches the held item in both runs, but a cover stories feed is not marked
    // for refresh by it.
    for (const bool coverStories : { false, true }) {
        World w;
        auto feed
            = coverStories ? std::make_shared<TSFeed>(QStringLiteral("auth/tessary/coverstories")) : w.feed;
        feed->setItems({ w.a, w.b });
        feed->setNeedsRefresh(false);
        const int readPosts = countPosts(kTSItemReadStateDidChangeNotification);

        makeItem(QStringLiteral("x"))->setIsRead(true, true);
        EXPECT_FALSE(feed->needsRefresh()) << "an item the feed does not hold";

        const auto copyOfB = makeItem(QStringLiteral("b"));
        copyOfB->setIsRead(true, true);
        EXPECT_TRUE(w.b->isRead());
        // The two posts come from x and from the copy of b. If w.b announced its change as well,
        // there would be three.
        EXPECT_EQ(posts(readPosts), 2) << "the feed's copy does not post again";
        EXPECT_EQ(feed->needsRefresh(), !coverStories);
    }
}

TEST_F(FeedTest, SocialActionsReachOtherCopiesOfTheActedOnItem)
{
    World w;
    w.fill();
    const auto like = makeItem(QStringLiteral("like-1"));
    const auto copyOfA = makeItem(QStringLiteral("a"));
    auto& center = platform::NotificationCenter::defaultCenter();
    // The copy is the sender, so the feed looks up its own a and adds the new item there. Its b,
    // which is not the item acted on, stays as it was.
    center.post(kTSSocialActionPerformedNotification, copyOfA,
        Value::Dictionary { { kTSItemNewReferredByItemsKey, Value::Array { Value(like) }.build() } }.build());
    ASSERT_EQ(w.a->referredByItems().size(), 1u);
    EXPECT_EQ(w.a->referredByItems()[0], like);
    EXPECT_TRUE(w.b->referredByItems().empty());

    // The posted object itself is left alone: it made the change.
    center.post(kTSSocialActionRemovedNotification, w.a,
        Value::Dictionary { { kTSItemRemovedItemsKey, Value::Array { Value(like) }.build() } }.build());
    EXPECT_EQ(w.a->referredByItems().size(), 1u);
    // The same removal sent by the copy does reach the feed's a, so the sender made the difference
    // in the step before.
    center.post(kTSSocialActionRemovedNotification, copyOfA,
        Value::Dictionary { { kTSItemRemovedItemsKey, Value::Array { Value(like) }.build() } }.build());
    EXPECT_TRUE(w.a->referredByItems().empty());
}

// --- Debugging forms --------------------------------------------------------------------------------

TEST_F(FeedTest, DebugFormsDescribeTheState)
{
    World w;
    const Value bare = w.feed->debugDictionary();
    // Comparing vectors fixes the order of the keys as well as the set. Items, page key, sidebar
    // list and section are absent until they have a value.
    EXPECT_EQ(bare.keys(),
        (std::vector<QString> { "identifier", "isLoading", "lastFetchStartTime", "neverLoadMore",
            "neverReload", "failedToLoad", "isSynthetic" }));
    // A feed that was never fetched has a start time of zero, which prints as the start of 1970.
    EXPECT_EQ(bare["lastFetchStartTime"].toString(), QStringLiteral("1970-01-01 00:00:00 +0000"));

    w.fill();
    w.feed->setLoadMoreFromPageKey(QStringLiteral("page-2"));
    w.feed->setSidebarSectionGroupList(World::sidebar());
    w.feed->setSection(TSSection::sectionWithIdentifier(QStringLiteral("feed/1"), QStringLiteral("Garden")));
    const Value full = w.feed->debugDictionary();
    EXPECT_EQ(full["items"].size(), 3u);
    EXPECT_EQ(full["items"].at(1)["id"].toString(), QStringLiteral("b"));
    EXPECT_EQ(full["loadMoreFromPageKey"].toString(), QStringLiteral("page-2"));
    EXPECT_TRUE(full["sidebarSectionGroupList"].isDictionary());
    EXPECT_TRUE(full["section"].isDictionary());

    const QString text = w.feed->description();
    // One unbroken piece of text, so it fixes the order too: section title with identifier, then
    // the item count, then the replace flag. The check below pins the last line.
    EXPECT_TRUE(text.contains(QStringLiteral("\n Garden (feed/1)\n itemCount=3;\n shouldReplaceItems=0;")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n serverRequestedRefresh=0;")));
}

} // namespace
