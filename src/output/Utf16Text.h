#pragma once
#include <cstddef>
#include <string_view>

namespace quorvane {

// UTF-8 text as UTF-16, as the clipboard and a spreadsheet's cells hold it: a character
// beyond U+FFFF takes two units, and each broken UTF-8 sequence becomes one U+FFFD.

// How many UTF-16 units the text takes.
std::size_t Utf16TextLength(std::string_view text);

// Writes the text's Utf16TextLength(text) units from `out` on; returns the end.
char16_t* WriteUtf16(std::string_view text, char16_t* out);

}  // namespace quorvane
