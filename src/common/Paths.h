#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// True when the path's attributes can be read, following links: files and folders
// alike. Never throws; an empty path does not exist.
bool PathExists(const std::string& path);

// The text after the last separator, or the whole text when there is none.
std::string FileNameFromPath(std::string_view path);

}  // namespace quorvane
