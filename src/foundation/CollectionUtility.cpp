/*
 * Implements the list helpers that work on dynamically typed values and on strings, where the
 * header's templates cannot tell classes apart by C++ type. Class filters, counts and checked
 * walks share one kind test; key lookups and the removal by key share one matching rule; sorting
 * rests on a three-way comparison that ranks values by kind first. Functions taking a JSON array
 * tolerate a receiver that is no array, and those that derive a list build a new one. Only the add
 * and remove helpers near the end change the caller's list.
 */
#include "foundation/CollectionUtility.h"

#include "foundation/StringUtility.h"
#include "platform/base/Text.h"

#include <cxxabi.h>

#include <cstdlib>

using platform::Value;

namespace ts_collection_detail {

QString demangledName(const std::type_info& type)
{
    // The demangler allocates its result with malloc, so the pointer is released with free rather
    // than delete. When demangling fails, the raw name from type_info is used, so the message
    // still names the class.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void raiseClassAssertion(const char* method, const QString& expected, const QString& found,
    const QString& description, const char* function, int line)
{
    platform::Logger::assertionFailure(platform::format(QStringLiteral("%@ expected %@ but found %@: %@"),
                                           QString::fromLatin1(method), expected, found, description),
        function, line, __FILE__);
}

} // namespace ts_collection_detail

namespace {

bool isNumberKind(Value::Type kind)
{
    return kind == Value::Type::Int || kind == Value::Type::UInt || kind == Value::Type::Double
        || kind == Value::Type::Bool;
}

const std::vector<Value>& elementsOf(const Value& array)
{
    // Static, so that the reference returned for a value that is no array stays valid after the
    // call and callers can loop without a check of their own.
    static const std::vector<Value> none;
    return array.isArray() ? array.elements() : none;
}

} // namespace

Value firstObject(const Value& array)
{
    return array.at(0);
}

Value lastObject(const Value& array)
{
    // The size is tested first because 0 − 1 would wrap to the largest index.
    return array.isArray() && array.size() > 0 ? array.at(array.size() - 1) : Value();
}

Value safeObjectAtIndex(const Value& array, std::size_t index)
{
    return array.at(index);
}

bool valueIsKindOf(const Value& value, Value::Type kind)
{
    // The number kinds are interchangeable here: asking for Int accepts 2.5 and true as well. The
    // other kinds need an exact match of type.
    if (isNumberKind(kind))
        return value.isNumber() || value.isBool();
    return value.type() == kind;
}

Value firstObjectOfClass(const std::vector<Value>& array, Value::Type kind)
{
    return firstObjectPassingTest(array, [&](const Value& v) { return valueIsKindOf(v, kind); });
}

Value firstObjectNotOfClass(const std::vector<Value>& array, Value::Type kind)
{
    return firstObjectPassingTest(array, [&](const Value& v) { return !valueIsKindOf(v, kind); });
}

std::size_t ts_countOfClass(const std::vector<Value>& array, Value::Type kind)
{
    return static_cast<std::size_t>(
        std::count_if(array.begin(), array.end(), [&](const Value& v) { return valueIsKindOf(v, kind); }));
}

bool ts_containsOnlyObjectsOfClass(const std::vector<Value>& array, Value::Type kind)
{
    // An empty list passes, 0 being equal to 0.
    return ts_countOfClass(array, kind) == array.size();
}

bool containsStringCaseInsensitive(const std::vector<QString>& array, const QString& string)
{
    return std::any_of(array.begin(), array.end(),
        [&](const QString& s) { return isEqualToStringCaseInsensitive(s, string); });
}

bool containsStringCaseInsensitive(const Value& array, const QString& string)
{
    const auto& elements = elementsOf(array);
    // The string test comes first, so an element of another kind is passed over rather than
    // converted to text and compared.
    return std::any_of(elements.begin(), elements.end(),
        [&](const Value& v) { return v.isString() && isEqualToStringCaseInsensitive(v.toString(), string); });
}

bool containsSubstringCaseInsensitive(const std::vector<QString>& array, const QString& string)
{
    return std::any_of(array.begin(), array.end(),
        [&](const QString& s) { return containsSubstringCaseInsensitive(s, string); });
}

bool containsSubstringCaseInsensitive(const Value& array, const QString& string)
{
    const auto& elements = elementsOf(array);
    return std::any_of(elements.begin(), elements.end(), [&](const Value& v) {
        return v.isString() && containsSubstringCaseInsensitive(v.toString(), string);
    });
}

namespace {

bool matchesKey(const Value& element, const QString& key, const Value& value)
{
    // An invalid value is refused up front, and a missing key is refused below, so looking for nil
    // does not select the dictionaries that lack the key.
    if (!value.isValid() || !element.isDictionary())
        return false;
    const Value found = element.value(key);
    return found.isValid() && found == value;
}

} // namespace

Value objectWhereKey(const Value& array, const QString& key, const Value& value)
{
    for (const Value& element : elementsOf(array)) {
        if (matchesKey(element, key, value))
            return element;
    }
    return Value();
}

Value objectsWhereKey(const Value& array, const QString& key, const Value& value)
{
    Value::Array matches;
    for (const Value& element : elementsOf(array)) {
        if (matchesKey(element, key, value))
            matches.append(element);
    }
    return matches.isEmpty() ? Value() : std::move(matches).build();
}

std::vector<Value> filteredArrayByAllowingClass(const std::vector<Value>& array, Value::Type kind)
{
    return ts_filteredArrayUsingBlock(array, [&](const Value& v) { return valueIsKindOf(v, kind); });
}

