#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>

// The format of the settings property lists: a file is an array of sections, a section holds its
// rows under "items", and every row names its type, its title and the user default (or the
// screen's property) its value is bound to. These are the readers and filters every settings screen
// shares; the screens themselves live in TSSettingsViewController and its subclasses.

// The item types the settings table knows.
inline const QString kTSSettingsTypeSwitch = QStringLiteral("switch");
inline const QString kTSSettingsTypeText = QStringLiteral("text");
inline const QString kTSSettingsTypeSlider = QStringLiteral("slider");
inline const QString kTSSettingsTypeMultiValue = QStringLiteral("multiValue");
inline const QString kTSSettingsTypeDynamicMultiValue = QStringLiteral("dynamicMultiValue");
inline const QString kTSSettingsTypeDynamicMultiMultiValue = QStringLiteral("dynamicMultiMultiValue");
inline const QString kTSSettingsTypeSubsection = QStringLiteral("subsection");
inline const QString kTSSettingsTypeButtonAction = QStringLiteral("buttonaction");
inline const QString kTSSettingsTypeAction = QStringLiteral("action");
inline const QString kTSSettingsTypeCheckmark = QStringLiteral("checkmark");
inline const QString kTSSettingsTypeInformation = QStringLiteral("information");
inline const QString kTSSettingsTypeCustomerSupport = QStringLiteral("customerSupport");

// Whether the type is one of the twelve above.
bool TSSettingsIsKnownType(const QString& type);

// The sections of the shipped file of that name (no extension): an array, or an invalid value for
// an empty name, a missing file or one that does not parse.
platform::Value TSSettingsSectionsFromFile(const QString& filename);

// Boolean keys ("reversed", "checked", "needsRelaunch", …): a number is true when not zero, a string
// by the platform's string-to-boolean rule; anything else is false (with a warning unless absent).
bool TSSettingsBool(const platform::Value& dictionary, const QString& key);
// A number key that only counts when it is a number.
double TSSettingsNumber(const platform::Value& dictionary, const QString& key, double defaultValue);
// A string key: null and other types count as absent.
QString TSSettingsString(const platform::Value& dictionary, const QString& key);

// The text of a title, header or footer: the localized text of localizedKey when present, else the
// literal fallbackKey; empty (with a verbose line) when both are absent.
QString TSSettingsLocalizedString(
    const platform::Value& dictionary, const QString& localizedKey, const QString& fallbackKey);

// Numeric string comparison from the left: runs of digits compare as numbers, other characters one
// by one; a string that is a prefix of the other orders first. Answers -1, 0 or 1.
int TSSettingsCompareVersions(const QString& a, const QString& b);
// Whether running is at least given ("7.0.4" is at least "7.0"; "7" is not at least "7.0").
bool TSSettingsVersionIsAtLeast(const QString& running, const QString& given);

// The filters a section or item passes before it is shown.
bool TSSettingsShowsForIdiom(const platform::Value& dictionary, const QString& idiom);
bool TSSettingsShowsForSystemVersion(const platform::Value& dictionary, const QString& systemVersion);
// Only items with a literal "title" that holds the trimmed text (in any letter case) match a
// non-empty search.
bool TSSettingsMatchesSearch(const platform::Value& item, const QString& searchText);

// The bound value turned into text as the rows read it: a number becomes its decimal text, a string
// stays, a boolean reads as "1"/"0"; anything else is a null string.
QString TSSettingsValueText(const platform::Value& value);

// The row index, title and font name of a "multiValue" item's current value, given the stored one.
struct TSSettingsMultiValueChoice {
    std::uint32_t index = 0;
    QString title;
    QString fontName;
};
TSSettingsMultiValueChoice TSSettingsCurrentMultiValue(
    const platform::Value& item, const platform::Value& stored);
// The titles of a "multiValue" dictionary: the localized "valueTitleKeys" when that is an array,
// else "valueTitles".
QStringList TSSettingsMultiValueTitles(const platform::Value& item);
