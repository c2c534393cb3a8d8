/*
 * Runs the window module when the arguments ask for one, else the command line on standard output
 * and error, told whether standard error is a terminal.
 */
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommandLine.h"
#include "ProgramFiles.h"
#include "WindowLoader.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (quorvane::WantsWindow(args))
        return quorvane::RunWindowModule(argc, argv, quorvane::ProgramFolder(), std::cerr);
    std::ios::sync_with_stdio(false);
    return quorvane::RunCommandLine(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
