/*
 * Pins down how usage events of both versions, their section, statistics and A/B test helpers, and
 * the disk save operation behave. Most cases build an event through a factory method, drive it
 * through setters and the fixture's advance(), then read it back through its accessors or through
 * dictionaryValue(), the form used for saving. The fixture supplies shared state, the environment
 * and the logger, which an event may read while it is being made, so a case sets the environment
 * before it creates the event. Cases that expect complaints open a LogRecorder first and count
 * what reaches it.
 */
#include "UsageTestSupport.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/NotificationCenter.h"
#include "usage/TSABTestManager.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageDiskPreferences.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSaveToDiskOperation.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSABTest.h"

#include <gtest/gtest.h>

using namespace usagetest;
using platform::Value;

namespace {

class UsageEventTest : public UsageTest { };

// Sorts the keys so that a comparison with a literal list does not depend on the order in which
// the dictionary hands them out.
QStringList keysOf(const Value& dictionary)
{
    QStringList keys;
    for (const auto& key : dictionary.keys())
        keys.append(key);
    keys.sort();
    return keys;
}

// The clock runs 40 seconds from start to finish. The pause begins at 10, the second tryPause at
// 15 must not move it, and it ends at 25, so 15 seconds are covered. That gives an offset of -15
// and a duration of 40 - 15 = 25, while the start time stays untouched.
TEST_F(UsageEventTest, PausesKeepTheCoveredSpanOutOfTheDuration)
{
    auto event = TSUsageEventV1::event();
    const double start = event->startTime();
    advance(10);
    event->tryPause();
    advance(5);
    event->tryPause(); // a second pause keeps the first pause time
    advance(10);
    event->tryUnpause();
    event->tryUnpause(); // not paused any more: nothing
    advance(15);
    event->finish();
    EXPECT_DOUBLE_EQ(event->durationOffset(), -15.0);
    EXPECT_DOUBLE_EQ(event->duration(), 25.0);
    EXPECT_DOUBLE_EQ(event->startTime(), start);

    // A finish time before the start would give a negative span; the duration is held at zero
    // instead.
    event->updateDurationWithFinishTime(0);
    EXPECT_EQ(event->duration(), 0);
    event->updateDurationWithFinishTime(-3);
    EXPECT_EQ(event->duration(), 0);
}

// The two events differ only in whether the logger already has them. The open one counts 4 seconds
// before the background and 6 after, so the 30 seconds between are left out and it ends at 10. The
// added one finished at 4 and must keep that value through both notifications.
TEST_F(UsageEventTest, OpenEventsPauseInTheBackgroundAndPendingOnesDoNot)
{
    auto open = TSUsageEventV1::event();
    auto added = TSUsageEventV1::event();
    advance(4);
    added->finish();
    // Handing the event over is what makes it pending, so this has to come before the background
    // notification is posted.
    logger->tryAddUsageEvent(added);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::kApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(open->isPaused());
    EXPECT_FALSE(added->isPaused());
    advance(30);
    center.post(platform::kApplicationWillEnterForegroundNotification);
    advance(6);
    open->finish();
    EXPECT_DOUBLE_EQ(open->duration(), 10.0);
    EXPECT_DOUBLE_EQ(added->duration(), 4.0);
}

TEST_F(UsageEventTest, DiskFormWritesOnlyWhatIsSetAndReadsBack)
{
    // An untouched base event still writes two keys, and pendingUpload is written even when false.
    // A reader can therefore count on both being there, but not on the others.
    auto fresh = std::make_shared<TSUsageEvent>();
    EXPECT_EQ(keysOf(fresh->dictionaryValue()), (QStringList { "pendingUpload", "startTime" }));
    EXPECT_EQ(fresh->dictionaryValue().value("pendingUpload"), Value(false));

    // The sign decides whether the offset is saved: -2 is left out, 2 is written. An offset left
    // by pausing is negative, as in the -15 of the pause case, so it does not appear on disk.
    fresh->setDurationOffset(-2);
    EXPECT_FALSE(fresh->dictionaryValue().contains("durationOffset"));
    fresh->setDurationOffset(2);
    EXPECT_TRUE(fresh->dictionaryValue().contains("durationOffset"));

    auto event = TSUsageEventV1::eventWithDebugIdentifier("sectionView");
    event->setSessionIdentifier("14-032-57");
    event->setDuration(3.5);
    event->setInteractionType("section");
    event->setContentIdentifier("item-1");
    // The lists overlap in "b". Adding merges them without a duplicate and keeps the order of
    // first arrival, which must also survive the round trip below.
    event->addABTestIdentifiers({ "a", "b" });
    event->addABTestIdentifiers({ "b", "c" });
    EXPECT_EQ(event->abTestIdentifierList(), (QStringList { "a", "b", "c" }));

    // Reads the saved form into a new object of the same class. A field added to the writer but
    // not to the reader, or the other way round, would show up as a difference here.
    const auto back = TSModelObject::createWithDictionary<TSUsageEventV1>(event->dictionaryValue());
    EXPECT_EQ(back->debugIdentifier(), "sectionView");
    EXPECT_EQ(back->sessionIdentifier(), "14-032-57");
    EXPECT_DOUBLE_EQ(back->startTime(), event->startTime());
    EXPECT_DOUBLE_EQ(back->duration(), 3.5);
    EXPECT_EQ(back->interactionType(), "section");
    EXPECT_EQ(back->contentIdentifier(), "item-1");
    EXPECT_EQ(back->abTestIdentifierList(), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(back->interactionData(), event->interactionData());

    // A start time that is not a positive number is none: the event keeps its own, so that what it
    // saves reads back as the same.
    for (const Value& start : { Value("viewItem"), Value(0), Value(-3.5) }) {
        // The three bad starts are text, zero and a negative number. In each case the object keeps
        // the positive start it already had.
        const auto odd = TSModelObject::createWithDictionary<TSUsageEventV1>(
            Value(Value::Dictionary { { "startTime", start }, { "pendingUpload", Value(true) } }));
        EXPECT_GT(odd->startTime(), 0);
        const Value saved = odd->dictionaryValue();
        // Loading and saving once more must change nothing; otherwise an event with a bad start
        // would drift on each launch.
        EXPECT_EQ(TSModelObject::createWithDictionary<TSUsageEventV1>(saved)->dictionaryValue(), saved);
    }
}

TEST_F(UsageEventTest, VersionOneEventsCarryTheDeviceAndNeverATrackingIdentifierTheUserLimited)
{
    // The environment is read while an event is made, so each change below needs a new event. The
    // three stages are identifier with tracking allowed, identifier with tracking limited, and no
    // identifier.
    environment->adId = QStringLiteral("AD-ID");
    environment->trackingEnabled = true;
    auto tracked = TSUsageEventV1::event();
    EXPECT_EQ(tracked->interactionDataValueForKey("OS"), Value("iOS"));
    EXPECT_EQ(tracked->interactionDataValueForKey("dataConnection"), Value("wifi"));
    EXPECT_TRUE(tracked->interactionDataValueForKey("deviceModel").isString());
    EXPECT_TRUE(tracked->interactionDataValueForKey("OSVersion").isString());
    EXPECT_TRUE(tracked->interactionDataValueForKey("deviceVersion").isString());
    EXPECT_EQ(tracked->interactionDataValueForKey("idForAdvertising"), Value("AD-ID"));
    EXPECT_FALSE(tracked->interactionDataValueForKey("limitAdTracking").isValid());

    // With tracking limited, the identifier is left out and limitAdTracking takes its place. The
    // two keys are not present together in any of the stages here.
    environment->trackingEnabled = false;
    auto limited = TSUsageEventV1::event();
    EXPECT_FALSE(limited->interactionDataValueForKey("idForAdvertising").isValid());
    EXPECT_EQ(limited->interactionDataValueForKey("limitAdTracking"), Value(true));

    // Without an identifier there is nothing to limit, so limitAdTracking is missing too, although
    // tracking is still switched off. The reachability value 7 has no name, and dataConnection is
    // then absent rather than filled with a made-up text.
    environment->adId.reset();
    environment->reachability = 7;
    auto plain = TSUsageEventV1::event();
    EXPECT_FALSE(plain->interactionDataValueForKey("limitAdTracking").isValid());
    EXPECT_FALSE(plain->interactionDataValueForKey("dataConnection").isValid());
}

TEST_F(UsageEventTest, InteractionDataCountersAndOrientation)
{
    LogRecorder log;
    auto event = TSUsageEventV1::event();
    event->setInteractionDataValue(Value("x"), "k");
    // Storing an invalid Value clears the key in a version one event. Version two events treat the
    // same call differently and keep the old value.
    event->setInteractionDataValue(Value(), "k");
    EXPECT_FALSE(event->interactionDataValueForKey("k").isValid());

    // A counter that does not exist yet starts from zero, so the first increment gives 1. A
    // numeric text is converted before counting, "7" becoming the integer 8. The two increments
    // together log one assertion.
    event->incrementValueForKey("missing");
    EXPECT_EQ(event->interactionDataValueForKey("missing"), Value(std::int64_t(1)));
    event->setInteractionDataValue(Value("7"), "text");
    event->incrementValueForKey("text");
    EXPECT_EQ(event->interactionDataValueForKey("text"), Value(std::int64_t(8)));
    EXPECT_EQ(log.assertions(), 1);

    // Once differing orientations have been seen the value becomes "both", and the last call with
    // 2 does not turn it back into a single orientation.
    for (const int orientation : { 1, 3, 2 })
        event->setOrientationValueWithOrientation(orientation);
    EXPECT_EQ(event->interactionDataValueForKey("orientation"), Value("both"));

    // The stand-alone event describes settings and ignores stat counters, so the increment leaves
    // no key behind. The event from statEvent() does count, and two calls add up to 2.
    auto settings = TSStatUsageEventV1::standAloneStatEvent();
    settings->incrementStatDataValueWithKey("addSection");
    EXPECT_FALSE(settings->interactionDataValueForKey("addSection").isValid());
    auto stats = TSStatUsageEventV1::statEvent();
    stats->incrementStatDataValueWithKey("addSection");
    stats->incrementStatDataValueWithKey("addSection");
    EXPECT_EQ(stats->interactionDataValueForKey("addSection"), Value(std::int64_t(2)));
}

// The values come from the environment at creation, which is why it is filled first. Three
// sections give a favourites count of 3. Each hint is listed with a flag, and an excluded one
// stays in the dictionary as false instead of being dropped: h1 is true, h2 is false.
TEST_F(UsageEventTest, StandAloneStatEventDescribesTheUsersSettings)
{
    environment->sections = { "a", "b", "c" };
    environment->edition = "en_US";
    environment->services = { "flickr" };
    environment->hints = { "h1", "h2" };
    environment->excludedHints = { "h2" };
    auto event = TSStatUsageEventV1::standAloneStatEvent();
    EXPECT_EQ(event->debugIdentifier(), "standaloneStat");
    EXPECT_EQ(event->interactionType(), "settings");
    EXPECT_EQ(event->interactionDataValueForKey("beginSessionFavoritesCount"), Value(std::uint64_t(3)));
    EXPECT_EQ(event->interactionDataValueForKey("cgEdition"), Value("en_US"));
    EXPECT_EQ(event->interactionDataValueForKey("hints"),
        Value(Value::Dictionary { { "h1", true }, { "h2", false } }));
    EXPECT_EQ(
        event->interactionDataValueForKey("presentThirdPartyServices"), Value(Value::Array { "flickr" }));
}

TEST_F(UsageEventTest, SectionViewEventKeepsOnlyViewedGroups)
{
    auto list = std::make_shared<TSSectionGroupList>();
    auto first = std::make_shared<TSSectionGroup>();
    first->setIdentifier("g1");
    auto second = std::make_shared<TSSectionGroup>();
    second->setIdentifier("g2");
    list->setGroups({ first, second });

    // When no group was viewed, the key itself is missing, not an empty array. Code that reads
    // secRecsData has to allow for that.
    auto unviewed = TSUsageEventV1::eventWithDebugIdentifier<TSUsageSectionViewEventV1>("sectionView");
    unviewed->beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(list);
    unviewed->finish();
    EXPECT_FALSE(unviewed->interactionDataValueForKey("secRecsData").isValid());

    auto viewed = TSUsageEventV1::eventWithDebugIdentifier<TSUsageSectionViewEventV1>("sectionView");
    // Logging has to begin for the list before a view in it is counted. With one view of g2, the
    // result holds a single entry for g2 with one view, and g1 is left out.
    viewed->beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(list);
    viewed->incrementViewCountForSidebarSectionGroupList(list, "g2");
    viewed->finish();
    const Value entries = viewed->interactionDataValueForKey("secRecsData");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0).value("id"), Value("g2"));
    EXPECT_EQ(entries.at(0).value("views").toUInt64(), 1u);
}

