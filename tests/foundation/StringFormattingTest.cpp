/*
 * Pins down the exact texts and limits of the formatting helpers: sizes, numbers, durations,
 * timestamps, spoken labels, digests and text measurement. Most tests walk a table of input and
 * expected text, with the rows placed on either side of a limit. Two fixtures replace global
 * state, one the lookup of localized texts and the other the process time zone and clock, and both
 * put it back in TearDown. The time zone tests must call useZone before they format or parse,
 * since the zone applies to the whole process.
 */
#include "foundation/StringFormatting.h"

#include "support/VirtualClockTest.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

using platform::Date;
using platform::Value;

TEST(StringFormatting, ByteCounts)
{
    // Units are decimal and their upper limits inclusive: 1000 is still written in tenths as "1.0
    // KB", while 1001 moves to whole kilobytes, which are cut and not rounded, so 1999 is "1 KB".
    // In the same way 1000000 stays at "1000 KB" and 1000001 becomes "1.0 MB".
    const std::pair<std::uint64_t, const char*> cases[] = {
        { 0, "0 B" },
        { 99, "99 B" },
        { 100, "0.1 KB" },
        { 1000, "1.0 KB" },
        { 1001, "1 KB" },
        { 1999, "1 KB" },
        { 2048, "2 KB" },
        { 1000000, "1000 KB" },
        { 1000001, "1.0 MB" },
        { 1500000, "1.5 MB" },
        { 1000000000, "1000.0 MB" },
        { 3000000000ull, "3.0 GB" },
        { UINT64_MAX, "18446744073.7 GB" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(stringFromNumberOfBytes(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(StringFormatting, AbbreviatedNumbers)
{
    // One decimal is shown below ten units and none from there on. The unit is chosen with
    // rounding in mind: 999999 would round to 1000k, so it becomes "1.0m". Negative numbers are
    // not shortened, and an invalid Value gives no text.
    const std::pair<Value, const char*> cases[] = {
        { Value(), "" },
        { Value(0), "0" },
        { Value(999), "999" },
        { Value(-5000), "-5000" },
        { Value(1000), "1.0k" },
        { Value(1500), "1.5k" },
        { Value(9960), "10k" }, // "%.1f" would round up to 10.0
        { Value(15000), "15k" },
        { Value(999000), "999k" },
        { Value(999999), "1.0m" },
        { Value(2500000), "2.5m" },
        { Value(7.9e9), "7.9g" },
        { Value(true), "1" },
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(abbreviatedNumberStringFromNumber(number), QString::fromLatin1(text)) << text;
}

TEST(StringFormatting, ClockTimesAndDebugDurations)
{
    // Zero, negative and NaN durations all read "0s". Below a second the text is in milliseconds;
    // 1.5 keeps two decimals and 12.34 keeps one.
    const std::pair<double, const char*> debug[] = { { 0, "0s" }, { -1, "0s" }, { NAN, "0s" },
        { 0.25, "250ms" }, { 1.5, "1.50s" }, { 12.34, "12.3s" } };
    for (const auto& [seconds, text] : debug)
        EXPECT_EQ(stringFromDebugDuration(seconds), QString::fromLatin1(text)) << seconds;

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The minutes form drops the hour, so it
    // shows 2:05, not 62:05; the flag pads the first field to two digits.
    EXPECT_EQ(stringWithMinutesAndSecondsFromTimeInterval(3725, false), QStringLiteral("2:05"));
    EXPECT_EQ(stringWithMinutesAndSecondsFromTimeInterval(3725, true), QStringLiteral("02:05"));
    EXPECT_EQ(stringWithMinutesAndSecondsFromTimeInterval(59.9, false), QStringLiteral("0:59"));
    EXPECT_EQ(stringWithHoursMinutesAndSecondsFromTimeInterval(3725, false), QStringLiteral("1:02:05"));
    EXPECT_EQ(stringWithHoursMinutesAndSecondsFromTimeInterval(3725, true), QStringLiteral("01:02:05"));
    // The value is held at the largest 32-bit signed integer: 596523 × 3600 + 14 × 60 + 7 =
    // 2147483647.
    EXPECT_EQ(stringWithHoursMinutesAndSecondsFromTimeInterval(1e12, false), QStringLiteral("596523:14:07"));
}

namespace {

class SpokenDurations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A key without an entry comes back as itself. The lookup captures the fixture and reads
        // the table at each call, so a test may change entries while it runs, and TearDown must
        // remove the lookup.
        TSSetLocalizedStringLookup([this](const QString& key) { return table.value(key, key); });
    }
    void TearDown() override { TSSetLocalizedStringLookup(nullptr); }

    QHash<QString, QString> table {
        { "1_HOUR", "1 hour" },
        { "N_HOURS_FORMAT", "%d hours" },
        { "1_MINUTE", "1 minute" },
        { "N_MINUTES_FORMAT", "%d minutes" },
        { "1_SECOND", "1 second" },
        { "N_SECONDS_FORMAT", "%d seconds" },
        { "HOURS_MINUTES_SECONDS_FORMAT", "%@, %@ and %@" },
        { "MINUTES_SECONDS_FORMAT", "%@ and %@" },
    };
};

} // namespace

TEST_F(SpokenDurations, ReadsTheLocalizedTexts)
{
    // Fractions are cut, so 59.99 is 59 seconds. Once a larger unit appears, the smaller ones stay
    // even at zero, and zero takes the plural format: 3600 gives "1 hour, 0 minutes and 0
    // seconds".
    const std::pair<double, const char*> cases[] = {
        { 0, "0 seconds" },
        { 1, "1 second" },
        { 59.99, "59 seconds" },
        { 60, "1 minute and 0 seconds" },
        { 61, "1 minute and 1 second" },
        { 125, "2 minutes and 5 seconds" },
        { 3600, "1 hour, 0 minutes and 0 seconds" },
        { 7322, "2 hours, 2 minutes and 2 seconds" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(stringWithTimeDurationDescriptionFromTimeInterval(seconds), QString::fromLatin1(text))
            << seconds;
}

TEST_F(SpokenDurations, ABadFormatFromATableCannotReadMemory)
{
    // A server-updated text with directives that do not match the arguments.
    table["N_SECONDS_FORMAT"] = "%@ %s %n %9$d seconds";
    // Asks for three integers where two texts are supplied. The exact output is left open; the
    // test requires that some text comes back.
    table["MINUTES_SECONDS_FORMAT"] = "%d%d%d";
    const QString text = stringWithTimeDurationDescriptionFromTimeInterval(125);
    EXPECT_FALSE(text.isEmpty());
    // The one argument, 5, fills "%@"; the directives that have no matching argument are left in
    // the text as written.
    EXPECT_EQ(stringWithTimeDurationDescriptionFromTimeInterval(5), QStringLiteral("5 %s %n %9$d seconds"));
}

namespace {

// Runs the body with TZ set to each zone in turn, restoring the environment's zone afterwards.
class TimeZones : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the virtual clock is in place
        // for as long as the zone is being changed.
        VirtualClockTest::SetUp();
        if (const char* tz = std::getenv("TZ"))
            saved = tz;
    }
    void TearDown() override
    {
        // An empty string here stands for a variable that was not set, in which case it is removed
        // and not set to nothing.
        if (saved.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", saved.c_str(), 1);
        ::tzset();
        VirtualClockTest::TearDown();
    }
    // Changing the variable is not enough by itself; tzset makes the C library read it again.
    static void useZone(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    std::string saved;
};

// The list includes offsets that are not whole hours (Kolkata at +05:30, Chatham at +12:45) and a
// half-hour summer change (Lord Howe), which arithmetic in whole hours would get wrong.
const char* const kZones[] = { "UTC", "America/New_York", "Europe/Berlin", "Australia/Lord_Howe",
    "Asia/Kolkata", "Pacific/Chatham", "America/Sao_Paulo" };

} // namespace

TEST_F(TimeZones, TimestampsReadBackAsTheSameInstantEverywhere)
{
    // Summer and winter in both hemispheres, and the hour around a change to daylight saving
    // (2026-03-29 01:30 UTC is 03:30 summer time in Berlin).
    const double instants[] = { 1782000000, 1767225600, 1774747800, 1774747800 - 3600, 1792000123 };
    // Every zone writes each instant and every zone reads it back, so the result must come from
    // the offset in the text and not from the zone of the reader.
    for (const char* writer : kZones) {
        for (double instant : instants) {
            useZone(writer);
            // The stamp has whole seconds, so the reader must get the instant itself, without the
            // 0.75.
            clock().setNow(instant + 0.75); // fractions are dropped
            const QString stamp = timestampString();
            ASSERT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d{4}$")
                            .match(stamp)
                            .hasMatch())
                << stamp.toStdString();
            for (const char* reader : kZones) {
                // This changes the zone for the whole process, which is why the outer loop selects
                // the writer again for each instant.
                useZone(reader);
                const auto date = ts_dateWithTimestamp(stamp);
                ASSERT_TRUE(date.has_value());
                EXPECT_EQ(date->timeIntervalSince1970(), instant)
                    << stamp.toStdString() << " written in " << writer << ", read in " << reader;
            }
        }
    }
}

TEST_F(TimeZones, TimestampFormatsAndRefusals)
{
    useZone("Europe/Berlin");
    clock().setNow(1782000000); // 2026-06-21 00:00:00 UTC
    // Berlin is two hours ahead of UTC in June, so midnight UTC is written as 02:00 with +0200.
    EXPECT_EQ(timestampString(), QStringLiteral("2026-06-21T02:00:00+0200"));
    EXPECT_EQ(timestampStringWithFormat("%Y"), QStringLiteral("2026"));
    EXPECT_TRUE(timestampStringWithFormat("").isNull());
    // Each "%F" gives 10 characters, so five with four spaces make 54, which is refused with a
    // null string, while four with three spaces make 43 and pass. The result is all or nothing,
    // not a shortened text.
    EXPECT_TRUE(timestampStringWithFormat("%F %F %F %F %F").isNull()); // 54 characters
    EXPECT_EQ(timestampStringWithFormat("%F %F %F %F").size(), 43);

    // The whole text has to match: a date without a time is refused, and so is a correct stamp
    // with anything after it.
    for (const char* text : { "", "2026-06-21", "yesterday", "2026-06-21T02:00:00+0200 trailing" })
        EXPECT_FALSE(ts_dateWithTimestamp(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_FALSE(ts_dateWithTimestamp(QString()).has_value());
}

TEST_F(TimeZones, FormattedDatesUseTheOffsetOrTheLocalSeason)
{
    useZone("America/New_York");
    // With an offset in the text, the instant is fixed by it.
    EXPECT_EQ(dateFromStringWithFormat("2026-07-04T12:00:00.000+0000", "%FT%T.000%z").timeIntervalSince1970(),
        1783166400);
    // Without one, a summer wall-clock time is read with summer time (EDT, UTC−4).
    EXPECT_EQ(dateFromStringWithFormat("2026-07-04 08:00:00", "%F %T").timeIntervalSince1970(), 1783166400);
    // In January New York is on standard time, UTC-5, so 07:00 there is 12:00 UTC. The summer text
    // above reaches noon UTC from 08:00.
    EXPECT_EQ(dateFromStringWithFormat("2026-01-04 07:00:00", "%F %T").timeIntervalSince1970(), 1767528000);
}

TEST(StringFormatting, SpokenPartsLeaveOutWhatIsMissing)
{
    struct Row {
        QString label;
        QString part;
        QString result;
    };
    for (const Row& row : std::vector<Row> {
             { QStringLiteral("Ana"), QStringLiteral("5m"), QStringLiteral("Ana, 5m") },
             { QStringLiteral("Ana"), QString(), QStringLiteral("Ana") },
             { QStringLiteral("Ana"), QStringLiteral(""), QStringLiteral("Ana") },
             { QString(), QStringLiteral("5m"), QStringLiteral("5m") },
             { QString(), QString(), QString() },
         }) {
        QString label = row.label;
        // The label is changed in place, and the separator goes in only between two parts that are
        // present, so a lone part has no comma before or after it.
        ts_appendSpokenPart(label, QStringLiteral(", "), row.part);
        EXPECT_EQ(label, row.result);
    }
}

TEST(StringFormatting, DatesCompareStrictly)
{
    const Date a = Date::fromTimeIntervalSince1970(10);
    const Date b = Date::fromTimeIntervalSince1970(11);
    EXPECT_TRUE(isOlderThanDate(a, b));
    // Equal dates are neither older nor newer, so a caller can't treat "not older" as "newer".
    EXPECT_FALSE(isOlderThanDate(a, a));
    EXPECT_FALSE(isNewerThanDate(a, a));
    EXPECT_TRUE(isNewerThanDate(b, a));
}

TEST(StringFormatting, IdentifiersAndDigests)
{
    const QString uuid = uuidString();
    // The letters must be upper case here, while the digest below is in lower case.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(uuid)
                    .hasMatch())
        << uuid.toStdString();
    EXPECT_NE(uuidString(), uuid);
    EXPECT_EQ(hashSHA1(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(hashSHA1(QStringLiteral("")), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    // A null string yields null, not a digest.
    EXPECT_TRUE(hashSHA1(QString()).isNull());
}

TEST(StringFormatting, MeasuresInWholePoints)
{
    const auto font = platform::Font::systemFont(13);
    ASSERT_TRUE(font);
    const platform::Size one = ts_integralSizeWithFont(QStringLiteral("Hello, world"), font);
    EXPECT_GT(one.width, 0);
    // A width equal to its own ceiling is a whole number.
    EXPECT_EQ(one.width, std::ceil(one.width));
    EXPECT_EQ(one.height, std::ceil(font->lineHeight()));
    // Missing text measures zero wide and a missing font zero high, so neither needs a check
    // before the call.
    EXPECT_EQ(ts_integralSizeWithFont(QString(), font).width, 0);
    EXPECT_EQ(ts_integralSizeWithFont(QStringLiteral("x"), nullptr).height, 0);

    // Wrapping within a narrow width takes several lines, limited by the height given.
    const QString sentence = QStringLiteral("one two three four five six seven eight nine ten");
    const platform::Size wrapped = ts_integralSizeWithFont(sentence, font, platform::Size(60, 1000));
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GE(wrapped.height, 3 * font->lineHeight());
    // A height of two and a half lines has room for two complete lines; the third is left out and
    // not counted in part.
    const platform::Size twoLines
        = ts_integralSizeWithFont(sentence, font, platform::Size(60, 2.5f * font->lineHeight()));
    EXPECT_EQ(twoLines.height, std::ceil(2 * font->lineHeight()));

    // Shrinking to fit reports the size it used, never below the minimum.
    float actual = 0;
    // The font may shrink from 13 down to 8 points to fit a width of 150. The size used is written
    // to actual, which starts at 0, so the check against 8 also shows that it was written.
    const platform::Size shrunk = ts_integralSizeWithFont(
        sentence, font, 8.0f, &actual, 150, platform::LineBreakMode::TruncatingTail);
    EXPECT_LT(actual, 13.0f);
    EXPECT_GE(actual, 8.0f);
    EXPECT_LE(shrunk.width, 150);

    const float lineHeight = font->lineHeight();
    EXPECT_EQ(maxHeightForStringWithFont(font, 0), 0);
    EXPECT_EQ(maxHeightForStringWithFont(font, 1), std::ceil(lineHeight));
    // Rounding comes after the multiplication: a line height of 15.2 would give ceil(45.6) = 46,
    // not 3 × 16 = 48.
    EXPECT_EQ(maxHeightForStringWithFont(font, 3), std::ceil(3 * lineHeight));
}
