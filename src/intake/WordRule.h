#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The punctuation groups, removed in this order; together the 32 ASCII punctuation marks.
inline constexpr std::array<std::string_view, 6> kPunctuationGroups = {
    "~`", "!@#$%^&*()", "_+-=", "{}|[]\\", ";':\"", "<>?,./",
};

std::string RemoveSpaces(std::string_view text);
std::string FilterCharacters(std::string_view text, std::string_view group);
std::string StripPunctuation(std::string_view word);

// The rule for one line, step by step: split at every U+0020, drop empty pieces,
// strip punctuation, lower-case if asked, drop what is left empty.
std::vector<std::string> WordsOfLine(std::string_view line, bool ignoreCase);

}  // namespace quorvane
