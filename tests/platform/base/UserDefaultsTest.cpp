#include "platform/base/UserDefaults.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using platform::NotificationCenter;
using platform::UserDefaults;
using platform::Value;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/store.plist"; }
    std::shared_ptr<UserDefaults> open() const { return std::make_shared<UserDefaults>(path()); }
};

struct ReadCase {
    const char* name;
    Value stored;
    QString string;
    bool boolean;
    std::int32_t integer;
    double real;
};

} // namespace

TEST_F(UserDefaultsTest, TypedReadersOnEveryStoredKind)
{
    const QByteArray bytes("\x01\x02", 2);
    const ReadCase cases[] = {
        { "true", Value(true), "1", true, 1, 1.0 },
        { "false", Value(false), "0", false, 0, 0.0 },
        { "int", Value(42), "42", true, 42, 42.0 },
        { "zero", Value(0), "0", false, 0, 0.0 },
        { "negative", Value(-3), "-3", true, -3, -3.0 },
        { "double", Value(12.7), "12.7", true, 12, 12.7 },
        { "half", Value(0.5), "0.5", true, 0, 0.5 },
        { "YES", Value("YES"), "YES", true, 0, 0.0 },
        { "true-text", Value("true"), "true", true, 0, 0.0 },
        { "one-text", Value("1"), "1", true, 1, 1.0 },
        { "zeros-then-7", Value("  -007"), "  -007", true, -7, -7.0 },
        { "no", Value("no"), "no", false, 0, 0.0 },
        { "false-text", Value("false"), "false", false, 0, 0.0 },
        { "double-zero", Value("00"), "00", false, 0, 0.0 },
        { "empty", Value(""), "", false, 0, 0.0 },
        { "numeric-text", Value(" 12.5abc"), " 12.5abc", true, 12, 12.5 },
        { "huge-text", Value("99999999999"), "99999999999", true, 2147483647, 99999999999.0 },
        { "data", Value(bytes), QString(), false, 0, 0.0 },
        { "array", Value::Array { 1, 2 }.build(), QString(), false, 0, 0.0 },
    };
    auto store = open();
    for (const auto& c : cases)
        store->setObject(c.name, c.stored);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store->objectForKey(c.name), c.stored);
        EXPECT_EQ(store->stringForKey(c.name), c.string);
        EXPECT_EQ(store->stringForKey(c.name).isNull(), c.string.isNull());
        EXPECT_EQ(store->boolForKey(c.name), c.boolean);
        EXPECT_EQ(store->integerForKey(c.name), c.integer);
        EXPECT_DOUBLE_EQ(store->doubleForKey(c.name), c.real);
    }
    EXPECT_EQ(store->dataForKey("data"), bytes);
    EXPECT_TRUE(store->arrayForKey("array").isArray());
    EXPECT_FALSE(store->arrayForKey("data").isValid());
    EXPECT_FALSE(store->dictionaryForKey("array").isValid());
    EXPECT_FLOAT_EQ(store->floatForKey("double"), 12.7f);
}

TEST_F(UserDefaultsTest, UnregisteredKeysReadAsNothing)
{
    auto store = open();
    EXPECT_FALSE(store->objectForKey("missing").isValid());
    EXPECT_TRUE(store->stringForKey("missing").isNull());
    EXPECT_FALSE(store->boolForKey("missing"));
    EXPECT_EQ(store->integerForKey("missing"), 0);
    EXPECT_EQ(store->doubleForKey("missing"), 0.0);
    EXPECT_FALSE(store->arrayForKey("missing").isValid());
    EXPECT_TRUE(store->dataForKey("missing").isNull());
}

TEST_F(UserDefaultsTest, RegistrationDomainGrowsAndStaysBehindStoredValues)
{
    auto store = open();
    store->registerDefaults(Value::Dictionary { { "TextSize", 0 }, { "ShowHints", true } }.build());
    store->registerDefaults(Value::Dictionary { { "PushA", true }, { "TextSize", 1 } }.build());
    EXPECT_EQ(store->integerForKey("TextSize"), 1); // a later registration replaces an earlier one
    EXPECT_TRUE(store->boolForKey("ShowHints"));
    EXPECT_TRUE(store->boolForKey("PushA"));

    store->setBool("ShowHints", false);
    EXPECT_FALSE(store->boolForKey("ShowHints"));
    store->removeObjectForKey("ShowHints");
    EXPECT_TRUE(store->boolForKey("ShowHints")); // the registered default answers again
    EXPECT_EQ(store->dictionaryRepresentation().size(), 3u);

    // Registered values are never written.
    ASSERT_TRUE(store->synchronize());
    auto next = open();
    EXPECT_FALSE(next->objectForKey("PushA").isValid());
}

