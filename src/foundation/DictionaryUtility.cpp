#include "foundation/DictionaryUtility.h"

#include "foundation/CollectionUtility.h"
#include "foundation/StringUtility.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/PropertyList.h"

using platform::Value;

namespace {

// What is stored under the key, in place; nil when the receiver is no dictionary or the key is
// absent. The readers below look without copying: items read dozens of keys each.
const Value& rawValue(const Value& dictionary, const QString& key)
{
    static const Value none;
    const Value* value = dictionary.find(key);
    return value ? *value : none;
}

bool isNumberLike(const Value& value)
{
    return value.isNumber() || value.isBool();
}

} // namespace

Value safeObjectForKey(const Value& dictionary, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    return value.isNull() ? Value() : value;
}

Value safeObjectForKey(const Value& dictionary, const QString& key, Value::Type kind)
{
    const Value& value = rawValue(dictionary, key);
    if (!value.isValid() || value.isNull())
        return Value();
    if (valueIsKindOf(value, kind))
        return value;
    TS_LOG_WARNING(platform::format(QStringLiteral("Expected %@ for key %@ but found %@"),
        QString::fromLatin1(Value::typeName(kind)), key, value));
    return Value();
}

QString stringForKey(const Value& dictionary, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    if (value.isString())
        return value.stringRef();
    if (isNumberLike(value))
        return value.numberString();
    return QString();
}

bool boolForKey(const Value& dictionary, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    if (!value.isValid())
        return false;
    if (isNumberLike(value))
        return value.toBool();
    if (value.isString())
        return stringBoolValue(value.toString());
    TS_LOG_WARNING(platform::format(
        QStringLiteral("boolForKey only works on NSNumber and NSString objects. Attempted with object: %@"),
        value));
    return false;
}

bool boolForKey(const Value& dictionary, const QString& key, bool defaultBool)
{
    const Value& value = rawValue(dictionary, key);
    return isNumberLike(value) ? value.toBool() : defaultBool;
}

std::int32_t integerForKey(const Value& dictionary, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    return isNumberLike(value) ? value.toInt32() : 0;
}

std::int64_t int64ForKey(const Value& dictionary, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    return isNumberLike(value) ? value.toInt64() : 0;
}

std::uint32_t unsignedIntegerForKey(const Value& dictionary, const QString& key)
{
    return unsignedIntegerForKey(dictionary, key, 0);
}

std::uint32_t unsignedIntegerForKey(const Value& dictionary, const QString& key, std::uint32_t defaultValue)
{
    const Value& value = rawValue(dictionary, key);
    return isNumberLike(value) ? value.toUInt32() : defaultValue;
}

double doubleForKey(const Value& dictionary, const QString& key)
{
    return doubleForKey(dictionary, key, 0.0);
}

double doubleForKey(const Value& dictionary, const QString& key, double defaultValue)
{
    const Value& value = rawValue(dictionary, key);
    return isNumberLike(value) ? value.toDouble() : defaultValue;
}

bool hasObject(const Value& dictionary, const Value& object, const QString& key)
{
    const Value& value = rawValue(dictionary, key);
    return value.isValid() && object.isValid() && value == object;
}

QString keyForUniqueObject(const Value& dictionary, const Value& object)
{
    if (!dictionary.isDictionary() || !object.isValid())
        return QString();
    Value::Array keys;
    for (const auto& [key, value] : dictionary.entries()) {
        if (value == object)
            keys.append(key);
    }
    if (keys.isEmpty())
        return QString();
    if (keys.size() > 1) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Found multiple keys %@ for object %@"), Value(keys), object));
    }
    return keys[0].toString();
}

Value mutableDeepCopy(const Value& dictionary)
{
    if (!dictionary.isDictionary() || !platform::PropertyList::isValidPropertyList(dictionary))
        return Value();
    return dictionary;
}

void setObjectOrNil(Value::Dictionary& dictionary, const Value& object, const QString& key)
{
    if (object.isValid())
        dictionary.set(key, object);
}

void setObjectWithNonZeroLength(Value::Dictionary& dictionary, const Value& object, const QString& key)
{
    bool hasLength = false;
    switch (object.type()) {
    case Value::Type::String:
        hasLength = !object.toString().isEmpty();
        break;
    case Value::Type::Data:
        hasLength = !object.toData().isEmpty();
        break;
    case Value::Type::Array:
    case Value::Type::Dictionary:
        hasLength = object.size() > 0;
        break;
    default:
        break;
    }
    if (hasLength)
        dictionary.set(key, object);
}

void setObjectOrEmptyStringForNil(Value::Dictionary& dictionary, const Value& object, const QString& key)
{
    dictionary.set(key, object.isValid() ? object : Value(QString(QLatin1String(""))));
}

void setBool(Value::Dictionary& dictionary, bool value, const QString& key)
{
    dictionary.set(key, Value(value));
}

void setInteger(Value::Dictionary& dictionary, std::int64_t value, const QString& key)
{
    dictionary.set(key, Value(value));
}

void setUnsignedInteger(Value::Dictionary& dictionary, std::uint64_t value, const QString& key)
{
    dictionary.set(key, Value(value));
}

void setDouble(Value::Dictionary& dictionary, double value, const QString& key)
{
    dictionary.set(key, Value(value));
}

void replaceKey(Value::Dictionary& dictionary, const QString& oldKey, const QString& newKey)
{
    const Value value = dictionary.value(oldKey);
    if (!value.isValid())
        return;
    if (!newKey.isNull())
        dictionary.set(newKey, value);
    if (newKey != oldKey)
        dictionary.remove(oldKey);
}

void ts_safeRemoveObjectForKey(Value::Dictionary& dictionary, const QString& key)
{
    if (!key.isNull())
        dictionary.remove(key);
}