TEST_F(UsageEventTest, ItemIndexInFeed)
{
    auto feed = std::make_shared<TSFeed>("feed");
    auto inside = std::make_shared<TSItem>();
    inside->setRemoteID("in");
    auto outside = std::make_shared<TSItem>();
    outside->setRemoteID("out");
    feed->setItems({ inside });
    auto event = TSUsageEventV1::event();
    // An item that the feed does not hold gets the text "notfound", while a found one gets an
    // unsigned index, so readers of this key meet two types. The second call on the same event
    // replaces both the index and the content identifier.
    event->takePropertiesFromItem(outside, feed);
    EXPECT_EQ(event->interactionDataValueForKey("itemIndexInFeed"), Value("notfound"));
    event->takePropertiesFromItem(inside, feed);
    EXPECT_EQ(event->interactionDataValueForKey("itemIndexInFeed"), Value(std::uint64_t(0)));
    EXPECT_EQ(event->contentIdentifier(), "in");
}

// The tables are looked up by number, so an entry inserted in the middle would shift the ones
// after it and change the strings sent. Neighbouring and high numbers are checked to catch such a
// shift. A number without a string, such as 0, gives a null string and logs one assertion, hence
// three for the three gaps.
TEST_F(UsageEventTest, StringTablesAnswerTheirStringsAndReportGaps)
{
    LogRecorder log;
    EXPECT_EQ(TSUsageStringsV2::stringForPropertiesJSONKey(8), "user_content_guide");
    EXPECT_EQ(TSUsageStringsV2::stringForPropertiesJSONKey(9), "appmode");
    EXPECT_EQ(TSUsageStringsV2::stringForEventDataJSONKey(28), "app_was_terminated");
    EXPECT_EQ(TSUsageStringsV2::stringForEventCategoryValue(2), "item");
    EXPECT_EQ(TSUsageStringsV2::stringForEventActionValue(19), "add_to_cart");
    EXPECT_EQ(log.assertions(), 0);
    EXPECT_TRUE(TSUsageStringsV2::stringForEventCategoryValue(0).isNull());
    EXPECT_TRUE(TSUsageStringsV2::stringForEventCategoryValue(8).isNull());
    EXPECT_TRUE(TSUsageStringsV2::stringForEventDataJSONKey(29).isNull());
    EXPECT_EQ(log.assertions(), 3);
}

