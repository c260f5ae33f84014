#include "platform/base/Value.h"

#include "platform/base/DictionaryKeyHash.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Object.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

struct Value::ArrayData {
    std::vector<Value> values;
};

// Entries keep insertion order; larger dictionaries also get a hash index, built once when the
// value is made (values are immutable and shared across threads, so nothing is built lazily). The
// index is one flat open-addressing table of entry numbers: a feed holds thousands of item
// dictionaries, and a node-based hash per dictionary cost more allocations than the item itself.
// Up to kIndexThreshold entries, a scan is as fast as hashing the key: comparing two keys of
// different lengths costs next to nothing, and a feed item's dozen or so keys would otherwise be
// hashed on every read.
namespace {

// The index's hash of a key: its lasting key's hash, kept beside the text when it is one (every
// key read from JSON, and the keys the program's readers spell), else the text's own.
std::size_t indexHash(const QString& key)
{
    std::uint32_t hash;
    if (LastingKeys::storedHash(key, hash))
        return hash;
    return dictionaryKeyHash(key.constData(), key.size());
}

// Keys read from JSON and the keys of the program's key tables share their text (LastingKeys), so
// most lookups find their key by its address, without a call to compare the texts.
bool sameKey(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    // Two lasting keys at different addresses are different texts: the store keeps each text once.
    if (LastingKeys::holds(a) && LastingKeys::holds(b))
        return false;
    return a == b;
}

} // namespace

struct Value::DictionaryData {
    static constexpr std::size_t kIndexThreshold = 16;
    std::vector<Entry> entries;
    std::unique_ptr<std::uint32_t[]> index; // entry number + 1, or 0 for an empty slot
    std::size_t indexMask = 0;

    DictionaryData() = default;
    explicit DictionaryData(std::vector<Entry>&& e)
        : entries(std::move(e))
    {
        buildIndex();
    }

    void buildIndex()
    {
        if (entries.size() > kIndexThreshold) {
            std::size_t capacity = 32;
            while (capacity < entries.size() * 2)
                capacity *= 2;
            index = std::make_unique<std::uint32_t[]>(capacity);
            indexMask = capacity - 1;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                std::size_t slot = indexHash(entries[i].first) & indexMask;
                while (index[slot] != 0)
                    slot = (slot + 1) & indexMask;
                index[slot] = static_cast<std::uint32_t>(i + 1);
            }
        }
    }

    const Value* find(const QString& key) const
    {
        if (index) {
            std::size_t slot = indexHash(key) & indexMask;
            while (const std::uint32_t n = index[slot]) {
                const Entry& e = entries[n - 1];
                if (sameKey(e.first, key))
                    return &e.second;
                slot = (slot + 1) & indexMask;
            }
            return nullptr;
        }
        for (const auto& [k, v] : entries)
            if (sameKey(k, key))
                return &v;
        return nullptr;
    }
};

