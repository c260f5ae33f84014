/*
 * Turns numbers, byte counts, durations and clock times into text, reads timestamps back into
 * dates and measures strings for layout. The clock and spoken durations first cut their input to
 * whole 32-bit seconds with truncated, and both parsers go through parseTime and, when an offset
 * was read, instantOf. The spoken duration takes its wording from TSLocalizedStringForKey, which
 * asks the installed lookup or else the main bundle. That lookup is the one piece of state callers
 * can change, and a mutex guards it. The measuring overloads check for a null text or font, call
 * the platform and round the answer up through integral.
 */
#include "foundation/StringFormatting.h"

#include "foundation/FoundationFunctions.h"

#include "platform/base/Bundle.h"
#include "platform/base/Format.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QUuid>

#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>

#include <locale.h>

using platform::Date;
using platform::Value;

namespace {

// A time interval truncated toward zero to 32 bits; NaN and values beyond the range saturate.
std::int32_t truncated(double seconds)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(seconds))
        return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

// strptime in the POSIX locale, whatever the process's locale is.
const char* parseTime(const QByteArray& text, const char* format, std::tm* fields)
{
    // Created on the first call and kept for the life of the process. If newlocale fails, the text
    // is parsed in whatever locale the thread has.
    static locale_t posix = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale switches the calling thread only, so other threads keep their locale while this
    // one parses.
    const locale_t previous = posix ? uselocale(posix) : nullptr;
    const char* end = strptime(text.constData(), format, fields);
    if (previous)
        uselocale(previous);
    // Null on a mismatch, otherwise the first character not consumed. It points into the caller's
    // bytes, so it can be read only while they live.
    return end;
}

// The instant of wall-clock fields at the offset strptime read with %z. timegm resets the offset
// field, so it is taken first.
Date instantOf(std::tm fields)
{
    const long offset = fields.tm_gmtoff;
    // timegm reads the fields as if they were UTC, and taking off the offset (seconds east of UTC)
    // corrects that: 02:30:00+0200 is read as 02:30 UTC, less 7200 seconds, which is 00:30 UTC.
    return Date::fromTimeIntervalSince1970(static_cast<double>(timegm(&fields) - offset));
}

std::mutex& lookupMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Touch the slot only with lookupMutex held. It holds an empty function until a lookup is
// installed.
TSLocalizedStringLookup& lookupSlot()
{
    static TSLocalizedStringLookup lookup;
    return lookup;
}

} // namespace

QString uuidString()
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString hashSHA1(const QString& text)
{
    // Only null is turned away; an empty text still has a digest.
    if (text.isNull())
        return QString();
    return TSHexStringFromBytes(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1));
}

QString timestampString()
{
    // ts_dateWithTimestamp parses with this same format, so the two must change together.
    return timestampStringWithFormat("%FT%T%z");
}

QString timestampStringWithFormat(const char* format)
{
    if (!format)
        return QString();
    // floor, unlike a bare cast, also rounds down before 1970: -0.5 becomes -1, not 0.
    const std::time_t now = static_cast<std::time_t>(std::floor(Date::now().timeIntervalSince1970()));
    std::tm fields {};
    if (!localtime_r(&now, &fields))
        return QString();
    std::array<char, 50> buffer {};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &fields);
    // strftime answers 0 when the text and its terminator do not fit, and the buffer's contents
    // are then unspecified.
    if (length == 0)
        return QString();
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(length));
}

Date dateFromStringWithFormat(const QString& text, const char* format)
{
    if (text.isNull() || !format)
        return Date();
    // strptime sets just the fields its format names; the others keep these zeros.
    std::tm fields {};
    const char* end = parseTime(text.toUtf8(), format, &fields);
    if (end && std::strstr(format, "%z"))
        return instantOf(fields);
    // Local time: let the C library decide whether daylight saving applied on that date, instead of
    // assuming it did not (which puts summer times an hour off).
    fields.tm_isdst = -1;
    return Date::fromTimeIntervalSince1970(static_cast<double>(std::mktime(&fields)));
}

