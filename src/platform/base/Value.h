#pragma once

#include "platform/base/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Object;

// An immutable, cheaply copied value: what JSON, property lists, user defaults and notification user
// info hold. A default-constructed Value is invalid (nil); Value::null() is JSON null.
//
// Numbers: booleans keep their own kind, but every number reader accepts a boolean as 1 or 0, and
// equality compares booleans and numbers by numeric value, as the platform's number objects do.
// Dictionaries keep their keys in insertion order.
class Value {
public:
    // Kinds before String keep their value in place and need no releasing (see ~Value).
    enum class Type : std::uint8_t {
        Invalid,
        Null,
        Bool,
        Int,
        UInt,
        Double,
        String,
        Data,
        Date,
        Array,
        Dictionary,
        Object,
    };

    class Array;
    class Dictionary;
    using Entry = std::pair<QString, Value>;
    template <typename T> class Kept;

    Value() noexcept = default;
    static Value null();

    Value(bool b)
        : type_(Type::Bool)
    {
        storage_.b = b;
    }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T n)
    {
        if constexpr (std::is_signed_v<T>)
            setInt(static_cast<std::int64_t>(n));
        else
            setUInt(static_cast<std::uint64_t>(n));
    }
    Value(double d)
        : type_(Type::Double)
    {
        storage_.d = d;
    }
    Value(float f)
        : Value(static_cast<double>(f))
    {
    }
    Value(const QString& s);
    // Inline: a parsed document makes one for every string it holds.
    Value(QString&& s) noexcept
        : type_(Type::String)
    {
        new (&storage_.s) QString(std::move(s));
    }
    Value(const char* utf8);
    // Any other pointer would otherwise convert to bool and make a value that reads as true: store
    // an object through its shared pointer, or a null through Value::null().
    template <typename T> Value(T*) = delete;
    Value(std::nullptr_t) = delete;
    Value(const QByteArray& data);
    Value(platform::Date date);
    Value(std::shared_ptr<platform::Object> object);
    Value(const Array& array);
    Value(Array&& array);
    Value(const Dictionary& dictionary);
    Value(Dictionary&& dictionary);

    // For readers: an array of the values in [first, last), moved into the array's own vector.
    static Value withMovedElements(Value* first, Value* last);
    class EntriesInPlace;

    Value(const Value& other);
    // Inline and branch-free: building a document moves every value into its container. Every
    // kind's slot is a relocatable handle (a number, a string's or a byte array's data pointer, a
    // shared pointer), so a move takes the slot's bytes and leaves the source invalid, which is
    // never released.
    Value(Value&& other) noexcept { relocateFrom(other); }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value()
    {
        // Most values of a parsed document are numbers or moved-from husks: skip the call for them.
        if (type_ >= Type::String)
            destroy();
    }

    Type type() const { return type_; }
    bool isValid() const { return type_ != Type::Invalid; }
    explicit operator bool() const { return isValid(); }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    // Int, UInt or Double; a boolean is not a number here, though number readers accept it.
    bool isNumber() const { return type_ == Type::Int || type_ == Type::UInt || type_ == Type::Double; }
    bool isInteger() const { return type_ == Type::Int || type_ == Type::UInt; }
    bool isString() const { return type_ == Type::String; }
    bool isData() const { return type_ == Type::Data; }
    bool isDate() const { return type_ == Type::Date; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isObject() const { return type_ == Type::Object; }

    // Readers. Each returns its empty answer (false, 0, null QString, empty data, the 1970 date, an
    // empty list, nullptr) for a value of another kind.
    bool toBool() const; // a boolean, or a number other than 0
    std::int64_t toInt64() const; // numbers (doubles truncate toward zero, saturating) and booleans
    std::uint64_t toUInt64() const; // as toInt64, negative values wrap as the platform's do
    std::int32_t toInt32() const { return static_cast<std::int32_t>(toInt64()); }
    std::uint32_t toUInt32() const { return static_cast<std::uint32_t>(toUInt64()); }
    double toDouble() const; // numbers and booleans
    float toFloat() const { return static_cast<float>(toDouble()); }
    QString toString() const; // strings only
    // A string's text in place, without a copy; an empty null string for other kinds.
    const QString& stringRef() const&;
    // A temporary's text is handed out by value: a reference would outlive the value it points into.
    QString stringRef() const&& { return toString(); }
    QByteArray toData() const; // data only
    platform::Date toDate() const; // dates only
    std::shared_ptr<platform::Object> toObject() const;
    template <typename T> std::shared_ptr<T> objectAs() const
    {
        return std::dynamic_pointer_cast<T>(toObject());
    }
    // The decimal text of a number as the platform prints it ("42", "0.5", "1" for YES); null for
    // anything that is not a number or a boolean.
    QString numberString() const;

    // Arrays.
    std::size_t size() const; // elements of an array, entries of a dictionary, else 0
    bool isEmpty() const { return size() == 0; }
    const std::vector<Value>& elements() const&;
    // A temporary value (`v.value(key).elements()`) may be the last owner of its array: what it
    // hands out keeps the array alive, so a loop over it or a reference bound to it never dangles.
    Kept<std::vector<Value>> elements() const&&;
    Value at(std::size_t index) const; // invalid when out of range or not an array

    // Dictionaries.
    const std::vector<Entry>& entries() const&;
    Kept<std::vector<Entry>> entries() const&&; // as elements() of a temporary
    std::vector<QString> keys() const;
    bool contains(const QString& key) const;
    Value value(const QString& key) const; // invalid when absent or not a dictionary
    // The value for a key in place, without a copy; null when absent or not a dictionary.
    const Value* find(const QString& key) const&;
    // A temporary may be the last owner of its dictionary: the pointer would dangle.
    const Value* find(const QString& key) const&& = delete;
    Value operator[](const QString& key) const { return value(key); }
    Value operator[](const char* key) const { return value(QString::fromUtf8(key)); }

    // Deep equality; numbers and booleans compare by value, objects by Object::isEqual.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
    // Consistent with ==.
    std::size_t hash() const;

    // A compact, human-readable text for logs.
    QString debugDescription() const;

    static const char* typeName(Type type);

private:
    struct ArrayData;
    struct DictionaryData;
    void setInt(std::int64_t n)
    {
        type_ = Type::Int;
        storage_.i = n;
    }
    void setUInt(std::uint64_t n);

    void destroy() noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;
    void relocateFrom(Value& other) noexcept
    {
        static_assert(sizeof(Storage) == 24, "a value's slot is three words");
        // Word by word, each word through a register: a value is most often moved right after it was
        // made, while the words just written are still on their way to the cache, and a wider load
        // over words written apart (or only partly written, as a number's slot) would wait for them.
        std::uint64_t w0, w1, w2;
        std::memcpy(&w0, reinterpret_cast<const char*>(&other.storage_), 8);
        std::memcpy(&w1, reinterpret_cast<const char*>(&other.storage_) + 8, 8);
        std::memcpy(&w2, reinterpret_cast<const char*>(&other.storage_) + 16, 8);
        asm("" : "+r"(w0), "+r"(w1), "+r"(w2));
        std::memcpy(reinterpret_cast<char*>(&storage_), &w0, 8);
        std::memcpy(reinterpret_cast<char*>(&storage_) + 8, &w1, 8);
        std::memcpy(reinterpret_cast<char*>(&storage_) + 16, &w2, 8);
        type_ = std::exchange(other.type_, Type::Invalid);
    }
    bool usesShared() const
    {
        return type_ == Type::Array || type_ == Type::Dictionary || type_ == Type::Object;
    }
    const ArrayData* arrayData() const;
    const DictionaryData* dictionaryData() const;

    // One slot for every kind keeps a value at 32 bytes.
    union Storage {
        // All three words: a value is moved word by word (relocateFrom).
        Storage() noexcept
            : words { 0, 0, 0 }
        {
        }
        ~Storage() { }
        std::uint64_t words[3];
        bool b;
        std::int64_t i;
        std::uint64_t u;
        double d; // doubles and dates
        QString s;
        QByteArray data;
        std::shared_ptr<const void> shared; // ArrayData, DictionaryData or Object
    } storage_;
    Type type_ = Type::Invalid;

    friend class Array;
    friend class Dictionary;
    friend class EntriesInPlace;
};

