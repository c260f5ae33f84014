#include "platform/base/PropertyList.h"

#include <plist/plist.h>

#include <QtCore/QHash>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace platform::PropertyList {

namespace {

// Arrays and dictionaries nest at most this deep; libplist's readers recurse and would otherwise
// run out of stack on hostile input.
constexpr int kMaxDepth = 512;
// A binary list may refer to one object from many places; libplist copies it for each, so a small
// file could otherwise unfold into billions of nodes.
constexpr std::uint64_t kMaxExpandedObjects = 8u * 1024 * 1024;

const QString kUidKey = QStringLiteral("CF$UID");

struct PlistDeleter {
    void operator()(void* node) const
    {
        if (node)
            plist_free(node);
    }
};
using Node = std::unique_ptr<void, PlistDeleter>;

QString formatError(const QString& detail)
{
    return QStringLiteral("The data couldn't be read because it isn't in the correct format. ") + detail;
}

// --- checks before handing bytes to libplist ----------------------------------------------------

std::uint64_t readBigEndian(const unsigned char* p, unsigned size)
{
    std::uint64_t v = 0;
    for (unsigned i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Walks the object graph of a binary list without building it: offsets and references in range,
// no cycles, bounded depth and bounded size once shared objects are unfolded. A null result means
// libplist may be given the bytes.
QString checkBinary(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::uint64_t size = static_cast<std::uint64_t>(data.size());
    if (size < 8 + 1 + 1 + 32)
        return QStringLiteral("The binary property list is truncated.");
    const unsigned char* trailer = bytes + size - 32;
    const unsigned offsetSize = trailer[6];
    const unsigned refSize = trailer[7];
    const std::uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const std::uint64_t top = readBigEndian(trailer + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    const std::uint64_t tableEnd = size - 32;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || objectCount == 0
        || top >= objectCount || tableOffset < 8 || tableOffset > tableEnd
        || objectCount > (tableEnd - tableOffset) / offsetSize)
        return QStringLiteral("The binary property list's trailer is damaged or the list is truncated.");

    auto offsetOf = [&](std::uint64_t object) {
        return readBigEndian(bytes + tableOffset + object * offsetSize, offsetSize);
    };

    // The children of an array or dictionary object, as the range of its reference bytes.
    struct Container {
        std::uint64_t refs = 0; // where its references start
        std::uint64_t count = 0; // how many references
    };
    auto containerAt = [&](std::uint64_t object, Container& c, QString& error) -> bool {
        const std::uint64_t offset = offsetOf(object);
        if (offset < 8 || offset >= tableOffset) {
            error = QStringLiteral("An object offset is out of range.");
            return false;
        }
        const unsigned marker = bytes[offset] >> 4;
        if (marker != 0xA && marker != 0xD && marker != 0xC)
            return false; // not a container (0xC, sets, are walked like arrays)
        std::uint64_t count = bytes[offset] & 0x0F;
        std::uint64_t pos = offset + 1;
        if (count == 0x0F) {
            if (pos >= tableOffset || (bytes[pos] >> 4) != 0x1) {
                error = QStringLiteral("A container's length is damaged.");
                return false;
            }
            const unsigned lengthSize = 1u << (bytes[pos] & 0x0F);
            if (lengthSize > 8 || pos + 1 + lengthSize > tableOffset) {
                error = QStringLiteral("A container's length is damaged.");
                return false;
            }
            count = readBigEndian(bytes + pos + 1, lengthSize);
            pos += 1 + lengthSize;
        }
        const std::uint64_t refsPerEntry = marker == 0xD ? 2 : 1;
        if (count > (tableOffset - pos) / (refSize * refsPerEntry)) {
            error = QStringLiteral("A container runs past the object table.");
            return false;
        }
        c.refs = pos;
        c.count = count * refsPerEntry;
        return true;
    };

    // libplist aborts the process when a dictionary key holds a NUL character, so such keys are
    // refused here. Keys are ASCII (0x5N) or UTF-16 (0x6N) strings.
    auto keyIsSafe = [&](std::uint64_t object) -> bool {
        const std::uint64_t offset = offsetOf(object);
        if (offset < 8 || offset >= tableOffset)
            return false;
        const unsigned marker = bytes[offset] >> 4;
        if (marker != 0x5 && marker != 0x6)
            return true; // not a string: libplist refuses the list itself
        std::uint64_t count = bytes[offset] & 0x0F;
        std::uint64_t pos = offset + 1;
        if (count == 0x0F) {
            if (pos >= tableOffset || (bytes[pos] >> 4) != 0x1)
                return false;
            const unsigned lengthSize = 1u << (bytes[pos] & 0x0F);
            if (lengthSize > 8 || pos + 1 + lengthSize > tableOffset)
                return false;
            count = readBigEndian(bytes + pos + 1, lengthSize);
            pos += 1 + lengthSize;
        }
        const std::uint64_t unit = marker == 0x6 ? 2 : 1;
        if (count > (tableOffset - pos) / unit)
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            const unsigned char* c = bytes + pos + i * unit;
            if (c[0] == 0 && (unit == 1 || c[1] == 0))
                return false;
        }
        return true;
    };

    enum : std::uint8_t { Unvisited, InProgress, Done };
    std::vector<std::uint8_t> state(objectCount, Unvisited);
    std::vector<std::uint64_t> expanded(objectCount, 0);
    struct Frame {
        std::uint64_t object;
        Container container;
        std::uint64_t next = 0;
        std::uint64_t total = 1;
    };
    std::vector<Frame> stack;
    QString error;

    auto enter = [&](std::uint64_t object) -> bool {
        Container c;
        if (!containerAt(object, c, error)) {
            if (!error.isNull())
                return false;
            state[object] = Done;
            expanded[object] = 1;
            return true;
        }
        if (stack.size() >= static_cast<std::size_t>(kMaxDepth)) {
            error = QStringLiteral("The property list is nested too deeply.");
            return false;
        }
        if ((bytes[offsetOf(object)] >> 4) == 0xD) {
            for (std::uint64_t i = 0; i < c.count / 2; ++i) {
                const std::uint64_t key = readBigEndian(bytes + c.refs + i * refSize, refSize);
                if (key >= objectCount || !keyIsSafe(key)) {
                    error = QStringLiteral("A dictionary key is damaged.");
                    return false;
                }
            }
        }
        state[object] = InProgress;
        stack.push_back(Frame { object, c });
        return true;
    };

    if (!enter(top))
        return error;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.container.count) {
            state[f.object] = Done;
            expanded[f.object] = f.total;
            const std::uint64_t total = f.total;
            stack.pop_back();
            if (!stack.empty())
                stack.back().total += total;
            if (!stack.empty() && stack.back().total > kMaxExpandedObjects)
                return QStringLiteral("The property list holds too many objects.");
            continue;
        }
        const std::uint64_t child = readBigEndian(bytes + f.container.refs + f.next * refSize, refSize);
        ++f.next;
        if (child >= objectCount)
            return QStringLiteral("An object reference is out of range.");
        if (state[child] == InProgress)
            return QStringLiteral("The property list refers to itself.");
        if (state[child] == Done) {
            f.total += expanded[child];
            if (f.total > kMaxExpandedObjects)
                return QStringLiteral("The property list holds too many objects.");
            continue;
        }
        if (!enter(child))
            return error;
        if (state[child] == Done)
            stack.back().total += 1;
    }
    return QString();
}