namespace {

const std::vector<Value>& emptyValues()
{
    static const std::vector<Value> empty;
    return empty;
}

const std::vector<Value::Entry>& emptyEntries()
{
    static const std::vector<Value::Entry> empty;
    return empty;
}

std::size_t mixHash(std::size_t seed, std::size_t h)
{
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

// --- construction -------------------------------------------------------------------------------

Value Value::null()
{
    Value v;
    v.type_ = Type::Null;
    return v;
}

void Value::setUInt(std::uint64_t n)
{
    // Unsigned values that fit are kept signed so that the two kinds compare and print alike.
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        setInt(static_cast<std::int64_t>(n));
        return;
    }
    type_ = Type::UInt;
    storage_.u = n;
}

Value::Value(const QString& s)
{
    type_ = Type::String;
    new (&storage_.s) QString(s);
}

Value::Value(const char* utf8)
    : Value(QString::fromUtf8(utf8))
{
}

Value::Value(const QByteArray& data)
{
    type_ = Type::Data;
    new (&storage_.data) QByteArray(data);
}

Value::Value(platform::Date date)
{
    type_ = Type::Date;
    storage_.d = date.timeIntervalSince1970();
}

Value::Value(std::shared_ptr<platform::Object> object)
{
    if (!object)
        return;
    type_ = Type::Object;
    new (&storage_.shared) std::shared_ptr<const void>(std::move(object));
}

Value::Value(const Array& array)
{
    type_ = Type::Array;
    new (&storage_.shared)
        std::shared_ptr<const void>(std::make_shared<ArrayData>(ArrayData { array.values_ }));
}

Value::Value(Array&& array)
{
    type_ = Type::Array;
    new (&storage_.shared)
        std::shared_ptr<const void>(std::make_shared<ArrayData>(ArrayData { std::move(array.values_) }));
}

Value::Value(const Dictionary& dictionary)
{
    type_ = Type::Dictionary;
    auto copy = dictionary.entries_;
    new (&storage_.shared) std::shared_ptr<const void>(std::make_shared<DictionaryData>(std::move(copy)));
}

Value::Value(Dictionary&& dictionary)
{
    type_ = Type::Dictionary;
    new (&storage_.shared)
        std::shared_ptr<const void>(std::make_shared<DictionaryData>(std::move(dictionary.entries_)));
}

Value Value::withMovedElements(Value* first, Value* last)
{
    auto data = std::make_shared<ArrayData>();
    data->values.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    Value v;
    v.type_ = Type::Array;
    new (&v.storage_.shared) std::shared_ptr<const void>(std::move(data));
    return v;
}

Value::EntriesInPlace::EntriesInPlace()
    : data_(std::make_shared<DictionaryData>())
    , entries_(&data_->entries)
{
}

Value Value::EntriesInPlace::finish() &&
{
    data_->buildIndex();
    Value v;
    v.type_ = Type::Dictionary;
    new (&v.storage_.shared) std::shared_ptr<const void>(std::move(data_));
    return v;
}

void Value::destroy() noexcept
{
    switch (type_) {
    case Type::String:
        storage_.s.~QString();
        break;
    case Type::Data:
        storage_.data.~QByteArray();
        break;
    case Type::Array:
    case Type::Dictionary:
    case Type::Object:
        storage_.shared.~shared_ptr();
        break;
    default:
        break;
    }
    type_ = Type::Invalid;
    storage_.u = 0;
}

void Value::copyFrom(const Value& other)
{
    switch (other.type_) {
    case Type::String:
        new (&storage_.s) QString(other.storage_.s);
        break;
    case Type::Data:
        new (&storage_.data) QByteArray(other.storage_.data);
        break;
    case Type::Array:
    case Type::Dictionary:
    case Type::Object:
        new (&storage_.shared) std::shared_ptr<const void>(other.storage_.shared);
        break;
    default:
        storage_.u = other.storage_.u;
        break;
    }
    type_ = other.type_;
}

void Value::moveFrom(Value&& other) noexcept
{
    switch (other.type_) {
    case Type::String:
        new (&storage_.s) QString(std::move(other.storage_.s));
        break;
    case Type::Data:
        new (&storage_.data) QByteArray(std::move(other.storage_.data));
        break;
    case Type::Array:
    case Type::Dictionary:
    case Type::Object:
        new (&storage_.shared) std::shared_ptr<const void>(std::move(other.storage_.shared));
        break;
    default:
        storage_.u = other.storage_.u;
        break;
    }
    type_ = other.type_;
    other.destroy();
}

Value::Value(const Value& other)
{
    copyFrom(other);
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        Value copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Taken out first: the other may live inside the container this value releases.
        Value taken(std::move(other));
        destroy();
        relocateFrom(taken);
    }
    return *this;
}

// --- readers ------------------------------------------------------------------------------------

