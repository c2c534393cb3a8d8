/*
 * Checks two path helpers, on real files in a temporary folder and on plain strings. PathExists is
 * true only for an existing file or folder, and FileNameFromPath returns the text after the last
 * forward slash.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Paths.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

TEST(PathHelpers, PathExistsForFilesAndFoldersOnly)
{
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_TRUE(PathExists(file));
    EXPECT_TRUE(PathExists(dir.path().string()));
    EXPECT_FALSE(PathExists((dir.path() / "missing").string()));
    // A path below a regular file does not exist, even though the file itself does.
    EXPECT_FALSE(PathExists(file + "/below"));
    EXPECT_FALSE(PathExists(""));
}

TEST(PathHelpers, FileNameIsTheTextAfterTheLastSeparator)
{
    // Only '/' counts as a separator: a backslash stays part of the name, and a trailing slash
    // gives an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/c.txt", "c.txt"}, {"c.txt", "c.txt"}, {"/a/b/", ""}, {"", ""}, {"dir\\name.txt", "dir\\name.txt"},
        {"/x", "x"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameFromPath(path), name) << path;
}

}  // namespace
}  // namespace quorvane
