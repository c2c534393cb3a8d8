#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "ResultsTable.h"

namespace quorvane {

// What sorting and finding need of a table's rows, made once: which distinct word each
// row holds and, when first asked, the words' places in the list's order. Holds on to
// the table, and is only valid while its rows stay as they are.
class RowKeys {
public:
    explicit RowKeys(const ResultsTable& table);

    const ResultsTable& table() const { return table_; }
    std::size_t wordCount() const { return firstRowOf_.size(); }
    // The distinct word that the row at this place of the count holds.
    std::uint32_t wordOf(std::size_t index) const { return wordOfRow_[index]; }
    std::string_view word(std::uint32_t word) const { return table_.rowAt(firstRowOf_[word]).word; }
    // Each distinct word's place in the collation order of the count's rows.
    const std::vector<std::uint32_t>& wordRanks();

private:
    static constexpr std::uint32_t kNoWord = UINT32_MAX;

    const ResultsTable& table_;
    std::vector<std::uint32_t> wordOfRow_;
    std::vector<std::uint32_t> firstRowOf_;
    std::vector<std::uint32_t> wordRanks_;
};

}  // namespace quorvane
