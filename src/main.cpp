#include <QStringList>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommandLine.h"
#include "WindowMain.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The command line needs no display, so it never starts the toolkit.
    if (!args.empty() && args.front() == "count") {
        std::ios::sync_with_stdio(false);
        return quorvane::RunCountCommand({args.begin() + 1, args.end()}, std::cout, std::cerr,
                                         ::isatty(STDERR_FILENO) == 1);
    }
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        std::cout << quorvane::CommandLineUsage();
        return 0;
    }
    QStringList files;
    for (const std::string& arg : args)
        files << QString::fromLocal8Bit(arg.c_str());
    return quorvane::RunWindow(argc, argv, files);
}
