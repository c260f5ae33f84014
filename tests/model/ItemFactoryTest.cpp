/*
 * Drives TSItemFactory with small dictionaries and with the feed from the fixtures, checking which
 * class a type text selects, which items are refused and what is logged then. The second argument
 * of itemFromFeedDictionary chooses between the rules for top-level items and the laxer handling
 * of nested ones, and some cases run the same input both ways. The type table is shared between
 * threads, so the last cases also build on a second thread and change the table between lookups.
 */
#include "ItemFixtures.h"
#include "ItemTestSupport.h"

#include "support/ExpectAssertions.h"

#include <thread>

using modeltest::json;

namespace {

using ItemFactoryTest = itemtest::ItemTest;

// Gives "type:identifier" for each item the factory builds, in feed order. Refused elements leave
// no entry, so comparing the list shows both what was kept and what was dropped.
QStringList buildFeed(bool topLevel)
{
    QStringList built;
    const platform::Value items = json(itemtest::fixtures::kFeed).value(QStringLiteral("items"));
    for (const platform::Value& element : items.elements())
        if (auto item = TSItemFactory::itemFromFeedDictionary(element, topLevel))
            built << item->itemTypeString() + QLatin1Char(':') + item->remoteID();
    return built;
}

TEST_F(ItemFactoryTest, TheTypeTable)
{
    EXPECT_EQ(TSItemFactory::itemClassForFeedDictionary(json(R"({"type": "test.sharedwith"})"))->className,
        "Share");
    EXPECT_EQ(
        TSItemFactory::itemClassForFeedDictionary(json(R"({"type": "test.share"})"))->className, "Share");
    // The match is exact: another case, a number, a missing type and null all find no class.
    for (const char* text :
        { R"({"type": "Test.Share"})", R"({"type": 3})", R"({"id": "x"})", R"({"type": null})" })
        EXPECT_FALSE(TSItemFactory::itemClassForFeedDictionary(json(text))) << text;
    EXPECT_FALSE(TSItemFactory::itemClassForFeedDictionary(platform::Value(QStringLiteral("test.share"))));
}

TEST_F(ItemFactoryTest, BuildsAFeedUnderTheTopLevelRules)
{
    testsupport::ExpectAssertions log;
    // Picture p2 and status st5 are absent here but present when the same feed is built as nested
    // items, so it is the top-level rules that drop them.
    EXPECT_EQ(buildFeed(true),
        (QStringList {
            "test.story:s1", "test.picture:p1", "test.status:st3", "test.status:st4", "test.like:l9" }));
    // What the service sends is no mistake of ours: a picture without any address, an unknown type
    // and a value that is no dictionary each log one line naming the item, never the item itself.
    EXPECT_EQ(
        log.count(platform::LogFlagWarning, QStringLiteral("Skipped a picture without any image URLs")), 1);
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Trying to create item from")), 1);
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Skipped a feed item of unknown type")), 2)
        << "the feed's Test.Story and the unknown referring item of its story (the null one is skipped)";
    for (const QString& line : log.messages(platform::LogFlagWarning))
        EXPECT_FALSE(line.contains(u'{') || line.contains(u'\n')) << line.toStdString();
}

TEST_F(ItemFactoryTest, AnUnknownTypeLogsOneBoundedLineNamingTheItem)
{
    // Far longer than the 128 characters of an identifier that the log line keeps before its
    // ellipsis.
    const QString huge(5000, u'x');
    const struct {
        const char* name;
        platform::Value object;
        QString expected;
    } cases[] = {
        { "unknown type", json(R"({"type": "test.nothing", "id": "n7", "text": "long"})"),
            QStringLiteral("Skipped a feed item of unknown type \"test.nothing\": n7") },
        { "missing type", json(R"({"id": "n8"})"),
            QStringLiteral("Skipped a feed item of unknown type \"(none)\": n8") },
        { "type of another kind", json(R"({"type": 3, "id": "n9"})"),
            QStringLiteral("Skipped a feed item of unknown type \"(not a string)\": n9") },
        { "a line break and a huge identifier",
            platform::Value(platform::Value::Dictionary {
                { QStringLiteral("type"), QStringLiteral("a\nb") }, { QStringLiteral("id"), huge } }),
            QStringLiteral("Skipped a feed item of unknown type \"a b\": ") + QString(128, u'x')
                + QChar(0x2026) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case keeps the lines of earlier cases out of the exact comparison
        // below.
        testsupport::ExpectAssertions log;
        EXPECT_FALSE(TSItemFactory::itemFromFeedDictionary(c.object));
        EXPECT_EQ(log.messages(platform::LogFlagWarning), QStringList { c.expected });
    }
}

TEST_F(ItemFactoryTest, NestedItemsSkipTheTopLevelRules)
{
    testsupport::ExpectAssertions log;
    EXPECT_EQ(buildFeed(false),
        (QStringList { "test.story:s1", "test.picture:p1", "test.picture:p2", "test.status:st3",
            "test.status:st4", "test.status:st5", "test.like:l9" }));
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Found a picture")), 0);
}

TEST_F(ItemFactoryTest, StatusUpdatesCanBeSwitchedOff)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("ShowStatusUpdates"), false);
    const platform::Value status = json(R"({"type": "test.status", "id": "st", "text": "hello"})");
    // Without a second argument the top-level rules apply, and the switch counts only there: the
    // same dictionary is still built as a nested item.
    EXPECT_FALSE(TSItemFactory::itemFromFeedDictionary(status));
    EXPECT_TRUE(TSItemFactory::itemFromFeedDictionary(status, false));
    EXPECT_TRUE(TSItemFactory::itemFromFeedDictionary(json(R"({"type": "test.story", "id": "s"})")));
}

