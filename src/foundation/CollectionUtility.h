#pragma once

#include "foundation/FoundationFunctions.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Object.h"
#include "platform/base/OrderedSet.h"
#include "platform/base/Range.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

// Helpers on lists of items, sections, accounts and strings: nil-tolerant adds, range-checked
// access, neighbours, class filters, each/map/filter, interleaving, rotation, shuffling and
// de-duplication.
//
// Typed lists are std::vector<T>: T is a std::shared_ptr to an object, a QString or a
// platform::Value. "Nil" is an empty T (nullptr, a null string, an invalid value); a function that
// finds nothing returns it. Equality is platform::ElementEqual (objects by isEqual). JSON arrays are
// platform::Value; a receiver that is nil or not an array reads as nil, NO or 0. Indexes are
// unsigned, so an index that wrapped below zero is simply out of range; not found is
// platform::NotFound.

inline constexpr std::size_t kTSNotFoundIndex = static_cast<std::size_t>(platform::NotFound);

namespace ts_collection_detail {

template <typename T> bool isNil(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value.isNull();
    else if constexpr (std::is_same_v<T, platform::Value>)
        return !value.isValid();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return false; // a zero is a result like any other
    else if constexpr (std::is_constructible_v<bool, const T&>)
        return !value; // pointers, std::optional
    else
        return false;
}

template <typename T> bool equal(const T& a, const T& b)
{
    return platform::ElementEqual<T>()(a, b);
}

// The demangled name of a C++ class, for messages.
QString demangledName(const std::type_info& type);

// The class name and description of an element, for messages.
template <typename T> QString classNameOf(const T& value)
{
    if constexpr (std::is_same_v<T, platform::Value>)
        return QString::fromLatin1(platform::Value::typeName(value.type()));
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("QString");
    else if constexpr (std::is_base_of_v<platform::Object, typename T::element_type>)
        return value ? value->className() : QStringLiteral("(null)");
    else
        return demangledName(typeid(typename T::element_type));
}
template <typename T> QString descriptionOf(const T& value)
{
    if constexpr (std::is_same_v<T, platform::Value>)
        return value.debugDescription();
    else if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_base_of_v<platform::Object, typename T::element_type>)
        return value ? value->description() : QStringLiteral("(null)");
    else
        return QStringLiteral("<object>");
}

void raiseClassAssertion(const char* method, const QString& expected, const QString& found,
    const QString& description, const char* function, int line);

} // namespace ts_collection_detail

// A value kind test for JSON arrays: asking for Int, UInt, Double or Bool accepts any number, since
// the server's booleans are numbers too.
bool valueIsKindOf(const platform::Value& value, platform::Value::Type kind);

// --- creation and access -------------------------------------------------------------------------

// A list holding the object, or an empty list for nil.
template <typename T> std::vector<T> arrayWithObjectOrNil(const T& object)
{
    if (ts_collection_detail::isNil(object))
        return {};
    return { object };
}

