#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RowKeys.h"

namespace quorvane {

// Which rows the find bar keeps: those whose word holds `text` (or, when it has a "*"
// or "?", matches it as a pattern), with at least `minimumCount` occurrences and at
// least `minimumLength` characters.
struct RowFilter {
    std::string text;
    bool ignoreCase = true;  // letter case as the count's case option has it
    std::uint64_t minimumCount = 0;
    std::size_t minimumLength = 0;

    // Whether it lets every row through, whatever the rows.
    bool keepsEveryRow() const { return text.empty() && minimumCount <= 1 && minimumLength <= 1; }
    bool operator==(const RowFilter&) const = default;
};

// The places of `order` whose rows the filter keeps, in that order.
std::vector<std::uint32_t> FilterRows(RowKeys& keys, const std::vector<std::uint32_t>& order, const RowFilter& filter);

}  // namespace quorvane
