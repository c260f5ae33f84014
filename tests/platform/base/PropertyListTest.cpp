/*
 * Checks that property lists survive writing and reading in XML and binary, and that what a list
 * cannot hold gives an invalid Value or empty bytes along with a message. One sample covering the
 * value kinds is written and read back, then cut short and damaged byte by byte. Small builders
 * put together binary lists by hand, for shapes such as an array inside itself. Those follow one
 * layout: the eight-byte magic, the objects, a table of object offsets, and a 32-byte trailer that
 * tells how to read the table.
 */
#include "platform/base/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using platform::Date;
using platform::Value;
namespace PropertyList = platform::PropertyList;
using Format = PropertyList::Format;

namespace {

// The values sit where a format could lose something: both ends of the 64-bit integers, fractions
// of a second, a date before 2001, bytes with a NUL, empty containers. The keys of "nested" run b
// then a, so a reader or writer that sorted them would be caught.
Value sample()
{
    return Value::Dictionary {
        { "string", "héllo <&> 😀" },
        { "zero", 0 },
        { "negative", -42 },
        { "min", INT64_MIN },
        { "max", INT64_MAX },
        { "unsigned", UINT64_MAX },
        { "real", 0.1 },
        { "yes", true },
        { "no", false },
        { "date", Date::fromTimeIntervalSinceReferenceDate(123456789.25) },
        { "before2001", Date::fromTimeIntervalSinceReferenceDate(-1000.5) },
        { "data", QByteArray("\x00\x01\xFFpayload", 10) },
        { "empty", QByteArray("") },
        { "array", Value::Array { 1, "two", Value::Array {}, Value::Dictionary {} } },
        { "nested", Value::Dictionary { { "b", 1 }, { "a", 2 } } },
    }
        .build();
}

// A binary list holding an array whose element refers back to the array itself.
QByteArray selfReferringBinary()
{
    QByteArray b = "bplist00";
    b += char(0xA1); // array of one
    b += char(0x00); // refers to object 0: itself
    // The array fills bytes 8 and 9, so the table starts at 10, and its single one-byte entry ends
    // the part before the trailer at 11 bytes.
    const int tableOffset = b.size();
    b += char(8); // object 0 at offset 8
    // The object count, top object and table offset are eight-byte big-endian numbers ending at
    // trailer bytes 15, 23 and 31. The values here are small, so setting the last byte of each is
    // enough.
    QByteArray trailer(32, '\0');
    trailer[6] = 1; // offset size
    trailer[7] = 1; // reference size
    trailer[15] = 1; // one object
    trailer[23] = 0; // top object 0
    trailer[31] = char(tableOffset);
    return b + trailer;
}

// A binary list holding one date: its seconds since 2001, as the big-endian double on disk.
QByteArray binaryDate(double seconds)
{
    QByteArray b = "bplist00";
    b += char(0x33);
    std::uint64_t raw = 0;
    std::memcpy(&raw, &seconds, sizeof raw);
    // Shifting from 56 down to 0 puts the highest byte first, whatever the machine's own byte
    // order.
    for (int shift = 56; shift >= 0; shift -= 8)
        b += char((raw >> shift) & 0xFF);
    // The marker is at 8 and the double at 9 to 16, so the table starts at 17.
    const int tableOffset = b.size();
    b += char(8);
    QByteArray trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;
    trailer[31] = char(tableOffset);
    return b + trailer;
}

// The date is wrapped in an array, so tests find it at element 0. The text goes in unescaped and
// may be empty.
QByteArray xmlDate(const char* text)
{
    return QByteArray("<plist version=\"1.0\"><array><date>") + text + "</date></array></plist>";
}

} // namespace