TEST_F(ItemFactoryTest, BuildsFeedItemsFullyFromAnyThread)
{
    // The feed parser builds items on its own queue while the main thread builds others. The first
    // item's unknown referring item is logged once per build, on either thread.
    testsupport::ExpectAssertions unknownType;
    // Read before the worker starts and not changed afterwards, since both threads use it.
    const platform::Value items = json(itemtest::fixtures::kFeed).value(QStringLiteral("items"));
    std::vector<std::shared_ptr<TSItem>> fromWorker;
    std::thread worker([&] {
        for (int round = 0; round < 50; ++round)
            if (auto item = TSItemFactory::itemFromFeedDictionary(items.at(0), false))
                fromWorker.push_back(item);
    });
    std::vector<std::shared_ptr<TSItem>> fromMain;
    for (int round = 0; round < 50; ++round)
        fromMain.push_back(TSItemFactory::itemFromFeedDictionary(items.at(0), false));
    // The worker fills fromWorker without a lock, so it may be read only after this join.
    worker.join();
    // The worker leaves out null results, so a failed build shows as a smaller count. Stopping
    // here also keeps back() off an empty vector.
    ASSERT_EQ(fromWorker.size(), 50u);
    EXPECT_EQ(fromWorker.back()->dictionaryValue(), fromMain.back()->dictionaryValue());
    EXPECT_EQ(fromWorker.back()->likes().size(), 1u);
}

TEST_F(ItemFactoryTest, ShortTypesFollowEveryChangeOfTheTable)
{
    // Short type texts are remembered per thread: a registration after a lookup must still be seen,
    // on the thread that looked and on another, and texts that differ in case, length or a single
    // unit must not share a class.
    const auto typeOf = [](const char* text) {
        auto item = TSItemFactory::itemFromFeedDictionary(json(text), false);
        if (!item)
            return QString();
        // TSItem is polymorphic, so typeid on this reference names the class of the object
        // actually built.
        const TSItem& made = *item;
        return QString::fromLatin1(typeid(made).name());
    };
    const char* tiny = R"({"type": "tiny", "id": "t"})";
    TSItemFactory::registerItemClass<itemtest::Story>(QStringLiteral("Story"), { QStringLiteral("tiny") });
    const QString story = typeOf(tiny);
    EXPECT_EQ(story, QString::fromLatin1(typeid(itemtest::Story).name()));
    // Replaces Story as the class for the same text; an answer remembered from the lookup above
    // would still give Story.
    TSItemFactory::registerItemClass<itemtest::Like>(QStringLiteral("Like"), { QStringLiteral("tiny") });
    EXPECT_EQ(typeOf(tiny), QString::fromLatin1(typeid(itemtest::Like).name()));
    QString fromWorker;
    // A new thread has looked nothing up yet, so it must find the current class in the table
    // itself.
    std::thread([&] { fromWorker = typeOf(tiny); }).join();
    EXPECT_EQ(fromWorker, typeOf(tiny));
    {
        testsupport::ExpectAssertions unknown;
        // This thread has just looked up "tiny", and each text differs from it in one way: the
        // case of the first letter, the length, or the last letter.
        for (const char* other : { R"({"type": "Tiny"})", R"({"type": "tin"})", R"({"type": "tinY"})" })
            EXPECT_TRUE(typeOf(other).isEmpty()) << other;
        // A removal must be noticed like a registration, although this thread has already found a
        // class for the text.
        TSItemFactory::unregisterItemTypes({ QStringLiteral("tiny") });
        EXPECT_TRUE(typeOf(tiny).isEmpty());
    }
}

} // namespace