// libplist's XML reader recurses per element. The nesting of <array> and <dict> is counted on the raw
// text (comments and the like may make this count high, never low).
QString checkXml(const QByteArray& data)
{
    // NUL characters are not allowed in XML, and libplist aborts the process on a key holding one.
    if (data.contains('\0'))
        return QStringLiteral("The XML property list holds a NUL character.");
    for (qsizetype i = data.indexOf("&#"); i >= 0; i = data.indexOf("&#", i + 2)) {
        qsizetype j = i + 2;
        if (j < data.size() && (data[j] == 'x' || data[j] == 'X'))
            ++j;
        const qsizetype digits = j;
        while (j < data.size() && data[j] == '0')
            ++j;
        if (j > digits && j < data.size() && data[j] == ';')
            return QStringLiteral("The XML property list holds a NUL character.");
    }
    // A date element with no text in it is no date; libplist reads it as the first second of 2001.
    for (qsizetype i = data.indexOf("<date"); i >= 0; i = data.indexOf("<date", i + 5)) {
        qsizetype j = i + 5;
        if (j < data.size() && data[j] != '>' && data[j] != '/'
            && !std::isspace(static_cast<unsigned char>(data[j])))
            continue; // another element whose name starts so
        while (j < data.size() && data[j] != '>')
            ++j;
        if (j >= data.size())
            break;
        if (data[j - 1] == '/')
            return QStringLiteral("A date is empty.");
        qsizetype k = j + 1;
        while (k < data.size() && std::isspace(static_cast<unsigned char>(data[k])))
            ++k;
        if (data.mid(k, 7) == "</date>")
            return QStringLiteral("A date is empty.");
    }
    int depth = 0;
    const char* p = data.constData();
    const char* const end = p + data.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
        ++p;
        const bool closing = p < end && *p == '/';
        const char* name = closing ? p + 1 : p;
        std::size_t length = 0;
        if (end - name >= 5 && std::memcmp(name, "array", 5) == 0)
            length = 5;
        else if (end - name >= 4 && std::memcmp(name, "dict", 4) == 0)
            length = 4;
        if (!length)
            continue;
        const char* after = name + length;
        if (closing) {
            --depth;
            continue;
        }
        // <array/> and <dict/> open nothing.
        const char* close
            = static_cast<const char*>(std::memchr(after, '>', static_cast<std::size_t>(end - after)));
        if (close && close > after && close[-1] == '/')
            continue;
        if (++depth > kMaxDepth)
            return QStringLiteral("The property list is nested too deeply.");
    }
    return QString();
}