TEST(PropertyList, RoundTripsEveryKindInBothFormats)
{
    const Value v = sample();
    for (Format format : { Format::XML, Format::Binary }) {
        SCOPED_TRACE(format == Format::XML ? "xml" : "binary");
        QString error;
        const QByteArray bytes = PropertyList::write(v, format, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
        EXPECT_EQ(bytes.startsWith("bplist00"), format == Format::Binary);
        // Starts as the other format, so the check below passes only if read() really sets it.
        Format detected = format == Format::XML ? Format::Binary : Format::XML;
        const Value back = PropertyList::read(bytes, &error, &detected);
        ASSERT_TRUE(back.isDictionary()) << error.toStdString();
        EXPECT_EQ(detected, format);
        EXPECT_EQ(back.keys(), v.keys()); // order kept
        EXPECT_EQ(back["nested"].keys(), (std::vector<QString> { "b", "a" }));
        EXPECT_EQ(back["string"].toString(), QString::fromUtf8("héllo <&> 😀"));
        EXPECT_EQ(back["min"].toInt64(), INT64_MIN);
        EXPECT_EQ(back["max"].toInt64(), INT64_MAX);
        EXPECT_EQ(back["negative"].type(), Value::Type::Int);
        // 2^64 - 1 does not fit a signed 64-bit integer, so it has to come back as unsigned.
        EXPECT_EQ(back["unsigned"].type(), Value::Type::UInt);
        EXPECT_EQ(back["unsigned"].toUInt64(), UINT64_MAX);
        EXPECT_TRUE(back["yes"].isBool());
        // The length is spelled out because the data begins with a NUL, where a plain C string
        // would end: 3 bytes and the 7 of "payload" make 10.
        EXPECT_EQ(back["data"].toData(), QByteArray("\x00\x01\xFFpayload", 10));
        EXPECT_TRUE(back["empty"].isData());
        EXPECT_TRUE(back["date"].isDate());
        EXPECT_TRUE(back["array"].at(2).isArray());
        EXPECT_TRUE(back["array"].at(3).isDictionary());
        // Only the binary form can be compared whole: in XML the sample's 123456789.25 comes back
        // as 123456789.0.
        if (format == Format::Binary) {
            // Binary dates keep fractions of a second (to the microsecond), also before 2001.
            EXPECT_EQ(back, v);
        } else {
            // XML dates are whole seconds.
            EXPECT_EQ(back["date"].toDate().timeIntervalSinceReferenceDate(), 123456789.0);
            EXPECT_DOUBLE_EQ(back["real"].toDouble(), 0.1);
        }
    }
}

TEST(PropertyList, ReadsHandWrittenXml)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleVersion</key>
	<string>1.2.3</string>
	<key>Count</key>
	<integer>-7</integer>
	<key>Ratio</key>
	<real>2.5</real>
	<key>On</key>
	<true/>
	<key>When</key>
	<date>2001-01-02T00:00:00Z</date>
	<key>Blob</key>
	<data>aGVsbG8=</data>
	<key>List</key>
	<array/>
</dict>
</plist>)";
    QString error;
    const Value v = PropertyList::read(xml, &error);
    ASSERT_TRUE(v.isDictionary()) << error.toStdString();
    EXPECT_EQ(v["CFBundleVersion"].toString(), "1.2.3");
    EXPECT_EQ(v["Count"].toInt64(), -7);
    EXPECT_EQ(v["Ratio"].toDouble(), 2.5);
    EXPECT_TRUE(v["On"].toBool());
    // Dates count from 1 January 2001 UTC, so one day later is 24 * 3600 = 86400 seconds.
    EXPECT_EQ(v["When"].toDate().timeIntervalSinceReferenceDate(), 86400.0);
    EXPECT_EQ(v["Blob"].toData(), QByteArray("hello"));
    EXPECT_TRUE(v["List"].isArray());
}

// Dates are read exactly between 13 December 1932 and 19 January 2069 (32-bit seconds since 2001,
// what the writer keeps); one outside, or not a number, refuses the list.
TEST(PropertyList, DatesOutsideTheKeptSpanAreRefused)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The upper limit lets in the fraction after the last whole second: 2147483647.5 is kept,
    // while 2147483648 in the loop below is refused. The lower end is exact: -2147483648 is kept
    // and one second less is not.
    for (double seconds : { lo, hi + 0.5, 0.0, -0.25, 1234.000001 }) {
        SCOPED_TRACE(seconds);
        QString error;
        const Value v = PropertyList::read(binaryDate(seconds), &error);
        ASSERT_TRUE(v.isDate()) << error.toStdString();
        EXPECT_NEAR(v.toDate().timeIntervalSinceReferenceDate(), seconds, 1e-6);
    }
    // NaN compares false with everything, so a range check made of two rejecting comparisons would
    // let it through.
    for (double seconds : { lo - 1, hi + 1, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(seconds);
        QString error;
        EXPECT_FALSE(PropertyList::read(binaryDate(seconds), &error).isValid());
        EXPECT_TRUE(error.contains("date is out of range")) << error.toStdString();
    }
    QString error;
    const Value kept = PropertyList::read(xmlDate("1950-06-01T00:00:00Z"), &error);
    ASSERT_TRUE(kept.isArray()) << error.toStdString();
    // From 1 June 1950 to 1 January 2001 is 18477 days, and 18477 * 86400 = 1596412800 seconds,
    // negative because the date comes before the reference.
    EXPECT_EQ(kept.at(0).toDate().timeIntervalSinceReferenceDate(), -1596412800.0);
    for (const char* text : { "1900-01-01T00:00:00Z", "2100-01-01T00:00:00Z" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PropertyList::read(xmlDate(text), &error).isValid());
        EXPECT_TRUE(error.contains("date is out of range")) << error.toStdString();
    }
    // An empty date is no date, however it is written; the text of one in a string is no date.
    for (const QByteArray& list : { QByteArray("<plist version=\"1.0\"><array><date/></array></plist>"),
             QByteArray("<plist version=\"1.0\"><array><date /></array></plist>"), xmlDate(""),
             xmlDate(" \n ") }) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_FALSE(PropertyList::read(list, &error).isValid());
        EXPECT_TRUE(error.contains("date is empty")) << error.toStdString();
    }
    EXPECT_TRUE(
        PropertyList::read("<plist version=\"1.0\"><array><string>&lt;date/&gt;</string></array></plist>")
            .isValid());
}

