/*
 * Turns a date into a short text in two stages. The age in whole minutes, sometimes with a
 * day-number comparison, selects a localized phrase or a kind of formatter; stringFromDate then
 * writes the dates and times that need a pattern. Each kind has a slot that is filled on first use
 * and takes its locale and time zone at that moment, so emptying the slots is how a changed locale
 * takes effect. Three notifications do that. The age tests run from the youngest upwards, and
 * later branches rely on the earlier ones having returned.
 */
#include "foundation/TSDateFormatter.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

// Serves both as the user default read by preferredLocale and as the setting name matched in
// settingDidUpdate; both uses need the same string.
const QString kDebugOverrideLocale = QStringLiteral("DebugOverrideLocale");

icu::UnicodeString toICU(const QString& text)
{
    // Both libraries store UTF-16, so the units are copied without conversion. The length counts
    // code units, not characters.
    return icu::UnicodeString(
        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromICU(const icu::UnicodeString& text)
{
    // ICU's buffer need not end in a null character, so the length is passed along.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Whether ICU has data for the locale's language, so that it would not silently fall back to root.
bool isKnownLocale(const QString& identifier)
{
    if (!platform::Bundle::isValidLanguageCode(identifier))
        return false;
    const icu::Locale locale(identifier.toUtf8().constData());
    if (locale.isBogus() || *locale.getLanguage() == '\0')
        return false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    // Only languages are compared, so "en_ZZ" passes because ICU has English, whatever it knows of
    // the region.
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0)
            return true;
    return false;
}

// The mutex guards the pointer, not the use of the formatter. Callers hold their own shared
// reference, so a reset leaves them with a live object.
struct Shared {
    std::mutex mutex;
    std::shared_ptr<TSDateFormatter> formatter;
};

Shared& shared()
{
    // Built on the first call, which avoids depending on the initialization order of globals in
    // other source files.
    static Shared s;
    return s;
}

QString pluralSuffix(std::int64_t seconds, std::int64_t fromSeconds)
{
    // The threshold is two whole units: with 172800 for days, 172799 seconds still reads "1 day"
    // and 172800 reads "2 days".
    return seconds >= fromSeconds ? QStringLiteral("s") : QString(QLatin1String(""));
}

} // namespace

// One ICU date formatter in the preferred locale and the device's time zone.
class TSDateFormatter::PatternFormatter {
public:
    PatternFormatter(Formatter kind)
    {
        const QString localeId = preferredLocale();
        const icu::Locale locale(localeId.toUtf8().constData());
        UErrorCode status = U_ZERO_ERROR;
        QString patternKey;
        switch (kind) {
        case Formatter::Time:
            patternKey = QStringLiteral("TIME_FORMAT");
            break;
        case Formatter::Weekday:
            patternKey = QStringLiteral("WEEKDAY_FORMAT");
            break;
        case Formatter::MonthDay:
            patternKey = QStringLiteral("MONTH_AND_DAY_FORMAT");
            break;
        case Formatter::ShortMonthDay:
            patternKey = QStringLiteral("MON_AND_DAY_FORMAT");
            break;
        case Formatter::ShortMonthDayYear:
        case Formatter::MonthDayYear:
            break;
        }
        // The two kinds with a year leave the key null and go straight to the locale's own style
        // below.
        if (!patternKey.isNull()) {
            const QString pattern = TSLocString(patternKey);
            format_ = std::make_unique<icu::SimpleDateFormat>(toICU(pattern), locale, status);
            if (U_FAILURE(status)) {
                // Patterns come from translators and the server; a broken one must not cost the text.
                TS_LOG_WARNING(platform::format("Date pattern of %@ is not usable: %@", patternKey, pattern));
                // Emptied so that the fallback below takes over, which gives a failed pattern the
                // medium date style.
                format_.reset();
            }
        }
        if (!format_) {
            const auto style
                = kind == Formatter::MonthDayYear ? icu::DateFormat::kLong : icu::DateFormat::kMedium;
            format_.reset(icu::DateFormat::createDateInstance(style, locale));
        }
        if (format_) {
            const QString zone = platform::DeviceInfo::current()->timeZoneName();
            // The formatter takes ownership of the zone object, so it must not be deleted here.
            // ICU answers an unknown zone name with a zone that behaves as GMT, not with null.
            format_->adoptTimeZone(
                zone.isEmpty() ? icu::TimeZone::createDefault() : icu::TimeZone::createTimeZone(toICU(zone)));
        }
    }

    QString string(platform::Date date)
    {
        if (!format_)
            return QString(QLatin1String(""));
        // A timeline names the same few dates on every page it lays out; the texts of the last few
        // are kept here, and go with the formatter when a locale or setting change drops it.
        const double millis = date.timeIntervalSince1970() * 1000.0;
        // The null check skips unused slots: they start at 0 milliseconds, which would otherwise
        // match the date 1970-01-01 00:00 UTC.
        for (const Recent& recent : recent_)
            if (recent.millis == millis && !recent.text.isNull())
                return recent.text;
        icu::UnicodeString text;
        format_->format(millis, text);
        // Slots are filled in a ring, so the ninth different date overwrites the first. A hit does
        // not move its entry, so eviction follows insertion order, not use.
        Recent& slot = recent_[nextRecent_];
        nextRecent_ = (nextRecent_ + 1) % kRecent;
        slot.millis = millis;
        slot.text = fromICU(text);
        return slot.text;
    }

private:
    struct Recent {
        double millis = 0;
        QString text;
    };
    static constexpr std::size_t kRecent = 8;

    std::unique_ptr<icu::DateFormat> format_;
    std::array<Recent, kRecent> recent_;
    std::size_t nextRecent_ = 0;
};

TSDateFormatter::TSDateFormatter()
{
    // The handlers capture this, so the tokens are members. Declared after the formatters, they
    // are destroyed before them.
    auto& center = platform::NotificationCenter::defaultCenter();
    memoryToken_ = center.addObserver(platform::kApplicationDidReceiveMemoryWarningNotification, {},
        [this](const platform::Notification& n) { didReceiveMemoryWarning(n); });
    localeToken_ = center.addObserver(platform::kCurrentLocaleDidChangeNotification, {},
        [this](const platform::Notification& n) { currentLocaleDidChange(n); });
    settingToken_ = center.addObserver(TSUserDidChangeSettingNotification, {},
        [this](const platform::Notification& n) { settingDidUpdate(n); });
}

// Defined here because PatternFormatter is complete only in this file, and unique_ptr needs the
// complete type to delete it.
TSDateFormatter::~TSDateFormatter() = default;

std::shared_ptr<TSDateFormatter> TSDateFormatter::sharedDateFormatter()
{
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.formatter)
        s.formatter = std::make_shared<TSDateFormatter>();
    return s.formatter;
}

