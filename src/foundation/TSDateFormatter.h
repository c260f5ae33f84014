#pragma once

#include "platform/base/Date.h"
#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

// Posted by the application delegate (no sender) when the application returns to the foreground,
// the day changes or the clock jumps: every view showing a relative date writes it again.
inline const QString kTSSignificantTimeChangeNotification
    = QStringLiteral("TSSignificantTimeChangeNotification");

// Relative and short date texts ("5 minutes ago", "Yesterday at 11:00 PM", "3h", a weekday or a
// date). The service fixes the thresholds and picks the key; every wording and date pattern comes
// from the string manager. Its date formatters are kept between calls and dropped on a memory
// warning, a locale change or a change of the forced locale setting.
//
// Main thread. Ages are measured against the installed clock and days in the device's time zone.
class TSDateFormatter {
public:
    // Which date formatter to use.
    enum class Formatter : std::uint8_t {
        Time, // "TIME_FORMAT"
        Weekday, // "WEEKDAY_FORMAT"
        MonthDay, // "MONTH_AND_DAY_FORMAT"
        ShortMonthDay, // "MON_AND_DAY_FORMAT"
        ShortMonthDayYear, // the locale's medium date style
        MonthDayYear, // the locale's long date style
    };

    TSDateFormatter();
    ~TSDateFormatter();
    TSDateFormatter(const TSDateFormatter&) = delete;
    TSDateFormatter& operator=(const TSDateFormatter&) = delete;

    static std::shared_ptr<TSDateFormatter> sharedDateFormatter();
    static void resetSharedDateFormatterForTesting();

    // The locale named by the user default "DebugOverrideLocale" when that is a locale the platform
    // knows, else the device's current locale; an identifier such as "en_US".
    static QString preferredLocale();

    // Null for a null date. Time modes: 0 and 1 add the time of day to day texts less than 24 hours
    // old, 2 always adds it, any other value never.
    QString shortRelativeStringFromDate(std::optional<platform::Date> date, std::int32_t includeTime = 1);
    // The empty string for a null date.
    QString veryShortRelativeStringFromDate(std::optional<platform::Date> date);
    QString singleLetterRelativeStringFromDate(std::optional<platform::Date> date);
    // 0 under an hour, 1 the same day, 2 under a week, 3 under 30 days, 4 under a year, else 5 (also
    // for a null date). The same-day bucket is taken only within 24 hours, so a weeks-old date with
    // today's day number is not "today".
    std::uint32_t timeBucketFromDate(std::optional<platform::Date> date);
    QString monthDayYearStringFromDate(platform::Date date);
    // An English duration for debug texts: "59 seconds", "1 minute", "2 weeks".
    static QString timeIntervalStringFromTimeInterval(double seconds);

    // The date through one of the kept formatters, made on first use.
    QString stringFromDate(Formatter formatter, platform::Date date);
    void releaseDateFormatters();
    bool hasDateFormatters() const;

    void didReceiveMemoryWarning(const platform::Notification&) { releaseDateFormatters(); }
    void currentLocaleDidChange(const platform::Notification&) { releaseDateFormatters(); }
    void settingDidUpdate(const platform::Notification& notification);

private:
    class PatternFormatter;
    std::int64_t ageInMinutes(platform::Date date) const;
    bool isSameDay(platform::Date date) const;
    int dayOfMonth(platform::Date date) const;

    std::unique_ptr<PatternFormatter> formatters_[6];
    platform::ObservationToken memoryToken_;
    platform::ObservationToken localeToken_;
    platform::ObservationToken settingToken_;
};
