/*
 * Tidies path text. NormalizePathSlashes collapses doubled separators but keeps a leading double
 * separator. AbsolutePath joins a path to the current folder and resolves it by its text.
 */
#include "PathSlashes.h"

#include <filesystem>

namespace quorvane {
namespace {

void AppendCollapsingPairs(const std::string& text, std::size_t from, std::string& out)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        out.push_back(text[i]);
        // Skipping the second separator of a pair means "a///b" becomes "a//b".
        if (text[i] == kPathSeparator && i + 1 < text.size() && text[i + 1] == kPathSeparator)
            ++i;
    }
}

}  // namespace

std::string NormalizePathSlashes(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    if (path.size() >= 2 && path[0] == kPathSeparator && path[1] == kPathSeparator) {
        // The whole leading run of separators is replaced by two, so "///x" becomes "//x" and a
        // path of only separators becomes "//".
        const std::size_t first = path.find_first_not_of(kPathSeparator);
        out.append(2, kPathSeparator);
        if (first != std::string::npos)
            AppendCollapsingPairs(path, first, out);
    } else {
        AppendCollapsingPairs(path, 0, out);
    }
    return out;
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;  // no current folder: the path as given
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace quorvane