std::optional<Date> ts_dateWithTimestamp(const QString& timestamp)
{
    if (timestamp.isEmpty())
        return std::nullopt;
    // Held in a variable because end points into these bytes and is read after the call.
    const QByteArray utf8 = timestamp.toUtf8();
    std::tm fields {};
    const char* end = parseTime(utf8, "%FT%T%z", &fields);
    // Trailing text is refused as well: with an "x" after the offset, end stops at the "x" instead
    // of the terminator.
    if (!end || *end != '\0')
        return std::nullopt;
    // The written offset says which instant the wall-clock fields meant; reading them in the local
    // zone instead would shift every timestamp written in another zone or season.
    return instantOf(fields);
}

bool isOlderThanDate(Date date, Date other)
{
    return date < other;
}

bool isNewerThanDate(Date date, Date other)
{
    return date > other;
}

QString stringFromNumberOfBytes(std::uint64_t bytes)
{
    // The limits are exclusive, so exactly 1000000000 bytes gives "1000.0 MB".
    if (bytes > 1000000000ull)
        return platform::format("%.1f GB", static_cast<double>(bytes) / 1e9);
    if (bytes > 1000000ull)
        return platform::format("%.1f MB", static_cast<double>(bytes) / 1e6);
    // Whole kilobytes, cut and not rounded: 1999 gives "1 KB". Exactly 1000 falls through to the
    // last line as "1.0 KB".
    if (bytes > 1000ull)
        return platform::format("%llu KB", bytes / 1000ull);
    const float q = static_cast<float>(static_cast<double>(bytes) / 1000.0);
    if (static_cast<double>(q) < 0.1)
        return platform::format("%llu B", bytes);
    return platform::format("%.1f KB", static_cast<double>(q));
}

QString abbreviatedNumberStringFromNumber(const Value& number)
{
    if (!number.isValid())
        return QStringLiteral("");
    const std::int64_t v = number.toInt64();
    if (v < 1000)
        return platform::format("%lld", v);
    // The power of 1000 in v, as ln(v) / ln(1000) cut to an integer: 1500 gives 1 and 2000000
    // gives 2.
    int p = static_cast<int>(std::log(static_cast<double>(v)) / 6.907755278982137);
    const double d = static_cast<double>(v);
    QString t = platform::format("%.1f", d / std::pow(1000.0, p));
    // The tests look at the rounded text, not at d, because rounding can add a digit. 15300 goes
    // from "15.3" to "15"; 999999 goes from "1000.0" to "1000", then to "1.0" with p raised to 2,
    // and ends as "1.0m".
    if (static_cast<std::int64_t>(t.toDouble()) >= 10) {
        t = platform::format("%.0f", d / std::pow(1000.0, p));
        if (static_cast<std::int64_t>(t.toDouble()) >= 1000) {
            t = platform::format("%.1f", d / std::pow(1000.0, p + 1));
            ++p;
        }
    }
    static const char* const suffixes[] = { "k", "m", "g", "t", "p", "e" };
    const int index = std::clamp(p - 1, 0, 5);
    return platform::format("%@%@", t, suffixes[index]);
}

QString stringFromDebugDuration(double seconds)
{
    // Negated so that NaN, which fails every comparison, is caught too.
    if (!(seconds > 0))
        return QStringLiteral("0s");
    if (seconds < 1)
        return platform::format("%dms", truncated(seconds * 1000));
    if (seconds < 2)
        return platform::format("%.2fs", seconds);
    return platform::format("%.1fs", seconds);
}

QString stringWithMinutesAndSecondsFromTimeInterval(double seconds, bool padded)
{
    const std::int32_t s = truncated(seconds);
    // Minutes within the hour: 3725 seconds gives 62 - 60 = 2, and so "2:05".
    const std::int32_t minutes = s / 60 - (s / 3600) * 60;
    return platform::format(padded ? "%02i:%02i" : "%i:%02i", minutes, s % 60);
}

QString stringWithHoursMinutesAndSecondsFromTimeInterval(double seconds, bool padded)
{
    const std::int32_t s = truncated(seconds);
    // Hours do not wrap at a day: 90000 seconds gives "25:00:00".
    const std::int32_t hours = s / 3600;
    const std::int32_t minutes = s / 60 - hours * 60;
    return platform::format(padded ? "%02i:%02i:%02i" : "%i:%02i:%02i", hours, minutes, s % 60);
}

void ts_appendSpokenPart(QString& label, const QString& separator, const QString& part)
{
    if (part.isEmpty())
        return;
    if (!label.isEmpty())
        label += separator;
    label += part;
}

