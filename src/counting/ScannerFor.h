#pragma once
#include <cstddef>
#include <cstdint>

#include "CountOptions.h"
#include "SequenceJoiner.h"
#include "WordScanner.h"

namespace quorvane {

// The word scanner for a count's options: both methods read their words through it, so
// an option that changes what a word is (letter case today) is applied here once.
inline WordScanner ScannerFor(const CountOptions& options, std::size_t longestWord = SIZE_MAX)
{
    return WordScanner(options.ignoreCase, longestWord);
}

// Calls scan(sink) once with where the scanner's words of one text (or one piece of it
// cut at a line end) go for the options: `words` itself, or a joiner that gives it their
// sequences. Chosen once per text, so counting single words pays nothing for sequences.
// A scan that throws leaves the last sequences unsent: its text's counts are void.
template <class Words, class Scan>
void WithCountedSink(const CountOptions& options, std::size_t longest, Words& words, Scan&& scan)
{
    if (options.sequenceLength > 1) {
        SequenceJoiner<Words> joiner(words, options.sequenceLength, longest);
        scan(joiner);
        joiner.finish();
    } else {
        scan(words);
    }
}

}  // namespace quorvane
