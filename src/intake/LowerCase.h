#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// Lower-cases UTF-8 text one code point at a time by the simple Unicode mapping: no
// context, no expansion, so "İ" gives "i" and "Σ" gives "σ" wherever it stands. Bytes
// that are not valid UTF-8 are copied unchanged.
void LowerCase(std::string_view text, std::string& out);
// The same, appended to `out`.
void AppendLowerCase(std::string_view text, std::string& out);

}  // namespace quorvane
