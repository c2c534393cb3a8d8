#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KeyScramble.h"
#include "SampleFiles.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;
using Paths = std::vector<std::string>;

std::string Unscrambled(const std::string& record) { return DecodeWithKey(record, kSampleRecordKey); }

class SamplesBesideProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("Samples/b.htm", "<p>b</p>");
        dir.write("Samples/a.txt", "a");
        dir.write("Samples/Sub/ignored.txt", "x");
    }
    std::string program() const { return dir.path().string(); }
    std::string sample(const std::string& name) const { return program() + "/Samples/" + name; }

    TempDir dir;
};

TEST_F(SamplesBesideProgram, RecordHoldsFullPathsJoinedByBarsScrambled)
{
    EXPECT_EQ(Unscrambled(RecordSampleFiles(program())), sample("a.txt") + "|" + sample("b.htm"));
}

TEST(SampleRecord, EmptyWhenTheFolderIsMissingOrEmpty)
{
    TempDir dir;
    EXPECT_EQ(RecordSampleFiles(dir.path().string()), "");
    std::filesystem::create_directory(dir.path() / "Samples");
    EXPECT_EQ(RecordSampleFiles(dir.path().string()), "");
}

TEST_F(SamplesBesideProgram, LoadingAddsEachRecordedFileOnce)
{
    const std::string record = RecordSampleFiles(program());
    const Paths first = LoadSampleFiles(record, {});
    EXPECT_EQ(first, (Paths{sample("a.txt"), sample("b.htm")}));
    EXPECT_TRUE(LoadSampleFiles(record, first).empty());
}

TEST_F(SamplesBesideProgram, ExactTextAlreadyListedIsSkippedOtherCaseIsNot)
{
    std::string upper = sample("a.txt");
    upper.replace(upper.size() - 5, 5, "A.TXT");
    const Paths rows{"/elsewhere/x.txt", sample("a.txt"), upper};
    EXPECT_EQ(LoadSampleFiles(RecordSampleFiles(program()), rows), (Paths{sample("b.htm")}));
    EXPECT_EQ(LoadSampleFiles(RecordSampleFiles(program()), {upper}), (Paths{sample("a.txt"), sample("b.htm")}));
}

TEST_F(SamplesBesideProgram, DeletedSampleIsSkippedSilently)
{
    const std::string record = RecordSampleFiles(program());
    std::filesystem::remove(sample("a.txt"));
    EXPECT_EQ(LoadSampleFiles(record, {}), (Paths{sample("b.htm")}));
}

TEST_F(SamplesBesideProgram, PathRecordedTwiceIsAddedOnce)
{
    const std::string twice = EncodeWithKey(sample("a.txt") + "|" + sample("a.txt"), kSampleRecordKey);
    EXPECT_EQ(LoadSampleFiles(twice, {}), (Paths{sample("a.txt")}));
}

TEST(SampleRecord, MissingOrEmptyRecordAddsNothing)
{
    EXPECT_TRUE(LoadSampleFiles(std::nullopt, {}).empty());
    EXPECT_TRUE(LoadSampleFiles(std::string(), {}).empty());
}

TEST(SampleRecord, MissingRecordIsReadAsTheWordFalse)
{
    // The unscrambled word is taken as one path; a file by that name is loaded.
    TempDir dir;
    const std::string decoded = Unscrambled(kMissingSampleRecord);
    ASSERT_EQ(decoded.size(), 5u);
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    dir.write(decoded, "x");
    const Paths rows = LoadSampleFiles(std::nullopt, {});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(rows, (Paths{decoded}));
}

TEST(BuiltSamples, AreRecordedAndLoadedOnceEachOfEveryKind)
{
    const std::string samples = std::string(QUORVANE_PROGRAM_FOLDER) + "/Samples/";
    const std::string record = RecordSampleFiles(QUORVANE_PROGRAM_FOLDER);
    const Paths rows = LoadSampleFiles(record, {});
    EXPECT_EQ(rows, (Paths{samples + "lighthouse-keeper.txt", samples + "river-cafe-utf8-bom.txt",
                           samples + "tide-tables.htm", samples + "winter-garden-utf16.txt"}));
    EXPECT_TRUE(LoadSampleFiles(record, rows).empty());
}

TEST(ListViewHasText, ExactAndCaseSensitive)
{
    const Paths rows{"/a/x.txt", "/a/y.txt"};
    EXPECT_TRUE(ListViewHasText(rows, "/a/y.txt"));
    EXPECT_FALSE(ListViewHasText(rows, "/a/Y.txt"));
    EXPECT_FALSE(ListViewHasText(rows, "/a/y.tx"));
    EXPECT_FALSE(ListViewHasText({}, ""));
}

}  // namespace
}  // namespace quorvane
