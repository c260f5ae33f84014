#pragma once

#include "platform/base/Value.h"

#include <QtCore/QVariant>

namespace platform {

// A script's answer as the engine hands it over (QVariant of JSON-like types) made into a Value:
// booleans, numbers (integers stay integers), strings, lists and maps (keys sorted, as the engine
// hands them over); anything else, undefined included, is invalid; null is Value::null().
Value valueFromScriptVariant(const QVariant& variant);

} // namespace platform