template <typename T> T firstObject(const std::vector<T>& array)
{
    return array.empty() ? T {} : array.front();
}
template <typename T> T lastObject(const std::vector<T>& array)
{
    return array.empty() ? T {} : array.back();
}
template <typename T> T nextToLastObject(const std::vector<T>& array)
{
    return array.size() < 2 ? T {} : array[array.size() - 2];
}
template <typename T> T safeObjectAtIndex(const std::vector<T>& array, std::size_t index)
{
    return index < array.size() ? array[index] : T {};
}
// The same on a JSON array; nil when the receiver is nil or no array.
platform::Value firstObject(const platform::Value& array);
platform::Value lastObject(const platform::Value& array);
platform::Value safeObjectAtIndex(const platform::Value& array, std::size_t index);
// count − 1; kTSNotFoundIndex when empty.
template <typename T> std::size_t lastIndex(const std::vector<T>& array)
{
    return array.empty() ? kTSNotFoundIndex : array.size() - 1;
}
// The index of the first element equal to the object; kTSNotFoundIndex when absent.
template <typename T> std::size_t indexOfObject(const std::vector<T>& array, const T& object)
{
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (ts_collection_detail::equal(array[i], object))
            return i;
    }
    return kTSNotFoundIndex;
}
template <typename T> bool containsObject(const std::vector<T>& array, const T& object)
{
    return indexOfObject(array, object) != kTSNotFoundIndex;
}
// The element just before / after the first one equal to the object; nil at the ends or when absent.
template <typename T> T objectBefore(const std::vector<T>& array, const T& object)
{
    const std::size_t i = indexOfObject(array, object);
    return i == kTSNotFoundIndex || i == 0 ? T {} : array[i - 1];
}
template <typename T> T objectAfter(const std::vector<T>& array, const T& object)
{
    const std::size_t i = indexOfObject(array, object);
    return i == kTSNotFoundIndex ? T {} : safeObjectAtIndex(array, i + 1);
}
// Each position equally likely; nil when empty.
template <typename T> T randomObject(const std::vector<T>& array)
{
    if (array.empty())
        return T {};
    const auto index
        = static_cast<std::size_t>(TSRandomDoubleInRange(0, static_cast<double>(array.size() - 1) + 0.99));
    return array[std::min(index, array.size() - 1)];
}
// The first n elements (all of them when n ≥ count).
template <typename T> std::vector<T> prefixArrayWithCount(const std::vector<T>& array, std::size_t n)
{
    if (n >= array.size())
        return array;
    return std::vector<T>(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(n));
}
// From index i to the end; empty when i ≥ count.
template <typename T> std::vector<T> suffixArrayFromIndex(const std::vector<T>& array, std::size_t i)
{
    if (i >= array.size())
        return {};
    return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(i), array.end());
}
// Nil when the location is at or past the end; otherwise as much of the range as the list holds.
template <typename T>
std::optional<std::vector<T>> ts_safeSubarrayWithRange(const std::vector<T>& array, platform::Range range)
{
    if (range.location < 0 || static_cast<std::size_t>(range.location) >= array.size() || range.length < 0)
        return std::nullopt;
    const std::size_t from = static_cast<std::size_t>(range.location);
    const std::size_t n = std::min(static_cast<std::size_t>(range.length), array.size() - from);
    return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(from),
        array.begin() + static_cast<std::ptrdiff_t>(from + n));
}
template <typename T> std::vector<T> tail(const std::vector<T>& array)
{
    return suffixArrayFromIndex(array, 1);
}
template <typename T> std::vector<T> reversedArray(const std::vector<T>& array)
{
    return std::vector<T>(array.rbegin(), array.rend());
}

// --- searching and testing -----------------------------------------------------------------------

template <typename T, typename Pred> T firstObjectPassingTest(const std::vector<T>& array, Pred&& test)
{
    for (const T& element : array) {
        if (test(element))
            return element;
    }
    return T {};
}
// The first element that is a C (subclasses included), as a C.
template <typename C, typename U>
std::shared_ptr<C> firstObjectOfClass(const std::vector<std::shared_ptr<U>>& array)
{
    for (const auto& element : array) {
        if (auto cast = std::dynamic_pointer_cast<C>(element))
            return cast;
    }
    return nullptr;
}
template <typename C, typename U>
std::shared_ptr<U> firstObjectNotOfClass(const std::vector<std::shared_ptr<U>>& array)
{
    for (const auto& element : array) {
        if (!std::dynamic_pointer_cast<C>(element))
            return element;
    }
    return nullptr;
}
template <typename C, typename U> std::size_t ts_countOfClass(const std::vector<std::shared_ptr<U>>& array)
{
    return static_cast<std::size_t>(std::count_if(array.begin(), array.end(),
        [](const auto& e) { return std::dynamic_pointer_cast<C>(e) != nullptr; }));
}
// YES for an empty list.
template <typename C, typename U>
bool ts_containsOnlyObjectsOfClass(const std::vector<std::shared_ptr<U>>& array)
{
    return ts_countOfClass<C>(array) == array.size();
}
// The same class tests for values, by kind.
platform::Value firstObjectOfClass(const std::vector<platform::Value>& array, platform::Value::Type kind);
platform::Value firstObjectNotOfClass(const std::vector<platform::Value>& array, platform::Value::Type kind);
std::size_t ts_countOfClass(const std::vector<platform::Value>& array, platform::Value::Type kind);
bool ts_containsOnlyObjectsOfClass(const std::vector<platform::Value>& array, platform::Value::Type kind);

