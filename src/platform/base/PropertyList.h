#pragma once

#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform::PropertyList {

enum class Format {
    XML,
    Binary,
};

// Reads an XML or binary property list (the format is detected). Malformed or truncated input
// gives an invalid Value and, when asked for, a message.
Value read(const QByteArray& data, QString* errorMessage = nullptr, Format* format = nullptr);

// Writes a property list. Fails (empty result and a message) for values a property list cannot
// hold: null, invalid values, objects, NaN where the format refuses it.
QByteArray write(const Value& value, Format format, QString* errorMessage = nullptr);

// The first value inside value (depth first, in order; value itself included) that a property list
// cannot store: null, invalid, an object, or a container nested too deeply. Null when all of it can.
const Value* firstUnstorableValue(const Value& value);

// Whether the value (deeply) holds only kinds a property list can store.
bool isValidPropertyList(const Value& value);

} // namespace platform::PropertyList
