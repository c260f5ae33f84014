#include "platform/base/JSON.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <random>
#include <utility>

using platform::Value;
namespace JSON = platform::JSON;

namespace {

Value parse(const char* text, QString* error = nullptr)
{
    return JSON::parse(QByteArray(text), JSON::Fragments::Allowed, error);
}

QByteArray write(const Value& v, JSON::WriteOptions options = {}, QString* error = nullptr)
{
    return JSON::write(v, options, error);
}

} // namespace

TEST(JSON, ReadsEveryKind)
{
    const Value v
        = parse(R"({"s":"text","i":-42,"d":0.5,"t":true,"f":false,"n":null,"a":[1,[2]],"o":{"k":"v"}})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v["s"].toString(), "text");
    EXPECT_EQ(v["i"].type(), Value::Type::Int);
    EXPECT_EQ(v["i"].toInt64(), -42);
    EXPECT_EQ(v["d"].type(), Value::Type::Double);
    EXPECT_EQ(v["d"].toDouble(), 0.5);
    EXPECT_TRUE(v["t"].isBool());
    EXPECT_TRUE(v["t"].toBool());
    EXPECT_FALSE(v["f"].toBool());
    EXPECT_TRUE(v["n"].isNull());
    EXPECT_EQ(v["a"].size(), 2u);
    EXPECT_EQ(v["a"].at(1).at(0).toInt64(), 2);
    EXPECT_EQ(v["o"]["k"].toString(), "v");
    EXPECT_EQ(v.keys(), (std::vector<QString> { "s", "i", "d", "t", "f", "n", "a", "o" }));
    // An empty string is empty, not missing.
    const Value e = parse(R"([""])");
    EXPECT_FALSE(e.at(0).toString().isNull());
    EXPECT_TRUE(e.at(0).toString().isEmpty());
}

TEST(JSON, NumberKinds)
{
    struct Case {
        const char* text;
        Value::Type type;
        double value;
    };
    const Case cases[] = {
        { "[0]", Value::Type::Int, 0 },
        { "[-9223372036854775808]", Value::Type::Int, -9223372036854775808.0 },
        { "[9223372036854775807]", Value::Type::Int, 9223372036854775807.0 },
        { "[9223372036854775808]", Value::Type::UInt, 9223372036854775808.0 },
        { "[18446744073709551615]", Value::Type::UInt, 18446744073709551615.0 },
        { "[18446744073709551616]", Value::Type::Double, 18446744073709551616.0 },
        { "[-9223372036854775809]", Value::Type::Double, -9223372036854775809.0 },
        { "[123456789012345678901234567890]", Value::Type::Double, 123456789012345678901234567890.0 },
        { "[1.0]", Value::Type::Double, 1.0 },
        { "[1e3]", Value::Type::Double, 1000.0 },
        { "[-2.5E-3]", Value::Type::Double, -0.0025 },
        // Nineteen significant digits and more, with a fraction or an exponent.
        { "[3.14159265358979323846]", Value::Type::Double, 3.14159265358979323846 },
        { "[-1234567890123456789.5]", Value::Type::Double, -1234567890123456789.5 },
        { "[12345678901234567890e-5]", Value::Type::Double, 12345678901234567890e-5 },
        { "[2.7182818284590452353602874e300]", Value::Type::Double, 2.7182818284590452353602874e300 },
        { "[1.0000000000000000000000001]", Value::Type::Double, 1.0 },
        { "[-0.1234567890123456789012]", Value::Type::Double, -0.1234567890123456789012 },
        { "[0.9999999999999999999999]", Value::Type::Double, 1.0 },
        { "[0.000000000000000000000000000012345678901234567890]", Value::Type::Double,
            0.000000000000000000000000000012345678901234567890 },
        // White space between a long number and what follows it.
        { "[ 3.14159265358979323846 \r\n\t]", Value::Type::Double, 3.14159265358979323846 },
        // Longer than seventeen characters with seventeen digits, or more digits than that.
        { "[3.4102306920762286]", Value::Type::Double, 3.4102306920762286 },
        { "[-9007199254740993.0]", Value::Type::Double, -9007199254740992.0 },
        { "[2.2250738585072014e-308]", Value::Type::Double, 2.2250738585072014e-308 },
        { "[1.7976931348623157e308]", Value::Type::Double, 1.7976931348623157e308 },
        { "[-0.000000000000000012345]", Value::Type::Double, -0.000000000000000012345 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const Value v = parse(c.text, &error);
        ASSERT_TRUE(v.isArray()) << error.toStdString();
        EXPECT_EQ(v.at(0).type(), c.type);
        EXPECT_EQ(v.at(0).toDouble(), c.value);
    }
    EXPECT_EQ(parse("[18446744073709551615]").at(0).toUInt64(), UINT64_MAX);
    // A big integer inside a string is left alone while the number beside it is read as a double.
    const Value mixed = parse(R"(["123456789012345678901234567890", 99999999999999999999999])");
    EXPECT_EQ(mixed.at(0).toString(), "123456789012345678901234567890");
    EXPECT_EQ(mixed.at(1).type(), Value::Type::Double);
    // The same long number alone, inside an object, and among others.
    EXPECT_EQ(parse("3.14159265358979323846").toDouble(), 3.14159265358979323846);
    const Value inObject = parse(R"({"a": 0.1234567890123456789012, "b": [1, 6.02214076000000000000e23]})");
    EXPECT_EQ(inObject["a"].toDouble(), 0.1234567890123456789012);
    EXPECT_EQ(inObject["b"].at(1).toDouble(), 6.02214076e23);
    EXPECT_EQ(parse(" -2.7182818284590452353602874e-3 \n").toDouble(), -2.7182818284590452353602874e-3);
}

TEST(JSON, FractionsOfSeventeenDigitsReadAsTheirNearestDouble)
{
    // A feed's scores are written as their shortest round trip, up to seventeen digits: read the
    // same as the standard library reads them, at every place of the point and with exponents.
    std::mt19937_64 rng(11);
    QByteArray array = "[";
    std::vector<double> expected;
    for (int i = 0; i < 3000; ++i) {
        // A first digit of 1-9, then the point after one to sixteen of the seventeen digits.
        QByteArray number = i % 2 ? "-" : "";
        for (int digit = 0; digit < 17; ++digit) {
            if (digit == 1 + i % 16)
                number += '.';
            number += static_cast<char>(digit ? '0' + rng() % 10 : '1' + rng() % 9);
        }
        if (i % 3 == 1)
            number += "e-" + QByteArray::number(i % 300);
        double d = 0;
        std::from_chars(number.constData(), number.constData() + number.size(), d);
        expected.push_back(d);
        array += (i ? "," : "") + number;
    }
    array += "]";
    const Value v = JSON::parse(array, JSON::Fragments::Refused);
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(v.at(i).toDouble(), expected[i]) << i;
}

TEST(JSON, UnicodeAndEscapes)
{
    const Value v = parse(R"(["caf\u00e9 café", "\ud83d\ude00😀", "a\/b\"\\\b\f\n\r\t", "nul\u0000x"])");
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v.at(0).toString(), QString::fromUtf8("café café"));
    EXPECT_EQ(v.at(1).toString(), QString::fromUtf8("😀😀"));
    EXPECT_EQ(v.at(1).toString().size(), 4); // two surrogate pairs
    EXPECT_EQ(v.at(2).toString(), QString::fromUtf8("a/b\"\\\b\f\n\r\t"));
    EXPECT_EQ(v.at(3).toString().size(), 5);
    EXPECT_EQ(v.at(3).toString().at(3), QChar(0));
}

