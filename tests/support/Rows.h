#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// "row 3": names a row of a table whose rows carry no name of their own, for SCOPED_TRACE in the
// loop over the table, so that a failure says which row it came from.
template <typename Row, std::size_t N> std::string rowOf(const Row (&table)[N], const Row& row)
{
    return "row " + std::to_string(&row - table);
}

template <typename Row> std::string rowOf(const std::vector<Row>& table, const Row& row)
{
    return "row " + std::to_string(&row - table.data());
}

} // namespace testsupport