// Whether some element is a string equal to the argument ignoring case / containing it ignoring case.
bool containsStringCaseInsensitive(const std::vector<QString>& array, const QString& string);
bool containsStringCaseInsensitive(const platform::Value& array, const QString& string);
bool containsSubstringCaseInsensitive(const std::vector<QString>& array, const QString& string);
bool containsSubstringCaseInsensitive(const platform::Value& array, const QString& string);

template <typename T> bool hasDuplicates(const std::vector<T>& array)
{
    std::unordered_set<T, platform::ElementHash<T>, platform::ElementEqual<T>> seen;
    for (const T& element : array) {
        if (!seen.insert(element).second)
            return true;
    }
    return false;
}
// The argument is no longer than the receiver and equal to its beginning; YES for an empty argument.
template <typename T> bool ts_hasPrefixArray(const std::vector<T>& array, const std::vector<T>& prefix)
{
    if (prefix.size() > array.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!ts_collection_detail::equal(array[i], prefix[i]))
            return false;
    }
    return true;
}

// The first / every dictionary of a JSON array whose value for the key is equal to the value. A
// missing key or non-dictionary element never matches, nor does a nil value. objectsWhereKey gives
// nil, not an empty array, when nothing matches.
platform::Value objectWhereKey(
    const platform::Value& array, const QString& key, const platform::Value& value);
platform::Value objectsWhereKey(
    const platform::Value& array, const QString& key, const platform::Value& value);

// The same on a typed list: the key is what the element answers for it, a member function or any
// callable taking the element (`&TSItem::identifier`). A nil element, or a nil answer, never
// matches; objectsWhereKey gives nil (no list), not an empty list, when nothing matches.
template <typename T, typename Key, typename V>
T objectWhereKey(const std::vector<T>& array, Key&& key, const V& value)
{
    for (const T& element : array) {
        if (ts_collection_detail::isNil(element))
            continue;
        const auto answer = std::invoke(key, element);
        if (!ts_collection_detail::isNil(answer) && answer == value)
            return element;
    }
    return T();
}
template <typename T, typename Key, typename V>
std::optional<std::vector<T>> objectsWhereKey(const std::vector<T>& array, Key&& key, const V& value)
{
    std::vector<T> matches;
    for (const T& element : array) {
        if (ts_collection_detail::isNil(element))
            continue;
        const auto answer = std::invoke(key, element);
        if (!ts_collection_detail::isNil(answer) && answer == value)
            matches.push_back(element);
    }
    if (matches.empty())
        return std::nullopt;
    return matches;
}

// --- deriving new lists --------------------------------------------------------------------------

template <typename C, typename U>
std::vector<std::shared_ptr<C>> filteredArrayByAllowingClass(const std::vector<std::shared_ptr<U>>& array)
{
    std::vector<std::shared_ptr<C>> result;
    for (const auto& element : array) {
        if (auto cast = std::dynamic_pointer_cast<C>(element))
            result.push_back(std::move(cast));
    }
    return result;
}
template <typename C, typename U>
std::vector<std::shared_ptr<U>> filteredArrayByExcludingClass(const std::vector<std::shared_ptr<U>>& array)
{
    std::vector<std::shared_ptr<U>> result;
    for (const auto& element : array) {
        if (!std::dynamic_pointer_cast<C>(element))
            result.push_back(element);
    }
    return result;
}
std::vector<platform::Value> filteredArrayByAllowingClass(
    const std::vector<platform::Value>& array, platform::Value::Type kind);
