/*
 * Reads a keyed archive back into Coding objects, admitting only classes the caller lists.
 * unarchiveObject checks the envelope and hands the root to decodeRecord, which vets the class
 * name, makes the object and lets its initWithCoder pull fields from the innermost frame;
 * decodeObject and decodeObjectList re-enter decodeRecord for nested records. The first error is
 * kept in error_ and voids the whole result, however deep it arose. Plain reads of a missing or
 * mistyped value set no error.
 */
#include "platform/base/KeyedUnarchiver.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/FileIO.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QFileInfo>

namespace platform {

namespace {

// Names from a file go into error texts: keep them short.
QString quoted(const QString& name)
{
    // A 100-character name is cut to its first 80 plus an ellipsis, inside the quotes.
    return QLatin1Char('"') + (name.size() > 80 ? name.left(80) + QStringLiteral("…") : name)
        + QLatin1Char('"');
}

ErrorPtr corrupt(const QString& detail)
{
    return Error::create(NSCocoaErrorDomain, NSCoderReadCorruptError,
        Value::Dictionary { { NSDebugDescriptionErrorKey, detail } }.build());
}

} // namespace

// Names are reduced to their canonical form, the form decodeRecord compares, so an alias and its
// class are one entry. An unregistered name is dropped without an error, and an empty list refuses
// every record.
KeyedUnarchiver::KeyedUnarchiver(const QStringList& allowedClasses)
{
    for (const QString& name : allowedClasses) {
        const QString canonical = CodingRegistry::canonicalName(name);
        if (!canonical.isNull())
            allowed_.insert(canonical);
    }
}

void KeyedUnarchiver::fail(const QString& detail)
{
    failWithError(corrupt(detail));
}

void KeyedUnarchiver::failWithError(ErrorPtr error)
{
    // A null error still fails the archive, with a general text, since error_ being set is the
    // failure mark.
    if (!error_)
        error_ = error ? std::move(error) : corrupt(QStringLiteral("a record rejected the archive"));
}

// Lets the cast template in the header report a wrong root while corrupt() stays local to this
// source file.
ErrorPtr KeyedUnarchiver::wrongRootError()
{
    return corrupt(QStringLiteral("the archive's root is not of the expected class"));
}

std::shared_ptr<Coding> KeyedUnarchiver::unarchiveObject(
    const QByteArray& data, const QStringList& allowedClasses, ErrorPtr* error)
{
    KeyedUnarchiver unarchiver(allowedClasses);
    std::shared_ptr<Coding> root;
    try {
        QString message;
        const Value archive = data.isEmpty() ? Value() : PropertyList::read(data, &message);
        if (!archive.isDictionary()) {
            unarchiver.fail(data.isEmpty() ? QStringLiteral("the archive is empty")
                                           : QStringLiteral("not a property list: %1").arg(message));
        } else if (archive.value(QStringLiteral("$archiver")).toString() != KeyedArchiver::kArchiverName) {
            unarchiver.fail(QStringLiteral("not a keyed archive"));
        } else if (archive.value(QStringLiteral("$version")).toInt64() > KeyedArchiver::kVersion) {
            // Only higher versions are refused: with kVersion at 1, a stored 2 fails, while a
            // missing version reads as 0 and passes.
            unarchiver.fail(QStringLiteral("the archive comes from a newer version"));
        } else {
            const Value record = archive.value(QStringLiteral("$top")).value(QStringLiteral("root"));
            if (!record.isDictionary())
                unarchiver.fail(QStringLiteral("the archive has no root record"));
            else
                root = unarchiver.decodeRecord(record);
        }
    } catch (...) {
        // Also catches what a record's initWithCoder throws. The frames left open do not matter,
        // because the unarchiver ends with this call.
        unarchiver.fail(QStringLiteral("reading the archive threw"));
    }
    // Keeps the result and the error consistent: a null root comes with an error, and an object
    // comes without one.
    if (unarchiver.error_)
        root.reset();
    else if (!root)
        unarchiver.fail(QStringLiteral("the archive has no root record"));
    if (error)
        *error = unarchiver.error_;
    return root;
}

std::shared_ptr<Coding> KeyedUnarchiver::unarchiveObjectWithFile(
    const QString& path, const QStringList& allowedClasses, ErrorPtr* error)
{
    QByteArray data;
    QString message;
    if (!readFile(path, &data, &message)) {
        // The path is probed only after the read has failed, to choose between the "no such file"
        // code and the general read error.
        if (error)
            *error = Error::create(NSCocoaErrorDomain,
                QFileInfo::exists(path) ? NSFileReadUnknownError : NSFileReadNoSuchFileError,
                Value::Dictionary { { NSFilePathErrorKey, path }, { NSDebugDescriptionErrorKey, message } }
                    .build());
        return nullptr;
    }
    return unarchiveObject(data, allowedClasses, error);
}

// Checks run from cheap to costly, and each failure ends the whole archive, not just this record.
// The caller gets nullptr with error_ set.
std::shared_ptr<Coding> KeyedUnarchiver::decodeRecord(const Value& record)
{
    if (error_)
        return nullptr;
    const Value className = record.value(QStringLiteral("$class"));
    if (!className.isString()) {
        fail(QStringLiteral("a record has no class name"));
        return nullptr;
    }
    // frames_ holds the records still being read, so its size is the depth: with 200 open, one
    // more is refused.
    if (static_cast<int>(frames_.size()) >= KeyedArchiver::kMaxDepth) {
        fail(QStringLiteral("records are nested too deeply"));
        return nullptr;
    }
    if (++records_ > KeyedArchiver::kMaxRecords) {
        fail(QStringLiteral("too many records"));
        return nullptr;
    }
    const QString canonical = CodingRegistry::canonicalName(className.toString());
    if (canonical.isNull()) {
        fail(QStringLiteral("unknown class %1").arg(quoted(className.toString())));
        return nullptr;
    }
    // Must come before instantiate, so that no object of an unlisted class is ever made.
    if (!allowed_.contains(canonical)) {
        fail(QStringLiteral("class %1 is not allowed here").arg(quoted(className.toString())));
        return nullptr;
    }
    std::shared_ptr<Coding> object = CodingRegistry::instantiate(canonical);
    if (!object) {
        fail(QStringLiteral("class %1 could not be made").arg(quoted(canonical)));
        return nullptr;
    }
    // While this frame is on top, the decode methods answer for this record; popping it gives the
    // parent its fields back.
    frames_.push_back(record);
    const bool accepted = object->initWithCoder(*this);
    frames_.pop_back();
    // If a nested record failed first, its error stays and this one is discarded.
    if (!accepted)
        failWithError(
            corrupt(QStringLiteral("a record of class %1 rejected its fields").arg(quoted(canonical))));
    // A record may accept its fields although a nested one failed; the object is dropped all the
    // same.
    return error_ ? nullptr : object;
}

// Gives an invalid value outside a record or for a null key. Asking for "$class" looks up
// "$$class", so a record cannot read its own class entry this way.
Value KeyedUnarchiver::stored(const QString& key) const
{
    if (frames_.empty() || key.isNull())
        return Value();
    return frames_.back().value(KeyedArchiver::storedKey(key));
}

bool KeyedUnarchiver::containsValueForKey(const QString& key) const
{
    return stored(key).isValid();
}

QString KeyedUnarchiver::decodeString(const QString& key) const
{
    return stored(key).toString();
}

std::int64_t KeyedUnarchiver::decodeInt64(const QString& key) const
{
    return stored(key).toInt64();
}

std::uint64_t KeyedUnarchiver::decodeUInt64(const QString& key) const
{
    return stored(key).toUInt64();
}

bool KeyedUnarchiver::decodeBool(const QString& key) const
{
    return stored(key).toBool();
}

double KeyedUnarchiver::decodeDouble(const QString& key) const
{
    return stored(key).toDouble();
}

QByteArray KeyedUnarchiver::decodeData(const QString& key) const
{
    return stored(key).toData();
}

Date KeyedUnarchiver::decodeDate(const QString& key) const
{
    return stored(key).toDate();
}

// A nested record comes back as its raw dictionary, "$class" included, with no object made and no
// class check.
Value KeyedUnarchiver::decodeValue(const QString& key) const
{
    return stored(key);
}

// nullptr alone does not say whether the record was absent or failed; hasFailed() tells them
// apart.
std::shared_ptr<Coding> KeyedUnarchiver::decodeObject(const QString& key)
{
    // A dictionary without a class name is a plain value stored under the key: the wrong kind.
    const Value record = stored(key);
    if (!record.value(QStringLiteral("$class")).isString() || error_)
        return nullptr;
    return decodeRecord(record);
}

std::vector<std::shared_ptr<Coding>> KeyedUnarchiver::decodeObjectList(const QString& key)
{
    std::vector<std::shared_ptr<Coding>> result;
    const Value list = stored(key);
    if (!list.isArray())
        return result;
    for (const Value& record : list.elements()) {
        // Once one record has failed, the rest of the list is not read.
        if (error_)
            return {};
        if (!record.value(QStringLiteral("$class")).isString())
            continue;
        if (auto object = decodeRecord(record))
            result.push_back(std::move(object));
    }
    // A partly read list is not handed out.
    return error_ ? std::vector<std::shared_ptr<Coding>>() : result;
}

} // namespace platform
