/*
 * Checks the date and duration texts of TSDateFormatter against a clock that the tests set
 * themselves. A test sets "now", turns a UTC text into a Date with at(), and compares what the
 * shared formatter writes. Later tests cover the state behind the texts: which settings and
 * notifications drop the date formatters, whether kept texts match fresh ones, and how texts sent
 * by the server are filled. Set the clock before asking for a relative text, since the answer
 * depends on it.
 */
#include "foundation/TSDateFormatter.h"

#include "LocalizationFixture.h"
#include "platform/base/JSON.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <vector>

using foundationtest::LocalizationEnvironment;
using platform::Date;
using platform::Value;

namespace {

// "2021-03-10 08:59" in UTC, the device's time zone in these tests.
Date at(const char* text)
{
    // The form with seconds is tried first, then the one without, so a row may use either.
    QDateTime time = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        time = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    // Parsing gives local time. Setting the zone afterwards keeps the clock reading and declares
    // it UTC, so a row means the same instant on any machine.
    time.setTimeZone(QTimeZone::utc());
    return Date::fromTimeIntervalSince1970(static_cast<double>(time.toSecsSinceEpoch()));
}

// The shipped English texts, the locale en_US and UTC, on a clock that stands still.
class DateTexts : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        // The clock is set up before the localization environment and taken down after it;
        // TearDown() runs the same steps in reverse.
        VirtualClockTest::SetUp();
        env = std::make_unique<LocalizationEnvironment>();
    }
    void TearDown() override
    {
        env.reset();
        VirtualClockTest::TearDown();
    }
    void setNow(const char* text) { clock().setNow(at(text).timeIntervalSince1970()); }
    // This is the one shared instance, so the formatters it has made are still there for the next
    // call in a test.
    TSDateFormatter& formatter() { return *TSDateFormatter::sharedDateFormatter(); }

    std::unique_ptr<LocalizationEnvironment> env;
};

} // namespace

TEST_F(DateTexts, RelativeTextsOnAFixedClock)
{
    struct Case {
        const char* now;
        const char* date;
        const char* shortText; // mode 1
        const char* veryShort;
        const char* singleLetter;
    };
    // Ages round down: 90 minutes is "1 hour". Below five minutes the short text is "Just now",
    // while the two shorter forms count minutes and never go under 1, even for 30 seconds or a
    // future date. At eight days the first two forms switch to a calendar date but the
    // single-letter form goes on counting. In the last row, 366 days to February 2021 plus 34 make
    // "400d".
    const Case cases[] = {
        { "2021-03-10 12:00:00", "2021-03-10 11:55:01", "Just now", "4 mins", "4m" }, // 4 min 59 s
        { "2021-03-10 12:00:00", "2021-03-10 11:59:30", "Just now", "1 min", "1m" },
        { "2021-03-10 12:00:00", "2021-03-10 12:10:00", "Just now", "1 min", "1m" }, // the future
        { "2021-03-10 12:00:00", "2021-03-10 11:55:00", "5 minutes ago", "5 mins", "5m" },
        { "2021-03-10 12:00:00", "2021-03-10 11:01:00", "59 minutes ago", "59 mins", "59m" },
        { "2021-03-10 12:00:00", "2021-03-10 10:30:00", "1 hour ago", "1 hour", "1h" },
        { "2021-03-10 12:00:00", "2021-03-10 09:00:00", "3 hours ago", "3 hours", "3h" },
        // m = 599 across midnight: yesterday with the time; 9 hours is past the 540-minute bound.
        { "2021-03-10 08:59:00", "2021-03-09 23:00:00", "Yesterday at 11:00 PM", "1 day", "1d" },
        // m = 539: still hours in the short forms.
        { "2021-03-10 07:59:00", "2021-03-09 23:00:00", "Yesterday at 11:00 PM", "8 hours", "8h" },
        // 26 hours: yesterday without the time.
        { "2021-03-10 10:00:00", "2021-03-09 08:00:00", "Yesterday", "1 day", "1d" },
        // Only the day numbers are compared: 1 is not 28 + 1, so the weekday stands.
        { "2021-03-01 08:00:00", "2021-02-28 20:00:00", "Sunday at 8:00 PM", "1 day", "1d" },
        { "2021-03-10 12:00:00", "2021-03-07 12:00:00", "Sunday", "3 days", "3d" },
        { "2021-03-10 12:00:00", "2021-03-02 12:00:00", "March 2", "Mar 2", "8d" },
        { "2021-03-10 12:00:00", "2020-02-04 12:00:00", "Feb 4, 2020", "Feb 4, 2020", "400d" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " / " + c.date);
        setNow(c.now);
        EXPECT_EQ(formatter().shortRelativeStringFromDate(at(c.date)), QString::fromUtf8(c.shortText));
        EXPECT_EQ(formatter().veryShortRelativeStringFromDate(at(c.date)), QString::fromUtf8(c.veryShort));
        EXPECT_EQ(
            formatter().singleLetterRelativeStringFromDate(at(c.date)), QString::fromUtf8(c.singleLetter));
    }
    // Without a date the short text is null. The two checks after it ask only for an empty text,
    // because == does not tell null from empty.
    EXPECT_TRUE(formatter().shortRelativeStringFromDate(std::nullopt).isNull());
    EXPECT_EQ(formatter().veryShortRelativeStringFromDate(std::nullopt), QString(""));
    EXPECT_EQ(formatter().singleLetterRelativeStringFromDate(std::nullopt), QString(""));
}

