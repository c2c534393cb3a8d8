#include "RowOrder.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "WordOrder.h"

namespace quorvane {
namespace {

// Sorts the places of `rows` rows by `key(place)`, a number up to `largest`, ties by
// place either way. A radix sort, 16 bits a pass, as many passes as `largest` needs (one
// for word and label ranks and most counts): linear in the rows, where comparing took
// most of a second for 1.76 million rows.
template <class Key>
std::vector<std::uint32_t> OrderByKey(std::size_t rows, Key&& key, std::uint64_t largest, bool descending)
{
    constexpr unsigned kDigitBits = 16;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    std::vector<std::uint32_t> order(rows), next(rows);
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::vector<std::uint32_t> starts(kDigits);
    for (unsigned shift = 0; shift == 0 || (shift < 64 && (largest >> shift) != 0); shift += kDigitBits) {
        // Each pass keeps the order of the last among equal digits, so ties stay by place.
        const auto digit = [&](std::uint32_t r) {
            const auto d = static_cast<std::size_t>((key(r) >> shift) & (kDigits - 1));
            return descending ? kDigits - 1 - d : d;
        };
        std::fill(starts.begin(), starts.end(), 0);
        for (const std::uint32_t r : order)
            ++starts[digit(r)];
        std::uint32_t at = 0;
        for (std::uint32_t& start : starts)
            at += std::exchange(start, at);
        for (const std::uint32_t r : order)
            next[starts[digit(r)]++] = r;
        order.swap(next);
    }
    return order;
}

// The largest of the values.
template <class Values>
std::uint64_t Largest(const Values& values)
{
    std::uint64_t largest = 0;
    for (const auto value : values)
        largest = std::max<std::uint64_t>(largest, value);
    return largest;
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
    // A number of each row, sorted as numbers.
    const auto byNumber = [&](auto&& number) {
        std::uint64_t largest = 0;
        for (std::size_t r = 0; r < rows; ++r)
            largest = std::max<std::uint64_t>(largest, number(table.rowAt(r)));
        return OrderByKey(rows, [&](std::uint32_t r) { return std::uint64_t{number(table.rowAt(r))}; }, largest,
                          descending);
    };
    switch (table.columnKind(column)) {
    case ColumnKind::Word: {
        const std::vector<std::uint32_t>& ranks = keys.wordRanks();
        return OrderByKey(rows, [&](std::uint32_t r) { return std::uint64_t{ranks[keys.wordOf(r)]}; }, Largest(ranks),
                          descending);
    }
    case ColumnKind::Label: {
        const std::vector<std::uint32_t> ranks = LabelRanks(table);
        return OrderByKey(rows, [&](std::uint32_t r) { return std::uint64_t{ranks[table.rowAt(r).group]}; },
                          Largest(ranks), descending);
    }
    case ColumnKind::Count:
    case ColumnKind::Percent:  // shares of one total go as their counts
    case ColumnKind::PerMillion:
        return byNumber([](const ResultRow& row) { return row.count; });
    case ColumnKind::Range:
        return byNumber([](const ResultRow& row) { return row.files; });
    }
    return {};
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
