#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "count") {
        return quorvane::RunCountCommand({args.begin() + 1, args.end()}, std::cout, std::cerr,
                                         ::isatty(STDERR_FILENO) == 1);
    }
    const bool understood = args.empty() || args.front() == "--help" || args.front() == "-h";
    (understood ? std::cout : std::cerr) << quorvane::CommandLineUsage();
    return understood ? 0 : 2;
}