std::vector<platform::Value> filteredArrayByExcludingClass(
    const std::vector<platform::Value>& array, platform::Value::Type kind);

template <typename T, typename Pred>
std::vector<T> ts_filteredArrayUsingBlock(const std::vector<T>& array, Pred&& test)
{
    std::vector<T> result;
    for (const T& element : array) {
        if (test(element))
            result.push_back(element);
    }
    return result;
}
// The list with the object appended; unchanged for nil.
template <typename T> std::vector<T> arrayByAddingObjectOrNil(const std::vector<T>& array, const T& object)
{
    std::vector<T> result = array;
    if (!ts_collection_detail::isNil(object))
        result.push_back(object);
    return result;
}
template <typename T> std::vector<T> arrayByRemovingObject(const std::vector<T>& array, const T& object)
{
    return ts_filteredArrayUsingBlock(
        array, [&](const T& e) { return !ts_collection_detail::equal(e, object); });
}
template <typename T>
std::vector<T> arrayByRemovingObjectsInArray(const std::vector<T>& array, const std::vector<T>& other)
{
    const std::unordered_set<T, platform::ElementHash<T>, platform::ElementEqual<T>> remove(
        other.begin(), other.end());
    return ts_filteredArrayUsingBlock(array, [&](const T& e) { return remove.find(e) == remove.end(); });
}
// In order, later duplicates dropped.
template <typename T> std::vector<T> dedupedArray(const std::vector<T>& array)
{
    return platform::OrderedSet<T>(array.begin(), array.end()).elements();
}
// Nested arrays of a JSON array spliced in place, depth first; nil for a nil receiver.
platform::Value flattenedArray(const platform::Value& array);
// A new list in random order; every permutation can occur.
template <typename T> std::vector<T> shuffledArray(const std::vector<T>& array)
{
    std::vector<T> work = array;
    std::vector<T> result;
    result.reserve(work.size());
    while (!work.empty()) {
        auto i = static_cast<std::size_t>(TSRandomDoubleInRange(0, static_cast<double>(work.size())));
        i = std::min(i, work.size() - 1); // the draw can land exactly on the upper end
        result.push_back(std::move(work[i]));
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
}
// Rotated to the left by `count` (negative: to the right), modulo the size.
template <typename T> std::vector<T> arrayRotatedByCount(const std::vector<T>& array, std::int32_t count)
{
    const auto n = static_cast<std::int64_t>(array.size());
    if (n < 2)
        return array;
    std::int64_t r = static_cast<std::int64_t>(count) % n;
    if (r == 0)
        return array;
    if (r < 0)
        r += n;
    std::vector<T> result(array.begin() + r, array.end());
    result.insert(result.end(), array.begin(), array.begin() + r);
    return result;
}
// The two lists interleaved, receiver first (a, b, c with x, y gives a, x, b, y, c), at most maxCount
// elements.
template <typename T>
std::vector<T> arraySplicedWithArray(const std::vector<T>& array, const std::vector<T>& other,
    std::size_t maxCount = std::numeric_limits<std::size_t>::max())
{
    std::vector<T> result;
    const std::size_t n = std::max(array.size(), other.size());
    for (std::size_t p = 0; p < n && result.size() < maxCount; ++p) {
        if (p < array.size())
            result.push_back(array[p]);
        if (p < other.size() && result.size() < maxCount)
            result.push_back(other[p]);
    }
    return result;
}
// A JSON array of dictionaries sorted by the value under a key (numbers by value, strings, dates),
// stably; elements without the key come first when ascending. Nil for a nil receiver.
platform::Value ts_sortedArrayWithKey(const platform::Value& array, const QString& key, bool ascending);
// A typed list sorted stably by what each element answers for the key (a member function or a
// callable), compared with <; descending reverses the comparison, not the order of equal elements.
template <typename T, typename Key>
std::vector<T> ts_sortedArrayWithKey(const std::vector<T>& array, Key&& key, bool ascending)
{
    std::vector<T> sorted = array;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) {
        return ascending ? std::invoke(key, a) < std::invoke(key, b)
                         : std::invoke(key, b) < std::invoke(key, a);
    });
    return sorted;
}
// Compares two values as the platform's compare: does: numbers by value, strings literally, dates
// by time; values of different kinds by kind. <0, 0 or >0.
int ts_compareValues(const platform::Value& a, const platform::Value& b);