// Reads are answered from what was read before until something changes: each read must still be the
// value as it stands after every kind of change, asked just before and just after it.
TEST_F(UserDefaultsTest, EachReadFollowsTheLatestChange)
{
    auto store = open();
    const auto read = [&] { return store->objectForKey("Size"); };
    EXPECT_FALSE(read().isValid());
    store->registerDefaults(Value::Dictionary { { "Size", 1 } }.build());
    EXPECT_EQ(read().toInt64(), 1);
    store->setInteger("Size", 2);
    EXPECT_EQ(read().toInt64(), 2);
    store->setInteger("Size", 2);
    EXPECT_EQ(read().toInt64(), 2);
    store->setObject("Size", Value("big"));
    EXPECT_EQ(read().toString(), "big");
    store->removeObjectForKey("Size");
    EXPECT_EQ(read().toInt64(), 1);
    store->registerDefaults(Value::Dictionary { { "Size", 3 } }.build());
    EXPECT_EQ(read().toInt64(), 3);
    store->setObject("Size", Value());
    EXPECT_EQ(read().toInt64(), 3);
    // More keys read than are kept, then the one that matters, changed and read again.
    for (int i = 0; i < 600; ++i)
        ASSERT_FALSE(store->objectForKey(QStringLiteral("Unset%1").arg(i)).isValid());
    EXPECT_EQ(read().toInt64(), 3);
    store->setInteger("Size", 4);
    EXPECT_EQ(read().toInt64(), 4);

    // A key its reader keeps (as views keep theirs) is answered from what this thread read last:
    // that follows changes made on other threads, and another store's answer for the key is its own.
    const QString kept = QStringLiteral("Kept");
    auto other = std::make_shared<UserDefaults>(dir.path() + "/other.plist");
    other->setInteger(kept, 7);
    store->setInteger(kept, 1);
    EXPECT_EQ(store->integerForKey(kept), 1);
    EXPECT_EQ(other->integerForKey(kept), 7);
    EXPECT_EQ(store->integerForKey(kept), 1);
    std::thread([&] { store->setInteger(kept, 2); }).join();
    EXPECT_EQ(store->integerForKey(kept), 2);
    std::thread([&] {
        EXPECT_EQ(store->integerForKey(kept), 2);
        store->removeObjectForKey(kept);
    }).join();
    EXPECT_FALSE(store->objectForKey(kept).isValid());
    EXPECT_EQ(other->integerForKey(kept), 7);
}

TEST_F(UserDefaultsTest, ValuesPersistAcrossTwoStoresOnOneFile)
{
    {
        auto store = open();
        store->setObject("Host", "example.test");
        store->setInteger("RestoreContentPageIndex", 2147483647);
        store->setDouble("UnixTimeOfLastForcedTOCRefresh", 978307200.0);
        store->setObject("LastLoadedURLs", Value::Array { "a", "b" }.build());
        store->setObject(
            "Nested", Value::Dictionary { { "k", Value::Array { 1, 2.5, "x" }.build() } }.build());
        ASSERT_TRUE(store->synchronize());
    }
    auto store = open();
    EXPECT_EQ(store->stringForKey("Host"), "example.test");
    EXPECT_EQ(store->integerForKey("RestoreContentPageIndex"), 2147483647);
    EXPECT_EQ(store->doubleForKey("UnixTimeOfLastForcedTOCRefresh"), 978307200.0);
    EXPECT_EQ(store->arrayForKey("LastLoadedURLs"), (Value::Array { "a", "b" }.build()));
    EXPECT_EQ(store->objectForKey("Nested")["k"].at(2).toString(), "x");

    // A removal persists too.
    store->removeObjectForKey("Host");
    store.reset(); // destruction writes what is pending
    EXPECT_FALSE(open()->objectForKey("Host").isValid());
}

// A write that does not wait for the device: a first write makes the file, later ones replace it
// keeping its mode, and a second store on the file reads each.
TEST_F(UserDefaultsTest, WritesWithoutFlushReplaceTheFileKeepingItsMode)
{
    auto store = open();
    store->setBool("ItemSourceDidCrashLoadingCachedItems", true);
    ASSERT_TRUE(store->synchronizeWithoutFlush());
    EXPECT_TRUE(open()->boolForKey("ItemSourceDidCrashLoadingCachedItems"));

    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(), mode));
    store->setBool("ItemSourceDidCrashLoadingCachedItems", false);
    store->setObject("Host", "example.test");
    ASSERT_TRUE(store->synchronizeWithoutFlush());
    auto reader = open();
    EXPECT_FALSE(reader->boolForKey("ItemSourceDidCrashLoadingCachedItems"));
    EXPECT_EQ(reader->stringForKey("Host"), "example.test");
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
    EXPECT_EQ(QFile::permissions(path()) & ownerGroupOther, mode);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "store.plist" });
}