// A container of a value's, read-only, together with a reference that keeps it alive: what a
// temporary value hands out in place of a reference into itself.
template <typename T> class Value::Kept {
public:
    using value_type = typename T::value_type;
    using const_iterator = typename T::const_iterator;
    using iterator = const_iterator;
    using size_type = typename T::size_type;

    Kept(std::shared_ptr<const void> owner, const T& items)
        : owner_(std::move(owner))
        , items_(&items)
    {
    }

    const_iterator begin() const { return items_->begin(); }
    const_iterator end() const { return items_->end(); }
    size_type size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    const value_type& operator[](size_type i) const { return (*items_)[i]; }
    const value_type& front() const { return items_->front(); }
    const value_type& back() const { return items_->back(); }
    // A copy of the container itself.
    T toVector() const { return *items_; }

private:
    std::shared_ptr<const void> owner_;
    const T* items_;
};

// For readers: a dictionary value whose entries the reader appends straight into the value's own
// vector, with keys it knows to be unique, and then finishes. Nothing is copied or moved when it is
// done (moving a vector just appended to would wait for its last appends to reach the cache).
class Value::EntriesInPlace {
public:
    EntriesInPlace();
    std::vector<Entry>& entries() { return *entries_; }
    Value finish() &&;

private:
    std::shared_ptr<DictionaryData> data_;
    std::vector<Entry>* entries_;
};

