#include <string>
#include <vector>

#include "WindowMain.h"

// The entry point the program looks up when it loads the window module.
extern "C" __attribute__((visibility("default"))) int quorvane_run_window(int argc, char** argv)
{
    // Taken before Qt sees them, which keeps the bytes of names that are not UTF-8.
    const std::vector<std::string> paths(argv + 1, argv + argc);
    return quorvane::RunWindow(argc, argv, paths);
}
