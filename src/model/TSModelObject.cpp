/*
 * Supplies the fallbacks for model records: reading changes nothing, writing reports an assertion,
 * and the debug text is built from whatever the record's own writer returns.
 */
#include "model/TSModelObject.h"

#include "foundation/DataUtility.h"
#include "platform/base/Logger.h"

void TSModelObject::updateWithDictionary(const platform::Value&)
{
}

platform::Value TSModelObject::dictionaryValue() const
{
    platform::Logger::assertionFailure(
        QStringLiteral("TSCoding's -dictionaryValue: method isn't implemented on class %1").arg(className()),
        "-[TSModelObject dictionaryValue]", __LINE__, __FILE__);
    return platform::Value();
}

QString TSModelObject::debugDescription() const
{
    // For a class without its own writer this call reports the base's assertion, and the text then
    // ends in "(null)".
    const platform::Value dictionary = dictionaryValue();
    const QString json = dictionary.isValid() ? ts_jsonStringPrettyPrinted(dictionary) : QString();
    return QStringLiteral("<%1: 0x%2> %3")
        .arg(className())
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(json.isNull() ? QStringLiteral("(null)") : json);
}
