#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvane {

// `quorvane COMMAND ...` without the window. Returns the exit status: 0 when every file
// was read, 1 when any file failed or the output could not be written, 2 for a usage
// error. Messages go to `err`, one line each; progress too when `showProgress`.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool showProgress);

// `quorvane count [options] FILE...`: counts like the window and prints the results as
// the aligned text file.
int RunCountCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool showProgress);

// The usage of the whole program: the window, then `count`.
std::string CommandLineUsage();
// True when the arguments ask for the window: none, or files to list in it.
bool WantsWindow(const std::vector<std::string>& args);
std::string VersionText();

}  // namespace quorvane