TEST(PropertyList, KeyedArchiveReferencesReadAsUidDictionaries)
{
    // A dictionary with this one key is how a keyed archive's reference looks to callers. Both
    // formats must give the same dictionary back, so a caller need not know which one was read.
    const Value ref = Value::Dictionary { { "CF$UID", 3 } }.build();
    const Value v = Value::Dictionary { { "root", ref } }.build();
    for (Format format : { Format::XML, Format::Binary }) {
        const Value back = PropertyList::read(PropertyList::write(v, format));
        EXPECT_EQ(back["root"], ref);
    }
}

TEST(PropertyList, WriterRefusesWhatAListCannotHold)
{
    struct Case {
        const char* name;
        Value value;
    };
    const Case cases[] = {
        { "null", Value::null() },
        { "invalid", Value() },
        { "null inside", Value::Array { 1, Value::null() }.build() },
        { "invalid inside", Value::Dictionary { { "a", Value::Array { Value() } } }.build() },
        // libplist would cut these at the NUL and write the rest away unnoticed.
        { "string holding a NUL",
            Value::Array { Value(QStringLiteral("before") + QChar(0) + "after") }.build() },
        { "key holding a NUL", Value::Dictionary { { QStringLiteral("k") + QChar(0) + "ey", 1 } }.build() },
    };
    // The check and the writer must agree: what isValidPropertyList() turns down, write() turns
    // down in either format. The nested cases show that both look below the top level.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(PropertyList::isValidPropertyList(c.value));
        for (Format format : { Format::XML, Format::Binary }) {
            EXPECT_TRUE(PropertyList::write(c.value, format, &error).isEmpty());
            EXPECT_FALSE(error.isEmpty());
        }
    }
    EXPECT_TRUE(PropertyList::isValidPropertyList(sample()));
    // The top need not be a container; a lone string is a list too.
    EXPECT_TRUE(PropertyList::isValidPropertyList(Value("a string at the top")));
}

