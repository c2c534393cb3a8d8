/*
 * Checks how folders are walked and how files are gathered for import. AppendSubfolders extends a
 * scan list of folder paths, each ending in a separator, level by level. ScanFolderFiles walks a
 * folder that way and returns the matching files in scan order, and DroppedPathsToRows turns
 * dropped files and folders into rows. The FolderTree fixture builds one tree with links, hidden
 * and temporary names, non-Latin names, and names with control bytes or broken UTF-8;
 * RecordingReporter collects anything reported.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FolderImport.h"
#include "FolderScan.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace quorvane {
namespace {

using testing::RecordingReporter;
using testing::TempDir;
using Paths = std::vector<std::string>;

// A tree with every kind of entry the import meets.
class FolderTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"a.txt", "B.TXT", "c.htm", "noext", "~tmp.txt", ".hidden.txt",
                                 "Данные/файл.txt", "Ελληνικά/αρχείο.txt", "中文/文件.txt", "中文/深/x.txt",
                                 ".hiddendir/h.txt", "A/a.txt", "A/A1/deep.txt", "B/b.txt",
                                 "bad\x01name/z.txt", "bad\xff/z.txt", "bad\xc2\x85/z.txt"})
            dir.write(file, "words");
        // A link back to the root, which would make the walk endless if links were followed.
        fs::create_directory_symlink(root(), dir.path() / "loop");
        // One link points to a real file and the next to a file that does not exist.
        fs::create_symlink(dir.path() / "a.txt", dir.path() / "filelink.txt");
        fs::create_symlink(dir.path() / "missing.txt", dir.path() / "broken.txt");
    }

    std::string root() const { return dir.path().string(); }
    // at("") gives the root with a trailing separator, the form the scan list uses for folders.
    std::string at(const std::string& relative) const { return root() + "/" + relative; }

    TempDir dir;
    RecordingReporter reporter;
};

TEST_F(FolderTree, SubfoldersInLevelOrderWithoutLinksOrUnsupportedNames)
{
    ScanList scanList{root() + "/"};
    AppendSubfolders(scanList, true, reporter);
    // Breadth first, and within a level in byte order, so the Greek name comes before the Cyrillic
    // and the Chinese ones; the loop link and the three folders with control bytes or broken UTF-8
    // are left out without a report.
    EXPECT_EQ(scanList, (Paths{at(""), at(".hiddendir/"), at("A/"), at("B/"), at("Ελληνικά/"), at("Данные/"),
                               at("中文/"), at("A/A1/"), at("中文/深/")}));
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(FolderTree, ImportAddsMatchingFilesInScanOrder)
{
    // Top-level files come before subfolders, with "B.TXT" before "a.txt" by bytes; the link to
    // a.txt is imported and the broken link is not, and "~tmp.txt" and ".hidden.txt" are missing
    // although files inside ".hiddendir" are imported.
    const Paths expected{at("B.TXT"),         at("a.txt"),          at("filelink.txt"),
                         at(".hiddendir/h.txt"), at("A/a.txt"),      at("B/b.txt"),
                         at("Ελληνικά/αρχείο.txt"), at("Данные/файл.txt"), at("中文/文件.txt"),
                         at("A/A1/deep.txt"),  at("中文/深/x.txt")};
    EXPECT_EQ(ScanFolderFiles(root(), "txt", reporter), expected);
    // The extension is matched regardless of case.
    EXPECT_EQ(ScanFolderFiles(root(), "TXT", reporter), expected);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(FolderTree, StarAddsEveryExtensionAndNamesWithoutDot)
{
    const Paths rows = ScanFolderFiles(root(), "*", reporter);
    const Paths topLevel(rows.begin(), rows.begin() + 5);
    EXPECT_EQ(topLevel, (Paths{at("B.TXT"), at("a.txt"), at("c.htm"), at("filelink.txt"), at("noext")}));
    // 13 is the 11 text files above plus "c.htm" and "noext".
    EXPECT_EQ(rows.size(), 13u);
}

TEST_F(FolderTree, TrailingSeparatorOnTheFolderChangesNothing)
{
    EXPECT_EQ(ScanFolderFiles(root() + "/", "htm", reporter), (Paths{at("c.htm")}));
}

TEST_F(FolderTree, DropAddsFilesAsDeliveredThenFolderFiles)
{
    // A dropped file path is kept exactly as given, doubled separator included, and is not checked
    // to exist.
    const std::string typedAsIs = root() + "//odd name.doc";
    // Dropping the same folder twice adds its files twice; a folder given without a trailing
    // separator still yields proper child paths.
    const Paths rows = DroppedPathsToRows({typedAsIs, at("c.htm"), at("A"), at("A")}, reporter);
    EXPECT_EQ(rows, (Paths{typedAsIs, at("c.htm"), at("A/a.txt"), at("A/A1/deep.txt"), at("A/a.txt"),
                           at("A/A1/deep.txt")}));
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(FolderTree, StopEndsTheScan)
{
    // With stop already set, nothing is scanned.
    const std::atomic<bool> stop{true};
    EXPECT_TRUE(ScanFolderFiles(root(), "*", reporter, &stop).empty());
}

TEST(FolderScan, FolderThatIsGoneIsDroppedAndTheScanGoesOn)
{
    TempDir dir;
    dir.write("kept/one.txt", "x");
    RecordingReporter reporter;
    const std::string root = dir.path().string();
    // The missing folder is removed from the list, and its absence is not reported.
    ScanList scanList{root + "/gone/", root + "/"};
    AppendSubfolders(scanList, true, reporter);
    EXPECT_EQ(scanList, (Paths{root + "/", root + "/kept/"}));
    EXPECT_TRUE(reporter.reports.empty());
}

// Runs `body` on a thread with a stack of `bytes`, as a program under a small `ulimit -s` has.
template <class Body>
void OnSmallStack(std::size_t bytes, Body body)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create needs; body
    // is passed by address, which stays valid because the thread is joined before this function
    // returns.
    auto run = [](void* call) -> void* {
        (*static_cast<Body*>(call))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &body), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(FolderScan, ADeepTreeFitsASmallStackAndKeepsLevelOrder)
{
    constexpr int kDepth = 1000;
    TempDir dir;
    std::string deepest = dir.path().string() + "/";
    // Makes 1000 nested "d" folders; the next line adds a sibling "e" holding a file.
    for (int level = 0; level < kDepth; ++level)
        fs::create_directory(deepest += "d/");
    dir.write("e/f.txt", "x");
    // The deepest path must fit the path limit, so that only the stack depth is under test.
    ASSERT_LT(deepest.size(), kPathLimit);

    // In a child, so a stack overflow fails this test alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OnSmallStack(64 * 1024,
                             [&] {
                                 RecordingReporter reporter;
                                 ScanList scanList{dir.path().string() + "/"};
                                 AppendSubfolders(scanList, true, reporter);
                                 std::string expected = dir.path().string() + "/";
                                 // Expects the root, then level one ("d/" before "e/"), then one
                                 // "d/" deeper per entry: 1 + 1000 + 1 = 1002 entries.
                                 bool inOrder = scanList.size() == kDepth + 2 && scanList[0] == expected
                                                && scanList[1] == expected + "d/" && scanList[2] == expected + "e/";
                                 expected += "d/";
                                 for (std::size_t i = 3; inOrder && i < scanList.size(); ++i)
                                     inOrder = scanList[i] == (expected += "d/");
                                 // _Exit ends the child at once with the verdict as its exit code,
                                 // skipping gtest's own teardown.
                                 std::_Exit(inOrder && reporter.reports.empty() ? 0 : 1);
                             }),
                ::testing::ExitedWithCode(0), "");
}

TEST(ListFilesInFolder, NamesOnlyFilesHiddenIncludedMissingFolderEmpty)
{
    TempDir dir;
    for (const char* file : {"b", "a.txt", "~tmp.txt", ".h", "sub/inner.txt"})
        dir.write(file, "x");
    // Gives names only, in byte order, with hidden and "~" names included and subfolders left out.
    EXPECT_EQ(ListFilesInFolder(dir.path().string(), "*.*"), (Paths{".h", "a.txt", "b", "~tmp.txt"}));
    EXPECT_EQ(ListFilesInFolder(dir.path().string() + "/", "*.txt"), (Paths{"a.txt", "~tmp.txt"}));
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListFilesInFolder(dir.path().string() + "/missing", "*.*").empty());
}

TEST(IsExistingFile, OnlyRegularFilesAlsoThroughLinks)
{
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    fs::create_symlink(file, dir.path() / "link");
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_TRUE(IsExistingFile((dir.path() / "link").string()));
    // A folder is not a file, and a missing path is false.
    EXPECT_FALSE(IsExistingFile(dir.path().string()));
    EXPECT_FALSE(IsExistingFile((dir.path() / "none").string()));
}

struct NameCase {
    const char* name;
    const char* folder;
    bool unsupported;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class HasUnsupportedCharactersTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HasUnsupportedCharactersTest, Tells)
{
    EXPECT_EQ(HasUnsupportedCharacters(GetParam().folder), GetParam().unsupported);
}

// Control characters, DEL, the C1 range encoded as C2 80 to C2 9F, and bytes that do not form
// UTF-8 are unsupported; non-Latin letters, spaces and '?' are fine, and the first code after C1
// is allowed again.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasUnsupportedCharactersTest,
    ::testing::Values(NameCase{"Plain", "Reports 2021", false}, NameCase{"Cyrillic", "Данные", false},
                      NameCase{"Greek", "Ελληνικά", false}, NameCase{"Chinese", "中文", false},
                      NameCase{"QuestionMark", "what?", false}, NameCase{"Tab", "a\tb", true},
                      NameCase{"Escape", "a\x1b", true}, NameCase{"Delete", "a\x7f", true},
                      NameCase{"C1Control", "a\xc2\x85", true}, NameCase{"LastC1Control", "a\xc2\x9f", true},
                      NameCase{"FirstAfterC1", "a\xc2\xa0", false}, NameCase{"BrokenUtf8", "a\xff", true},
                      NameCase{"CutUtf8", "a\xd0", true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
