#include "RowOrder.h"

#include <algorithm>
#include <numeric>

#include "WordOrder.h"

namespace quorvane {
namespace {

// Sorts the places of `rows` rows by `key(place)`, ties by place, with one comparison
// of plain values each: no cell is made while sorting.
template <class Key>
std::vector<std::uint32_t> OrderByKey(std::size_t rows, Key&& key, bool descending)
{
    using Value = decltype(key(std::size_t{0}));
    std::vector<std::pair<Value, std::uint32_t>> keyed(rows);
    for (std::size_t r = 0; r < rows; ++r)
        keyed[r] = {key(r), static_cast<std::uint32_t>(r)};
    if (descending) {
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    } else {
        std::sort(keyed.begin(), keyed.end());
    }
    std::vector<std::uint32_t> order(rows);
    for (std::size_t r = 0; r < rows; ++r)
        order[r] = keyed[r].second;
    return order;
}

// The file labels' places in the collation order, as the list shows them.
std::vector<std::uint32_t> LabelRanks(const ResultsTable& table)
{
    std::vector<std::string_view> labels(table.groupCount());
    for (std::uint32_t g = 0; g < labels.size(); ++g)
        labels[g] = table.groupLabel(g);
    return WordRanks(labels, WordCollator());
}

}  // namespace

std::vector<std::uint32_t> SortedRows(RowKeys& keys, std::size_t column, bool descending)
{
    const ResultsTable& table = keys.table();
    const std::size_t rows = table.allRowCount();
    switch (table.columnKind(column)) {
    case ColumnKind::Word: {
        const std::vector<std::uint32_t>& ranks = keys.wordRanks();
        return OrderByKey(rows, [&](std::size_t r) { return ranks[keys.wordOf(r)]; }, descending);
    }
    case ColumnKind::Label: {
        const std::vector<std::uint32_t> ranks = LabelRanks(table);
        return OrderByKey(rows, [&](std::size_t r) { return ranks[table.rowAt(r).group]; }, descending);
    }
    case ColumnKind::Count:
        return OrderByKey(rows, [&](std::size_t r) { return table.rowAt(r).count; }, descending);
    case ColumnKind::None:
        break;
    }
    // A column the table does not have leaves the count's order.
    std::vector<std::uint32_t> order(rows);
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    return order;
}

std::optional<std::vector<std::uint32_t>> ArrangeRows(RowKeys& keys, const RowArrangement& arrangement)
{
    if (arrangement.showsEveryRowAsCounted())
        return std::nullopt;
    std::vector<std::uint32_t> order;
    if (arrangement.sortColumn) {
        order = SortedRows(keys, *arrangement.sortColumn, arrangement.descending);
    } else {
        order.resize(keys.table().allRowCount());
        std::iota(order.begin(), order.end(), std::uint32_t{0});
    }
    if (arrangement.filter.keepsEveryRow())
        return order;
    return FilterRows(keys, order, arrangement.filter);
}

}  // namespace quorvane
