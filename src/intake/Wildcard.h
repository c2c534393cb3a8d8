#pragma once
#include <string_view>
#include <vector>

namespace quorvane {

// Text as its characters (code points), letter case folded when asked. A byte that is
// not part of valid UTF-8 is a character of its own, equal to no real one.
std::vector<char32_t> TextCharacters(std::string_view text, bool foldCase);

// Whether the whole text matches the pattern: "*" for any run of characters, "?" for
// exactly one, any other character for itself.
bool MatchesWildcard(const std::vector<char32_t>& pattern, const std::vector<char32_t>& text);

}  // namespace quorvane