// --- blocks ----------------------------------------------------------------------------------------

template <typename T, typename Fn> void ts_each(const std::vector<T>& array, Fn&& block)
{
    for (const T& element : array)
        block(element);
}
// Only the elements that are a C reach the block; every other one is skipped with the non-fatal
// assertion "ts_each:ofClass: expected <C> but found <class>: <element>".
template <typename C, typename U, typename Fn>
void ts_each(const std::vector<std::shared_ptr<U>>& array, Fn&& block)
{
    for (const auto& element : array) {
        if (auto cast = std::dynamic_pointer_cast<C>(element))
            block(cast);
        else
            ts_collection_detail::raiseClassAssertion("ts_each:ofClass:",
                ts_collection_detail::demangledName(typeid(C)), ts_collection_detail::classNameOf(element),
                ts_collection_detail::descriptionOf(element), __PRETTY_FUNCTION__, __LINE__);
    }
}
// The block's non-nil results, in order. (An action in place of a block is Trampolines.h's ts_map.)
template <typename T, typename Fn>
requires std::is_invocable_v<Fn&, const T&>
auto ts_map(const std::vector<T>& array, Fn&& block)
{
    using R = std::decay_t<decltype(block(std::declval<const T&>()))>;
    std::vector<R> result;
    for (const T& element : array) {
        R mapped = block(element);
        if (!ts_collection_detail::isNil(mapped))
            result.push_back(std::move(mapped));
    }
    return result;
}
template <typename C, typename U, typename Fn>
auto ts_map(const std::vector<std::shared_ptr<U>>& array, Fn&& block)
{
    using R = std::decay_t<decltype(block(std::declval<const std::shared_ptr<C>&>()))>;
    std::vector<R> result;
    for (const auto& element : array) {
        if (auto cast = std::dynamic_pointer_cast<C>(element)) {
            R mapped = block(cast);
            if (!ts_collection_detail::isNil(mapped))
                result.push_back(std::move(mapped));
        } else {
            ts_collection_detail::raiseClassAssertion("ts_map:ofClass:",
                ts_collection_detail::demangledName(typeid(C)), ts_collection_detail::classNameOf(element),
                ts_collection_detail::descriptionOf(element), __PRETTY_FUNCTION__, __LINE__);
        }
    }
    return result;
}
// The class-checked walks over values, by kind.
void ts_each(const std::vector<platform::Value>& array,
    const std::function<void(const platform::Value&)>& block, platform::Value::Type kind);
std::vector<platform::Value> ts_map(const std::vector<platform::Value>& array,
    const std::function<platform::Value(const platform::Value&)>& block, platform::Value::Type kind);

// --- lists being built -----------------------------------------------------------------------------

