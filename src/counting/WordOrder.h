#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CaseMapper.h"

namespace quorvane {

struct CountedWord {
    std::string word;
    std::uint64_t count = 0;
};

// The one order of result rows, for both counting methods: ascending count, then the
// word without regard to letter case (full Unicode case folding, code point order),
// then the word's bytes, so equal keys never depend on where a word came from.
int CompareWords(std::string_view a, std::string_view b, const CaseMapper& mapper);
void SortByCountThenWord(std::vector<CountedWord>& words, const CaseMapper& mapper);

}  // namespace quorvane
