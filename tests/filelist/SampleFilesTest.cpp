/*
 * Tests the record of sample files kept beside the program. RecordSampleFiles lists the files
 * directly inside a Samples folder, and LoadSampleFiles turns a record back into the paths not yet
 * listed. A record is the full paths in sorted order, joined by bars with any bar inside a path
 * doubled, then scrambled with kSampleRecordKey; Unscrambled exposes that text.
 * IsEarlierSampleRecord is expected to flag a record with undoubled bars only when the program
 * folder holds a bar. The fixture repeats its tests for a plain folder and for folders containing
 * bars.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "KeyScramble.h"
#include "SampleFiles.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;
using Paths = std::vector<std::string>;

// Undoes the scrambling so tests can compare the plain record text.
std::string Unscrambled(const std::string& record) { return DecodeWithKey(record, kSampleRecordKey); }

// The program's folder, below a private one: plain, or with bars anywhere in it.
struct ProgramFolderCase {
    const char* name;
    const char* folder;
};

void PrintTo(const ProgramFolderCase& c, std::ostream* out) { *out << c.name; }

class SamplesBesideProgram : public ::testing::TestWithParam<ProgramFolderCase> {
protected:
    void SetUp() override
    {
        // b.htm is written before a.txt, so the expected order cannot come from creation order.
        // The file in Sub checks that subfolders are not recorded.
        dir.write(std::string(GetParam().folder) + "/Samples/b.htm", "<p>b</p>");
        dir.write(std::string(GetParam().folder) + "/Samples/a.txt", "a");
        dir.write(std::string(GetParam().folder) + "/Samples/Sub/ignored.txt", "x");
    }
    std::string program() const { return dir.path().string() + "/" + GetParam().folder; }
    std::string sample(const std::string& name) const { return program() + "/Samples/" + name; }

    TempDir dir;
};

TEST_P(SamplesBesideProgram, LoadingAddsEachRecordedFileOnce)
{
    const std::string record = RecordSampleFiles(program());
    const Paths first = LoadSampleFiles(record, {});
    EXPECT_EQ(first, (Paths{sample("a.txt"), sample("b.htm")}));
    // Passing the first result in as the rows already listed yields nothing, so a record adds each
    // file at most once.
    EXPECT_TRUE(LoadSampleFiles(record, first).empty());
}

TEST_P(SamplesBesideProgram, ExactTextAlreadyListedIsSkippedOtherCaseIsNot)
{
    std::string upper = sample("a.txt");
    // Replaces the last five characters, a.txt, with A.TXT, which gives the same path in a
    // different case.
    upper.replace(upper.size() - 5, 5, "A.TXT");
    const Paths rows{"/elsewhere/x.txt", sample("a.txt"), upper};
    // Only an exact match with a listed row is skipped, so the upper-case row does not stop a.txt
    // from being added.
    EXPECT_EQ(LoadSampleFiles(RecordSampleFiles(program()), rows), (Paths{sample("b.htm")}));
    EXPECT_EQ(LoadSampleFiles(RecordSampleFiles(program()), {upper}), (Paths{sample("a.txt"), sample("b.htm")}));
}

TEST_P(SamplesBesideProgram, DeletedSampleIsSkippedSilently)
{
    const std::string record = RecordSampleFiles(program());
    // The file is removed after recording, so the record still names it, and loading just drops
    // it.
    std::filesystem::remove(sample("a.txt"));
    EXPECT_EQ(LoadSampleFiles(record, {}), (Paths{sample("b.htm")}));
}

TEST_P(SamplesBesideProgram, OnlyARecordEarlierVersionsCouldNotReadBackIsMadeAgain)
{
    const std::string joined = sample("a.txt") + "|" + sample("b.htm");
    // Undoubled bars only read back differently when the folder contains a bar, so only then is
    // the record flagged.
    const bool holdsBar = std::string_view(GetParam().folder).find('|') != std::string_view::npos;
    const std::string earlier = EncodeWithKey(joined, kSampleRecordKey);
    EXPECT_EQ(IsEarlierSampleRecord(earlier, program()), holdsBar);
    EXPECT_FALSE(IsEarlierSampleRecord(RecordSampleFiles(program()), program()));
    // A record of one path is not flagged, even when that path holds bars.
    EXPECT_FALSE(IsEarlierSampleRecord(EncodeWithKey(sample("a.txt"), kSampleRecordKey), program()));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SamplesBesideProgram,
    ::testing::Values(ProgramFolderCase{"Plain", "program"}, ProgramFolderCase{"Bar", "tools|program"},
                      ProgramFolderCase{"BarsEverywhere", "|a||b|/c|"}),
    [](const ::testing::TestParamInfo<ProgramFolderCase>& info) { return std::string(info.param.name); });

TEST(SampleRecord, FullPathsJoinedByBarsScrambledWithBarsInPathsDoubled)
{
    TempDir dir;
    // The folder x|y and the file name 0| put single bars into paths, including one right before a
    // joining bar.
    for (const char* file : {"plain/Samples/b.htm", "plain/Samples/a.txt", "x|y/Samples/a.txt", "x|y/Samples/0|"})
        dir.write(file, "x");
    const std::string root = dir.path().string();
    EXPECT_EQ(Unscrambled(RecordSampleFiles(root + "/plain")),
              root + "/plain/Samples/a.txt|" + root + "/plain/Samples/b.htm");
    const std::string barred = RecordSampleFiles(root + "/x|y");
    // Each bar in a path is doubled, so 0| becomes 0||, and with the joining bar that gives three
    // in a row. Sorted order puts 0| before a.txt.
    EXPECT_EQ(Unscrambled(barred), root + "/x||y/Samples/0|||" + root + "/x||y/Samples/a.txt");
    // Loading undoes the doubling and gives back the real paths.
    EXPECT_EQ(LoadSampleFiles(barred, {}), (Paths{root + "/x|y/Samples/0|", root + "/x|y/Samples/a.txt"}));
}

TEST(SampleRecord, EmptyWhenTheFolderIsMissingOrEmpty)
{
    TempDir dir;
    EXPECT_EQ(RecordSampleFiles(dir.path().string()), "");
    std::filesystem::create_directory(dir.path() / "Samples");
    EXPECT_EQ(RecordSampleFiles(dir.path().string()), "");
}

TEST(SampleRecord, PathRecordedTwiceIsAddedOnce)
{
    TempDir dir;
    const std::string path = dir.write("Samples/a.txt", "a");
    const std::string twice = EncodeWithKey(path + "|" + path, kSampleRecordKey);
    // Duplicates within one record are dropped as well as paths that are already listed.
    EXPECT_EQ(LoadSampleFiles(twice, {}), (Paths{path}));
}

TEST(SampleRecord, MissingOrEmptyRecordAddsNothing)
{
    // Both cases add nothing here only because no file named like the missing record's text exists
    // in the current folder; the next test shows that case.
    EXPECT_TRUE(LoadSampleFiles(std::nullopt, {}).empty());
    EXPECT_TRUE(LoadSampleFiles(std::string(), {}).empty());
}

TEST(SampleRecord, MissingRecordIsReadAsTheWordFalse)
{
    // The unscrambled word is taken as one path; a file by that name is loaded.
    TempDir dir;
    // Only the five-character length of the unscrambled constant is checked, not its text.
    const std::string decoded = Unscrambled(kMissingSampleRecord);
    ASSERT_EQ(decoded.size(), 5u);
    const std::string cwd = std::filesystem::current_path().string();
    // The decoded word is a relative path, so the current folder is switched to the temporary one
    // and switched back before the final assertion.
    std::filesystem::current_path(dir.path());
    dir.write(decoded, "x");
    const Paths rows = LoadSampleFiles(std::nullopt, {});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(rows, (Paths{decoded}));
}

TEST(BuiltSamples, AreRecordedAndLoadedOnceEachOfEveryKind)
{
    // Uses the folder given by the QUORVANE_PROGRAM_FOLDER macro, so the samples built with the
    // program are the ones checked.
    const std::string samples = std::string(QUORVANE_PROGRAM_FOLDER) + "/Samples/";
    const std::string record = RecordSampleFiles(QUORVANE_PROGRAM_FOLDER);
    const Paths rows = LoadSampleFiles(record, {});
    EXPECT_EQ(rows, (Paths{samples + "lighthouse-keeper.txt", samples + "river-cafe-utf8-bom.txt",
                           samples + "tide-tables.htm", samples + "winter-garden-utf16.txt"}));
    EXPECT_TRUE(LoadSampleFiles(record, rows).empty());
}

TEST(IsListed, ExactAndCaseSensitive)
{
    const Paths rows{"/a/x.txt", "/a/y.txt"};
    EXPECT_TRUE(IsListed(rows, "/a/y.txt"));
    EXPECT_FALSE(IsListed(rows, "/a/Y.txt"));
    EXPECT_FALSE(IsListed(rows, "/a/y.tx"));
    // An empty list never matches, not even the empty path.
    EXPECT_FALSE(IsListed({}, ""));
}

}  // namespace
}  // namespace quorvane