TEST_F(DateTexts, TimeModesOfTheShortText)
{
    struct Case {
        const char* now;
        const char* date;
        std::int32_t mode;
        const char* expected;
    };
    // Mode decides whether the time follows the day. For the date 599 minutes old, modes 0 and 2
    // add it and 7 leaves it off. At 26 hours mode 0 drops it while mode 2 keeps it, as it does
    // for March 2.
    const Case cases[] = {
        { "2021-03-10 08:59", "2021-03-09 23:00", 0, "Yesterday at 11:00 PM" },
        { "2021-03-10 08:59", "2021-03-09 23:00", 2, "Yesterday at 11:00 PM" },
        { "2021-03-10 08:59", "2021-03-09 23:00", 7, "Yesterday" },
        { "2021-03-10 10:00", "2021-03-09 08:00", 0, "Yesterday" },
        { "2021-03-10 10:00", "2021-03-09 08:00", 2, "Yesterday at 8:00 AM" },
        { "2021-03-10 12:00", "2021-03-02 12:00", 2, "March 2 at 12:00 PM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " mode " + std::to_string(c.mode));
        setNow(c.now);
        EXPECT_EQ(
            formatter().shortRelativeStringFromDate(at(c.date), c.mode), QString::fromLatin1(c.expected));
    }
}

TEST_F(DateTexts, BucketsAndDurations)
{
    setNow("2021-03-10 12:00");
    // Having no date counts as the oldest bucket, the same as a date two years back.
    EXPECT_EQ(formatter().timeBucketFromDate(std::nullopt), 5u);
    // From here the ages grow: 30 minutes, 11 hours, 5 days, 28 days, nine months and two years,
    // giving buckets 0 to 5.
    EXPECT_EQ(formatter().timeBucketFromDate(at("2021-03-10 11:30")), 0u);
    EXPECT_EQ(formatter().timeBucketFromDate(at("2021-03-10 01:00")), 1u);
    EXPECT_EQ(formatter().timeBucketFromDate(at("2021-03-05 12:00")), 2u);
    // A month-old date with today's day number is not "today".
    EXPECT_EQ(formatter().timeBucketFromDate(at("2021-02-10 12:00")), 3u);
    EXPECT_EQ(formatter().timeBucketFromDate(at("2020-06-10 12:00")), 4u);
    EXPECT_EQ(formatter().timeBucketFromDate(at("2019-03-10 12:00")), 5u);

    // The largest unit that fits is used alone and rounded down. The rows sit on both sides of
    // each change: 7199 is one second short of two hours and reads "1 hour", 7200 reads "2 hours".
    // Zero takes the plural.
    const std::pair<double, const char*> durations[] = {
        { 0, "0 seconds" },
        { 59.9, "59 seconds" },
        { 60, "1 minute" },
        { 119, "1 minute" },
        { 120, "2 minutes" },
        { 7199, "1 hour" },
        { 7200, "2 hours" },
        { 172799, "1 day" },
        { 172800, "2 days" },
        { 604800, "1 week" },
        { 1209600, "2 weeks" },
    };
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(TSDateFormatter::timeIntervalStringFromTimeInterval(seconds), QString::fromLatin1(text))
            << seconds;
    EXPECT_EQ(
        formatter().monthDayYearStringFromDate(at("2020-02-04 12:00")), QStringLiteral("February 4, 2020"));
}

TEST_F(DateTexts, ForcedLocaleAndDroppedFormatters)
{
    setNow("2021-03-10 12:00");
    const Date sunday = at("2021-03-07 12:00");
    EXPECT_EQ(formatter().shortRelativeStringFromDate(sunday), QStringLiteral("Sunday"));
    // Confirms that the text above made formatters, without which the check for their loss below
    // would prove nothing.
    EXPECT_TRUE(formatter().hasDateFormatters());

    // Takes effect at the next text that needs a formatter.
    LocalizationEnvironment::changeSetting(
        QStringLiteral("DebugOverrideLocale"), Value(QStringLiteral("de_DE")));
    // The change drops the formatters at once; new ones are made only when a text needs them,
    // which the German weekday below shows.
    EXPECT_FALSE(formatter().hasDateFormatters());
    EXPECT_EQ(TSDateFormatter::preferredLocale(), QStringLiteral("de_DE"));
    EXPECT_EQ(formatter().shortRelativeStringFromDate(sunday), QStringLiteral("Sonntag"));

    // A locale the platform does not know, or not a locale at all, leaves the device's.
    for (const char* bad : { "xx_YY", "../de_DE", "" }) {
        LocalizationEnvironment::changeSetting(
            QStringLiteral("DebugOverrideLocale"), Value(QString::fromLatin1(bad)));
        EXPECT_EQ(TSDateFormatter::preferredLocale(), QStringLiteral("en_US")) << bad;
    }
    // Besides checking the language, this makes the formatters again, so the memory warning has
    // something to drop.
    EXPECT_EQ(formatter().shortRelativeStringFromDate(sunday), QStringLiteral("Sunday"));

    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_FALSE(formatter().hasDateFormatters());
    // The text is not looked at. A date nine days old is written as month and day, so the call has
    // to make a formatter for the locale notification to drop.
    formatter().veryShortRelativeStringFromDate(at("2021-03-01 12:00"));
    EXPECT_TRUE(formatter().hasDateFormatters());
    platform::NotificationCenter::defaultCenter().post(platform::kCurrentLocaleDidChangeNotification);
    EXPECT_FALSE(formatter().hasDateFormatters());
}

// Texts the formatter keeps for dates it named lately are the texts it gives afresh, for dates a
// minute apart and for more dates than it keeps, taken in turn again.
TEST_F(DateTexts, KeptTextsAreTheTextsOfAFreshFormatter)
{
    setNow("2021-03-10 12:00");
    // Twelve minutes from 23:55 on February 28: the first five dates fall before midnight and the
    // other seven on March 1, so the day text changes partway through.
    std::vector<Date> dates;
    for (int i = 0; i < 12; ++i)
        dates.push_back(
            Date::fromTimeIntervalSince1970(at("2021-02-28 23:55").timeIntervalSince1970() + 60.0 * i));
    for (const auto kind : { TSDateFormatter::Formatter::Time, TSDateFormatter::Formatter::ShortMonthDay }) {
        // The step grows with the round: all dates, then every second, then every third. Dates
        // thus come back in a different sequence, when some kept texts may have been replaced.
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < dates.size(); i += 1 + std::size_t(round)) {
                // A new formatter has no kept texts, so its answer is the measure for the shared
                // one.
                TSDateFormatter fresh;
                EXPECT_EQ(formatter().stringFromDate(kind, dates[i]), fresh.stringFromDate(kind, dates[i]))
                    << "round " << round << ", date " << i;
            }
    }
    // Guards the loop above: if neighbouring dates gave equal texts, a kept text returned for the
    // wrong date would go unnoticed.
    EXPECT_NE(formatter().stringFromDate(TSDateFormatter::Formatter::Time, dates[0]),
        formatter().stringFromDate(TSDateFormatter::Formatter::Time, dates[1]));
    EXPECT_NE(formatter().stringFromDate(TSDateFormatter::Formatter::ShortMonthDay, dates[0]),
        formatter().stringFromDate(TSDateFormatter::Formatter::ShortMonthDay, dates[11]));
}

