/*
 * Checks where the user's data is kept. UserDataHome follows XDG_DATA_HOME and HOME,
 * UserWordDatabase puts the working database under that data home and takes the blank template
 * from the program's files, and ProgramFolder names the folder of the running test binary.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataFolders.h"
#include "Paths.h"
#include "ScopedVariable.h"
#include "TempDir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::TempDir;

TEST(UserDataHome, FollowsTheEnvironment)
{
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it is set, non-empty and absolute; otherwise HOME plus
    // .local/share is used, and with neither variable set the result is an empty path.
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data"},
        {std::nullopt, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {"relative/data", "/home/u", "/home/u/.local/share"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserDataHome(), fs::path(c.expected)) << c.xdg.value_or("(unset)");
        // The word database's data home follows exactly the same rule as UserDataHome.
        EXPECT_EQ(UserWordDatabase(ProgramFiles::FromEnvironment(), UserDataHome()).dataHome, fs::path(c.expected));
    }
}

// Installed, the template is in the shared data folder, not beside the program.
TEST(UserWordDatabase, TakesTheTemplateFromWhereTheProgramKeepsItsFiles)
{
    TempDir prefix;
    // An empty bin/quorvane stands for the program, and the template exists only under
    // share/quorvane, so finding it there shows that the installed data folder is searched.
    prefix.write("bin/quorvane", "");
    prefix.write("share/quorvane/dbBlank.mdb", "template");
    const WordDatabaseLocation location = UserWordDatabase(ProgramFiles(prefix.path() / "bin"), "/data");
    // The working database lies under the given data home, wherever the template was found.
    EXPECT_EQ(location.workingDatabase(), "/data/Halvenmoor/Quorvane/dbData.mdb");
    EXPECT_EQ(location.templateDatabase(), prefix.path() / "share" / "quorvane" / "dbBlank.mdb");
}

TEST(ProgramFolder, HoldsTheRunningProgram)
{
    EXPECT_TRUE(PathExists((ProgramFolder() / "app_tests").string())) << ProgramFolder();
}

}  // namespace
}  // namespace quorvane
