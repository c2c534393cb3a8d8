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
    EXPECT_EQ(missing.err,
              "quorvane: cannot open the window: quorvane-window.so: not found beside the program or in lib/quorvane\n");

    TempDir broken;
    broken.write("quorvane-window.so", "not a shared object");
    const Outcome unloadable = OpenWindow(broken.path());
    EXPECT_EQ(unloadable.status, 1);
    EXPECT_EQ(unloadable.err.rfind("quorvane: cannot open the window: quorvane-window.so: ", 0), 0u) << unloadable.err;
    EXPECT_NE(unloadable.err.find(broken.path().string()), std::string::npos) << unloadable.err;
    EXPECT_EQ(std::count(unloadable.err.begin(), unloadable.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace quorvane
