#pragma once
#include <string>
#include <vector>

#include "CountRequest.h"
#include "ExportFormat.h"

namespace quorvane {

// What `quorvane count ...` asks for.
struct CountCommand {
    CountRequest request;
    std::string outputPath;  // empty or "-": standard output
    ExportFormat format = ExportFormat::Text;
    bool byteOrderMark = false;
    std::string reportPath;  // where the input report goes: empty for nowhere, "-" for standard output
    std::string extension = "*";  // what a folder among the paths is scanned for
    unsigned threads = 0;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

// Reads the arguments after `count`. Options take their value as the next argument
// or after "=" (--method=db); "--" ends the options; "-" is standard input.
// Throws UsageError.
CountCommand ParseCountArguments(const std::vector<std::string>& args);

// The usage lines and the list of options, as --help prints them.
std::string CountSynopsis();
std::string CountHelp();

inline constexpr const char* kStandardInputPath = "/dev/stdin";

}  // namespace quorvane
