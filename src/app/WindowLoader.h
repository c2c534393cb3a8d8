#pragma once
#include <filesystem>
#include <iosfwd>

namespace quorvane {

// The window lives in a module of its own, so a command-line run never loads the GUI
// toolkit and its dozens of libraries. Its one entry point:
//   extern "C" int quorvane_run_window(int argc, char** argv);
inline constexpr const char* kWindowModuleName = "quorvane-window.so";
inline constexpr const char* kWindowEntryPoint = "quorvane_run_window";

// Loads the module, found beside the program in a build tree or in lib/quorvane when
// installed, and runs the window until it closes. Returns its exit status, or 1
// with one line on `err` when the module cannot be loaded. Only an absolute
// `programFolder` is searched; an empty or relative one loads nothing.
int RunWindowModule(int argc, char** argv, const std::filesystem::path& programFolder, std::ostream& err);

}  // namespace quorvane