bool Value::toBool() const
{
    switch (type_) {
    case Type::Bool:
        return storage_.b;
    case Type::Int:
        return storage_.i != 0;
    case Type::UInt:
        return storage_.u != 0;
    case Type::Double:
        return storage_.d != 0.0 && !std::isnan(storage_.d);
    default:
        return false;
    }
}

std::int64_t Value::toInt64() const
{
    switch (type_) {
    case Type::Bool:
        return storage_.b ? 1 : 0;
    case Type::Int:
        return storage_.i;
    case Type::UInt:
        return static_cast<std::int64_t>(storage_.u);
    case Type::Double: {
        const double d = storage_.d;
        if (std::isnan(d))
            return 0;
        if (d >= 9223372036854775807.0)
            return std::numeric_limits<std::int64_t>::max();
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(d);
    }
    default:
        return 0;
    }
}

std::uint64_t Value::toUInt64() const
{
    switch (type_) {
    case Type::UInt:
        return storage_.u;
    case Type::Double: {
        const double d = storage_.d;
        if (std::isnan(d))
            return 0;
        if (d >= 18446744073709551615.0)
            return std::numeric_limits<std::uint64_t>::max();
        if (d >= 0)
            return static_cast<std::uint64_t>(d);
        return static_cast<std::uint64_t>(toInt64());
    }
    default:
        return static_cast<std::uint64_t>(toInt64());
    }
}

double Value::toDouble() const
{
    switch (type_) {
    case Type::Bool:
        return storage_.b ? 1.0 : 0.0;
    case Type::Int:
        return static_cast<double>(storage_.i);
    case Type::UInt:
        return static_cast<double>(storage_.u);
    case Type::Double:
        return storage_.d;
    default:
        return 0.0;
    }
}

QString Value::toString() const
{
    return type_ == Type::String ? storage_.s : QString();
}

const QString& Value::stringRef() const&
{
    static const QString none;
    return type_ == Type::String ? storage_.s : none;
}

QByteArray Value::toData() const
{
    return type_ == Type::Data ? storage_.data : QByteArray();
}

platform::Date Value::toDate() const
{
    return type_ == Type::Date ? platform::Date::fromTimeIntervalSince1970(storage_.d) : platform::Date();
}

std::shared_ptr<platform::Object> Value::toObject() const
{
    if (type_ != Type::Object)
        return nullptr;
    return std::const_pointer_cast<platform::Object>(
        std::static_pointer_cast<const platform::Object>(storage_.shared));
}

