#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "ResultsTable.h"

namespace quorvane::testing {

// A cell of the results as the list shows it, as a string of its own.
inline std::string CellText(const ResultsTable& table, std::size_t row, std::size_t column)
{
    std::array<char, 24> digits;
    return std::string(table.cellView(row, column, digits));
}

// The row's file label when the table has one count per file (three columns), else "".
inline std::string GroupLabel(const ResultsTable& table, std::size_t row)
{
    return table.columns().size() == 3 ? CellText(table, row, 0) : std::string();
}

}  // namespace quorvane::testing
