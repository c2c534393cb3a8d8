#pragma once
#include <string>
#include <vector>

namespace quorvane {

// Opens the main window with the given files, and the files of the given folders, in the
// file list and runs until it closes. Paths are the file system's bytes, as given.
int RunWindow(int& argc, char** argv, const std::vector<std::string>& paths);

}  // namespace quorvane
