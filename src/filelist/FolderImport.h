#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "ErrorReport.h"

namespace quorvane {

// The rows "Add All File(s) In Folder" appends for an extension as the user typed it
// ("*" for every file): the files of `folder` and of every folder below it, in scan
// order, without names beginning with "~" and without hidden files. Folders that
// cannot be read are left out; failures are reported and the import goes on.
// `stop`, when set, ends the import early with the rows found so far.
std::vector<std::string> ScanFolderFiles(const std::string& folder, const std::string& extension,
                                         ErrorReporter& reporter, const std::atomic<bool>* stop = nullptr);

// The rows a drop appends, in the dropped order: a file as delivered, a folder as
// its files of every extension, found as ScanFolderFiles finds them.
std::vector<std::string> DroppedPathsToRows(const std::vector<std::string>& dropped, ErrorReporter& reporter,
                                            const std::atomic<bool>* stop = nullptr);

// Files as given and each folder as the files ScanFolderFiles adds for `extension`,
// in the given order: a command line's mix of files and folders.
std::vector<std::string> ExpandFolderArguments(const std::vector<std::string>& paths, const std::string& extension,
                                               ErrorReporter& reporter, const std::atomic<bool>* stop = nullptr);

}  // namespace quorvane
