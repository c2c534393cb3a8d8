/*
 * Turns folders, dropped paths and command-line paths into file-list rows. CollectFolderFiles
 * widens one folder into a scan list of it and every folder below it. It then lists each folder's
 * files that match a pattern, skips names starting with "~" and hidden names, and keeps only
 * existing regular files. ExpandPaths runs that for each folder in a list of paths and keeps other
 * paths as given. The public functions differ only in the pattern and in the procedure that
 * listing failures are reported under.
 */
#include "FolderImport.h"

#include <filesystem>

#include "FolderScan.h"
#include "PathSlashes.h"
#include "ProcedureTrap.h"
#include "StopFlag.h"

namespace quorvane {
namespace {

// Every name, also one without a dot.
constexpr const char* kAllFilesPattern = "*.*";

// An extension of "*" gives "*.*", which also matches names without a dot.
std::string PatternForExtension(const std::string& extension) { return "*." + extension; }

std::vector<std::string> CollectFolderFiles(const std::string& folder, const std::string& pattern,
                                            ErrorReporter& reporter, Procedure listingProcedure,
                                            const std::atomic<bool>* stop)
{
    // Without this check, the empty name plus a separator would become "/" and the scan would
    // start from the root.
    if (folder.empty())
        return {};
    ScanList scanList{folder.ends_with(kPathSeparator) ? folder : folder + kPathSeparator};
    AppendSubfolders(scanList, true, reporter, stop);

    ProcedureTrap trap(reporter, listingProcedure);
    std::vector<std::string> rows;
    for (const std::string& entry : scanList) {
        if (StopRequested(stop))
            break;
        // Scan list entries end in the separator, so it is dropped here to keep the joined path
        // from doubling it.
        const std::string dir = entry.substr(0, entry.size() - 1);
        std::vector<std::string> names;
        // names starts empty, so a folder whose listing fails inside the trap's step adds no rows,
        // and the loop moves on to the next folder.
        trap.step(110, [&] { names = ListFilesInFolder(dir, pattern); });
        for (const std::string& name : names) {
            if (name.starts_with('~') || IsHiddenFileName(name))
                continue;
            const std::string path = dir + kPathSeparator + name;
            // The regular-file check is repeated on the joined path before it becomes a row.
            if (IsExistingFile(path))
                rows.push_back(NormalizePathSlashes(path));
        }
    }
    return rows;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Files as given, folders as their files that match `pattern`.
std::vector<std::string> ExpandPaths(const std::vector<std::string>& paths, const std::string& pattern,
                                     ErrorReporter& reporter, Procedure listingProcedure,
                                     const std::atomic<bool>* stop)
{
    std::vector<std::string> rows;
    for (const std::string& path : paths) {
        // is_directory with an error code returns false on error, so a missing or unreadable path
        // is kept as a file row.
        if (!IsFolder(path)) {
            rows.push_back(path);
            continue;
        }
        std::vector<std::string> files = CollectFolderFiles(path, pattern, reporter, listingProcedure, stop);
        rows.insert(rows.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    }
    return rows;
}

}  // namespace

std::vector<std::string> ScanFolderFiles(const std::string& folder, const std::string& extension,
                                         ErrorReporter& reporter, const std::atomic<bool>* stop)
{
    return CollectFolderFiles(folder, PatternForExtension(extension), reporter, Procedure::AddFolder, stop);
}

std::vector<std::string> DroppedPathsToRows(const std::vector<std::string>& dropped, ErrorReporter& reporter,
                                            const std::atomic<bool>* stop)
{
    return ExpandPaths(dropped, kAllFilesPattern, reporter, Procedure::FolderScan, stop);
}

std::vector<std::string> ExpandFolderArguments(const std::vector<std::string>& paths, const std::string& extension,
                                               ErrorReporter& reporter, const std::atomic<bool>* stop)
{
    return ExpandPaths(paths, PatternForExtension(extension), reporter, Procedure::AddFolder, stop);
}

}  // namespace quorvane
