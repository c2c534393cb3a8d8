#include "RowKeys.h"

#include <functional>

#include "WordOrder.h"

namespace quorvane {

RowKeys::RowKeys(const ResultsTable& table) : table_(table)
{
    // A word of a per-file count stands in many rows: each is collated once, not once a
    // row. Open addressing over the distinct words, which are few beside the rows, so
    // the slots stay in the cache while a million rows are looked up.
    const std::size_t rows = table.allRowCount();
    std::vector<std::uint32_t> slots(1024, kNoWord);
    std::vector<std::size_t> hashes;
    const std::hash<std::string_view> hashOf;
    const auto place = [&](std::size_t hash, std::uint32_t w) {
        std::size_t at = hash & (slots.size() - 1);
        while (slots[at] != kNoWord)
            at = (at + 1) & (slots.size() - 1);
        slots[at] = w;
    };
    wordOfRow_.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view text = table.rowAt(r).word;
        const std::size_t hash = hashOf(text);
        std::size_t at = hash & (slots.size() - 1);
        while (slots[at] != kNoWord && (hashes[slots[at]] != hash || word(slots[at]) != text))
            at = (at + 1) & (slots.size() - 1);
        if (slots[at] == kNoWord) {
            const auto w = static_cast<std::uint32_t>(firstRowOf_.size());
            firstRowOf_.push_back(static_cast<std::uint32_t>(r));
            hashes.push_back(hash);
            slots[at] = w;
            // At most half full, so a probe ends soon.
            if (2 * firstRowOf_.size() > slots.size()) {
                slots.assign(2 * slots.size(), kNoWord);
                for (std::uint32_t v = 0; v < firstRowOf_.size(); ++v)
                    place(hashes[v], v);
            }
            wordOfRow_[r] = w;
        } else {
            wordOfRow_[r] = slots[at];
        }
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