TEST_F(UserDefaultsTest, UnwrittenValuesReachDiskWhenTheApplicationLeaves)
{
    auto store = open();
    store->setBool("LowBandwidth", true);
    EXPECT_FALSE(QFileInfo::exists(path())); // kept in memory until a write point
    NotificationCenter::defaultCenter().post(platform::kApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_TRUE(open()->boolForKey("LowBandwidth"));
}

TEST_F(UserDefaultsTest, NullsAndObjectsAreLeftOutNotFatal)
{
    auto store = open();
    store->setObject("Host", "kept");
    store->setObject("Host", Value::null()); // not storable: the old value stays
    EXPECT_EQ(store->stringForKey("Host"), "kept");
    store->setObject("Tree",
        Value::Dictionary { { "a", 1 }, { "gone", Value::null() },
            { "list",
                Value::Array { "x", Value::null(), Value(std::make_shared<platform::Object>()) }.build() } }
            .build());
    const Value tree = store->objectForKey("Tree");
    EXPECT_EQ(tree.keys(), (std::vector<QString> { "a", "list" }));
    EXPECT_EQ(tree["list"], (Value::Array { "x" }.build()));
    ASSERT_TRUE(store->synchronize());
    EXPECT_EQ(open()->objectForKey("Tree"), tree);

    store->registerDefaults(Value::Dictionary { { "r", Value::null() }, { "s", 1 } }.build());
    EXPECT_FALSE(store->registrationDomain().contains("r"));
    // Storing nothing removes the key.
    store->setObject("Host", Value());
    EXPECT_FALSE(store->objectForKey("Host").isValid());
}

TEST_F(UserDefaultsTest, ACorruptFileStartsEmpty)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bplist00 this is not a property list");
    file.close();
    auto store = open();
    EXPECT_TRUE(store->persistentDomain().isEmpty());
    store->setObject("a", 1);
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(open()->integerForKey("a"), 1);
}

TEST_F(UserDefaultsTest, ChangesArePostedWithTheStoreAsSender)
{
    auto store = open();
    auto other = open();
    int changes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        platform::kUserDefaultsDidChangeNotification, store, [&](const platform::Notification& n) {
            EXPECT_EQ(n.sender(), store);
            // The new value is readable from inside the callback: no lock is held.
            EXPECT_TRUE(store->objectForKey("k").isValid() || changes == 1);
            ++changes;
        });
    store->setObject("k", 1);
    store->setObject("k", 1); // no change
    other->setObject("k", 2); // another store
    store->removeObjectForKey("k");
    store->removeObjectForKey("k"); // nothing to remove
    EXPECT_EQ(changes, 2);
}

TEST_F(UserDefaultsTest, UnconfiguredSuiteAcceptsWritesAndKeepsNothing)
{
    for (const QString& name : { QString(), QString(""), QString("../escape"), QString(".hidden") }) {
        SCOPED_TRACE(name.toStdString());
        auto suite = UserDefaults::suite(name);
        EXPECT_FALSE(suite->isConfigured());
        suite->setObject("UserID", "42");
        suite->registerDefaults(Value::Dictionary { { "Host", "h" } }.build());
        EXPECT_FALSE(suite->objectForKey("UserID").isValid());
        EXPECT_FALSE(suite->objectForKey("Host").isValid());
        EXPECT_TRUE(suite->synchronize());
    }
    EXPECT_FALSE(QFileInfo::exists(platform::Paths::library() + "/escape.plist"));
}

TEST_F(UserDefaultsTest, StandardStoreAndNamedSuitesLiveInPreferences)
{
    UserDefaults::resetSharedStoresForTesting();
    auto standard = UserDefaults::standard();
    EXPECT_EQ(standard, UserDefaults::standard());
    EXPECT_EQ(QFileInfo(standard->filePath()).absolutePath(), platform::Paths::preferences());
    auto group = UserDefaults::suite("group.test.shared");
    EXPECT_EQ(group, UserDefaults::suite("group.test.shared"));
    EXPECT_EQ(group->filePath(), platform::Paths::preferences() + "/group.test.shared.plist");
    EXPECT_NE(group, standard);

    standard->setObject("UserID", "7");
    group->setObject("UserID", "8");
    std::shared_ptr<UserDefaults> onWorker;
    std::thread worker([&] {
        EXPECT_EQ(UserDefaults::standard(), standard);
        std::thread([] { UserDefaults::resetSharedStoresForTesting(); }).join(); // as a relaunch
        onWorker = UserDefaults::standard();
    });
    worker.join();
    // After the relaunch every thread reads the store made anew from the file, also one that read
    // the store before it.
    EXPECT_NE(onWorker, standard);
    EXPECT_EQ(onWorker, UserDefaults::standard());
    EXPECT_EQ(UserDefaults::standard()->stringForKey("UserID"), "7");
    EXPECT_EQ(UserDefaults::suite("group.test.shared")->stringForKey("UserID"), "8");
    UserDefaults::standard()->removeObjectForKey("UserID");
    UserDefaults::resetSharedStoresForTesting();
}
