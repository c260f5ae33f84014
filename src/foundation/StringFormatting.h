#pragma once

#include "platform/base/Date.h"
#include "platform/base/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/StringMeasuring.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Numbers, byte counts, durations and times as display or log text; timestamps read back;
// identifiers and digests; text measured in whole points for layout. A null receiver text gives a
// null result (or zero).

// Identifiers, digests and timestamps.

// A new random UUID, 36 characters of upper-case hexadecimal digits and hyphens.
QString uuidString();
// The SHA-1 digest of the text's UTF-8 bytes as 40 lower-case hexadecimal digits.
QString hashSHA1(const QString& text);
// The current time in the device's time zone as "%FT%T%z" ("2026-03-29T02:30:00+0200").
QString timestampString();
// The current time in the device's time zone through strftime; null when the result is empty or
// longer than 49 characters.
QString timestampStringWithFormat(const char* format);
// The text parsed with strptime (POSIX locale). When the format holds "%z" and the whole text
// matched, the parsed offset fixes the instant; otherwise the fields are read as local time, with
// daylight saving decided for that date. Whole seconds.
platform::Date dateFromStringWithFormat(const QString& text, const char* format);
// A timestamp written by timestampString read back as the same instant, whatever the reader's time
// zone or daylight saving; nullopt for a null, empty or non-matching text.
std::optional<platform::Date> ts_dateWithTimestamp(const QString& timestamp);
bool isOlderThanDate(platform::Date date, platform::Date other);
bool isNewerThanDate(platform::Date date, platform::Date other);

// Numbers and durations.

// Decimal units: "99 B", "0.1 KB", "2 KB", "1.5 MB", "3.0 GB".
QString stringFromNumberOfBytes(std::uint64_t bytes);
// "999", "1.5k", "15k", "1.0m"; negative values unabbreviated; "" for an invalid value.
QString abbreviatedNumberStringFromNumber(const platform::Value& number);
// "250ms", "1.50s", "12.3s"; "0s" for zero, negative or NaN.
QString stringFromDebugDuration(double seconds);
// "2:05" ("02:05" padded); hours are dropped.
QString stringWithMinutesAndSecondsFromTimeInterval(double seconds, bool padded);
// "1:02:05" ("01:02:05" padded).
QString stringWithHoursMinutesAndSecondsFromTimeInterval(double seconds, bool padded);
// A spoken duration from the localized texts "1_HOUR", "N_HOURS_FORMAT", "1_MINUTE",
// "N_MINUTES_FORMAT", "1_SECOND", "N_SECONDS_FORMAT", "HOURS_MINUTES_SECONDS_FORMAT" and
// "MINUTES_SECONDS_FORMAT", each filled through the checked formatter.
QString stringWithTimeDurationDescriptionFromTimeInterval(double seconds);

// Spoken labels: `part` added to `label` after `separator`. A part with nothing to say (null or
// empty: an item without an author name or a date) is left out with its separator, so that a
// screen reader speaks neither a placeholder nor a separator alone.
void ts_appendSpokenPart(QString& label, const QString& separator, const QString& part);

// Where localized texts come from. The string manager installs its lookup at start-up; until then
// (and in tests of this folder) the main bundle's string tables answer.
using TSLocalizedStringLookup = std::function<QString(const QString& key)>;
void TSSetLocalizedStringLookup(TSLocalizedStringLookup lookup);
QString TSLocalizedStringForKey(const QString& key);

// Text measuring: the platform's sizes rounded up to whole points. Zero for a null text or font.
using TSFontPtr = std::shared_ptr<const platform::Font>;
platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font);
platform::Size ts_integralSizeWithFont(
    const QString& text, const TSFontPtr& font, platform::Size constrainedToSize);
platform::Size ts_integralSizeWithFont(
    const QString& text, const TSFontPtr& font, float forWidth, platform::LineBreakMode lineBreakMode);
platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font,
    platform::Size constrainedToSize, platform::LineBreakMode lineBreakMode);
platform::Size ts_integralSizeWithFont(const QString& text, const TSFontPtr& font, float minFontSize,
    float* actualFontSize, float forWidth, platform::LineBreakMode lineBreakMode);
// The height that n lines of text take in the font.
float maxHeightForStringWithFont(const TSFontPtr& font, int maxNumberOfLines);
