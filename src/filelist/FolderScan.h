#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ErrorReport.h"

namespace quorvane {

// The system's path limit in bytes: longer folders are neither scanned nor taken.
inline constexpr std::size_t kPathLimit = 4096;

// Folders in level order, each ending in the separator.
using ScanList = std::vector<std::string>;

// Appends every folder below the scan list's entries, level by level: each parent's
// subfolders in name order, grouped by parent in the parents' order. Links to folders
// are neither followed nor taken, so a link to a parent cannot loop; names that are
// not clean UTF-8 are left out with everything below them. An entry whose subfolders
// cannot be listed (no permission, gone) is removed from the list. Unexpected
// failures are reported and the scan goes on. `stop`, when set, ends the scan early.
void AppendSubfolders(ScanList& scanList, bool recurse, ErrorReporter& reporter,
                      const std::atomic<bool>* stop = nullptr);

// Names of the files in `folder` (with or without a trailing separator) that match
// `pattern` (see MatchesFilePattern), hidden ones included, in name order. A missing
// folder has none; any other failure to list it throws Failure.
std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern);

// True when the path names an existing regular file, also through a link. Never throws.
bool IsExistingFile(const std::string& path);

// True when a name holds a control character (below 32, or 127 to 159) or is not valid UTF-8.
bool HasUnsupportedCharacters(std::string_view name);

// A hidden file (its name begins with a dot) is never imported from a folder.
bool IsHiddenFileName(std::string_view name);

}  // namespace quorvane