// Builds an array value.
class Value::Array {
public:
    Array() = default;
    Array(std::initializer_list<Value> values);
    explicit Array(std::vector<Value> values);
    // Starts from an existing array value (empty when it is not one).
    explicit Array(const Value& array);

    void append(Value value);
    void reserve(std::size_t n) { values_.reserve(n); }
    std::size_t size() const { return values_.size(); }
    bool isEmpty() const { return values_.empty(); }
    Value& operator[](std::size_t index) { return values_[index]; }
    const Value& operator[](std::size_t index) const { return values_[index]; }
    void removeAt(std::size_t index);
    void insert(std::size_t index, Value value);
    std::vector<Value>& values() { return values_; }
    Value build() const& { return Value(*this); }
    Value build() && { return Value(std::move(*this)); }

private:
    std::vector<Value> values_;
    friend class Value;
};

// Builds a dictionary value. Setting an existing key replaces its value in place.
class Value::Dictionary {
public:
    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);
    // Starts from an existing dictionary value (empty when it is not one).
    explicit Dictionary(const Value& dictionary);

    void set(const QString& key, Value value);
    // Sets only when the value is valid (the platform's setObjectOrNil:forKey:).
    void setIfValid(const QString& key, Value value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    Value value(const QString& key) const;
    std::size_t size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    // Appends without looking for an existing key: for readers that know their keys are unique.
    void appendUnchecked(QString key, Value value);
    // Takes entries whose keys the caller knows to be unique (readers), without looking.
    static Dictionary fromUniqueEntries(std::vector<Entry> entries);
    const std::vector<Entry>& entries() const { return entries_; }
    Value build() const& { return Value(*this); }
    Value build() && { return Value(std::move(*this)); }

private:
    std::ptrdiff_t indexOf(const QString& key) const;
    std::vector<Entry> entries_;
    friend class Value;
};

} // namespace platform

template <> struct std::hash<platform::Value> {
    std::size_t operator()(const platform::Value& v) const { return v.hash(); }
};
