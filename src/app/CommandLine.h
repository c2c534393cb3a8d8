#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvane {

// `quorvane count [options] FILE...`: counts like the window and prints the results as
// the aligned text file. Returns the exit status: 0 when every file was read, 1 when
// any file failed or the output could not be written, 2 for a usage error.
int RunCountCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool showProgress);

std::string CommandLineUsage();

}  // namespace quorvane