QString stringWithTimeDurationDescriptionFromTimeInterval(double seconds)
{
    const std::int32_t s = truncated(seconds);
    const std::int32_t hours = s / 3600;
    const std::int32_t minutes = s / 60 - hours * 60;
    const std::int32_t secs = s % 60;
    // The formats come from string tables and the server's dynamic strings: fill them only through
    // the checked formatter.
    const auto part = [](std::int32_t n, const char* one, const char* many) {
        // Only 1 takes the fixed singular text; 0 uses the plural format.
        return n == 1 ? TSLocalizedStringForKey(QString::fromLatin1(one))
                      : platform::format(TSLocalizedStringForKey(QString::fromLatin1(many)), n);
    };
    const QString hoursText = part(hours, "1_HOUR", "N_HOURS_FORMAT");
    const QString minutesText = part(minutes, "1_MINUTE", "N_MINUTES_FORMAT");
    const QString secondsText = part(secs, "1_SECOND", "N_SECONDS_FORMAT");
    // From an hour up all three parts are spoken, even when minutes or seconds are 0.
    if (s >= 3600)
        return platform::format(TSLocalizedStringForKey(QStringLiteral("HOURS_MINUTES_SECONDS_FORMAT")),
            hoursText, minutesText, secondsText);
    if (s < 60)
        return secondsText;
    return platform::format(
        TSLocalizedStringForKey(QStringLiteral("MINUTES_SECONDS_FORMAT")), minutesText, secondsText);
}

void TSSetLocalizedStringLookup(TSLocalizedStringLookup lookup)
{
    std::lock_guard lock(lookupMutex());
    lookupSlot() = std::move(lookup);
}

QString TSLocalizedStringForKey(const QString& key)
{
    // The lookup is copied under the lock and called after it is released. The mutex is not
    // recursive, so a lookup that came back here while it was held would deadlock.
    TSLocalizedStringLookup lookup;
    {
        std::lock_guard lock(lookupMutex());
        lookup = lookupSlot();
    }
    if (lookup)
        return lookup(key);
    return platform::Bundle::mainBundle()->localizedString(key);
}

namespace {

platform::Size integral(platform::Size size)
{
    return platform::Size(std::ceil(size.width), std::ceil(size.height));
}

} // namespace

platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font)
{
    if (text.isNull() || !font)
        return platform::Size();
    return integral(platform::sizeWithFont(text, *font));
}

platform::Size ts_integralSizeWithFont(
    const QString& text, const TSFontPtr& font, platform::Size constrainedToSize)
{
    return ts_integralSizeWithFont(text, font, constrainedToSize, platform::LineBreakMode::WordWrap);
}

platform::Size ts_integralSizeWithFont(
    const QString& text, const TSFontPtr& font, float forWidth, platform::LineBreakMode lineBreakMode)
{
    if (text.isNull() || !font)
        return platform::Size();
    return integral(platform::sizeWithFont(text, *font, forWidth, lineBreakMode));
}

platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font,
    platform::Size constrainedToSize, platform::LineBreakMode lineBreakMode)
{
    if (text.isNull() || !font)
        return platform::Size();
    return integral(platform::sizeWithFont(text, *font, constrainedToSize, lineBreakMode));
}

platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font, float minFontSize,
    float* actualFontSize, float forWidth, platform::LineBreakMode lineBreakMode)
{
    if (text.isNull() || !font)
        return platform::Size();
    // The early return above leaves *actualFontSize untouched, so a caller should initialise it.
    return integral(
        platform::sizeWithFont(text, *font, minFontSize, actualFontSize, forWidth, lineBreakMode));
}

float maxHeightForStringWithFont(const TSFontPtr& font, int maxNumberOfLines)
{
    if (!font)
        return 0;
    // Stays null when maxNumberOfLines is zero or less, and the measuring call then answers its
    // zero size.
    QString text;
    for (int i = 0; i < maxNumberOfLines; ++i)
        text += platform::format("%@\n", QStringLiteral("A"));
    const platform::Size letter = platform::sizeWithFont(QStringLiteral("A"), *font);
    // Constrained to the width of one letter and practically unlimited in height, so the height
    // comes from the line count.
    return ts_integralSizeWithFont(
        text, font, platform::Size(letter.width, std::numeric_limits<float>::max()))
        .height;
}
