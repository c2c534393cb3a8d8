#pragma once
#include <string>

namespace quorvane {

inline constexpr char kPathSeparator = '/';

// Removes the doubled separators that joining folder + "/" + name leaves behind.
// Pairs collapse left to right without overlap, so a run of three becomes two.
// A path that begins with two or more separators keeps exactly two in front (the
// POSIX prefix whose meaning is left to the system); a single leading separator,
// the root of every absolute path here, stays single.
std::string NormalizePathSlashes(const std::string& path);

// A path from the current folder made absolute, with "." and ".." steps and doubled
// separators resolved by its text alone (links are not followed), byte for byte
// otherwise. An empty path, or any without a current folder to join, stays as it is.
std::string AbsolutePath(const std::string& path);

}  // namespace quorvane
