#pragma once
#include <cstddef>
#include <cstdint>

#include "CountOptions.h"
#include "WordScanner.h"

namespace quorvane {

// The word scanner for a count's options: both methods read their words through it, so
// an option that changes what a word is (letter case today) is applied here once.
inline WordScanner ScannerFor(const CountOptions& options, std::size_t longestWord = SIZE_MAX)
{
    return WordScanner(options.ignoreCase, longestWord);
}

}  // namespace quorvane
