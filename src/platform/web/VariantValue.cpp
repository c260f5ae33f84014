/*
 * Turns a script's result into a Value by switching on the variant's type, calling itself for the
 * elements of lists and maps. An invalid Value stands for what has no counterpart, and each
 * container deals with it in its own way.
 */
#include "platform/web/VariantValue.h"

#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <cmath>

namespace platform {

Value valueFromScriptVariant(const QVariant& variant)
{
    switch (variant.metaType().id()) {
    case QMetaType::UnknownType:
        return Value();
    case QMetaType::Nullptr:
        return Value::null();
    case QMetaType::Bool:
        return Value(variant.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Value(variant.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return Value(variant.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // So 3.0 becomes the integer 3, while 2.5, NaN, the infinities and 2^53 itself stay
        // doubles.
        const double d = variant.toDouble();
        // Scripts have only doubles: a whole number in the exact range reads as an integer.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            return Value(static_cast<std::int64_t>(d));
        return Value(d);
    }
    case QMetaType::QString:
        return Value(variant.toString());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Value::Array array;
        const QVariantList list = variant.toList();
        array.reserve(std::size_t(list.size()));
        for (const QVariant& element : list) {
            Value value = valueFromScriptVariant(element);
            // An invalid element becomes null so that the later ones keep their index: [1,
            // undefined, 2] stays three long.
            array.append(value.isValid() ? std::move(value) : Value::null());
        }
        return std::move(array).build();
    }
    case QMetaType::QVariantMap: {
        Value::Dictionary dictionary;
        const QVariantMap map = variant.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            Value value = valueFromScriptVariant(it.value());
            // In a map an invalid value drops its key. QVariantMap iterates in ascending order
            // with unique keys.
            if (value.isValid())
                dictionary.appendUnchecked(it.key(), std::move(value));
        }
        return std::move(dictionary).build();
    }
    default:
        // An unlisted type gives null only if the variant itself is null.
        return variant.isNull() ? Value::null() : Value();
    }
}

} // namespace platform