template <typename T> void addObjectOrNil(std::vector<T>& array, const T& object)
{
    if (!ts_collection_detail::isNil(object))
        array.push_back(object);
}
void addObjectOrEmptyStringForNil(std::vector<QString>& array, const QString& object);
void addObjectOrEmptyStringForNil(std::vector<platform::Value>& array, const platform::Value& object);
// At the index, or at the end when the index is past it.
template <typename T> void ts_insertObject(std::vector<T>& array, const T& object, std::size_t index)
{
    array.insert(array.begin() + static_cast<std::ptrdiff_t>(std::min(index, array.size())), object);
}
// Every element equal to the object removed, then the object put at the index (counted after the
// removal, clamped to the end); nothing when the object is absent.
template <typename T> void moveObject(std::vector<T>& array, const T& object, std::size_t index)
{
    if (!containsObject(array, object))
        return;
    const T kept = object;
    std::erase_if(array, [&](const T& e) { return ts_collection_detail::equal(e, kept); });
    ts_insertObject(array, kept, index);
}
template <typename T> void moveObjectToEnd(std::vector<T>& array, const T& object)
{
    if (!array.empty())
        moveObject(array, object, array.size() - 1);
}
// A nil replacement removes every element equal to the old object; otherwise the first one is
// replaced.
template <typename T> void replaceObject(std::vector<T>& array, const T& object, const T& replacement)
{
    if (ts_collection_detail::isNil(replacement)) {
        const T kept = object;
        std::erase_if(array, [&](const T& e) { return ts_collection_detail::equal(e, kept); });
        return;
    }
    const std::size_t i = indexOfObject(array, object);
    if (i != kTSNotFoundIndex)
        array[i] = replacement;
}
template <typename T> void trimToCount(std::vector<T>& array, std::size_t n)
{
    if (array.size() > n)
        array.resize(n);
}
template <typename T> void dedupeObjects(std::vector<T>& array)
{
    if (hasDuplicates(array))
        array = dedupedArray(array);
}
// Removes every string equal to the argument ignoring case.
void removeAllOccurrencesOfCaseInsensitiveString(std::vector<QString>& array, const QString& string);
void removeAllOccurrencesOfCaseInsensitiveString(std::vector<platform::Value>& array, const QString& string);
// Finds the first dictionary whose value for the key equals the object and removes every element
// equal to that dictionary.
void removeDictionaryWithObject(
    std::vector<platform::Value>& array, const platform::Value& object, const QString& key);
// Removes and returns the last / first element; nil and no change when empty.
template <typename T> T pop(std::vector<T>& array)
{
    if (array.empty())
        return T {};
    T last = std::move(array.back());
    array.pop_back();
    return last;
}
template <typename T> T unshift(std::vector<T>& array)
{
    if (array.empty())
        return T {};
    T first = std::move(array.front());
    array.erase(array.begin());
    return first;
}
template <typename T> void ts_safeRemoveLastObject(std::vector<T>& array)
{
    pop(array);
}
template <typename T> void ts_safeRemoveFirstObject(std::vector<T>& array)
{
    unshift(array);
}

// --- sets --------------------------------------------------------------------------------------------

// A set holding the object, or an empty set for nil.
template <typename T>
std::unordered_set<T, platform::ElementHash<T>, platform::ElementEqual<T>> setWithObjectOrNil(const T& object)
{
    std::unordered_set<T, platform::ElementHash<T>, platform::ElementEqual<T>> set;
    if (!ts_collection_detail::isNil(object))
        set.insert(object);
    return set;
}
template <typename T, typename H, typename E>
void addObjectOrNil(std::unordered_set<T, H, E>& set, const T& object)
{
    if (!ts_collection_detail::isNil(object))
        set.insert(object);
}
template <typename T, typename H, typename E>
void addObjectOrNil(platform::OrderedSet<T, H, E>& set, const T& object)
{
    if (!ts_collection_detail::isNil(object))
        set.add(object);
}
template <typename T, typename H, typename E>
std::unordered_set<T, H, E> setByRemovingObjectsInSet(
    const std::unordered_set<T, H, E>& set, const std::unordered_set<T, H, E>& other)
{
    std::unordered_set<T, H, E> result = set;
    for (const T& element : other)
        result.erase(element);
    return result;
}
// The stored member equal to the object (the instance kept in the set); nil when there is none.
template <typename T, typename H, typename E>
T member(const platform::OrderedSet<T, H, E>& set, const T& object)
{
    return set.member(object);
}
