#pragma once
#include <string_view>

namespace quorvane {

// Whether a file name matches a directory-search pattern: letter case ignored, "*"
// for any run of characters, "?" for exactly one. A pattern ending in ".*" also
// matches a name without any dot, so "*.*" matches every name.
bool MatchesFilePattern(std::string_view pattern, std::string_view name);

}  // namespace quorvane