TEST_F(UsageEventTest, VersionTwoEventsNeedACategoryAndAnAction)
{
    LogRecorder log;
    // Both values are missing here, and both complaints must appear. The checks therefore may not
    // stop at the first failure before returning null.
    EXPECT_EQ(TSUsageEventV2::eventWithEventCategory(0, 0, "x"), nullptr);
    EXPECT_EQ(log.count("Missing required eventCategory"), 1);
    EXPECT_EQ(log.count("Missing required eventAction"), 1);

    // An event with nothing in its event data leaves the key out of the disk form instead of
    // writing an empty dictionary.
    auto event = TSUsageEventV2::eventWithEventCategory(6, 16, "magazineCreate");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->eventData().isEmpty());
    const Value disk = event->dictionaryValue();
    EXPECT_EQ(disk.value("eventCategory").toUInt32(), 6u);
    EXPECT_EQ(disk.value("eventAction").toUInt32(), 16u);
    EXPECT_FALSE(disk.contains("eventData"));

    event->setEventDataValue(Value("first"), TSUsageV2::ItemId);
    // An invalid Value is ignored here, so "first" stays. A version one event would have lost the
    // key.
    event->setEventDataValue(Value(), TSUsageV2::ItemId);
    EXPECT_EQ(event->eventDataValueForKey(TSUsageV2::ItemId), Value("first"));
    event->incrementEventDataValueForKey(TSUsageV2::FlipCount);
    event->incrementEventDataValueForKey(TSUsageV2::FlipCount);
    EXPECT_EQ(event->eventData().value("flip_count"), Value(std::int64_t(2)));

    auto back = std::make_shared<TSUsageEventV2>();
    // The event holds data before the update, and the dictionary carries text where event data
    // belongs. The malformed part is skipped and "url" survives, while the well-formed category in
    // the same dictionary is still taken over.
    back->setEventDataValue(Value("kept"), TSUsageV2::URL);
    back->updateWithDictionary(Value(Value::Dictionary { { "eventCategory", 2 }, { "eventAction", 6 },
        { "eventData", "not a dictionary" }, { "pendingUpload", true } }));
    EXPECT_EQ(back->eventCategory(), 2u);
    EXPECT_EQ(back->eventData().value("url"), Value("kept"));
}

