#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>

// Typed readers and nil-tolerant writers for dictionaries parsed from the server's JSON, from
// property lists and from user defaults.
//
// The receiver is a platform::Value; one that is invalid (nil) or not a dictionary reads as nil, NO
// or 0. Values are classed as the server sends them: a number is any integer, double or boolean
// (JSON true is the number 1), a string is a string, and JSON null is null. A "class" argument is a
// Value::Type; asking for Int, UInt, Double or Bool accepts any number.

// The value, or nil for an absent key and for JSON null.
platform::Value safeObjectForKey(const platform::Value& dictionary, const QString& key);
// The value when it is of the kind; nil otherwise, with the warning "Expected <kind> for key <key>
// but found <value>" unless the value is null.
platform::Value safeObjectForKey(
    const platform::Value& dictionary, const QString& key, platform::Value::Type kind);
// A string as it is, a number as its decimal text ("42", "1" for true); a null string otherwise.
QString stringForKey(const platform::Value& dictionary, const QString& key);
// A number's truth or a string's (stringBoolValue); NO for an absent key, and NO with a warning for
// any other value, null included.
bool boolForKey(const platform::Value& dictionary, const QString& key);
// A number's truth; the default for anything else, strings included.
bool boolForKey(const platform::Value& dictionary, const QString& key, bool defaultBool);
// Numbers only (doubles truncate toward zero); 0 for anything else, numeric strings included.
std::int32_t integerForKey(const platform::Value& dictionary, const QString& key);
std::uint32_t unsignedIntegerForKey(const platform::Value& dictionary, const QString& key);
std::uint32_t unsignedIntegerForKey(
    const platform::Value& dictionary, const QString& key, std::uint32_t defaultValue);
double doubleForKey(const platform::Value& dictionary, const QString& key);
double doubleForKey(const platform::Value& dictionary, const QString& key, double defaultValue);
// The same readers for the 64-bit identifiers and counts the server sends.
std::int64_t int64ForKey(const platform::Value& dictionary, const QString& key);

// The value stored for the key is equal to `object`; NO for an absent key.
bool hasObject(const platform::Value& dictionary, const platform::Value& object, const QString& key);
// The first key (in the dictionary's order) whose value equals `object`; a null string when none. More
// than one such key raises the non-fatal assertion "Found multiple keys (…) for object …".
QString keyForUniqueObject(const platform::Value& dictionary, const platform::Value& object);
// The dictionary itself when everything in it is property-list data (strings, numbers, booleans,
// dates, data, arrays and dictionaries of them); nil when it holds JSON null or an object. Values
// are immutable, so the copy is edited through Value::Dictionary / Value::Array builders.
platform::Value mutableDeepCopy(const platform::Value& dictionary);

// Writers on a dictionary being built.

// Stores the value; nil changes nothing (an old value stays).
void setObjectOrNil(
    platform::Value::Dictionary& dictionary, const platform::Value& object, const QString& key);
// Stores the value only when it has a non-zero length: a non-empty string, array, dictionary or data.
// Nil, numbers, booleans, dates, null and empty values change nothing.
void setObjectWithNonZeroLength(
    platform::Value::Dictionary& dictionary, const platform::Value& object, const QString& key);
// Stores the value, or "" for nil.
void setObjectOrEmptyStringForNil(
    platform::Value::Dictionary& dictionary, const platform::Value& object, const QString& key);
void setBool(platform::Value::Dictionary& dictionary, bool value, const QString& key);
void setInteger(platform::Value::Dictionary& dictionary, std::int64_t value, const QString& key);
void setUnsignedInteger(platform::Value::Dictionary& dictionary, std::uint64_t value, const QString& key);
void setDouble(platform::Value::Dictionary& dictionary, double value, const QString& key);
// Moves the old key's value to the new key (dropped when the new key is null); nothing happens when
// the old key is absent.
void replaceKey(platform::Value::Dictionary& dictionary, const QString& oldKey, const QString& newKey);
// Removes the key's value; a null key changes nothing.
void ts_safeRemoveObjectForKey(platform::Value::Dictionary& dictionary, const QString& key);
