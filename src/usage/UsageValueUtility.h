#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

// The integer a text begins with, as the platform's integerValue reads it: leading white space, an
// optional sign, then digits; 0 when there are none.
std::int64_t leadingInteger(const QString& text);
// A counter's value read as an integer: numbers, booleans and texts (by their leading integer);
// nullopt for anything else.
std::optional<std::int64_t> usageIntegerValue(const platform::Value& value);
