/*
 * Checks the helpers that read, search, write and copy dictionaries of platform::Value, with most
 * weight on what they give back for a wrong kind, JSON null or an absent key. The tests share a
 * fixture that parses one JSON object with samples of many kinds and collects log warnings and
 * assertion messages in vectors. That lets a test tell a silent fallback from one that complains.
 * Both vectors grow during a test unless it clears them, so the counts depend on the order of the
 * calls. The logger is global, so the fixture resets it before and after each test.
 */
#include "foundation/DictionaryUtility.h"

#include "platform/base/JSON.h"
#include "platform/base/LogSink.h"
#include "platform/base/Logger.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Keeps warnings and drops messages with another flag, so a test can count warnings exactly even
// if other levels are logged.
class RecordingSink : public platform::LogSink {
public:
    void write(std::uint32_t flag, const QString& message, const char*, int, const char*) override
    {
        if (flag == platform::LogFlagWarning)
            warnings.push_back(message);
    }
    std::vector<QString> warnings;
};

class DictionaryUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come before the sink and the hook are installed, since a reset after
        // them could undo both.
        platform::Logger::resetForTesting();
        platform::Logger::setConsoleEnabled(false);
        platform::Logger::addSink(sink);
        // The hook captures this, so it must not be called once the fixture is gone. TearDown
        // resets the logger while the members still exist.
        platform::Logger::setAssertionHook(
            [this](const platform::AssertionFailure& failure) { assertions.push_back(failure.message); });
    }
    void TearDown() override { platform::Logger::resetForTesting(); }

    // The fixture keeps its own reference next to the one it hands to the logger, so tests can
    // read the warnings directly.
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::vector<QString> assertions;
    // What the server sends, parsed as the program parses it.
    const Value json = platform::JSON::parse(R"({
        "null": null, "true": true, "false": false, "zero": 0, "n42": 42, "n12_7": 12.7, "neg": -3,
        "big": 5000000000, "sTrue": "true", "sYes": "Yes", "s1": "1", "sFalse": "false", "sNo": "no",
        "s0": "0", "sEmpty": "", "s12": "12", "array": [1], "dict": {"a": 1}
    })",
        platform::JSON::Fragments::Allowed);
};

} // namespace

// Runs each sample through the string, bool, integer, unsigned and double readers, so a row shows
// how one stored value looks to all of them.
TEST_F(DictionaryUtilityTest, ReadersAcceptOnlyTheirKinds)
{
    // Stops here if parsing failed, because otherwise the rows would fail one by one for a reason
    // that has nothing to do with the readers.
    ASSERT_TRUE(json.isDictionary());
    // The unsigned reader gets the default 5, which separates a stored zero from a fallback:
    // "zero" reads as 0, while "absent" reads as 5.
    struct Row {
        const char* key;
        const char* string; // stringForKey; nullptr for nil
        bool flag; // boolForKey
        bool flagDefaultYes; // boolForKey(…, YES)
        std::int32_t integer;
        std::uint32_t unsignedDefault5;
        double real;
    };
    // JSON booleans read as the numbers 1 and 0, also in text form, and 12.7 is cut to 12 by the
    // integer readers. Strings never count as numbers here, so "s12" gives 0, or 5 where that is
    // the default.
    const Row rows[] = {
        { "absent", nullptr, false, true, 0, 5, 0.0 },
        { "null", nullptr, false, true, 0, 5, 0.0 },
        { "true", "1", true, true, 1, 1, 1.0 },
        { "false", "0", false, false, 0, 0, 0.0 },
        { "zero", "0", false, false, 0, 0, 0.0 },
        { "n42", "42", true, true, 42, 42, 42.0 },
        { "n12_7", "12.7", true, true, 12, 12, 12.7 },
        { "sTrue", "true", true, true, 0, 5, 0.0 },
        { "sYes", "Yes", true, true, 0, 5, 0.0 },
        { "s1", "1", true, true, 0, 5, 0.0 },
        { "sFalse", "false", false, true, 0, 5, 0.0 },
        { "sNo", "no", false, true, 0, 5, 0.0 }, // the defaulted reader ignores strings
        { "s0", "0", false, true, 0, 5, 0.0 },
        { "sEmpty", "", false, true, 0, 5, 0.0 },
        { "s12", "12", true, true, 0, 5, 0.0 }, // numeric strings are not numbers
        { "array", nullptr, false, true, 0, 5, 0.0 },
        { "dict", nullptr, false, true, 0, 5, 0.0 },
    };
    for (const Row& row : rows) {
        const QString key = QString::fromLatin1(row.key);
        SCOPED_TRACE(row.key);
        const QString string = stringForKey(json, key);
        // Nil is tested with isNull() because Qt compares a null QString equal to an empty one, so
        // a comparison with "" could not tell the two apart.
        if (row.string)
            EXPECT_EQ(string, QString::fromUtf8(row.string));
        else
            EXPECT_TRUE(string.isNull());
        EXPECT_EQ(boolForKey(json, key), row.flag);
        // With an explicit default of true, a stored false must still win, as in the rows "false"
        // and "zero". The strings "false", "no" and "0" fall back to true instead.
        EXPECT_EQ(boolForKey(json, key, true), row.flagDefaultYes);
        EXPECT_EQ(integerForKey(json, key), row.integer);
        EXPECT_EQ(unsignedIntegerForKey(json, key, 5), row.unsignedDefault5);
        EXPECT_DOUBLE_EQ(doubleForKey(json, key), row.real);
    }
    // 5000000000 is above the 32-bit unsigned limit of 4294967295, so this fails if the value
    // passes through a 32-bit integer on its way.
    EXPECT_EQ(int64ForKey(json, QStringLiteral("big")), 5000000000LL);
    // The string "true" satisfies boolForKey but is no number, so the double reader returns the
    // caller's 2.5.
    EXPECT_DOUBLE_EQ(doubleForKey(json, QStringLiteral("sTrue"), 2.5), 2.5);
}

