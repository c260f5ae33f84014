#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// A place in a sectioned list: a section and a row (a table view) or item (a collection view) in it.
// A default-made path is the null path, the "no path" answer of lookups that find nothing. Paths
// order by section, then row, which is the order rows are shown in.
class IndexPath {
public:
    constexpr IndexPath() = default;
    static constexpr IndexPath forRow(std::int32_t row, std::int32_t section)
    {
        return IndexPath(section, row);
    }
    static constexpr IndexPath forItem(std::int32_t item, std::int32_t section)
    {
        return IndexPath(section, item);
    }

    constexpr bool isNull() const { return section_ < 0 || row_ < 0; }
    constexpr explicit operator bool() const { return !isNull(); }
    constexpr std::int32_t section() const { return section_; }
    constexpr std::int32_t row() const { return row_; }
    constexpr std::int32_t item() const { return row_; }

    constexpr bool operator==(const IndexPath& other) const = default;
    constexpr auto operator<=>(const IndexPath& other) const = default;

    // "{section, row}", or "{null}".
    QString description() const;

private:
    constexpr IndexPath(std::int32_t section, std::int32_t row)
        : section_(section)
        , row_(row)
    {
    }
    // Section first, so that the defaulted comparison orders as the list shows.
    std::int32_t section_ = -1;
    std::int32_t row_ = -1;
};

} // namespace platform

template <> struct std::hash<platform::IndexPath> {
    std::size_t operator()(const platform::IndexPath& p) const noexcept
    {
        return std::hash<std::uint64_t>()(
            (std::uint64_t(std::uint32_t(p.section())) << 32) | std::uint32_t(p.row()));
    }
};
