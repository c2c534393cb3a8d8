#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Punctuation.h"

namespace quorvane {

// The word rule written out step by step, as plainly as it reads, for the tests and the
// fuzzer to hold the fast scanner (WordScanner) against. Not part of the program.
std::string RemoveSpaces(std::string_view text);
std::string FilterCharacters(std::string_view text, std::string_view group);
std::string StripPunctuation(std::string_view word);

// The rule for one line: split at every U+0020, drop empty pieces, strip punctuation,
// lower-case if asked, drop what is left empty.
std::vector<std::string> WordsOfLine(std::string_view line, bool ignoreCase);

// The sequences of `length` consecutive words of one line, each joined by one space.
std::vector<std::string> SequencesOfLine(std::string_view line, bool ignoreCase, unsigned length);

}  // namespace quorvane
