#include "RowKeys.h"

#include <unordered_map>

#include "WordOrder.h"

namespace quorvane {

RowKeys::RowKeys(const ResultsTable& table) : table_(table)
{
    // A word of a per-file count stands in many rows: each is collated once, not once a row.
    const std::size_t rows = table.allRowCount();
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(rows);
    wordOfRow_.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto [it, added] = ids.try_emplace(table.rowAt(r).word, static_cast<std::uint32_t>(firstRowOf_.size()));
        if (added)
            firstRowOf_.push_back(static_cast<std::uint32_t>(r));
        wordOfRow_[r] = it->second;
    }
}

const std::vector<std::uint32_t>& RowKeys::wordRanks()
{
    if (wordRanks_.size() != wordCount()) {
        std::vector<std::string_view> words(wordCount());
        for (std::uint32_t w = 0; w < words.size(); ++w)
            words[w] = word(w);
        wordRanks_ = WordRanks(words, WordCollator());
    }
    return wordRanks_;
}

}  // namespace quorvane