// A save writes the disk form as it was when the save began, on a worker, while the event goes on
// changing; the event sees its own changes, also one that passes in a value read from the event.
TEST_F(UsageEventTest, ADiskFormTakenForASaveKeepsTheEventAsItWas)
{
    auto v1 = TSUsageEventV1::eventWithDebugIdentifier("like");
    v1->setContentIdentifier("item-1");
    v1->setInteractionDataValue(Value("a"), "k");
    auto v2 = TSUsageEventV2::eventWithEventCategory(6, 16, "magazineCreate");
    v2->setEventDataValue(Value("first"), TSUsageV2::ItemId);
    // The makers are taken here but called only after the changes below. What they return must
    // depend on this moment, not on the time of the call.
    const auto v1Form = v1->diskDictionaryMaker();
    const auto v2Form = v2->diskDictionaryMaker();

    v1->setDebugIdentifier(v1->debugIdentifier() + "-changed");
    // Passes the event its own current value. The setter must end up with "item-1" even if it
    // replaces the storage that the value was read from.
    v1->setContentIdentifier(v1->contentIdentifier());
    v1->setInteractionDataValue(Value("b"), "k");
    v1->addABTestIdentifier("exp");
    v2->setEventDataValue(Value("second"), TSUsageV2::ItemId);
    v2->setSessionIdentifier("session");

    const Value before1 = v1Form();
    EXPECT_EQ(before1.value("debugIdentifier"), Value("like"));
    EXPECT_EQ(before1.value("interactionData").value("k"), Value("a"));
    // Fields first set after the makers were taken must be absent from the saved form, not merely
    // empty.
    EXPECT_FALSE(before1.contains("abTestIdentifiers"));
    EXPECT_EQ(v2Form().value("eventData").value("item_id"), Value("first"));
    EXPECT_FALSE(v2Form().contains("sessionIdentifier"));

    const Value now1 = v1->dictionaryValue();
    EXPECT_EQ(now1.value("debugIdentifier"), Value("like-changed"));
    EXPECT_EQ(now1.value("contentIdentifier"), Value("item-1"));
    EXPECT_EQ(now1.value("interactionData").value("k"), Value("b"));
    EXPECT_EQ(v2->dictionaryValue().value("eventData").value("item_id"), Value("second"));
    EXPECT_EQ(v2->sessionIdentifier(), "session");
}

