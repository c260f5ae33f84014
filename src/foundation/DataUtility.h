#pragma once

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

// JSON, property-list and compressed-data helpers on values, data and text. A "nil" result is an
// invalid Value, a null QString or a null QByteArray. Errors go to the caller's pointer when one is
// given, else to the log.

// The serializer's data for the value when it can be written as JSON (an array or a dictionary at
// the top, nothing but strings, numbers, arrays, dictionaries and null inside, no NaN or infinity);
// otherwise a null array, the error pointer untouched, and a non-fatal assertion.
QByteArray ts_safeDataWithJSONObject(
    const platform::Value& object, bool prettyPrinted = false, platform::ErrorPtr* error = nullptr);
// As above; a serializer failure goes to the pointer, or the log when there is none.
QByteArray TSJSONDataFromObject(
    const platform::Value& object, bool prettyPrinted, platform::ErrorPtr* error = nullptr);

// On an array or a dictionary; anything else is treated as nil.
QByteArray ts_jsonDataWithError(const platform::Value& object, platform::ErrorPtr* error);
QByteArray ts_jsonData(const platform::Value& object);
QString ts_jsonString(const platform::Value& object);
// For logs and debug screens. A dictionary's text also loses the "\/" escape; an array's keeps it.
QString ts_jsonStringPrettyPrinted(const platform::Value& object);

// An array or dictionary read from JSON; invalid on failure (the error to the pointer, else logged).
platform::Value ts_objectFromJSONWithError(const QByteArray& data, platform::ErrorPtr* error);
platform::Value ts_objectFromJSON(const QByteArray& data);
platform::Value ts_objectFromJSONWithError(const QString& text, platform::ErrorPtr* error);
platform::Value ts_objectFromJSON(const QString& text);

// A JSON file holding an array, respectively a dictionary. A missing, unreadable or empty file gives
// nil silently; a parse error or a top level of the other kind gives nil and an error line.
platform::Value arrayWithJSONFile(const QString& path);
platform::Value dictionaryWithJSONFile(const QString& path);

// The data as UTF-8 text; a null string when it is not valid UTF-8 (or the data is null).
QString utf8String(const QByteArray& data);

// A property list (XML or binary) read from a file; invalid and the error when that fails.
platform::Value ts_propertyListFromFile(const QString& path, platform::ErrorPtr* error = nullptr);
// Whether the value may go into a property list or the user defaults: an array or a dictionary at
// the root, and nothing but strings, dates, numbers, data, arrays and dictionaries below it. Each
// refusal is logged as a warning naming the offending object.
bool ts_isValidPropertyList(const platform::Value& object);
bool ts_isValidPropertyListObjectFromRoot(const platform::Value& object, bool root);

// Compressed blocks for long texts kept in memory and in archives. A block starts with one marker
// byte: LZF data follows when compression saved space, the bytes themselves when it did not, so that
// no text is ever lost for being incompressible. The caller keeps the uncompressed length beside the
// block and hands it back to expand it.
QByteArray copyCompressedData(const QByteArray& data);
// The expanded bytes, at most `numberOfBytes` of them (ten times the block's length when that is 0);
// a null array for an empty or corrupt block, or one that expands to more.
QByteArray copyUncompressedDataWithNumberOfBytes(const QByteArray& block, std::uint32_t numberOfBytes);
QString copyUncompressedStringWithNumberOfBytes(const QByteArray& block, std::uint32_t numberOfBytes);
// The first `numberOfBytes` bytes of the text's UTF-8 encoding, compressed (zero-filled when the text
// is shorter); a null array for an empty text.
QByteArray copyCompressedDataWithNumberOfBytes(const QString& text, std::uint32_t numberOfBytes);
