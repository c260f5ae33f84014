#pragma once

#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform::JSON {

// Whether a value other than an object or an array may stand at the top of the text. The platform's
// reader refuses such "fragments" unless told otherwise; every caller says which rule it reads by.
enum class Fragments : bool { Refused, Allowed };

// Reads UTF-8 JSON text into a Value. Malformed, truncated or over-deep input, and a fragment where
// fragments are refused, give an invalid Value and, when asked for, a message saying what was wrong
// and where.
Value parse(const QByteArray& utf8, Fragments fragments, QString* errorMessage = nullptr);
// The same for the `length` bytes at `offset` of a larger text (a line of a stream's received
// chunk): read where they lie when enough of the text's allocation follows them, else copied. A
// range outside the text gives an invalid Value.
Value parse(const QByteArray& text, qsizetype offset, qsizetype length, Fragments fragments,
    QString* errorMessage = nullptr);

// Text is nested at most this deep (arrays and objects); deeper input is an error.
inline constexpr int kMaxDepth = 512;

struct WriteOptions {
    bool prettyPrinted = false;
    // Writers refuse anything but an object or an array at the top, as the platform does.
    bool allowFragments = false;
};

// Writes a Value as UTF-8 JSON. Fails (empty result and a message) on NaN or infinity, on kinds that
// JSON cannot hold (data, dates, objects, invalid values) and on a top level that is not an object or
// an array unless fragments are allowed. "/" is written as "\/".
QByteArray write(const Value& value, const WriteOptions& options = {}, QString* errorMessage = nullptr);

// Whether write() would succeed for this value.
bool isValidJSONObject(const Value& value, const WriteOptions& options = {});

} // namespace platform::JSON