// Events of one start time are named oldest first. When a save stops before it wrote the older one,
// that name is free again, so the next save gives the older event the plain name and the two read
// back in the order they came.
TEST_F(UsageEventTest, ASaveThatStopsGivesBackTheNamesItDidNotWrite)
{
    using Operation = TSUsageSaveToDiskOperation;
    const double start = 1000;
    // Builds one entry for the save. With writable false, the maker returns a text instead of a
    // dictionary, which is how a case makes the save fail at a chosen event.
    const auto entry = [&](const char* id, bool writable) {
        auto event = TSUsageEventV1::eventWithDebugIdentifier(id);
        Operation::Entry e;
        e.event = event;
        e.startTime = start;
        e.makeDictionary = writable ? event->diskDictionaryMaker() : [] { return Value("not a record"); };
        return e;
    };
    // Both operations share this set of names in use, so what the first one claims or gives back
    // is visible to the second.
    const auto names = std::make_shared<QSet<QString>>();
    const QString base = TSUsageDiskPreferences::baseNameForStartTime(start);

    // Both entries have the same start time, so the older one is meant to get the plain name and
    // the newer one the name ending in "-1". The older cannot be written; its name must leave the
    // set, while the newer keeps "-1".
    std::vector<Operation::Entry> first;
    first.push_back(entry("older", false));
    first.push_back(entry("newer", true));
    auto failing = std::make_shared<Operation>(false, std::move(first), names, [](Operation::Result) {});
    // The save step is called directly, so the directory has to be made first. The second
    // operation finds it already there.
    ASSERT_TRUE(failing->createUsageDirectoryIfNecessary());
    EXPECT_FALSE(failing->saveOnlyNewUsageEventsToDisk());
    EXPECT_EQ(*names, QSet<QString> { base + "-1" });

    std::vector<Operation::Entry> again;
    again.push_back(entry("older", true));
    auto retry = std::make_shared<Operation>(false, std::move(again), names, [](Operation::Result) {});
    EXPECT_TRUE(retry->saveOnlyNewUsageEventsToDisk());
    EXPECT_EQ(*names, (QSet<QString> { base, base + "-1" }));
}

