/*
 * Tests a file name against a wildcard pattern, both turned into characters with the same call and
 * flag before comparing.
 */
#include "FileNamePattern.h"

#include "Wildcard.h"

namespace quorvane {

bool MatchesFilePattern(std::string_view pattern, std::string_view name)
{
    const std::vector<char32_t> folded = TextCharacters(name, true);
    if (MatchesWildcard(TextCharacters(pattern, true), folded))
        return true;
    // Example: "*.*" fails on "README", then "*" matches it.
    if (pattern.ends_with(".*") && name.find('.') == std::string_view::npos)
        return MatchesWildcard(TextCharacters(pattern.substr(0, pattern.size() - 2), true), folded);
    return false;
}

}  // namespace quorvane