TEST_F(DateTexts, ServerTextsAreFilledSafely)
{
    // Texts from the server may hold any directives; they are filled by the checked formatter.
    setNow("2021-03-10 12:00");
    // These replace the shipped texts with directives that do not suit the arguments, an unclosed
    // quote in a date pattern, and more directives than there are values.
    TSStringManager::defaultManager()->updateStringsForKeysWithDictionary(platform::JSON::parse(
        "{\"en\": {\"N_MINUTES_AGO_FORMAT\": \"%s %@ %n minutes\", \"TIME_FORMAT\": \"'unterminated\", "
        "\"DATE_TIME_FORMAT\": \"%@ %@ %@ %d\"}}",
        platform::JSON::Fragments::Allowed));
    // Ten minutes old, so the replaced minutes text is used. Only the plain word is checked, not
    // what the odd directives turn into.
    const QString minutes = formatter().shortRelativeStringFromDate(at("2021-03-10 11:50"));
    EXPECT_TRUE(minutes.contains(QStringLiteral("minutes"))) << minutes.toStdString();
    // Mode 2 asks for the time, which brings both the time pattern and the text joining day and
    // time into play. The first directive must still receive the day.
    const QString yesterday = formatter().shortRelativeStringFromDate(at("2021-03-09 23:00"), 2);
    EXPECT_TRUE(yesterday.startsWith(QStringLiteral("Yesterday "))) << yesterday.toStdString();
}