QString Value::numberString() const
{
    switch (type_) {
    case Type::Bool:
        return storage_.b ? QStringLiteral("1") : QStringLiteral("0");
    case Type::Int:
        return QString::number(storage_.i);
    case Type::UInt:
        return QString::number(storage_.u);
    case Type::Double: {
        const double d = storage_.d;
        if (std::isnan(d))
            return QStringLiteral("nan");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return QString();
    }
}

const Value::ArrayData* Value::arrayData() const
{
    return type_ == Type::Array ? static_cast<const ArrayData*>(storage_.shared.get()) : nullptr;
}

const Value::DictionaryData* Value::dictionaryData() const
{
    return type_ == Type::Dictionary ? static_cast<const DictionaryData*>(storage_.shared.get()) : nullptr;
}

std::size_t Value::size() const
{
    if (auto a = arrayData())
        return a->values.size();
    if (auto d = dictionaryData())
        return d->entries.size();
    return 0;
}

const std::vector<Value>& Value::elements() const&
{
    auto a = arrayData();
    return a ? a->values : emptyValues();
}

Value::Kept<std::vector<Value>> Value::elements() const&&
{
    auto a = arrayData();
    return a ? Kept<std::vector<Value>>(storage_.shared, a->values)
             : Kept<std::vector<Value>>({}, emptyValues());
}

Value Value::at(std::size_t index) const
{
    auto a = arrayData();
    return a && index < a->values.size() ? a->values[index] : Value();
}

const std::vector<Value::Entry>& Value::entries() const&
{
    auto d = dictionaryData();
    return d ? d->entries : emptyEntries();
}

Value::Kept<std::vector<Value::Entry>> Value::entries() const&&
{
    auto d = dictionaryData();
    return d ? Kept<std::vector<Entry>>(storage_.shared, d->entries)
             : Kept<std::vector<Entry>>({}, emptyEntries());
}

std::vector<QString> Value::keys() const
{
    std::vector<QString> result;
    if (auto d = dictionaryData()) {
        result.reserve(d->entries.size());
        for (const auto& e : d->entries)
            result.push_back(e.first);
    }
    return result;
}

bool Value::contains(const QString& key) const
{
    auto d = dictionaryData();
    return d && d->find(key);
}

Value Value::value(const QString& key) const
{
    auto d = dictionaryData();
    if (!d)
        return Value();
    const Value* v = d->find(key);
    return v ? *v : Value();
}

const Value* Value::find(const QString& key) const&
{
    auto d = dictionaryData();
    return d ? d->find(key) : nullptr;
}

// --- equality -----------------------------------------------------------------------------------

namespace {

bool valueIsNumeric(Value::Type t)
{
    return t == Value::Type::Bool || t == Value::Type::Int || t == Value::Type::UInt
        || t == Value::Type::Double;
}

} // namespace

bool Value::operator==(const Value& other) const
{
    if (valueIsNumeric(type_) && valueIsNumeric(other.type_)) {
        if (type_ == Type::Double || other.type_ == Type::Double)
            return toDouble() == other.toDouble();
        if (type_ == Type::UInt || other.type_ == Type::UInt) {
            // A UInt here is above INT64_MAX, so it equals only another UInt.
            return type_ == other.type_ && storage_.u == other.storage_.u;
        }
        return toInt64() == other.toInt64();
    }
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Invalid:
    case Type::Null:
        return true;
    case Type::String:
        return storage_.s == other.storage_.s;
    case Type::Data:
        return storage_.data == other.storage_.data;
    case Type::Date:
        return storage_.d == other.storage_.d;
    case Type::Array:
        return storage_.shared == other.storage_.shared || arrayData()->values == other.arrayData()->values;
    case Type::Dictionary: {
        if (storage_.shared == other.storage_.shared)
            return true;
        const auto* a = dictionaryData();
        const auto* b = other.dictionaryData();
        if (a->entries.size() != b->entries.size())
            return false;
        for (const auto& [k, v] : a->entries) {
            const Value* w = b->find(k);
            if (!w || *w != v)
                return false;
        }
        return true;
    }
    case Type::Object:
        return objectsEqual(toObject().get(), other.toObject().get());
    default:
        return false;
    }
}