TEST(JSON, DecodesUtf8AtEveryAlignment)
{
    // Runs of ASCII longer and shorter than a machine word between two-, three- and four-byte
    // characters, shifted through every starting offset, as keys and as values.
    const QByteArray pieces[] = { "a", "abcdefghijk", "é", "東京", "😀", "Ωmega", "plain text run", "ü" };
    for (int shift = 0; shift < 9; ++shift) {
        QByteArray text(shift, 'x');
        for (int i = 0; i < 24; ++i)
            text += pieces[(i * 5 + shift) % std::size(pieces)];
        SCOPED_TRACE(text.toStdString());
        const Value v = JSON::parse("{\"" + text + "\":\"" + text + "\"}", JSON::Fragments::Allowed);
        ASSERT_TRUE(v.isDictionary());
        EXPECT_EQ(v.keys().at(0), QString::fromUtf8(text));
        EXPECT_EQ(v.entries().at(0).second.toString(), QString::fromUtf8(text));
    }
}

TEST(JSON, StringsOfEveryLengthAroundTheBlockSteps)
{
    // Lengths around the sixteen-byte steps of the ASCII widening and around the longest string
    // kept in a shared block, all ASCII or ending in a character of two, three or four bytes.
    const QByteArray endings[] = { "", "é", "東", "😀" };
    for (const int length : { 1, 15, 16, 17, 31, 32, 33, 509, 510, 511, 512, 513, 2000 }) {
        for (const QByteArray& ending : endings) {
            QByteArray array = "[";
            std::vector<QString> expected;
            for (int copy = 0; copy < 3; ++copy) {
                QByteArray text(length, static_cast<char>('a' + copy));
                text += ending;
                array += (copy ? ",\"" : "\"") + text + "\"";
                expected.push_back(QString::fromUtf8(text));
            }
            array += "]";
            SCOPED_TRACE(length);
            SCOPED_TRACE(ending.toStdString());
            const Value v = JSON::parse(array, JSON::Fragments::Refused);
            ASSERT_EQ(v.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(v.at(i).toString(), expected[i]);
                EXPECT_EQ(v.at(i).toString().utf16()[expected[i].size()], u'\0');
            }
        }
    }
}