void TSDateFormatter::resetSharedDateFormatterForTesting()
{
    // Declared before the lock so that it is destroyed after the lock is released; if this is the
    // last reference, the formatter's destructor runs outside the mutex.
    std::shared_ptr<TSDateFormatter> old;
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    old = std::move(s.formatter);
}

QString TSDateFormatter::preferredLocale()
{
    const QString forced = platform::UserDefaults::standard()->stringForKey(kDebugOverrideLocale);
    if (!forced.isEmpty() && isKnownLocale(forced))
        return forced;
    return platform::DeviceInfo::current()->localeIdentifier();
}

std::int64_t TSDateFormatter::ageInMinutes(platform::Date date) const
{
    // Dividing by -60 makes past dates positive: 90 seconds ago is -90 / -60 = 1.5, later cut to
    // 1. Future dates come out negative.
    const double minutes
        = (date.timeIntervalSince1970() - platform::Date::now().timeIntervalSince1970()) / -60.0;
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(minutes))
        return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Clamped before the cast, so a very distant date cannot overflow. Truncation goes toward
    // zero: 59.9 becomes 59 and -0.5 becomes 0.
    return static_cast<std::int64_t>(std::trunc(std::clamp(minutes, -limit, limit)));
}

int TSDateFormatter::dayOfMonth(platform::Date date) const
{
    const QString zone = platform::DeviceInfo::current()->timeZoneName();
    const QTimeZone timeZone = zone.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(zone.toUtf8());
    // Floor rather than a plain cast, so that instants before 1970 also round to the earlier
    // millisecond: -0.5 becomes -1, not 0, which would be the next day in UTC.
    const auto ms = static_cast<qint64>(std::floor(date.timeIntervalSince1970() * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, timeZone.isValid() ? timeZone : QTimeZone::utc()).date().day();
}

bool TSDateFormatter::isSameDay(platform::Date date) const
{
    // Compares day numbers alone, so the same number in another month matches too. Callers must
    // first limit the age to under 1440 minutes.
    return dayOfMonth(date) == dayOfMonth(platform::Date::now());
}

QString TSDateFormatter::stringFromDate(Formatter formatter, platform::Date date)
{
    // The enumerator is the array index, so a new kind needs a larger formatters_ array as well.
    auto& slot = formatters_[static_cast<std::size_t>(formatter)];
    if (!slot)
        slot = std::make_unique<PatternFormatter>(formatter);
    return slot->string(date);
}

void TSDateFormatter::releaseDateFormatters()
{
    for (auto& formatter : formatters_)
        formatter.reset();
}

bool TSDateFormatter::hasDateFormatters() const
{
    for (const auto& formatter : formatters_)
        if (formatter)
            return true;
    return false;
}

void TSDateFormatter::settingDidUpdate(const platform::Notification& notification)
{
    if (notification.userInfo().value(QStringLiteral("settingName")).toString() == kDebugOverrideLocale)
        releaseDateFormatters();
}

QString TSDateFormatter::shortRelativeStringFromDate(
    std::optional<platform::Date> date, std::int32_t includeTime)
{
    if (!date)
        return QString();
    const std::int64_t m = ageInMinutes(*date);
    // Future dates have negative ages and end here too.
    if (m <= 4)
        return TSLocString(QStringLiteral("JUST_NOW"));
    if (m <= 59)
        return platform::format(TSLocString(QStringLiteral("N_MINUTES_AGO_FORMAT")), m);
    // At 08:00, a date at 23:00 last night is 540 minutes old but on another day, so it goes on to
    // the day texts.
    if (m < 1440 && isSameDay(*date)) {
        if (m < 120)
            return TSLocString(QStringLiteral("1_HOUR_AGO"));
        return platform::format(TSLocString(QStringLiteral("N_HOURS_AGO_FORMAT")), m / 60);
    }
    QString dayText;
    if (m < 2880 && dayOfMonth(platform::Date::now()) == dayOfMonth(*date) + 1)
        dayText = TSLocString(QStringLiteral("YESTERDAY"));
    else if (m <= 10079)
        dayText = stringFromDate(Formatter::Weekday, *date);
    else if (m > 525599)
        dayText = stringFromDate(Formatter::ShortMonthDayYear, *date);
    else
        dayText = stringFromDate(Formatter::MonthDay, *date);

    // Stays 0 for other modes, and since at least 60 minutes have passed by now, no time is added.
    // In modes 0 and 1, 1439 minutes gives 23 hours and gets the time; 1440 gives 24 and does not.
    std::int64_t hourLimit = 0;
    if (includeTime == 0 || includeTime == 1)
        hourLimit = 24;
    else if (includeTime == 2)
        hourLimit = std::numeric_limits<std::int64_t>::max();
    if (m / 60 < hourLimit)
        return platform::format(
            TSLocString(QStringLiteral("DATE_TIME_FORMAT")), dayText, stringFromDate(Formatter::Time, *date));
    return dayText;
}

QString TSDateFormatter::veryShortRelativeStringFromDate(std::optional<platform::Date> date)
{
    if (!date)
        return QString(QLatin1String(""));
    const std::int64_t m = ageInMinutes(*date);
    if (m <= 1)
        return TSLocString(QStringLiteral("1_MIN"));
    if (m <= 59)
        return platform::format(TSLocString(QStringLiteral("N_MINS_FORMAT")), m);
    // Under nine hours the text stays in hours even across midnight: 23:00 seen at 07:00 is 480
    // minutes, or 8 hours. Seen at 09:00 it is 600 minutes and counts as a day.
    if (m < 1440 && (m < 540 || isSameDay(*date))) {
        if (m < 120)
            return TSLocString(QStringLiteral("1_HOUR"));
        return platform::format(TSLocString(QStringLiteral("N_HOURS_FORMAT")), m / 60);
    }
    if (m >= 10080)
        return stringFromDate(m > 525599 ? Formatter::ShortMonthDayYear : Formatter::ShortMonthDay, *date);
    // Also catches ages from 540 to 1439 minutes on another day, where the division below would
    // give 0 days.
    if (m < 2880)
        return TSLocString(QStringLiteral("1_DAY"));
    return platform::format(TSLocString(QStringLiteral("N_DAYS_FORMAT")), m / 1440);
}

QString TSDateFormatter::singleLetterRelativeStringFromDate(std::optional<platform::Date> date)
{
    if (!date)
        return QString(QLatin1String(""));
    const std::int64_t m = ageInMinutes(*date);
    if (m <= 1)
        return platform::format(TSLocString(QStringLiteral("N_M_FORMAT")), 1);
    if (m <= 59)
        return platform::format(TSLocString(QStringLiteral("N_M_FORMAT")), m);
    if (m < 1440 && (m < 540 || isSameDay(*date)))
        return platform::format(TSLocString(QStringLiteral("N_H_FORMAT")), m / 60);
    // An age under 1440 that gets here belongs to another day and is shown as 1. There is no
    // switch to a date, so 400 days reads as 400.
    return platform::format(TSLocString(QStringLiteral("N_D_FORMAT")), m < 1440 ? std::int64_t(1) : m / 1440);
}

std::uint32_t TSDateFormatter::timeBucketFromDate(std::optional<platform::Date> date)
{
    if (!date)
        return 5;
    const std::int64_t m = ageInMinutes(*date);
    if (m < 60)
        return 0;
    // An age under 24 hours that began on another day falls through to bucket 2.
    if (m < 1440 && isSameDay(*date))
        return 1;
    if (m < 10080)
        return 2;
    if (m < 43200)
        return 3;
    if (m < 525600)
        return 4;
    return 5;
}

QString TSDateFormatter::monthDayYearStringFromDate(platform::Date date)
{
    return stringFromDate(Formatter::MonthDayYear, date);
}

QString TSDateFormatter::timeIntervalStringFromTimeInterval(double seconds)
{
    // Keeps the cast defined: NaN becomes 0, and the limits lie well within 64 bits. The cast then
    // drops fractions.
    const double clamped = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -9.0e15, 9.0e15);
    const auto s = static_cast<std::int64_t>(clamped);
    // Largest unit first and only one unit shown, so 90000 seconds reads "1 day" and the remaining
    // hour is dropped.
    if (s >= 604800)
        return platform::format("%lld week%@", s / 604800, pluralSuffix(s, 1209600));
    if (s >= 86400)
        return platform::format("%lld day%@", s / 86400, pluralSuffix(s, 172800));
    if (s >= 3600)
        return platform::format("%lld hour%@", s / 3600, pluralSuffix(s, 7200));
    // Negative durations fail the tests above and are written in seconds, whatever their size.
    if (s < 60)
        return platform::format("%lld seconds", s);
    return platform::format("%lld minute%@", s / 60, pluralSuffix(s, 120));
}
