/*
 * Turns text into a list of code points, folded with ICU when asked, and matches a pattern against
 * it with "*" and "?". A matching loop walks both lists, remembers the last "*" it passed, and on
 * a mismatch returns to that star so it takes one more character.
 */
#include "Wildcard.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quorvane {
namespace {

// Above every code point, so a broken byte never equals a character.
constexpr char32_t kBrokenByteBase = 0x110000;

}  // namespace

std::vector<char32_t> TextCharacters(std::string_view text, bool foldCase)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // U8_NEXT sets c below zero for ill-formed input; restarting one byte later makes each bad
        // byte its own character, and each byte value gives a different one.
        if (c < 0) {
            out.push_back(kBrokenByteBase + s[start]);
            i = start + 1;
        } else {
            out.push_back(static_cast<char32_t>(foldCase ? u_foldCase(c, U_FOLD_CASE_DEFAULT) : c));
        }
    }
    return out;
}

bool MatchesWildcard(const std::vector<char32_t>& pattern, const std::vector<char32_t>& text)
{
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < text.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // The last star absorbs one more text character, and matching resumes after it.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

}  // namespace quorvane
