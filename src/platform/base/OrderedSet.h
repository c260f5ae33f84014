#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace platform {

// How collections compare their elements: objects by isEqual (two nulls are equal, a null and an
// object are not), values by their deep equality, anything else by ==. Hashes agree with it.
template <typename T> struct ElementEqual {
    bool operator()(const T& a, const T& b) const { return a == b; }
};
template <typename U> struct ElementEqual<std::shared_ptr<U>> {
    bool operator()(const std::shared_ptr<U>& a, const std::shared_ptr<U>& b) const
    {
        if (a == b)
            return true;
        if (!a || !b)
            return false;
        if constexpr (std::is_base_of_v<Object, U>)
            return a->isEqual(*b);
        else
            return false;
    }
};

template <typename T> struct ElementHash {
    std::size_t operator()(const T& value) const { return std::hash<T>()(value); }
};
template <> struct ElementHash<QString> {
    std::size_t operator()(const QString& value) const { return qHash(value); }
};
template <typename U> struct ElementHash<std::shared_ptr<U>> {
    std::size_t operator()(const std::shared_ptr<U>& value) const
    {
        if (!value)
            return 0;
        if constexpr (std::is_base_of_v<Object, U>)
            return value->hash();
        else
            return std::hash<const void*>()(value.get());
    }
};

// A list without duplicates that keeps the order in which its members were added. Membership is by
// ElementEqual, so an object equal to a member is "contained" even when it is another instance, and
// member() hands back the instance that was stored first.
template <typename T, typename Hash = ElementHash<T>, typename Equal = ElementEqual<T>> class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values)
    {
        for (const T& value : values)
            add(value);
    }
    template <typename It> OrderedSet(It first, It last)
    {
        for (; first != last; ++first)
            add(*first);
    }

    std::size_t size() const { return elements_.size(); }
    bool isEmpty() const { return elements_.empty(); }
    bool contains(const T& value) const { return members_.find(value) != members_.end(); }

    // The stored member equal to `value`, or an empty T (nullptr, a null string) when there is none.
    T member(const T& value) const
    {
        const auto it = members_.find(value);
        return it == members_.end() ? T {} : *it;
    }

    // Adds at the end; false (and no change) when an equal member is already there.
    bool add(const T& value)
    {
        if (!members_.insert(value).second)
            return false;
        elements_.push_back(value);
        return true;
    }
    bool remove(const T& value)
    {
        const auto it = members_.find(value);
        if (it == members_.end())
            return false;
        members_.erase(it);
        const Equal equal;
        elements_.erase(std::find_if(
            elements_.begin(), elements_.end(), [&](const T& element) { return equal(element, value); }));
        return true;
    }
    void removeAll()
    {
        members_.clear();
        elements_.clear();
    }

    const T& operator[](std::size_t index) const { return elements_[index]; }
    // The members in order.
    const std::vector<T>& elements() const { return elements_; }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    bool operator==(const OrderedSet& other) const
    {
        const Equal equal;
        return std::equal(
            elements_.begin(), elements_.end(), other.elements_.begin(), other.elements_.end(), equal);
    }

private:
    std::vector<T> elements_;
    std::unordered_set<T, Hash, Equal> members_;
};

} // namespace platform
