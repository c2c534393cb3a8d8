#pragma once
#include <array>
#include <string_view>

namespace quorvane {

// The 32 ASCII punctuation marks, which the word rule removes from every word (not
// replacing them, so "don't" is "dont"). They come in the groups, and the order, in
// which the rule was first written down to remove them; the order does not change
// what is left.
inline constexpr std::array<std::string_view, 6> kPunctuationGroups = {
    "~`", "!@#$%^&*()", "_+-=", "{}|[]\\", ";':\"", "<>?,./",
};

}  // namespace quorvane