TEST(PropertyList, MalformedInputGivesInvalidValueAndMessage)
{
    const QByteArray binary = PropertyList::write(sample(), Format::Binary);
    const QByteArray xml = PropertyList::write(sample(), Format::XML);
    ASSERT_FALSE(binary.isEmpty());
    // These patches count back from the end, into the 32-byte trailer. Size - 1 is trailer byte
    // 31, the lowest byte of the table offset, which becomes 240.
    QByteArray wrongOffsetTable = binary;
    wrongOffsetTable[wrongOffsetTable.size() - 1] = char(0xF0);
    // Size - 20 is trailer byte 12, inside the object count; 0x7F there claims at least 0x7F000000
    // objects, about two billion.
    QByteArray hugeObjectCount = binary;
    hugeObjectCount[hugeObjectCount.size() - 20] = char(0x7F);
    // Size - 25 is trailer byte 7, the width of a reference between objects.
    QByteArray badRefSize = binary;
    badRefSize[badRefSize.size() - 25] = 0;
    // Size - 9 is trailer byte 23, the lowest byte of the top object's index; 127 is more than
    // sample() has objects.
    QByteArray topOutOfRange = binary;
    topOutOfRange[topOutOfRange.size() - 9] = char(0x7F);
    QByteArray deepXml = "<plist version=\"1.0\">";
    // Each of the 2000 arrays is closed again, so the markup is well formed and the depth alone is
    // the reason to refuse it.
    for (int i = 0; i < 2000; ++i)
        deepXml += "<array>";
    for (int i = 0; i < 2000; ++i)
        deepXml += "</array>";
    deepXml += "</plist>";

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The key with a raw NUL gives its length, 63, because converting the literal alone would stop
    // at the NUL and test a truncated list instead.
    const Case cases[] = {
        { "empty", QByteArray() },
        { "magic only", "bplist00" },
        { "garbage after the magic", QByteArray("bplist00") + QByteArray(200, 'x') },
        { "other binary version", QByteArray("bplist15") + binary.mid(8) },
        { "truncated binary (half)", binary.left(binary.size() / 2) },
        { "truncated binary (trailer cut)", binary.left(binary.size() - 5) },
        { "offset table out of range", wrongOffsetTable },
        { "object count too large", hugeObjectCount },
        { "reference size zero", badRefSize },
        { "top object out of range", topOutOfRange },
        { "refers to itself", selfReferringBinary() },
        { "truncated xml", xml.left(xml.size() / 2) },
        { "xml without plist", "<dict><key>a</key><string>b</string>" },
        { "unclosed tag", "<plist version=\"1.0\"><dict><key>a</key><string>b</dict></plist>" },
        { "NUL in a key",
            QByteArray("<plist version=\"1.0\"><dict><key>a\0b</key><true/></dict></plist>", 63) },
        { "NUL reference in a key", "<plist version=\"1.0\"><dict><key>a&#0;b</key><true/></dict></plist>" },
        { "NUL hex reference in a key",
            "<plist version=\"1.0\"><dict><key>a&#x00;b</key><true/></dict></plist>" },
        { "text", "just some words" },
        { "xml nested too deeply", deepXml },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Value v = PropertyList::read(c.bytes, &error);
        EXPECT_FALSE(v.isValid()) << v.debugDescription().toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(PropertyList, EveryTruncationOfABinaryListFailsCleanly)
{
    const QByteArray binary = PropertyList::write(sample(), Format::Binary);
    // The trailer is found from the end, so any cut puts other bytes in its place, and below 8 +
    // 32 = 40 bytes there is no room for magic and trailer at all. The loop stops short of the
    // full size, the one length that reads well.
    for (qsizetype n = 0; n < binary.size(); ++n) {
        SCOPED_TRACE(n);
        QString error;
        EXPECT_FALSE(PropertyList::read(binary.left(n), &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(PropertyList, CorruptedBytesNeverCrash)
{
    // Every single byte flipped in turn: each read either fails with a message or gives a value.
    const QByteArray binary = PropertyList::write(sample(), Format::Binary);
    // Starting after the eight-byte magic keeps each damaged copy going to the binary reader. The
    // masks flip the lowest bit, the highest bit and all eight. A value is an allowed outcome
    // because, for instance, a changed letter in a string still leaves a proper list.
    for (qsizetype i = 8; i < binary.size(); ++i) {
        for (char bits : { char(0x01), char(0x80), char(0xFF) }) {
            QByteArray damaged = binary;
            damaged[i] = char(damaged[i] ^ bits);
            QString error;
            const Value v = PropertyList::read(damaged, &error);
            EXPECT_TRUE(v.isValid() || !error.isEmpty());
        }
    }
}

TEST(PropertyList, SharedObjectsCannotUnfoldWithoutLimit)
{
    // Forty arrays, each holding the next one twice: 2^40 nodes once unfolded.
    const int levels = 40;
    QByteArray b = "bplist00";
    std::vector<int> offsets;
    // Object i is an array of two whose references both name object i + 1; the last array, 39,
    // names object 40, the integer. At three bytes each the arrays start at 8, 11 and so on up to
    // 125.
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(b.size());
        b += char(0xA2);
        b += char(i + 1);
        b += char(i + 1);
    }
    offsets.push_back(b.size());
    b += char(0x10); // integer 0
    b += char(0x00);
    // The integer lies at 128 and the table starts at 130, so the offsets still fit one-byte
    // entries. With 41 entries and the trailer the whole list is 203 bytes, so a limit on input
    // size would not stop it; the reader has to limit what it unfolds.
    const int tableOffset = b.size();
    for (int o : offsets)
        b += char(o);
    QByteArray trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = char(offsets.size());
    trailer[31] = char(tableOffset);
    QString error;
    EXPECT_FALSE(PropertyList::read(b + trailer, &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}