TEST(JSON, StringValuesEndAtTheirClosingQuote)
{
    // A string value's text is taken up to the quote before the next token, over any white space
    // there, and with whatever follows it in the same sixteen bytes: more strings, characters
    // beyond ASCII, backslashes.
    const QByteArray gaps[] = { "", " ", "\r\n\t  " };
    const QByteArray endings[] = { "", "é", "東" };
    for (int length = 0; length <= 34; ++length) {
        for (const QByteArray& gap : gaps) {
            for (const QByteArray& ending : endings) {
                QByteArray text;
                for (int i = 0; i < length; ++i)
                    text += static_cast<char>('a' + i % 26);
                text += ending;
                const QByteArray doc
                    = "{\"k\":[\"" + text + "\"" + gap + ",\"\\\"éé\"" + gap + "]" + gap + "}";
                SCOPED_TRACE(doc.toStdString());
                const Value v = JSON::parse(doc, JSON::Fragments::Refused);
                ASSERT_EQ(v["k"].size(), 2u);
                EXPECT_EQ(v["k"].at(0).toString(), QString::fromUtf8(text));
                EXPECT_EQ(v["k"].at(0).toString().utf16()[v["k"].at(0).toString().size()], u'\0');
                EXPECT_EQ(v["k"].at(1).toString(), QStringLiteral("\"éé"));
            }
        }
    }
    // An escape or a raw control character at every place of a text of two blocks and more.
    const QString plain = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzé");
    for (int at = 0; at <= 36; ++at) {
        SCOPED_TRACE(at);
        const QByteArray before = plain.left(at).toUtf8();
        const QByteArray after = plain.mid(at).toUtf8();
        EXPECT_EQ(
            JSON::parse("[\"" + before + "\\n" + after + "\"]", JSON::Fragments::Refused).at(0).toString(),
            plain.left(at) + u'\n' + plain.mid(at));
        EXPECT_EQ(
            JSON::parse("[\"" + before + "\\\"" + after + "\"]", JSON::Fragments::Refused).at(0).toString(),
            plain.left(at) + u'"' + plain.mid(at));
        QString error;
        EXPECT_FALSE(
            JSON::parse("[\"" + before + "\x01" + after + "\"]", JSON::Fragments::Refused, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(JSON, LongTextsMostlyBeyondAscii)
{
    // Texts too long for the shared blocks are decoded into room for one unit per byte and then cut
    // to what they took: far less for these, whose characters take two, three or four bytes each.
    for (const QByteArray& piece :
        { QByteArray("東京"), QByteArray("😀"), QByteArray("Ωé"), QByteArray("東a") }) {
        const QByteArray text = piece.repeated(400);
        SCOPED_TRACE(piece.toStdString());
        const Value v = JSON::parse("{\"" + text + "\":[\"" + text + "\"]}", JSON::Fragments::Refused);
        ASSERT_TRUE(v.isDictionary());
        const QString expected = QString::fromUtf8(text);
        EXPECT_EQ(v.keys().at(0), expected);
        const QString value = v.entries().at(0).second.at(0).toString();
        EXPECT_EQ(value, expected);
        EXPECT_EQ(value.utf16()[expected.size()], u'\0');
    }
}

TEST(JSON, StringsReadSideBySideStayIndependent)
{
    // Strings of one document share storage; changing one, while its neighbours live and after
    // they are gone, must leave the others intact and keep each text null-terminated.
    const QByteArray text = R"(["first string here", "second", "ünïcode third", "fourth one"])";
    QString kept;
    {
        const Value v = JSON::parse(text, JSON::Fragments::Allowed);
        ASSERT_EQ(v.size(), 4u);
        for (const Value& e : v.elements())
            EXPECT_EQ(e.toString().utf16()[e.toString().size()], u'\0');
        QString first = v.at(0).toString();
        first.append(QStringLiteral(" and more text appended"));
        first[0] = u'F';
        EXPECT_EQ(first, "First string here and more text appended");
        EXPECT_EQ(v.at(0).toString(), "first string here");
        EXPECT_EQ(v.at(1).toString(), "second");
        kept = v.at(1).toString();
    }
    // Now the only holder of the shared storage: growing it may reuse the space behind it.
    kept.append(QStringLiteral(" grows past its old neighbours, well past them"));
    EXPECT_EQ(kept, "second grows past its old neighbours, well past them");
    kept.prepend(u'>');
    EXPECT_EQ(kept.left(7), ">second");
}

TEST(JSON, KeysSharedAcrossParsesStayCorrect)
{
    // Keys are remembered between parses on a thread; long and short keys, repeated and new.
    const QByteArray longKey = "a_rather_long_key_name_beyond_sixteen_bytes";
    for (int i = 0; i < 3; ++i) {
        const QByteArray text = "{\"id\":" + QByteArray::number(i) + ",\"" + longKey + "\":1,\"" + longKey
            + "X\":2,\"k" + QByteArray::number(i) + "\":3,\"id\":4}";
        const Value v = JSON::parse(text, JSON::Fragments::Allowed);
        ASSERT_TRUE(v.isDictionary());
        EXPECT_EQ(v.keys(),
            (std::vector<QString> {
                "id", QString(longKey), QString(longKey + "X"), "k" + QString::number(i) }));
        EXPECT_EQ(v["id"].toInt64(), 4);
    }
}

TEST(JSON, DuplicateKeysKeepFirstPlaceAndLastValue)
{
    const Value v = parse(R"({"a":1,"b":2,"a":3,"c":{"a":4,"a":5},"b":6})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.keys(), (std::vector<QString> { "a", "b", "c" }));
    EXPECT_EQ(v["a"].toInt64(), 3);
    EXPECT_EQ(v["b"].toInt64(), 6);
    EXPECT_EQ(v["c"].size(), 1u);
    EXPECT_EQ(v["c"]["a"].toInt64(), 5);
    // Keys shared between parent and child objects do not count as duplicates of each other.
    const Value nested = parse(R"({"x":{"x":{"x":1}},"y":2})");
    EXPECT_EQ(nested.keys(), (std::vector<QString> { "x", "y" }));
    EXPECT_EQ(nested["x"]["x"]["x"].toInt64(), 1);
}

TEST(JSON, DuplicateKeysSeparatedByChildrenUsingThem)
{
    // The child uses the parent's key between the parent's two uses of it, and before its first.
    const Value v = parse(R"({"a":0,"c":{"a":1,"b":{"a":2}},"a":3,"b":4,"b":5})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.keys(), (std::vector<QString> { "a", "c", "b" }));
    EXPECT_EQ(v["a"].toInt64(), 3);
    EXPECT_EQ(v["b"].toInt64(), 5);
    EXPECT_EQ(v["c"].keys(), (std::vector<QString> { "a", "b" }));
    EXPECT_EQ(v["c"]["b"]["a"].toInt64(), 2);
}

TEST(JSON, ObjectsOfOneLeadingKeyAndOtherSizes)
{
    // Objects that begin with the same key but hold more, fewer or repeated keys than the last one.
    const Value v = parse(R"([{"k":1,"a":2,"b":3,"c":4,"d":5,"e":6},{"k":1},{"k":1,"a":2,"k":3},
        {"k":0,"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10},{"k":{"k":{"k":1,"z":2}}}])");
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v.at(0).keys(), (std::vector<QString> { "k", "a", "b", "c", "d", "e" }));
    EXPECT_EQ(v.at(1).keys(), (std::vector<QString> { "k" }));
    EXPECT_EQ(v.at(2).keys(), (std::vector<QString> { "k", "a" }));
    EXPECT_EQ(v.at(2)["k"].toInt64(), 3);
    EXPECT_EQ(v.at(3).size(), 11u);
    EXPECT_EQ(v.at(3)["j"].toInt64(), 10);
    EXPECT_EQ(v.at(4)["k"]["k"].keys(), (std::vector<QString> { "k", "z" }));
}

TEST(JSON, KeysUnlikeTheOneThatStoodThereLastTime)
{
    // A key is first checked against the one that stood in its place last time (after the same key,
    // or first in an object under the same key or at the top), here "cd" or a key of 16 bytes; the
    // key read must be the one written, whatever it shares with that.
    const char* const sixteen = "key_of_16_bytes_";
    struct Case {
        std::string taught; // the key in that place first
        std::string raw; // the key as written in the next object
        QString read;
    };
    std::vector<Case> cases = {
        { "cd", "cd", "cd" },
        { "cd", "cde", "cde" },
        { "cd", "c", "c" },
        { "cd", "ce", "ce" },
        { "cd", "", "" },
        { "cd", R"(c\u0064)", "cd" },
        { "cd", R"(c\")", "c\"" },
        { "c\\\"", R"(c\")", "c\"" },
        { "c\\\"", "c\\\\", "c\\" },
        { "c\\\\", R"(c\")", "c\"" },
        { sixteen, sixteen, sixteen },
        { sixteen, "key_of_16_bytes_!", "key_of_16_bytes_!" },
        { sixteen, "key_of_16_bytes", "key_of_16_bytes" },
        { sixteen, "key_of_16_bytes.", "key_of_16_bytes." },
    };
    // Keys of every length up to 16 against one that differs in its last byte or is one byte longer.
    for (std::size_t n = 1; n <= 16; ++n) {
        const std::string taught(sixteen, n);
        const std::string changed = taught.substr(0, n - 1) + '#';
        const std::string longer = taught + 'x';
        cases.push_back({ taught, changed, QString::fromStdString(changed) });
        cases.push_back({ taught, longer, QString::fromStdString(longer) });
    }
    // Where the key stands: the text around it and how to reach its object.
    const struct {
        const char* before;
        const char* after;
        Value (*object)(const Value&);
        bool afterA;
    } places[] = {
        { R"({"a":1,)", "}", [](const Value& v) { return v; }, true },
        { R"({"x":{)", "}}", [](const Value& v) { return v["x"]; }, false },
        { "{", "}", [](const Value& v) { return v; }, false },
        { R"({"x":[{)", "}]}", [](const Value& v) { return v["x"].at(0); }, false },
    };
    for (const auto& place : places) {
        for (const auto& c : cases) {
            const QByteArray first
                = QByteArray(place.before) + '"' + QByteArray::fromStdString(c.taught) + "\":2" + place.after;
            const QByteArray next
                = QByteArray(place.before) + '"' + QByteArray::fromStdString(c.raw) + "\":3" + place.after;
            // In one document, and in two, since what stood where is kept from one to the next.
            const Value both = JSON::parse("[" + first + "," + next + "]", JSON::Fragments::Allowed);
            ASSERT_EQ(both.size(), 2u) << next.constData();
            JSON::parse(first, JSON::Fragments::Allowed);
            const Value alone = JSON::parse(next, JSON::Fragments::Allowed);
            for (const Value& v : { both.at(1), alone }) {
                const Value object = place.object(v);
                const std::vector<QString> keys
                    = place.afterA ? std::vector<QString> { "a", c.read } : std::vector<QString> { c.read };
                EXPECT_EQ(object.keys(), keys) << next.constData();
                EXPECT_EQ(object.value(c.read).toInt64(), 3) << next.constData();
            }
        }
    }
}

TEST(JSON, EscapedKeysAndValues)
{
    // Escapes in keys and values, beside plain texts of every length around the 16-byte steps.
    const Value v = parse(
        R"({"k\u00e9y":"v\n\t\"q\\\/","kéy2":"😀\ud83d\ude00","plain_text_of_17b":"0123456789abcdef!"})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.keys(),
        (std::vector<QString> { QStringLiteral("kéy"), QStringLiteral("kéy2"), "plain_text_of_17b" }));
    EXPECT_EQ(v[QStringLiteral("kéy")].toString(), QStringLiteral("v\n\t\"q\\/"));
    EXPECT_EQ(v[QStringLiteral("kéy2")].toString(), QStringLiteral("😀😀"));
    EXPECT_EQ(v["plain_text_of_17b"].toString(), "0123456789abcdef!");
    QString error;
    EXPECT_FALSE(parse(R"(["\ud83d"])", &error).isValid());
    EXPECT_FALSE(parse("[\"a\x01\"]", &error).isValid());
}

TEST(JSON, ManyDistinctKeys)
{
    // More keys than a thread keeps between parses: the second parse starts from a fresh table.
    QByteArray text = "{";
    for (int i = 0; i < 10000; ++i)
        text += (i ? "," : "") + QByteArray("\"key") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    text += ",\"key17\":-1}";
    for (int round = 0; round < 2; ++round) {
        const Value v = JSON::parse(text, JSON::Fragments::Allowed);
        ASSERT_EQ(v.size(), 10000u);
        EXPECT_EQ(v["key9999"].toInt64(), 9999);
        EXPECT_EQ(v["key17"].toInt64(), -1);
        EXPECT_EQ(v.entries()[17].first, "key17");
    }
}

TEST(JSON, FragmentsOnlyWhenAllowed)
{
    QString error;
    EXPECT_EQ(JSON::parse("\"text\"", JSON::Fragments::Allowed).toString(), "text");
    EXPECT_EQ(JSON::parse("12", JSON::Fragments::Allowed).toInt64(), 12);
    EXPECT_FALSE(JSON::parse("\"text\"", JSON::Fragments::Refused, &error).isValid());
    EXPECT_TRUE(error.contains("fragments"));
    EXPECT_TRUE(JSON::parse("null", JSON::Fragments::Allowed).isNull());
    EXPECT_TRUE(JSON::parse(" [1] ", JSON::Fragments::Refused).isArray());
}

TEST(JSON, MalformedInputGivesInvalidValueAndMessage)
{
    const QByteArray deep = QByteArray(JSON::kMaxDepth + 1, '[') + QByteArray(JSON::kMaxDepth + 1, ']');
    const QByteArray cases[] = {
        "",
        "   ",
        "{",
        "[1,2",
        "{\"a\":",
        "{\"a\" 1}",
        "{a:1}",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[1e400]",
        "[+1]",
        "[NaN]",
        "[Infinity]",
        "[\"unterminated]",
        "[\"bad \\x escape\"]",
        "[\"\\ud800\"]", // lone high surrogate
        "[\"\\udc00\"]", // lone low surrogate
        "[\"tab\tinside\"]", // raw control character
        "[tru]",
        "[nul]",
        "[1] [2]",
        "[1] x",
        "{\"a\":1}}",
        "\xEF\xBB\xBF[1]x",
        "[\"\xC3\x28\"]", // invalid UTF-8
        "[\"\xED\xA0\x80\"]", // UTF-8 encoded surrogate
        "[\"\xF8\x88\x80\x80\x80\"]",
        QByteArray("[1,\0 2]", 7),
        deep,
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.left(40).toStdString());
        QString error;
        const Value v = JSON::parse(text, JSON::Fragments::Allowed, &error);
        EXPECT_FALSE(v.isValid());
        EXPECT_FALSE(error.isEmpty());
    }
    // Just inside the limit is fine.
    const QByteArray ok = QByteArray(JSON::kMaxDepth, '[') + QByteArray(JSON::kMaxDepth, ']');
    EXPECT_TRUE(JSON::parse(ok, JSON::Fragments::Allowed).isArray());
}

TEST(JSON, MessagesSayWhere)
{
    struct Case {
        QByteArray text;
        const char* where;
    };
    const Case cases[] = {
        { "[1,]", "line 1, column 4 (byte 3)" },
        { "{\"a\" 1}", "line 1, column 6 (byte 5)" },
        { "[\"\xC3\x28\"]", "line 1, column 3 (byte 2)" },
        { "[\n  1,\n  tru]", "line 3, column 3 (byte 9)" },
        { "[\"a\\ud800b\"]", "line 1, column 4 (byte 3)" },
        { "[1] [2]", "line 1, column 5 (byte 4)" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        EXPECT_FALSE(JSON::parse(c.text, JSON::Fragments::Allowed, &error).isValid());
        EXPECT_TRUE(error.contains(QLatin1String(c.where))) << error.toStdString();
    }
}

TEST(JSON, TruncatedDocumentsNeverParse)
{
    const QByteArray full
        = R"({"title":"Caf\u00e9 \ud83d\ude00","n":[1,2.5,-3e2,true,false,null],"o":{"k":"v/w"}})";
    for (qsizetype n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        QString error;
        EXPECT_FALSE(JSON::parse(full.left(n), JSON::Fragments::Refused, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(JSON::parse(full, JSON::Fragments::Allowed).isDictionary());
}

TEST(JSON, TextWithRoomAfterItIsReadOnlyToItsEnd)
{
    // A document cut short inside a larger allocation is read in place: the bytes after its end,
    // which would complete or extend it, must not count.
    struct Case {
        const char* full;
        qsizetype keep;
    };
    const Case cases[] = {
        { R"({"a":"x"}{"b":1})", 9 }, // complete, followed by more
        { R"([1,2,3])", 4 }, // cut inside an array
        { R"({"key":"value"})", 10 }, // cut inside a string
        { R"(12345)", 3 }, // a number cut short
        { R"("text")", 4 }, // a string without its closing quote
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        QByteArray text(c.full);
        text.reserve(text.size() + 256);
        text.append(QByteArray(200, ' ')).append("]}\"");
        text.truncate(c.keep);
        ASSERT_GE(text.capacity() - text.size(), 64);
        const QByteArray copy(text.constData(), text.size());
        QString inPlace, copied;
        EXPECT_EQ(JSON::parse(text, JSON::Fragments::Allowed, &inPlace),
            JSON::parse(copy, JSON::Fragments::Allowed, &copied));
        EXPECT_EQ(inPlace, copied);
    }
}

TEST(JSON, TextInAnAllocationWithRoomAfterItIsReadOnlyToItsEnd)
{
    // A text allocated at its exact size may still be read in place, when the allocator gave its
    // block more bytes than were asked for: whatever those bytes hold must not count.
    const char* const endings[] = { "]}\"", "345", "e\"}", ",{\"z\":" };
    const char* const texts[] = { R"({"a":"x"})", R"([1,2)", R"({"n":12)", R"({"k":"v)", "tru" };
    int withRoom = 0;
    for (const char* text : texts) {
        // Lengths around the allocator's size classes of a kilobyte or two, as a feed's lines have.
        for (qsizetype length = 1000; length < 2200; length += 41) {
            SCOPED_TRACE(length);
            const QByteArray body = QByteArray(length - qsizetype(std::strlen(text)), ' ') + text;
            QByteArray exact(body.constData(), body.size());
            auto& d = exact.data_ptr();
            char* const blockEnd = reinterpret_cast<char*>(d.d_ptr()) + malloc_usable_size(d.d_ptr());
            char* const after = exact.data() + exact.size() + 1; // past Qt's own null
            if (blockEnd - after >= 64) {
                ++withRoom;
                for (char* p = after; p < blockEnd; p += 4)
                    std::memcpy(p, endings[(p - after) / 4 % 4], std::min<std::ptrdiff_t>(4, blockEnd - p));
            }
            // The same bytes as raw data, whose allocation the reader cannot see: always copied.
            const QByteArray alone = QByteArray::fromRawData(body.constData(), body.size());
            QString inPlace, copied;
            const Value read = JSON::parse(exact, JSON::Fragments::Allowed, &inPlace);
            EXPECT_EQ(read, JSON::parse(alone, JSON::Fragments::Allowed, &copied));
            EXPECT_EQ(inPlace, copied);
        }
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator gives exactly what is asked for; the program's rounds up.
    EXPECT_GT(withRoom, 0);
#endif
}

TEST(JSON, RangeOfALargerTextReadsAsItsBytesAlone)
{
    // A line of a received chunk is read where it lies, with the chunk's next lines after it: what
    // follows the range must not complete, extend or spoil it.
    struct Case {
        const char* before;
        const char* range;
        const char* after;
    };
    const Case cases[] = {
        { "", "{\"a\":\"x\"}\n", "{\"b\":1}\n" }, // a whole line, more lines after it
        { "[0]\n", "{\"n\":12}\n", "345}\n" }, // a number inside, digits after the line
        { "", "7", "89\n" }, // a lone number at the top, digits right after it
        { "", "tru", "e\n" }, // a word cut short
        { "x", "{\"key\":\"val", "ue\"}\n" }, // cut inside a string that the rest would close
        { "", "[1,2", ",3]\n" }, // cut inside an array
        { "{}\n", "{\"a\":1}", "" }, // at the end of the text: copied, with nothing after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const QByteArray text = QByteArray(c.before) + c.range + c.after + QByteArray(100, ' ');
        const QByteArray alone(c.range);
        const qsizetype offset = qsizetype(std::strlen(c.before));
        QString inPlace, copied;
        const Value read = JSON::parse(text, offset, alone.size(), JSON::Fragments::Allowed, &inPlace);
        EXPECT_EQ(read, JSON::parse(alone, JSON::Fragments::Allowed, &copied));
        EXPECT_EQ(inPlace, copied);
    }
    const QByteArray text("[1]");
    for (const auto& [offset, length] :
        { std::pair<qsizetype, qsizetype> { -1, 2 }, { 2, 2 }, { 4, 0 }, { 0, -1 } }) {
        QString error;
        EXPECT_FALSE(JSON::parse(text, offset, length, JSON::Fragments::Allowed, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(JSON, WritesCompactAndEscaped)
{
    const Value v = Value::Dictionary {
        { "s", "a/b \"q\" \\ \n\t\x01 é 😀" },
        { "i", -7 },
        { "u", UINT64_MAX },
        { "d", 0.1 },
        { "whole", 3.0 },
        { "b", true },
        { "n", Value::null() },
        { "a", Value::Array { 1, "x", Value::Array {}, Value::Dictionary {} } },
    }.build();
    EXPECT_EQ(write(v),
        QByteArray("{\"s\":\"a\\/b \\\"q\\\" \\\\ \\n\\t\\u0001 \xC3\xA9 \xF0\x9F\x98\x80\",\"i\":-7,"
                   "\"u\":18446744073709551615,\"d\":0.1,\"whole\":3,\"b\":true,\"n\":null,"
                   "\"a\":[1,\"x\",[],{}]}"));
    // What is written reads back equal.
    EXPECT_EQ(JSON::parse(write(v), JSON::Fragments::Allowed), v);
}

TEST(JSON, WritesPretty)
{
    const Value v = Value::Dictionary { { "a", Value::Array { 1, 2 } }, { "b", "x/y" } }.build();
    EXPECT_EQ(write(v, { .prettyPrinted = true }),
        QByteArray("{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : \"x\\/y\"\n}"));
}

TEST(JSON, DoublesRoundTrip)
{
    const double values[] = { 0.1, 1.0 / 3.0, 1e-7, 123456789.125, 1e300, -2.5e-300, 5e-324,
        std::numeric_limits<double>::max() };
    for (double d : values) {
        const QByteArray text = write(Value::Array { d }.build());
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(JSON::parse(text, JSON::Fragments::Allowed).at(0).toDouble(), d);
    }
}

TEST(JSON, WriterRefusals)
{
    struct Case {
        const char* name;
        Value value;
        JSON::WriteOptions options;
    };
    const Case cases[] = {
        { "nan", Value::Array { std::nan("") }.build(), {} },
        { "infinity", Value::Array { Value::Dictionary { { "x", HUGE_VAL } }.build() }.build(), {} },
        { "negative infinity", Value(-HUGE_VAL), { .allowFragments = true } },
        { "data", Value::Array { QByteArray("x") }.build(), {} },
        { "date", Value::Dictionary { { "d", platform::Date() } }.build(), {} },
        { "invalid", Value::Array { Value() }.build(), {} },
        { "string at top", Value("x"), {} },
        { "number at top", Value(1), {} },
        { "null at top", Value::null(), {} },
        { "invalid at top", Value(), { .allowFragments = true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(JSON::write(c.value, c.options, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(JSON::isValidJSONObject(c.value, c.options));
    }
    EXPECT_EQ(write(Value("a/b"), { .allowFragments = true }), QByteArray("\"a\\/b\""));
    EXPECT_EQ(write(Value(false), { .allowFragments = true }), QByteArray("false"));
    EXPECT_TRUE(JSON::isValidJSONObject(Value::Array {}.build()));
}

TEST(JSON, LoneSurrogateIsWrittenAsReplacementCharacter)
{
    QString s = "a";
    s.append(QChar(0xD800));
    const QByteArray text = write(Value::Array { s }.build());
    EXPECT_EQ(text, QByteArray("[\"a\xEF\xBF\xBD\"]"));
    EXPECT_TRUE(JSON::parse(text, JSON::Fragments::Allowed).isArray());
}
