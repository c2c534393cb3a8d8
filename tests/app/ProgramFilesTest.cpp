/*
 * Checks how ProgramFiles finds a named file. It looks first in the program's folder, then in
 * share/quorvane under the folder's parent, and when neither has the file it still gives the path
 * in the program's folder. With an empty or relative folder it is not known and finds nothing.
 */
#include <gtest/gtest.h>

#include "ProgramFiles.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

TEST(ProgramFiles, BesideTheProgramFirstThenTheInstalledDataFolder)
{
    TempDir prefix;
    prefix.write("bin/HAND-M.CUR", "beside");
    prefix.write("share/quorvane/HAND-M.CUR", "installed");
    prefix.write("share/quorvane/drag.ico", "installed");
    const ProgramFiles files(prefix.path() / "bin");
    EXPECT_EQ(files.locate("HAND-M.CUR"), prefix.path() / "bin" / "HAND-M.CUR");
    EXPECT_EQ(files.locate("drag.ico"), prefix.path() / "share" / "quorvane" / "drag.ico");
    // dbBlank.mdb exists nowhere, yet locate still gives its path beside the program rather than
    // an empty path.
    EXPECT_EQ(files.locate("dbBlank.mdb"), prefix.path() / "bin" / "dbBlank.mdb");
}

class UnknownFolder : public ::testing::TestWithParam<const char*> {};

// Files in the current folder, where a relative program folder would lead, are never
// taken for the program's own.
TEST_P(UnknownFolder, LocatesNothing)
{
    TempDir work;
    for (const char* place : {"HAND-M.CUR", "share/quorvane/HAND-M.CUR", "bin/HAND-M.CUR"})
        work.write(place, "planted");
    // The current folder is moved to the planted copies only for the two lookups and is restored
    // before any expectation is checked.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    const ProgramFiles files(GetParam());
    const std::filesystem::path located = files.locate("HAND-M.CUR");
    const std::filesystem::path folder = files.folderOf("HAND-M.CUR");
    std::filesystem::current_path(previous);
    EXPECT_FALSE(files.known());
    EXPECT_EQ(located, std::filesystem::path());
    EXPECT_EQ(folder, std::filesystem::path());
}

INSTANTIATE_TEST_SUITE_P(Files, UnknownFolder, ::testing::Values("", "bin"),
                         [](const auto& info) { return std::string(*info.param ? "relative" : "none"); });

}  // namespace
}  // namespace quorvane
