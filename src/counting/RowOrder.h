#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "RowFilter.h"
#include "RowKeys.h"

namespace quorvane {

// How the results list shows its rows: sorted by a column or in the count's order, and
// only the rows a filter keeps.
struct RowArrangement {
    std::optional<std::size_t> sortColumn;  // none: the count's order
    bool descending = false;
    RowFilter filter;

    bool showsEveryRowAsCounted() const { return !sortColumn && filter.keepsEveryRow(); }
    bool operator==(const RowArrangement&) const = default;
};

// The places of every row, sorted by the column: labels and words in the list's
// collation order, counts by value; rows that compare equal stay in
// the count's order, whichever way the sort goes.
std::vector<std::uint32_t> SortedRows(RowKeys& keys, std::size_t column, bool descending);

// The rows to show, in their order; nothing when they are every row in the count's order.
std::optional<std::vector<std::uint32_t>> ArrangeRows(RowKeys& keys, const RowArrangement& arrangement);

}  // namespace quorvane
