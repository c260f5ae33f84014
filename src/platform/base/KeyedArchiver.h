#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Date.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Writes a tree of Coding records as a binary property list. Each record becomes a dictionary of
// its keys plus its class name under "$class"; the whole sits under "$top"/"root" beside
// "$archiver" and "$version". A record reached twice is written twice (no shared references);
// a record that contains itself, directly or not, fails the archive with an error instead of
// recursing. Keys starting with "$" are stored with one more "$", so they never meet ours.
class KeyedArchiver {
public:
    static inline const QString kArchiverName = QStringLiteral("TSKeyedArchiver");
    static constexpr std::int64_t kVersion = 1;
    // Deeper nesting than this fails the archive; reading refuses it too.
    static constexpr int kMaxDepth = 200;
    // More records than this in one archive fail it (a record shared many times over is
    // written each time, so sharing could otherwise multiply the archive beyond reason).
    static constexpr std::size_t kMaxRecords = 1000000;

    // The archive, or empty bytes and the error.
    [[nodiscard]] static QByteArray archivedData(const Coding& root, ErrorPtr* error = nullptr);
    // Writes the archive atomically; false with the error when encoding or writing fails.
    [[nodiscard]] static bool archiveRootObject(
        const Coding& root, const QString& path, ErrorPtr* error = nullptr);

    // Writers for encodeWithCoder. A null string, an invalid value or a null object writes nothing.
    void encodeString(const QString& string, const QString& key);
    void encodeInt64(std::int64_t n, const QString& key);
    void encodeInt32(std::int32_t n, const QString& key) { encodeInt64(n, key); }
    void encodeUInt64(std::uint64_t n, const QString& key);
    void encodeBool(bool b, const QString& key);
    void encodeDouble(double d, const QString& key);
    void encodeFloat(float f, const QString& key) { encodeDouble(f, key); }
    void encodeData(const QByteArray& data, const QString& key);
    void encodeDate(Date date, const QString& key);
    // Any property-list value (no null, no objects inside); anything else fails the archive.
    void encodeValue(const Value& value, const QString& key);
    void encodeObject(const std::shared_ptr<const Coding>& object, const QString& key);
    void encodeObject(const Coding* object, const QString& key);
    template <typename T>
    void encodeObjectArray(const std::vector<std::shared_ptr<T>>& objects, const QString& key)
    {
        std::vector<const Coding*> list;
        list.reserve(objects.size());
        for (const auto& object : objects)
            list.push_back(object.get());
        encodeObjectList(list, key);
    }
    void encodeObjectList(const std::vector<const Coding*>& objects, const QString& key);

    // Fails the whole archive (the first error is kept).
    void failWithError(ErrorPtr error);
    bool hasFailed() const { return error_ != nullptr; }

    // Maps a record's key to the key stored in the archive.
    static QString storedKey(const QString& key);

private:
    KeyedArchiver() = default;
    Value encodeRecord(const Coding& object);
    void set(const QString& key, Value value);
    void fail(const QString& detail);

    std::vector<Value::Dictionary> frames_;
    std::vector<const Coding*> stack_;
    std::size_t records_ = 0;
    ErrorPtr error_;
};

} // namespace platform
