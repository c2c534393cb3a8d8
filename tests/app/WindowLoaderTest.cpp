/*
 * Checks RunWindowModule, which finds the window module from the program's folder and runs it with
 * the program's arguments. The fake install's module returns 42 only when given two arguments with
 * notes.txt second, so 42 shows the arguments passed through. Each failure to find or load the
 * module gives status 1 and exactly one line on the error stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "TempDir.h"
#include "WindowLoader.h"

namespace quorvane {
namespace {

using testing::TempDir;

struct Outcome {
    int status;
    std::string err;
};

Outcome OpenWindow(const std::filesystem::path& programFolder)
{
    char program[] = "quorvane";
    char file[] = "notes.txt";
    // argv ends with a null pointer, as a main() argument list does, while argc stays 2.
    char* argv[] = {program, file, nullptr};
    std::ostringstream err;
    const int status = RunWindowModule(2, argv, programFolder, err);
    return {status, err.str()};
}

TEST(WindowLoader, RunsTheInstalledModuleWithTheProgramsArguments)
{
    const Outcome outcome = OpenWindow(std::filesystem::path(QUORVANE_FAKE_INSTALL) / "bin");
    EXPECT_EQ(outcome.status, 42);
    EXPECT_EQ(outcome.err, "");
}

TEST(WindowLoader, AMissingOrBrokenModuleIsOneLineAndStatusOne)
{
    TempDir empty;
    const Outcome missing = OpenWindow(empty.path() / "bin");
    EXPECT_EQ(missing.status, 1);
    // The message names both places that were searched for the module.
    EXPECT_EQ(missing.err,
              "quorvane: cannot open the window: quorvane-window.so: not found beside the program or in lib/quorvane\n");

    TempDir broken;
    // A file that is not a shared object is found beside the program but fails to load.
    broken.write("quorvane-window.so", "not a shared object");
    const Outcome unloadable = OpenWindow(broken.path());
    EXPECT_EQ(unloadable.status, 1);
    // The load-failure message starts with the module's name and must also contain the folder it
    // came from.
    EXPECT_EQ(unloadable.err.rfind("quorvane: cannot open the window: quorvane-window.so: ", 0), 0u) << unloadable.err;
    EXPECT_NE(unloadable.err.find(broken.path().string()), std::string::npos) << unloadable.err;
    // Exactly one newline shows that the loader's error text is kept on a single line.
    EXPECT_EQ(std::count(unloadable.err.begin(), unloadable.err.end(), '\n'), 1);
}

// Stands in the current folder for as long as it lives.
class InFolder {
public:
    // The previous folder is saved before the change, and the destructor restores it even when an
    // assertion ends the test early.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    // Copying is deleted so that two objects never both restore the folder.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class UnknownProgramFolder : public ::testing::TestWithParam<const char*> {};

// Without /proc the program's folder cannot be found. A module planted in the current
// folder, in every place a relative folder would lead to, must never be run.
TEST_P(UnknownProgramFolder, LoadsNothingAndSaysSoInOneLine)
{
    TempDir work;
    const std::filesystem::path module = std::filesystem::path(QUORVANE_FAKE_INSTALL) / "lib/quorvane/quorvane-window.so";
    // Real module copies are planted wherever a relative folder such as bin or ./bin would resolve
    // from the current folder.
    for (const char* place : {"lib/quorvane/quorvane-window.so", "bin/quorvane-window.so"}) {
        std::filesystem::create_directories((work.path() / place).parent_path());
        std::filesystem::copy_file(module, work.path() / place);
    }
    const InFolder inWork(work.path());
    const Outcome outcome = OpenWindow(GetParam());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "quorvane: cannot open the window: the program's own folder cannot be found\n");
}

// gtest names allow only letters, digits and underscores, so ./bin cannot name its case; each
// relative case is named by its index instead.
INSTANTIATE_TEST_SUITE_P(Loader, UnknownProgramFolder, ::testing::Values("", "bin", "./bin"),
                         [](const auto& info) {
                             const std::string folder = info.param;
                             return folder.empty() ? std::string("none") : "relative_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace quorvane
