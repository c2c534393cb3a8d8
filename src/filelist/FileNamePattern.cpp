#include "FileNamePattern.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <vector>

namespace quorvane {
namespace {

// Bytes that are not valid UTF-8 stay apart from every real character, each its own value.
constexpr char32_t kBrokenByteBase = 0x110000;

std::vector<char32_t> FoldedCharacters(std::string_view text)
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
        if (c < 0) {
            out.push_back(kBrokenByteBase + s[start]);
            i = start + 1;
        } else {
            out.push_back(static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
        }
    }
    return out;
}

bool WildcardMatch(const std::vector<char32_t>& pattern, const std::vector<char32_t>& name)
{
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesFilePattern(std::string_view pattern, std::string_view name)
{
    const std::vector<char32_t> folded = FoldedCharacters(name);
    if (WildcardMatch(FoldedCharacters(pattern), folded))
        return true;
    if (pattern.ends_with(".*") && name.find('.') == std::string_view::npos)
        return WildcardMatch(FoldedCharacters(pattern.substr(0, pattern.size() - 2)), folded);
    return false;
}

}  // namespace quorvane