// --- libplist nodes to values --------------------------------------------------------------------

Value fromNode(plist_t node, int depth, QString& refusal);

// libplist keeps integers as 64 bits and whether they were written as unsigned only inside the
// node; its XML text shows which (unsigned ones print without a sign), so the rare values with the
// top bit set are told apart that way.
Value integerFromNode(plist_t node)
{
    std::uint64_t v = 0;
    plist_get_uint_val(node, &v);
    if (!(v >> 63))
        return Value(static_cast<std::int64_t>(v));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool negative
        = xml && QByteArray::fromRawData(xml, static_cast<qsizetype>(length)).contains("<integer>-");
    if (xml)
        plist_to_xml_free(xml);
    if (negative)
        return Value(static_cast<std::int64_t>(v));
    return Value(v);
}

// The seconds since 2001 a date node holds, exactly. libplist hands them out only as 32-bit whole
// seconds and microseconds, converting without a range check (a date past 2069 or a NaN comes out as
// anything at all); its binary writer keeps the double as it is, so the node is written alone and
// the double read back from the bytes.
std::optional<double> secondsOfDateNode(plist_t node)
{
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::unique_ptr<char, decltype(&plist_to_bin_free)> owner(bytes, &plist_to_bin_free);
    // "bplist00", then the one object: the date marker and the big-endian double.
    constexpr std::uint32_t at = 8;
    if (!bytes || length < at + 9 || static_cast<unsigned char>(bytes[at]) != 0x33)
        return std::nullopt;
    const std::uint64_t raw = readBigEndian(reinterpret_cast<const unsigned char*>(bytes) + at + 1, 8);
    double seconds = 0;
    std::memcpy(&seconds, &raw, sizeof seconds);
    return seconds;
}

// Dates are kept as 32-bit seconds since 2001, which is what the writer stores (1901 to 2038 from
// 1970: 13 December 1932 to 19 January 2069 from 2001); one outside that span, or not a number, is a
// damaged list.
Value dateFromNode(plist_t node, QString& refusal)
{
    const std::optional<double> seconds = secondsOfDateNode(node);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max() + 1.0;
    if (!seconds || !(*seconds >= lo && *seconds < hi)) {
        refusal = QStringLiteral("A date is out of range.");
        return Value();
    }
    return Value(Date::fromTimeIntervalSinceReferenceDate(*seconds));
}

