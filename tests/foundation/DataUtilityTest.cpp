#include "foundation/DataUtility.h"

#include "support/ExpectAssertions.h"

#include "platform/base/FileIO.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

#include <cmath>

using platform::Value;

TEST(DataUtilityJSON, RefusesUnwritableObjectsBeforeTheWriter)
{
    struct Case {
        const char* name;
        Value object;
    };
    const Case cases[] = {
        { "date inside", Value::Array { Value(platform::Date::fromTimeIntervalSince1970(5)) }.build() },
        { "NaN inside", Value::Dictionary { { "n", Value(std::nan("")) } }.build() },
        { "string at the top", Value("text") },
        { "data inside", Value::Array { Value(QByteArray("x")) }.build() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ExpectAssertions log(1);
        platform::ErrorPtr error;
        EXPECT_TRUE(TSJSONDataFromObject(c.object, false, &error).isNull()) << c.name;
        EXPECT_EQ(log.assertions(), 1) << c.name;
        EXPECT_EQ(error, nullptr) << c.name;
        EXPECT_EQ(log.count(platform::LogFlagError, "Error generating JSON data"), 0) << c.name;
        EXPECT_EQ(log.count(platform::LogFlagError, "can't serialize object into JSON"), 1) << c.name;
    }
}

TEST(DataUtilityJSON, CompactKeepsTheEscapedSlashOnlyDictionaryPrettyDropsIt)
{
    const Value dict = Value::Dictionary { { "u", Value("a/b") } }.build();
    const Value array = Value::Array { Value("a/b") }.build();
    EXPECT_EQ(ts_jsonString(dict), QStringLiteral("{\"u\":\"a\\/b\"}"));
    EXPECT_TRUE(ts_jsonStringPrettyPrinted(dict).contains(QStringLiteral("\"a/b\"")));
    EXPECT_FALSE(ts_jsonStringPrettyPrinted(dict).contains(QStringLiteral("\\/")));
    EXPECT_TRUE(ts_jsonStringPrettyPrinted(array).contains(QStringLiteral("a\\/b")));
    EXPECT_TRUE(ts_jsonString(Value("not a container")).isNull());
}

TEST(DataUtilityJSON, ReadingNeedsAContainerAtTheTop)
{
    {
        testsupport::ExpectAssertions log;
        EXPECT_FALSE(ts_objectFromJSON(QByteArray("42")).isValid());
        EXPECT_FALSE(ts_objectFromJSON(QStringLiteral("\"text\"")).isValid());
        EXPECT_EQ(log.count(platform::LogFlagError, "Error parsing JSON data"), 2);
    }
    testsupport::ExpectAssertions log;
    platform::ErrorPtr error;
    EXPECT_FALSE(ts_objectFromJSONWithError(QByteArray("{\"a\":"), &error).isValid());
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(log.lines().empty()); // handed to the caller, not logged
    EXPECT_EQ(ts_objectFromJSON(QStringLiteral("{\"a\":[1]}"))["a"].at(0).toInt64(), 1);
}

TEST(DataUtilityJSON, FilesOfTheWrongKindMissingOrEmpty)
{
    const QString folder = platform::Paths::tmp() + QStringLiteral("/json-files");
    QDir().mkpath(folder);
    ASSERT_TRUE(platform::writeFileAtomically(folder + "/array.json", "[1,2]"));
    ASSERT_TRUE(platform::writeFileAtomically(folder + "/dict.json", "{\"k\":true}"));
    ASSERT_TRUE(platform::writeFileAtomically(folder + "/empty.json", ""));
    ASSERT_TRUE(platform::writeFileAtomically(folder + "/broken.json", "{"));

    struct Case {
        const char* file;
        bool wantDictionary;
        bool valid;
        const char* logged; // nullptr: silent
    };
    const Case cases[] = {
        { "array.json", true, false, "Expected NSDictionary, but parsed a NSArray instead." },
        { "dict.json", false, false, "Expected NSArray, but parsed a NSDictionary instead." },
        { "array.json", false, true, nullptr },
        { "dict.json", true, true, nullptr },
        { "missing.json", true, false, nullptr },
        { "empty.json", false, false, nullptr },
        { "broken.json", true, false, "Error parsing JSON data" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ExpectAssertions log;
        const QString path = folder + "/" + c.file;
        const Value v = c.wantDictionary ? dictionaryWithJSONFile(path) : arrayWithJSONFile(path);
        EXPECT_EQ(v.isValid(), c.valid) << c.file;
        if (c.logged)
            EXPECT_EQ(log.count(platform::LogFlagError, c.logged), 1) << c.file;
        else
            EXPECT_TRUE(log.lines().empty()) << c.file;
    }
}

TEST(DataUtility, Utf8StringRefusesInvalidBytes)
{
    EXPECT_EQ(utf8String(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
    EXPECT_TRUE(utf8String(QByteArray("caf\xc3")).isNull());
    EXPECT_TRUE(utf8String(QByteArray("\xff\xfe")).isNull());
    EXPECT_FALSE(utf8String(QByteArray("", 0)).isNull());
}

TEST(DataUtility, PropertyListValidity)
{
    struct Case {
        const char* name;
        Value object;
        bool valid;
        const char* warning;
    };
    const Value date = Value(platform::Date::fromTimeIntervalSince1970(0));
    const Case cases[] = {
        { "string at the root", Value("s"), false, "Property list root must be a dictionary or array" },
        { "numbers and a date",
            Value::Dictionary { { "a", Value::Array { 1, 2.5, true }.build() }, { "d", date } }.build(), true,
            nullptr },
        { "null inside", Value::Array { Value::null() }.build(), false,
            "Property list objects must be foundation objects" },
        { "empty array", Value::Array {}.build(), true, nullptr },
        { "nested null",
            Value::Dictionary { { "x", Value::Array { Value("a"), Value::null() }.build() } }.build(), false,
            "must be foundation objects" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ExpectAssertions log;
        EXPECT_EQ(ts_isValidPropertyList(c.object), c.valid) << c.name;
        if (c.warning)
            EXPECT_EQ(log.count(platform::LogFlagWarning, c.warning), 1) << c.name;
        else
            EXPECT_TRUE(log.lines().empty()) << c.name;
    }
}

TEST(DataUtilityCompression, RoundTripsCompressibleAndIncompressibleText)
{
    const QString cases[] = {
        QStringLiteral("a"), // too short for LZF to shrink
        QStringLiteral("Hi."),
        QStringLiteral("ÆØÅ ☃ 😀"),
        QString(QStringLiteral("The quick brown fox jumps over the lazy dog. ")).repeated(40),
        QStringLiteral("q8Zr!kP2@xV7"),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const auto n = static_cast<std::uint32_t>(text.toUtf8().size());
        const QByteArray block = copyCompressedDataWithNumberOfBytes(text, n);
        ASSERT_FALSE(block.isEmpty()) << text.toStdString();
        EXPECT_EQ(copyUncompressedStringWithNumberOfBytes(block, n), text) << text.toStdString();
        if (text.size() < 100) { // without a length, room is ten times the block
            EXPECT_EQ(copyUncompressedStringWithNumberOfBytes(block, 0), text) << text.toStdString();
        }
    }
    const QString longText = cases[3];
    EXPECT_LT(copyCompressedData(longText.toUtf8()).size(), longText.toUtf8().size() / 4);
}

TEST(DataUtilityCompression, RefusesEmptyCorruptAndTooSmall)
{
    const QByteArray text = QByteArray("abcabcabcabcabcabcabcabcabcabcabcabcabcabc");
    const QByteArray block = copyCompressedData(text);
    ASSERT_FALSE(block.isNull());
    EXPECT_TRUE(copyCompressedData(QByteArray()).isNull());
    EXPECT_TRUE(copyCompressedDataWithNumberOfBytes(QString(""), 5).isNull());
    EXPECT_TRUE(copyUncompressedDataWithNumberOfBytes(QByteArray(), 10).isNull());
    EXPECT_TRUE(
        copyUncompressedDataWithNumberOfBytes(block, static_cast<std::uint32_t>(text.size() - 1)).isNull());
    QByteArray unknownMarker = block;
    unknownMarker[0] = 7;
    EXPECT_TRUE(copyUncompressedDataWithNumberOfBytes(unknownMarker, 100).isNull());
    const QByteArray stored = copyCompressedData("xy");
    EXPECT_TRUE(copyUncompressedDataWithNumberOfBytes(stored, 1).isNull());
    EXPECT_EQ(copyUncompressedDataWithNumberOfBytes(stored, 2), QByteArray("xy"));
}

TEST(DataUtility, PropertyListFromFile)
{
    const QString path = platform::Paths::tmp() + QStringLiteral("/list.plist");
    ASSERT_TRUE(platform::writeFileAtomically(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>n</key><integer>3</integer></dict></plist>\n"));
    platform::ErrorPtr error;
    EXPECT_EQ(ts_propertyListFromFile(path, &error)["n"].toInt64(), 3);
    EXPECT_EQ(error, nullptr);
    ASSERT_TRUE(platform::writeFileAtomically(path, "<plist><dict><key>"));
    EXPECT_FALSE(ts_propertyListFromFile(path, &error).isValid());
    EXPECT_NE(error, nullptr);
    error.reset();
    EXPECT_FALSE(ts_propertyListFromFile(path + QStringLiteral(".missing"), &error).isValid());
    EXPECT_NE(error, nullptr);
}
