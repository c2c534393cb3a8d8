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
    if (quorvane::WantsWindow(args)) {
        QStringList files;
        for (const std::string& arg : args)
            files << QString::fromLocal8Bit(arg.c_str());
        return quorvane::RunWindow(argc, argv, files);
    }
    // The command line needs no display, so it never starts the toolkit.
    std::ios::sync_with_stdio(false);
    return quorvane::RunCommandLine(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