std::vector<Value> filteredArrayByExcludingClass(const std::vector<Value>& array, Value::Type kind)
{
    return ts_filteredArrayUsingBlock(array, [&](const Value& v) { return !valueIsKindOf(v, kind); });
}

namespace {

// Expects an array; flattenedArray checks the outermost one and the recursion enters arrays only.
// All levels append to the same list, which keeps reading order: [1, [2, [3]], [], 4] gives 1, 2,
// 3, 4, the empty array leaving nothing behind. Dictionaries are appended whole, without a look at
// arrays inside them.
void flattenInto(const Value& array, Value::Array& out)
{
    for (const Value& element : array.elements()) {
        if (element.isArray())
            flattenInto(element, out);
        else
            out.append(element);
    }
}

// The rank decides between values of different kinds, so any number sorts before any string.
// Invalid and null share the lowest rank and compare as equal; whatever is not listed shares the
// highest.
int kindRank(const Value& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.isNumber() || v.isBool())
        return 1;
    if (v.isString())
        return 2;
    if (v.isDate())
        return 3;
    return 4;
}

} // namespace

Value flattenedArray(const Value& array)
{
    if (!array.isArray())
        return Value();
    Value::Array out;
    flattenInto(array, out);
    return std::move(out).build();
}

int ts_compareValues(const Value& a, const Value& b)
{
    const int ra = kindRank(a);
    const int rb = kindRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1: {
        // Two integers of the same type are compared as integers, since a double cannot tell
        // 9007199254740993 from 9007199254740992. Mixed types go through double below: Int 2
        // against Double 2.5 gives −1.
        if (a.isInteger() && b.isInteger() && a.type() == b.type()) {
            if (a.type() == Value::Type::Int)
                return a.toInt64() < b.toInt64() ? -1 : (a.toInt64() > b.toInt64() ? 1 : 0);
            return a.toUInt64() < b.toUInt64() ? -1 : (a.toUInt64() > b.toUInt64() ? 1 : 0);
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        const int c = QString::compare(a.toString(), b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 3: {
        const double x = a.toDate().timeIntervalSince1970();
        const double y = b.toDate().timeIntervalSince1970();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Ranks 0 and 4 have no order of their own. Answering 0 lets the stable sort leave such
    // elements in the order they came.
    default:
        return 0;
    }
}

Value ts_sortedArrayWithKey(const Value& array, const QString& key, bool ascending)
{
    if (!array.isArray())
        return Value();
    std::vector<Value> sorted = array.elements();
    // The comparison must be strict in both directions: equal keys answer false whether ascending
    // or descending, which keeps their original order. Negating the ascending result instead would
    // call equal elements less than each other and break the sort's contract.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Value& a, const Value& b) {
        const int c = ts_compareValues(a.value(key), b.value(key));
        return ascending ? c < 0 : c > 0;
    });
    return Value::Array(std::move(sorted)).build();
}

void ts_each(
    const std::vector<Value>& array, const std::function<void(const Value&)>& block, Value::Type kind)
{
    // The block runs during the walk, so it must not add to or remove from this list. An element
    // of the wrong kind is reported and the walk goes on with the next.
    for (const Value& element : array) {
        if (valueIsKindOf(element, kind))
            block(element);
        else
            ts_collection_detail::raiseClassAssertion(
                "ts_each:ofClass:", QString::fromLatin1(Value::typeName(kind)),
                QString::fromLatin1(Value::typeName(element.type())), element.debugDescription(),
                __PRETTY_FUNCTION__, __LINE__);
    }
}

std::vector<Value> ts_map(
    const std::vector<Value>& array, const std::function<Value(const Value&)>& block, Value::Type kind)
{
    std::vector<Value> result;
    for (const Value& element : array) {
        if (valueIsKindOf(element, kind)) {
            Value mapped = block(element);
            // Invalid results are dropped, so the result can be shorter than the input and its
            // indexes need not match.
            if (mapped.isValid())
                result.push_back(std::move(mapped));
        } else {
            ts_collection_detail::raiseClassAssertion(
                "ts_map:ofClass:", QString::fromLatin1(Value::typeName(kind)),
                QString::fromLatin1(Value::typeName(element.type())), element.debugDescription(),
                __PRETTY_FUNCTION__, __LINE__);
        }
    }
    return result;
}

// Adds exactly one element per call, nil or not, unlike addObjectOrNil, so positions in the list
// keep matching the order of the calls.
void addObjectOrEmptyStringForNil(std::vector<QString>& array, const QString& object)
{
    array.push_back(object.isNull() ? QString(QLatin1String("")) : object);
}

void addObjectOrEmptyStringForNil(std::vector<Value>& array, const Value& object)
{
    array.push_back(object.isValid() ? object : Value(QString(QLatin1String(""))));
}

void removeAllOccurrencesOfCaseInsensitiveString(std::vector<QString>& array, const QString& string)
{
    std::erase_if(array, [&](const QString& s) { return isEqualToStringCaseInsensitive(s, string); });
}

void removeAllOccurrencesOfCaseInsensitiveString(std::vector<Value>& array, const QString& string)
{
    std::erase_if(array,
        [&](const Value& v) { return v.isString() && isEqualToStringCaseInsensitive(v.toString(), string); });
}

void removeDictionaryWithObject(std::vector<Value>& array, const Value& object, const QString& key)
{
    // The match is held as a value of its own, because the erase below moves elements of the list
    // while still comparing against it. Only the first match counts: if three dictionaries have
    // the key's value but the second differs elsewhere, the first and an identical third go and
    // the second stays.
    const Value found
        = firstObjectPassingTest(array, [&](const Value& v) { return matchesKey(v, key, object); });
    if (found.isValid())
        std::erase(array, found);
}