std::size_t Value::hash() const
{
    switch (type_) {
    case Type::Invalid:
        return 0;
    case Type::Null:
        return 1;
    case Type::Bool:
    case Type::Int:
    case Type::UInt:
    case Type::Double: {
        const double d = toDouble();
        if (type_ != Type::UInt && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return std::hash<std::int64_t>()(static_cast<std::int64_t>(d));
        if (type_ == Type::UInt)
            return std::hash<double>()(d);
        return std::hash<double>()(d);
    }
    case Type::String:
        return qHash(storage_.s);
    case Type::Data:
        return qHash(storage_.data);
    case Type::Date:
        return std::hash<double>()(storage_.d) ^ 0x5a5a;
    case Type::Array: {
        std::size_t h = 0x1234;
        for (const auto& v : arrayData()->values)
            h = mixHash(h, v.hash());
        return h;
    }
    case Type::Dictionary: {
        // Order-independent, as equality is.
        std::size_t h = 0x4321;
        for (const auto& [k, v] : dictionaryData()->entries)
            h += mixHash(qHash(k), v.hash());
        return h;
    }
    case Type::Object: {
        auto o = toObject();
        return o ? o->hash() : 0;
    }
    }
    return 0;
}

const char* Value::typeName(Type type)
{
    switch (type) {
    case Type::Invalid:
        return "invalid";
    case Type::Null:
        return "null";
    case Type::Bool:
        return "bool";
    case Type::Int:
        return "int";
    case Type::UInt:
        return "uint";
    case Type::Double:
        return "double";
    case Type::String:
        return "string";
    case Type::Data:
        return "data";
    case Type::Date:
        return "date";
    case Type::Array:
        return "array";
    case Type::Dictionary:
        return "dictionary";
    case Type::Object:
        return "object";
    }
    return "?";
}

QString Value::debugDescription() const
{
    switch (type_) {
    case Type::Invalid:
        return QStringLiteral("(nil)");
    case Type::Null:
        return QStringLiteral("<null>");
    case Type::Bool:
    case Type::Int:
    case Type::UInt:
    case Type::Double:
        return numberString();
    case Type::String:
        return QLatin1Char('"') + storage_.s + QLatin1Char('"');
    case Type::Data:
        return QStringLiteral("<%1 bytes>").arg(storage_.data.size());
    case Type::Date:
        return QStringLiteral("<date %1>").arg(storage_.d, 0, 'f', 3);
    case Type::Array: {
        QStringList parts;
        for (const auto& v : arrayData()->values)
            parts << v.debugDescription();
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case Type::Dictionary: {
        QStringList parts;
        for (const auto& [k, v] : dictionaryData()->entries)
            parts << k + QStringLiteral(" = ") + v.debugDescription();
        return QLatin1Char('{') + parts.join(QStringLiteral("; ")) + QLatin1Char('}');
    }
    case Type::Object: {
        auto o = toObject();
        return o ? o->description() : QStringLiteral("(nil)");
    }
    }
    return QString();
}

// --- builders -----------------------------------------------------------------------------------

Value::Array::Array(std::initializer_list<Value> values)
    : values_(values)
{
}

Value::Array::Array(std::vector<Value> values)
    : values_(std::move(values))
{
}

Value::Array::Array(const Value& array)
    : values_(array.elements())
{
}

void Value::Array::append(Value value)
{
    values_.push_back(std::move(value));
}

void Value::Array::removeAt(std::size_t index)
{
    if (index < values_.size())
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Value::Array::insert(std::size_t index, Value value)
{
    if (index > values_.size())
        index = values_.size();
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

Value::Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    entries_.reserve(entries.size());
    for (const auto& [k, v] : entries)
        set(k, v);
}

Value::Dictionary::Dictionary(const Value& dictionary)
    : entries_(dictionary.entries())
{
}

std::ptrdiff_t Value::Dictionary::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void Value::Dictionary::set(const QString& key, Value value)
{
    const auto i = indexOf(key);
    if (i >= 0)
        entries_[static_cast<std::size_t>(i)].second = std::move(value);
    else
        entries_.emplace_back(key, std::move(value));
}

void Value::Dictionary::setIfValid(const QString& key, Value value)
{
    if (value.isValid())
        set(key, std::move(value));
}

void Value::Dictionary::remove(const QString& key)
{
    const auto i = indexOf(key);
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
}

bool Value::Dictionary::contains(const QString& key) const
{
    return indexOf(key) >= 0;
}

Value Value::Dictionary::value(const QString& key) const
{
    const auto i = indexOf(key);
    return i >= 0 ? entries_[static_cast<std::size_t>(i)].second : Value();
}

Value::Dictionary Value::Dictionary::fromUniqueEntries(std::vector<Entry> entries)
{
    Dictionary d;
    d.entries_ = std::move(entries);
    return d;
}

void Value::Dictionary::appendUnchecked(QString key, Value value)
{
    entries_.emplace_back(std::move(key), std::move(value));
}

} // namespace platform
