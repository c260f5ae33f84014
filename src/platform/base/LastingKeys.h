#pragma once

#include <QtCore/QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// Dictionary keys are few and repeat in every document the process reads, so their text is kept
// for the life of the process, once per distinct key, in one store that every thread shares. A key
// from here is a string over that text which holds no reference (as a literal does): copying and
// dropping it, once for every entry of every dictionary read, costs no atomic count, and every
// dictionary read with that key shares its text, so an equal address means an equal key.
//
// Each text is kept once: two lasting keys at different addresses are different texts.
//
// The store is capped, so that odd input (identifiers used as keys) cannot grow it without bound;
// past the cap, and for long texts, keep() answers a null string and callers make ordinary ones.
class LastingKeys {
public:
    // The lasting key for UTF-8 text, or a null string when it cannot be kept.
    static QString keep(std::string_view utf8);
    // The lasting key for a key the program spells itself (ASCII), or an ordinary string when it
    // cannot be kept: a dictionary read from JSON then finds it by address.
    static QString key(const char* text);
    // Whether the string's text lies in the store (it then never moves and never goes away). Inline
    // and without a lock: readers ask it for every key of every item.
    static bool holds(const QString& key)
    {
        const auto* p = reinterpret_cast<const char16_t*>(key.constData());
        const char16_t* begin = begin_.load(std::memory_order_relaxed);
        return begin && p >= begin && p < begin + kUnits && !key.isEmpty();
    }

    // A lasting key's dictionary hash (DictionaryKeyHash.h), kept in front of its text when it was
    // stored: every dictionary read from JSON indexes its keys by it, and readers look them up by it.
    // False for any other string. (A string into the store is always a whole key: Qt copies text it
    // does not own before changing it. The length is checked all the same.)
    static bool storedHash(const QString& key, std::uint32_t& hash)
    {
        if (!holds(key))
            return false;
        std::uint32_t front[2]; // the hash, then the key's length
        std::memcpy(front, reinterpret_cast<const char16_t*>(key.constData()) - kFrontUnits, sizeof front);
        if (front[1] != static_cast<std::uint32_t>(key.size()))
            return false;
        hash = front[0];
        return true;
    }

    static constexpr std::size_t kLongestKey = 128; // UTF-8 bytes
    static constexpr std::size_t kUnits = 1024 * 1024; // the store's size in UTF-16 units

private:
    friend class LastingKeysStore;
    // The store's one region, set when it is made and never freed. A thread holding a lasting key
    // got it through some synchronisation after the region was set, so a relaxed load sees it.
    static inline std::atomic<const char16_t*> begin_ { nullptr };
    // The units in front of each key's text that hold its hash and length.
    static constexpr std::size_t kFrontUnits = 4;
};

} // namespace platform
