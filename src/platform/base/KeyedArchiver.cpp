/*
 * Turns a tree of Coding records into nested property-list dictionaries and writes them out as
 * binary data, optionally to a file. archivedData makes a private archiver and passes the root to
 * encodeRecord, which opens a frame and calls the record's encodeWithCoder; the encode methods
 * called from there fill the innermost frame through set, and nested objects re-enter
 * encodeRecord. The first error sticks in error_ and turns later writes into no-ops, so records
 * need not check after each call.
 */
#include "platform/base/KeyedArchiver.h"

#include "platform/base/FileIO.h"
#include "platform/base/PropertyList.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Adds one "$" only where one leads: "$class" becomes "$$class", "name" stays as it is. Distinct
// keys stay distinct, and KeyedUnarchiver::stored applies the same mapping.
QString KeyedArchiver::storedKey(const QString& key)
{
    return key.startsWith(QLatin1Char('$')) ? QLatin1Char('$') + key : key;
}

void KeyedArchiver::fail(const QString& detail)
{
    failWithError(Error::create(NSCocoaErrorDomain, NSCoderInvalidValueError,
        Value::Dictionary { { NSDebugDescriptionErrorKey, detail } }.build()));
}

void KeyedArchiver::failWithError(ErrorPtr error)
{
    // A non-null error_ is what marks the archive as failed, so a null argument is replaced by a
    // generic error.
    if (!error_)
        error_ = error ? std::move(error) : Error::create(NSCocoaErrorDomain, NSCoderInvalidValueError);
}

void KeyedArchiver::set(const QString& key, Value value)
{
    if (frames_.empty() || error_)
        return;
    // Only a null key fails; an empty but non-null one passes.
    if (key.isNull()) {
        fail(QStringLiteral("a value was encoded without a key"));
        return;
    }
    frames_.back().set(storedKey(key), std::move(value));
}

void KeyedArchiver::encodeString(const QString& string, const QString& key)
{
    // An empty, non-null string is still written, so a reader can tell it from an absent one.
    if (!string.isNull())
        set(key, string);
}

void KeyedArchiver::encodeInt64(std::int64_t n, const QString& key)
{
    set(key, n);
}

void KeyedArchiver::encodeUInt64(std::uint64_t n, const QString& key)
{
    set(key, n);
}

void KeyedArchiver::encodeBool(bool b, const QString& key)
{
    set(key, b);
}

void KeyedArchiver::encodeDouble(double d, const QString& key)
{
    set(key, d);
}

void KeyedArchiver::encodeData(const QByteArray& data, const QString& key)
{
    set(key, data);
}

void KeyedArchiver::encodeDate(Date date, const QString& key)
{
    set(key, date);
}

void KeyedArchiver::encodeValue(const Value& value, const QString& key)
{
    if (!value.isValid())
        return;
    if (!PropertyList::isValidPropertyList(value)) {
        fail(QStringLiteral("the value for \"%1\" is not a property list").arg(key));
        return;
    }
    set(key, value);
}

void KeyedArchiver::encodeObject(const std::shared_ptr<const Coding>& object, const QString& key)
{
    encodeObject(object.get(), key);
}

void KeyedArchiver::encodeObject(const Coding* object, const QString& key)
{
    if (!object || error_)
        return;
    // The child's frame is popped before set runs, so the record lands in the parent's frame.
    Value record = encodeRecord(*object);
    if (record.isValid())
        set(key, std::move(record));
}

void KeyedArchiver::encodeObjectList(const std::vector<const Coding*>& objects, const QString& key)
{
    if (error_)
        return;
    Value::Array array;
    array.reserve(objects.size());
    for (const Coding* object : objects) {
        // Skipping a null would shift the later elements to other indexes, so it fails the
        // archive.
        if (!object) {
            fail(QStringLiteral("the list for \"%1\" holds a null object").arg(key));
            return;
        }
        Value record = encodeRecord(*object);
        if (!record.isValid())
            return;
        array.append(std::move(record));
    }
    set(key, std::move(array).build());
}

Value KeyedArchiver::encodeRecord(const Coding& object)
{
    if (error_)
        return Value();
    // stack_ holds just the records still being encoded, so a record shared by two siblings
    // passes; only an ancestor matches.
    if (std::find(stack_.begin(), stack_.end(), &object) != stack_.end()) {
        fail(QStringLiteral("a record contains itself"));
        return Value();
    }
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
        fail(QStringLiteral("records are nested too deeply"));
        return Value();
    }
    if (++records_ > kMaxRecords) {
        fail(QStringLiteral("too many records"));
        return Value();
    }
    const QString name = object.codingClassName();
    if (name.isEmpty()) {
        fail(QStringLiteral("a record's class is not registered for archiving"));
        return Value();
    }
    stack_.push_back(&object);
    frames_.emplace_back();
    // Written straight to the frame, because set would store it as "$$class".
    frames_.back().set(QStringLiteral("$class"), name);
    object.encodeWithCoder(*this);
    // The frame is looked up again because nested records push to frames_, which may move its
    // elements.
    Value record = std::move(frames_.back()).build();
    frames_.pop_back();
    stack_.pop_back();
    return error_ ? Value() : record;
}

QByteArray KeyedArchiver::archivedData(const Coding& root, ErrorPtr* error)
{
    KeyedArchiver archiver;
    Value record;
    try {
        record = archiver.encodeRecord(root);
    } catch (...) {
        archiver.fail(QStringLiteral("a record threw while encoding"));
    }
    QByteArray data;
    if (!archiver.error_) {
        const Value archive = Value::Dictionary {
            { QStringLiteral("$archiver"), kArchiverName },
            { QStringLiteral("$version"), kVersion },
            { QStringLiteral("$top"), Value::Dictionary { { QStringLiteral("root"), record } }.build() },
        }.build();
        QString message;
        data = PropertyList::write(archive, PropertyList::Format::Binary, &message);
        if (data.isEmpty())
            archiver.fail(QStringLiteral("the property list could not be written: %1").arg(message));
    }
    // On success this stores null, clearing whatever the caller's pointer held.
    if (error)
        *error = archiver.error_;
    return archiver.error_ ? QByteArray() : data;
}

bool KeyedArchiver::archiveRootObject(const Coding& root, const QString& path, ErrorPtr* error)
{
    const QByteArray data = archivedData(root, error);
    // Empty data means archivedData has already reported the error.
    if (data.isEmpty())
        return false;
    QString message;
    if (!writeFileAtomically(path, data, &message)) {
        if (error)
            *error = Error::create(NSCocoaErrorDomain, NSFileWriteUnknownError,
                Value::Dictionary { { NSFilePathErrorKey, path }, { NSDebugDescriptionErrorKey, message } }
                    .build());
        return false;
    }
    return true;
}

} // namespace platform