TEST_F(DictionaryUtilityTest, BoolReaderWarnsOnlyForOtherKinds)
{
    EXPECT_FALSE(boolForKey(json, QStringLiteral("array")));
    EXPECT_FALSE(boolForKey(json, QStringLiteral("null")));
    // One warning each for the array and for JSON null: a null that is present counts as a wrong
    // kind, unlike a key that is absent.
    ASSERT_EQ(sink->warnings.size(), 2u);
    EXPECT_TRUE(sink->warnings[0].startsWith(
        QStringLiteral("boolForKey only works on NSNumber and NSString objects. Attempted with object: ")));
    // Cleared so that the last check covers only the two calls below, an absent key and a string
    // that reads as false, which must both stay silent.
    sink->warnings.clear();
    boolForKey(json, QStringLiteral("absent"));
    boolForKey(json, QStringLiteral("sNo"));
    EXPECT_TRUE(sink->warnings.empty());
}

// Without a kind, the reader only turns JSON null into nil. With a kind, a mismatch also gives nil
// and logs a warning that names the key and the value found.
TEST_F(DictionaryUtilityTest, SafeObjectForKeyDropsNullAndChecksKinds)
{
    EXPECT_FALSE(safeObjectForKey(json, QStringLiteral("null")).isValid());
    EXPECT_EQ(safeObjectForKey(json, QStringLiteral("array")), Value(Value::Array { 1 }));
    // Null is dropped before the kind is compared, so asking for a string here gives nil without
    // the mismatch warning that 42 causes below.
    EXPECT_FALSE(safeObjectForKey(json, QStringLiteral("null"), Value::Type::String).isValid());
    EXPECT_TRUE(sink->warnings.empty());
    EXPECT_FALSE(safeObjectForKey(json, QStringLiteral("n42"), Value::Type::String).isValid());
    ASSERT_EQ(sink->warnings.size(), 1u);
    EXPECT_TRUE(sink->warnings[0].startsWith(QStringLiteral("Expected string for key n42 but found 42")))
        << sink->warnings[0].toStdString();
    // Booleans are numbers, as the server's JSON makes them.
    EXPECT_TRUE(safeObjectForKey(json, QStringLiteral("true"), Value::Type::Int).isValid());
    // The number kinds stand in for each other in both directions: 12.7 passes when Bool is asked
    // for, just as true passes for Int.
    EXPECT_TRUE(safeObjectForKey(json, QStringLiteral("n12_7"), Value::Type::Bool).isValid());
    EXPECT_EQ(safeObjectForKey(json, QStringLiteral("dict"), Value::Type::Dictionary)["a"], Value(1));
}

TEST_F(DictionaryUtilityTest, NonDictionaryReceiverReadsAsNil)
{
    // The receivers are nil, JSON null, a string and an array. The array holds the very value
    // searched for below, which shows that its elements are not searched. Defaults such as true
    // and 7 must still come back, and nothing is logged.
    for (const Value& receiver :
        { Value(), Value::null(), Value(QStringLiteral("x")), Value(Value::Array { 1 }) }) {
        EXPECT_FALSE(safeObjectForKey(receiver, QStringLiteral("a")).isValid());
        EXPECT_TRUE(stringForKey(receiver, QStringLiteral("a")).isNull());
        EXPECT_FALSE(boolForKey(receiver, QStringLiteral("a")));
        EXPECT_TRUE(boolForKey(receiver, QStringLiteral("a"), true));
        EXPECT_EQ(unsignedIntegerForKey(receiver, QStringLiteral("a"), 7), 7u);
        EXPECT_TRUE(keyForUniqueObject(receiver, Value(1)).isNull());
        EXPECT_FALSE(hasObject(receiver, Value(1), QStringLiteral("a")));
    }
    EXPECT_TRUE(sink->warnings.empty());
}

