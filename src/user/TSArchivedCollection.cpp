#include "user/TSArchivedCollection.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

namespace {
const QString kRecordsKey = QStringLiteral("records");
const QString kValueKey = QStringLiteral("value");
} // namespace

void TSArchivedCollection::registerCodingClass()
{
    platform::CodingRegistry::registerClass<TSArchivedCollection>(kClassName);
}

void TSArchivedCollection::setRecordsToWrite(std::vector<const platform::Coding*> records)
{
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
    else
        coder.encodeValue(value_, kValueKey);
}

bool TSArchivedCollection::initWithCoder(platform::KeyedUnarchiver& coder)
{
    if (coder.containsValueForKey(kRecordsKey)) {
        holdsRecords_ = true;
        records_ = coder.decodeObjectList(kRecordsKey);
    } else {
        value_ = coder.decodeValue(kValueKey);
    }
    return !coder.hasFailed();
}
