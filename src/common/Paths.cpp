/*
 * Path helpers: existence through stat, and the last slash-separated component.
 */
#include "Paths.h"

#include <sys/stat.h>

namespace quorvane {

bool PathExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string FileNameFromPath(std::string_view path)
{
    // For example, "a/b.txt" gives "b.txt", and "a/" gives "".
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace quorvane