TEST_F(DictionaryUtilityTest, FindsKeysByValue)
{
    // The value 1 sits under both "a" and "c" to provoke the duplicate case, while 2 is unique.
    const Value d = Value::Dictionary { { "a", 1 }, { "b", 2 }, { "c", 1 } }.build();
    EXPECT_TRUE(hasObject(d, Value(2), QStringLiteral("b")));
    EXPECT_FALSE(hasObject(d, Value(2), QStringLiteral("x")));
    EXPECT_EQ(keyForUniqueObject(d, Value(2)), QStringLiteral("b"));
    // Checked before the duplicate lookup, so that the single assertion counted afterwards can
    // only come from that lookup.
    EXPECT_TRUE(assertions.empty());
    // A duplicate raises an assertion but still returns a key, here "a". A value that is not found
    // gives a null string instead.
    EXPECT_EQ(keyForUniqueObject(d, Value(1)), QStringLiteral("a"));
    ASSERT_EQ(assertions.size(), 1u);
    EXPECT_TRUE(assertions[0].startsWith(QStringLiteral("Found multiple keys")))
        << assertions[0].toStdString();
    EXPECT_TRUE(keyForUniqueObject(d, Value(3)).isNull());
}

TEST_F(DictionaryUtilityTest, WritersSkipNilAndEmptyValues)
{
    Value::Dictionary d { { "keep", "old" } };
    // Writing nil leaves the old entry in place; it neither removes nor overwrites it.
    setObjectOrNil(d, Value(), QStringLiteral("keep"));
    EXPECT_EQ(d.value(QStringLiteral("keep")), Value("old"));
    // Nil, null, numbers and booleans are skipped along with the empty string, array and byte
    // array. All are written to the same key, so one check afterwards covers the whole list.
    for (const Value& skipped : { Value(), Value(QStringLiteral("")), Value(42), Value(true), Value::null(),
             Value(Value::Array {}), Value(QByteArray()) })
        setObjectWithNonZeroLength(d, skipped, QStringLiteral("nz"));
    EXPECT_FALSE(d.contains(QStringLiteral("nz")));
    setObjectWithNonZeroLength(d, Value("x"), QStringLiteral("nz"));
    EXPECT_EQ(d.value(QStringLiteral("nz")), Value("x"));
    setObjectOrEmptyStringForNil(d, Value(), QStringLiteral("empty"));
    EXPECT_EQ(d.value(QStringLiteral("empty")), Value(""));
    setBool(d, true, QStringLiteral("b"));
    EXPECT_TRUE(d.value(QStringLiteral("b")).isBool());

    replaceKey(d, QStringLiteral("keep"), QStringLiteral("kept"));
    EXPECT_FALSE(d.contains(QStringLiteral("keep")));
    EXPECT_EQ(d.value(QStringLiteral("kept")), Value("old"));
    // A null new key makes the replacement a plain removal: "kept" disappears and its value is
    // stored nowhere else.
    replaceKey(d, QStringLiteral("kept"), QString());
    EXPECT_FALSE(d.contains(QStringLiteral("kept")));
    // When the old key is absent, the new key must not appear, not even with a nil value.
    replaceKey(d, QStringLiteral("absent"), QStringLiteral("other"));
    EXPECT_FALSE(d.contains(QStringLiteral("other")));
    // A null key must be tolerated; the call after it removes a real entry.
    ts_safeRemoveObjectForKey(d, QString());
    ts_safeRemoveObjectForKey(d, QStringLiteral("b"));
    EXPECT_FALSE(d.contains(QStringLiteral("b")));
}

TEST_F(DictionaryUtilityTest, DeepCopyRefusesWhatPropertyListsCannotHold)
{
    // Nests a dictionary in an array in a dictionary, so the comparison fails if the copy loses
    // anything at a deeper level.
    const Value plist
        = Value::Dictionary { { "a", Value::Array { 1, "x", Value::Dictionary { { "d", 1.5 } } } } }.build();
    EXPECT_EQ(mutableDeepCopy(plist), plist);
    EXPECT_FALSE(mutableDeepCopy(json).isValid()); // holds JSON null
    EXPECT_FALSE(mutableDeepCopy(Value()).isValid());
}