// The first three characters are read as a hexadecimal number, so a bucket lies between 0 and
// 4095: "0a3" is 10 * 16 + 3 = 163 and "fff" is 4095. Reading stops at the first character that is
// not a hex digit, so "1zz" gives 1 without complaint. A hash shorter than three characters gives
// 0 and one assertion.
TEST_F(UsageEventTest, InstallationBucketFromTheHash)
{
    LogRecorder log;
    EXPECT_EQ(TSABTestManager::testBucketForHash("0a3f9c"), 163u);
    EXPECT_EQ(TSABTestManager::testBucketForHash("fff000"), 4095u);
    EXPECT_EQ(TSABTestManager::testBucketForHash("1zz"), 1u);
    EXPECT_EQ(log.assertions(), 0);
    EXPECT_EQ(TSABTestManager::testBucketForHash("ab"), 0u);
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_LT(TSABTestManager::installationTestBucket(), 4096u);
}

} // namespace

namespace {

// The usage identifier joins the test id and the group with an underscore, "exp7" and 2 giving
// "exp7_2". The group may arrive as a number or as text and is held as text.
TEST(ABTestTest, EntriesEqualityAndUsageIdentifier)
{
    const auto client
        = TSABTest::abTestWithId("exp7", Value(Value::Dictionary { { "group", 2 }, { "client_test", 1 } }));
    EXPECT_TRUE(client->isClientExperiment());
    EXPECT_EQ(client->groupId(), "2");
    EXPECT_EQ(client->usageId(), "exp7_2");
    // The client flag accepts the number 1 and the text "true"; an array counts as false.
    EXPECT_TRUE(TSABTest::abTestWithId("e", Value(Value::Dictionary { { "client_test", "true" } }))
                    ->isClientExperiment());
    EXPECT_FALSE(TSABTest::abTestWithId("e", Value(Value::Dictionary { { "client_test", Value::Array {} } }))
                     ->isClientExperiment());

    const auto running = TSABTest::abTestWithId("exp7", Value(Value::Dictionary { { "group", "2" } }));
    const auto same = TSABTest::abTestWithId("exp7", Value(Value::Dictionary { { "group", "2" } }));
    // These two share the id and the group "2" but differ in the client flag, and that is enough
    // to make them unequal. Equal tests must also have equal hashes.
    EXPECT_FALSE(client->isEqual(*running));
    EXPECT_TRUE(running->isEqual(*same));
    EXPECT_EQ(running->hash(), same->hash());
    // Two tests without a group are not equal, even when built from the same input. Code that
    // looks for a test by equality will not find such an entry.
    const auto noGroup = TSABTest::abTestWithId("exp7", Value(Value::Dictionary {}));
    EXPECT_FALSE(noGroup->isEqual(*TSABTest::abTestWithId("exp7", Value(Value::Dictionary {}))));
    // Only the end of the text is compared, which leaves its beginning free to vary.
    EXPECT_TRUE(
        client->description().endsWith(" experimentId = exp7; groupId = 2; isClientExperiment = YES;"));
}

} // namespace
