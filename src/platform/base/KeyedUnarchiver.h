#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Date.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Reads what KeyedArchiver wrote. The caller names the classes the archive may contain; a record
// of any other class, an unregistered name, a truncated or corrupt file, nesting beyond
// KeyedArchiver::kMaxDepth or a record that rejects its fields gives an error and no object.
// Nothing here throws or trusts the file: a value of the wrong kind reads as nil/0/NO.
class KeyedUnarchiver {
public:
    // allowedClasses: registered names (an alias stands for its class); each allows its class
    // under its own name and its aliases.
    static std::shared_ptr<Coding> unarchiveObject(
        const QByteArray& data, const QStringList& allowedClasses, ErrorPtr* error = nullptr);
    static std::shared_ptr<Coding> unarchiveObjectWithFile(
        const QString& path, const QStringList& allowedClasses, ErrorPtr* error = nullptr);
    // The same, also requiring the root to be a T.
    template <typename T>
    static std::shared_ptr<T> unarchive(
        const QByteArray& data, const QStringList& allowedClasses, ErrorPtr* error = nullptr)
    {
        return cast<T>(unarchiveObject(data, allowedClasses, error), error);
    }
    template <typename T>
    static std::shared_ptr<T> unarchiveWithFile(
        const QString& path, const QStringList& allowedClasses, ErrorPtr* error = nullptr)
    {
        return cast<T>(unarchiveObjectWithFile(path, allowedClasses, error), error);
    }

    // Readers for initWithCoder; each answers for the record being read.
    bool containsValueForKey(const QString& key) const;
    QString decodeString(const QString& key) const; // null unless a string
    std::int64_t decodeInt64(const QString& key) const; // numbers and booleans, else 0
    std::int32_t decodeInt32(const QString& key) const { return static_cast<std::int32_t>(decodeInt64(key)); }
    std::uint64_t decodeUInt64(const QString& key) const;
    bool decodeBool(const QString& key) const; // booleans and numbers, else NO
    double decodeDouble(const QString& key) const; // numbers and booleans, else 0
    float decodeFloat(const QString& key) const { return static_cast<float>(decodeDouble(key)); }
    QByteArray decodeData(const QString& key) const; // empty unless data
    Date decodeDate(const QString& key) const; // 1970 unless a date
    Value decodeValue(const QString& key) const; // whatever is stored; invalid when absent
    // A nested record; nullptr when absent or not a record. A nested record that cannot be read
    // (class not allowed, unknown, rejected) fails the whole archive.
    std::shared_ptr<Coding> decodeObject(const QString& key);
    template <typename T> std::shared_ptr<T> decodeObjectOfClass(const QString& key)
    {
        return std::dynamic_pointer_cast<T>(decodeObject(key));
    }
    // The records of a list; empty when absent or not a list (entries that are not records are
    // left out).
    std::vector<std::shared_ptr<Coding>> decodeObjectList(const QString& key);
    // The same, leaving out records of another class than T.
    template <typename T> std::vector<std::shared_ptr<T>> decodeObjectArray(const QString& key)
    {
        std::vector<std::shared_ptr<T>> result;
        for (auto& object : decodeObjectList(key))
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                result.push_back(std::move(typed));
        return result;
    }

    // Fails the whole archive (the first error is kept).
    void failWithError(ErrorPtr error);
    bool hasFailed() const { return error_ != nullptr; }

private:
    explicit KeyedUnarchiver(const QStringList& allowedClasses);
    std::shared_ptr<Coding> decodeRecord(const Value& record);
    Value stored(const QString& key) const;
    void fail(const QString& detail);
    template <typename T> static std::shared_ptr<T> cast(std::shared_ptr<Coding> object, ErrorPtr* error)
    {
        if (!object)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed && error)
            *error = wrongRootError();
        return typed;
    }
    static ErrorPtr wrongRootError();

    QSet<QString> allowed_;
    std::vector<Value> frames_;
    std::size_t records_ = 0;
    ErrorPtr error_;
};

} // namespace platform
