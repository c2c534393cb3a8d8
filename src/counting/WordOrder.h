#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "WordCollator.h"

namespace quorvane {

struct CountedWord {
    std::string word;
    std::uint64_t count = 0;
};

// The one order of result rows, for both counting methods: ascending count, then the
// word as the collator orders it, then the word's bytes, so the order is total and the
// same on every machine, whichever method or thread produced the rows.
int CompareWords(std::string_view a, std::string_view b, const WordCollator& collator);
// `files`, when given, holds one number per word and is put in the same order.
void SortByCountThenWord(std::vector<CountedWord>& words, const WordCollator& collator,
                         std::vector<std::uint32_t>* files = nullptr);
// The place of each word in the order of CompareWords: words[i] comes ranks[i]-th.
std::vector<std::uint32_t> WordRanks(const std::vector<std::string_view>& words, const WordCollator& collator);

}  // namespace quorvane
