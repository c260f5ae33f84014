/*
 * Writes and reads an archive root that takes one of three forms: a record list, a value as JSON
 * text, or a plain value. The setter called last picks the form through the shared holdsRecords_
 * flag, and the key found in the archive picks it again on reading.
 */
#include "user/TSArchivedCollection.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/Error.h"
#include "platform/base/JSON.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

namespace {
const QString kRecordsKey = QStringLiteral("records");
const QString kValueKey = QStringLiteral("value");
// The value as JSON text: the server's values may hold nulls, which a property list cannot.
const QString kJSONKey = QStringLiteral("json");
} // namespace

void TSArchivedCollection::registerCodingClass()
{
    platform::CodingRegistry::registerClass<TSArchivedCollection>(kClassName);
}

void TSArchivedCollection::setRecordsToWrite(std::vector<const platform::Coding*> records)
{
    // Only the writing side is filled: records() keeps answering the decoded list, not these
    // borrowed pointers.
    holdsRecords_ = true;
    recordsToWrite_ = std::move(records);
}

void TSArchivedCollection::setValue(platform::Value value)
{
    holdsRecords_ = false;
    value_ = std::move(value);
}

void TSArchivedCollection::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    if (holdsRecords_)
        coder.encodeObjectList(recordsToWrite_, kRecordsKey);
    else if (platform::JSON::isValidJSONObject(value_))
        coder.encodeData(platform::JSON::write(value_), kJSONKey);
    else
        coder.encodeValue(value_, kValueKey);
}

bool TSArchivedCollection::initWithCoder(platform::KeyedUnarchiver& coder)
{
    // Encoding writes a single key per archive, so the key's presence tells which form follows.
    if (coder.containsValueForKey(kRecordsKey)) {
        holdsRecords_ = true;
        records_ = coder.decodeObjectList(kRecordsKey);
    } else if (coder.containsValueForKey(kJSONKey)) {
        value_ = platform::JSON::parse(coder.decodeData(kJSONKey), platform::JSON::Fragments::Allowed);
        // An unreadable text must mark the coder as failed, since the return below looks only at
        // that.
        if (!value_.isValid())
            coder.failWithError(platform::Error::create(QStringLiteral("TSErrorDomain"), 0,
                QStringLiteral("The archived JSON text could not be read.")));
    } else {
        value_ = coder.decodeValue(kValueKey);
    }
    return !coder.hasFailed();
}