Value fromNode(plist_t node, int depth, QString& refusal)
{
    if (depth > kMaxDepth)
        return Value();
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT:
        return integerFromNode(node);
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        if (!s)
            return Value(QStringLiteral(""));
        return Value(QString::fromUtf8(s, static_cast<qsizetype>(length)));
    }
    case PLIST_DATE:
        return dateFromNode(node, refusal);
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* p = plist_get_data_ptr(node, &length);
        return Value(p ? QByteArray(p, static_cast<qsizetype>(length)) : QByteArray(""));
    }
    case PLIST_UID: {
        // Keyed archives refer to objects by these; they read as the dictionary that XML lists use.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return Value::Dictionary { { kUidKey, Value(uid) } }.build();
    }
    case PLIST_ARRAY: {
        const std::uint32_t n = plist_array_get_size(node);
        std::vector<Value> values;
        values.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            Value v = fromNode(plist_array_get_item(node, i), depth + 1, refusal);
            if (!v.isValid())
                return Value();
            values.push_back(std::move(v));
        }
        return Value::Array(std::move(values)).build();
    }
    case PLIST_DICT: {
        std::vector<Value::Entry> entries;
        entries.reserve(plist_dict_get_size(node));
        QHash<QString, std::size_t> seen; // a damaged list may repeat a key: the last value wins
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        std::unique_ptr<void, decltype(&std::free)> iterOwner(it, &std::free);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            QString k = QString::fromUtf8(key ? key : "");
            std::free(key);
            Value v = fromNode(item, depth + 1, refusal);
            if (!v.isValid())
                return Value();
            const auto found = seen.constFind(k);
            if (found != seen.cend()) {
                entries[*found].second = std::move(v);
            } else {
                seen.insert(k, entries.size());
                entries.emplace_back(std::move(k), std::move(v));
            }
        }
        return Value::Dictionary::fromUniqueEntries(std::move(entries)).build();
    }
    case PLIST_NONE:
        break;
    }
    return Value();
}

// --- values to libplist nodes --------------------------------------------------------------------

// The one walk over storable values: the first value, depth first and in order, that a property
// list cannot hold; *tooDeep tells a container refused for its depth alone.
const Value* firstUnstorable(const Value& v, int depth, bool* tooDeep, bool* holdsNul)
{
    if (depth > kMaxDepth) {
        *tooDeep = true;
        return &v;
    }
    switch (v.type()) {
    case Value::Type::String:
        // libplist takes its strings and keys as C strings: a NUL inside one would cut it short.
        if (v.toString().contains(QChar(0))) {
            *holdsNul = true;
            return &v;
        }
        return nullptr;
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::UInt:
    case Value::Type::Double:
    case Value::Type::Data:
    case Value::Type::Date:
        return nullptr;
    case Value::Type::Array:
        for (const Value& e : v.elements())
            if (const Value* bad = firstUnstorable(e, depth + 1, tooDeep, holdsNul))
                return bad;
        return nullptr;
    case Value::Type::Dictionary:
        for (const auto& [k, e] : v.entries()) {
            if (k.contains(QChar(0))) {
                *holdsNul = true;
                return &v;
            }
            if (const Value* bad = firstUnstorable(e, depth + 1, tooDeep, holdsNul))
                return bad;
        }
        return nullptr;
    default:
        return &v;
    }
}

QString plistRefusal(const Value& value)
{
    bool tooDeep = false;
    bool holdsNul = false;
    const Value* bad = firstUnstorable(value, 0, &tooDeep, &holdsNul);
    if (!bad)
        return QString();
    if (tooDeep)
        return QStringLiteral("The property list is nested too deeply.");
    if (holdsNul)
        return QStringLiteral("A string in the property list holds a NUL character, which cannot be stored.");
    return QStringLiteral("Property list invalid for format (%1 objects cannot be stored)")
        .arg(QString::fromLatin1(Value::typeName(bad->type())));
}

// An unsigned value above the signed range: libplist makes such a node only when reading one, so it
// reads one.
plist_t bigUnsignedNode(std::uint64_t v)
{
    const QByteArray xml = "<plist version=\"1.0\"><integer>" + QByteArray::number(v) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), static_cast<std::uint32_t>(xml.size()), &node);
    return node ? node : plist_new_uint(v);
}

plist_t dateNode(Date date)
{
    // libplist keeps 32-bit seconds since 2001 (1933 to 2069); the distant past and future are
    // clamped into that range.
    double t = std::floor(date.timeIntervalSinceReferenceDate() * 1e6 + 0.5) / 1e6;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(t >= lo))
        t = lo;
    if (t > hi)
        t = hi;
    const double whole = std::floor(t);
    auto sec = static_cast<std::int32_t>(whole);
    auto usec = static_cast<std::int32_t>(std::lround((t - whole) * 1e6));
    if (usec >= 1000000 && sec < std::numeric_limits<std::int32_t>::max()) {
        ++sec;
        usec -= 1000000;
    }
    return plist_new_date(sec, usec);
}

