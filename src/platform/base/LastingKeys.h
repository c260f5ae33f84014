#pragma once

#include <QtCore/QString>

#include <string_view>

namespace platform {

// Dictionary keys are few and repeat in every document the process reads, so their text is kept
// for the life of the process, once per distinct key, in one store that every thread shares. A key
// from here is a string over that text which holds no reference (as a literal does): copying and
// dropping it, once for every entry of every dictionary read, costs no atomic count, and every
// dictionary read with that key shares its text, so an equal address means an equal key.
//
// The store is capped, so that odd input (identifiers used as keys) cannot grow it without bound;
// past the cap, and for long texts, keep() answers a null string and callers make ordinary ones.
class LastingKeys {
public:
    // The lasting key for UTF-8 text, or a null string when it cannot be kept.
    static QString keep(std::string_view utf8);
    // Whether the string's text lies in the store (it then never moves and never goes away).
    static bool holds(const QString& key);

    static constexpr std::size_t kLongestKey = 128; // UTF-8 bytes
};

} // namespace platform
