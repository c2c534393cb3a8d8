#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return quorvane::RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