plist_t toNode(const Value& v, Format format)
{
    switch (v.type()) {
    case Value::Type::Bool:
        return plist_new_bool(v.toBool() ? 1 : 0);
    case Value::Type::Int:
        return plist_new_uint(static_cast<std::uint64_t>(v.toInt64()));
    case Value::Type::UInt:
        return bigUnsignedNode(v.toUInt64());
    case Value::Type::Double:
        return plist_new_real(v.toDouble());
    case Value::Type::String:
        return plist_new_string(v.toString().toUtf8().constData());
    case Value::Type::Data: {
        const QByteArray d = v.toData();
        return plist_new_data(d.constData(), static_cast<std::uint64_t>(d.size()));
    }
    case Value::Type::Date:
        return dateNode(v.toDate());
    case Value::Type::Array: {
        Node array(plist_new_array());
        for (const Value& e : v.elements())
            plist_array_append_item(array.get(), toNode(e, format));
        return array.release();
    }
    case Value::Type::Dictionary: {
        const auto& entries = v.entries();
        if (format == Format::Binary && entries.size() == 1 && entries[0].first == kUidKey
            && entries[0].second.isInteger())
            return plist_new_uid(entries[0].second.toUInt64());
        Node dict(plist_new_dict());
        for (const auto& [k, e] : entries)
            plist_dict_set_item(dict.get(), k.toUtf8().constData(), toNode(e, format));
        return dict.release();
    }
    default:
        return nullptr; // refused before any node is made
    }
}

} // namespace

Value read(const QByteArray& data, QString* errorMessage, Format* format)
{
    auto fail = [errorMessage](const QString& why) {
        if (errorMessage)
            *errorMessage = formatError(why);
        return Value();
    };
    if (data.isEmpty())
        return fail(QStringLiteral("The property list is empty."));
    if (static_cast<std::uint64_t>(data.size()) > std::numeric_limits<std::uint32_t>::max())
        return fail(QStringLiteral("The property list is too large."));
    const auto length = static_cast<std::uint32_t>(data.size());
    Node root;
    try {
        if (data.startsWith("bplist")) {
            if (!data.startsWith("bplist00"))
                return fail(QStringLiteral("Unsupported binary property list version."));
            const QString why = checkBinary(data);
            if (!why.isNull())
                return fail(why);
            plist_t node = nullptr;
            plist_from_bin(data.constData(), length, &node);
            root.reset(node);
            if (format)
                *format = Format::Binary;
        } else {
            const QString why = checkXml(data);
            if (!why.isNull())
                return fail(why);
            plist_t node = nullptr;
            plist_from_xml(data.constData(), length, &node);
            root.reset(node);
            if (format)
                *format = Format::XML;
        }
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    if (!root)
        return fail(data.startsWith("bplist")
                ? QStringLiteral("The binary property list is malformed or truncated.")
                : QStringLiteral("The XML property list is malformed or truncated."));
    QString refusal;
    Value v = fromNode(root.get(), 0, refusal);
    if (!v.isValid())
        return fail(refusal.isNull() ? QStringLiteral("The property list holds an object of an unknown kind.")
                                     : refusal);
    return v;
}

QByteArray write(const Value& value, Format format, QString* errorMessage)
{
    const QString why = plistRefusal(value);
    if (!why.isNull()) {
        if (errorMessage)
            *errorMessage = why;
        return QByteArray();
    }
    Node root(toNode(value, format));
    if (!root) {
        if (errorMessage)
            *errorMessage = QStringLiteral("The property list could not be made.");
        return QByteArray();
    }
    char* bytes = nullptr;
    std::uint32_t length = 0;
    QByteArray out;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &bytes, &length);
        if (bytes)
            out = QByteArray(bytes, static_cast<qsizetype>(length));
        if (bytes)
            plist_to_bin_free(bytes);
    } else {
        plist_to_xml(root.get(), &bytes, &length);
        if (bytes)
            out = QByteArray(bytes, static_cast<qsizetype>(length));
        if (bytes)
            plist_to_xml_free(bytes);
    }
    if (out.isEmpty() && errorMessage)
        *errorMessage = QStringLiteral("The property list could not be written.");
    return out;
}

const Value* firstUnstorableValue(const Value& value)
{
    bool tooDeep = false;
    bool holdsNul = false;
    return firstUnstorable(value, 0, &tooDeep, &holdsNul);
}

bool isValidPropertyList(const Value& value)
{
    return firstUnstorableValue(value) == nullptr;
}

} // namespace platform::PropertyList
