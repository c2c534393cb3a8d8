#include <cstring>

// Stands in for the window module: its status tells what arguments it was given.
extern "C" __attribute__((visibility("default"))) int quorvane_run_window(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], "notes.txt") == 0 ? 42 : 3;
}
