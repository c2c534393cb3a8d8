#include "RowFilter.h"

#include <algorithm>

#include "Wildcard.h"

namespace quorvane {
namespace {

// Whether each distinct word passes the word's part of the filter: a per-file count
// repeats its words in many rows, and each is looked at once.
std::vector<char> WordsKept(const RowKeys& keys, const RowFilter& filter)
{
    std::vector<char> kept(keys.wordCount(), 1);
    if (filter.text.empty() && filter.minimumLength <= 1)
        return kept;
    const std::vector<char32_t> wanted = TextCharacters(filter.text, filter.ignoreCase);
    const bool pattern = filter.text.find_first_of("*?") != std::string::npos;
    for (std::uint32_t w = 0; w < kept.size(); ++w) {
        const std::vector<char32_t> word = TextCharacters(keys.word(w), filter.ignoreCase);
        const bool long_enough = word.size() >= filter.minimumLength;
        const bool holds = pattern ? MatchesWildcard(wanted, word)
                                   : std::search(word.begin(), word.end(), wanted.begin(), wanted.end()) != word.end();
        kept[w] = long_enough && holds;
    }
    return kept;
}

}  // namespace

std::vector<std::uint32_t> FilterRows(RowKeys& keys, const std::vector<std::uint32_t>& order, const RowFilter& filter)
{
    const std::vector<char> wordsKept = WordsKept(keys, filter);
    std::vector<std::uint32_t> kept;
    kept.reserve(order.size());
    for (const std::uint32_t index : order) {
        if (wordsKept[keys.wordOf(index)] && keys.table().rowAt(index).count >= filter.minimumCount)
            kept.push_back(index);
    }
    return kept;
}

}  // namespace quorvane