TEST_F(DateTexts, ShippedEnglishTableHoldsEveryDateAndDurationKey)
{
    const auto english = platform::Bundle::mainBundle()->localizationBundle(QStringLiteral("en"));
    // Stops the test here, because the next line dereferences the bundle.
    ASSERT_TRUE(english);
    const Value table = english->stringTable(QStringLiteral("Localizable"));
    for (const char* key : { "JUST_NOW", "N_MINUTES_AGO_FORMAT", "1_HOUR_AGO", "N_HOURS_AGO_FORMAT",
             "YESTERDAY", "DATE_TIME_FORMAT", "1_MIN", "N_MINS_FORMAT", "1_HOUR", "N_HOURS_FORMAT", "1_DAY",
             "N_DAYS_FORMAT", "N_M_FORMAT", "N_H_FORMAT", "N_D_FORMAT", "TIME_FORMAT", "WEEKDAY_FORMAT",
             "MONTH_AND_DAY_FORMAT", "MON_AND_DAY_FORMAT", "1_MINUTE", "N_MINUTES_FORMAT", "1_SECOND",
             "N_SECONDS_FORMAT", "HOURS_MINUTES_SECONDS_FORMAT", "MINUTES_SECONDS_FORMAT" })
        EXPECT_TRUE(table.value(QString::fromLatin1(key)).isString()) << key;

    // "1_HOUR" and "N_HOURS_FORMAT" serve both the short ages and the spoken durations.
    TSStringManager::defaultManager();
    // 7322 is 2 × 3600 + 2 × 60 + 2.
    EXPECT_EQ(stringWithTimeDurationDescriptionFromTimeInterval(7322),
        QStringLiteral("2 hours, 2 minutes and 2 seconds"));
    // Smaller units are written even when they are zero, and zero takes the plural.
    EXPECT_EQ(stringWithTimeDurationDescriptionFromTimeInterval(3600),
        QStringLiteral("1 hour, 0 minutes and 0 seconds"));
    setNow("2021-03-10 12:00");
    EXPECT_EQ(formatter().veryShortRelativeStringFromDate(at("2021-03-10 10:00")), QStringLiteral("2 hours"));
}
