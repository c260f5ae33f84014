#pragma once

#include "platform/base/LastingKeys.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The keys of one stored record (a settings registry, a record's dictionary form) written once: an
// enum names each key in the code, and one table gives its text. Readers and writers take the text
// from the table, so a key cannot be spelled two ways, and a new key is one enum value and one row.
//
//     enum class FooKey { Title, Count, Size_ };
//     constexpr platform::KeyRow<FooKey> kFooRows[] = { { FooKey::Title, "title" }, { FooKey::Count, "count"
//     } }; static_assert(platform::isKeyTable(kFooRows, FooKey::Size_)); const platform::KeyTable<FooKey, 2>&
//     fooKeys() { static const platform::KeyTable<FooKey, 2> t(kFooRows); return t; }
//
// The static_assert checks at compile time that the table has one row per enum value, in enum
// order, with distinct non-empty names; a table that misses, reorders or repeats a key fails to
// build. Rows may carry more columns (a struct with `key` and `name` first).
template <typename Enum> struct KeyRow {
    Enum key;
    const char* name;
};

template <typename Row, std::size_t N, typename Enum>
constexpr bool isKeyTable(const Row (&rows)[N], Enum count)
{
    if (N != static_cast<std::size_t>(count))
        return false;
    // Each name's length is measured once: comparing every pair of names in full takes a table of a
    // few hundred keys past the steps a compiler allows a constant expression.
    std::array<std::size_t, N> lengths {};
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].key) != i || rows[i].name == nullptr || rows[i].name[0] == '\0')
            return false;
        lengths[i] = std::char_traits<char>::length(rows[i].name);
        for (std::size_t j = 0; j < i; ++j)
            if (lengths[j] == lengths[i]
                && std::string_view(rows[i].name, lengths[i]) == std::string_view(rows[j].name, lengths[j]))
                return false;
    }
    return true;
}

// The texts of a checked table as strings, and the reverse lookup. Make one per table, once (a
// function-local static), and keep it: lookups are an array index and a hash.
template <typename Enum, std::size_t N> class KeyTable {
public:
    template <typename Row> explicit KeyTable(const Row (&rows)[N])
    {
        index_.reserve(static_cast<qsizetype>(N));
        for (std::size_t i = 0; i < N; ++i) {
            // The same text as the keys that JSON reading gives, so that looking one up in a parsed
            // dictionary finds it by its address.
            names_[i] = LastingKeys::keep(rows[i].name);
            if (names_[i].isNull())
                names_[i] = QString::fromUtf8(rows[i].name);
            index_.insert(names_[i], static_cast<Enum>(i));
        }
    }

    const QString& name(Enum key) const { return names_[static_cast<std::size_t>(key)]; }
    std::optional<Enum> find(const QString& name) const
    {
        const auto it = index_.constFind(name);
        if (it == index_.constEnd())
            return std::nullopt;
        return it.value();
    }
    const std::array<QString, N>& names() const { return names_; }
    static constexpr std::size_t size() { return N; }

private:
    std::array<QString, N> names_;
    QHash<QString, Enum> index_;
};

} // namespace platform
