/*
 * Exercises ExportWorkbook, which packs a ResultsTable into a workbook file. Each test checks
 * three things: the returned outcome, the bytes left at the target path, and the listing of a
 * fresh TempDir. Because the folder starts empty, a listing of only Results.xlsx shows that no
 * temporary or partial file was left beside the target. Failures arrive as a thrown Failure whose
 * text is matched by substring. A preset stop flag drives the stopped path, and a per-process file
 * size limit drives the write-failure path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "ErrorReport.h"
#include "ExportWorkbook.h"
#include "FileSizeLimit.h"
#include "RecordingProgress.h"
#include "ResultsFixture.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::MakeResults;
using testing::TempDir;
using testing::RecordingProgress;

// Reads the whole file in binary mode; a path that cannot be opened yields an empty string,
// because the stream's buffer gives no characters.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists only the folder's top level, not its subfolders, and sorts the names so the comparison
// does not depend on the order the directory returns them.
std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ResultsTable SmallResults()
{
    // One group with an empty label and three rows whose counts are 1, 2 and 3.
    return MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "apple"}, {0, 2, "kiwi"}, {0, 3, "=="}});
}

TEST(ExportWorkbook, ReplacesAnExistingFileWithACompleteWorkbookAndLeavesNothingElse)
{
    TempDir dir;
    const std::string path = dir.write("Results.xlsx", "old content");
    RecordingProgress recorded;
    // No stop flag is given, so the export runs to the end and reports its progress into
    // `recorded`.
    const WorkbookOutcome outcome = ExportWorkbook(SmallResults(), path, &recorded, nullptr);
    const std::vector<int>& progress = recorded.values;
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.sheets, 1u);
    EXPECT_EQ(ReadAll(path).substr(0, 4), std::string("PK\x03\x04", 4));  // a zip package
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Results.xlsx"});
    ASSERT_FALSE(progress.empty());
    // The last progress value must be 100, so completion is reported as well as the intermediate
    // steps.
    EXPECT_EQ(progress.back(), 100);
}

TEST(ExportWorkbook, AFolderThatDoesNotExistFailsWithTheSystemsMessage)
{
    TempDir dir;
    // The parent folder does not exist, and ExportWorkbook is expected to fail rather than create
    // it.
    const std::string path = (dir.path() / "missing" / "Results.xlsx").string();
    try {
        ExportWorkbook(SmallResults(), path, nullptr, nullptr);
        FAIL() << "expected a failure";
    } catch (const Failure& e) {
        // The failure text must carry both the target path and the system's own message for the
        // missing folder.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(ExportWorkbook, AStoppedExportLeavesTheOldFileAndNoOther)
{
    TempDir dir;
    const std::string path = dir.write("Results.xlsx", "old content");
    // The flag is set before the call, so the export is asked to stop at its first check and must
    // not replace the old file.
    std::atomic<bool> stop{true};
    const WorkbookOutcome outcome = ExportWorkbook(SmallResults(), path, nullptr, &stop);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(ReadAll(path), "old content");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Results.xlsx"});
}

// The read-back check counts cells across many pieces of the unpacked sheet without
// missing or doubling one, so a sound large workbook passes it.
TEST(ExportWorkbook, ALargeWorkbookPassesItsOwnCheck)
{
    TempDir dir;
    std::vector<testing::FixtureRow> rows;
    // 100000 distinct words, for example i = 3 gives "23757w"; each row with i % 7 == 0 is
    // unchecked.
    for (std::uint64_t i = 0; i < 100000; ++i)
        rows.push_back({0, i, std::to_string(i * 7919) + "w", i % 7 != 0});
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountBefore, {""}, rows);
    const WorkbookOutcome outcome = ExportWorkbook(table, (dir.path() / "Results.xlsx").string(), nullptr, nullptr);
    // There is no try block here, so any Failure thrown by the read-back check ends the test as an
    // error.
    EXPECT_EQ(outcome.sheets, 1u);
}

// A disk that fills up while the file is packed: the old file must survive.
TEST(ExportWorkbook, AWriteFailureLeavesTheOldFileAndNoOther)
{
    TempDir dir;
    const std::string path = dir.write("Results.xlsx", "old content");
    std::vector<testing::FixtureRow> rows;
    // Longer words make the package far larger than the 20000-byte limit, so the write fails part
    // way through.
    for (std::uint64_t i = 0; i < 50000; ++i)
        rows.push_back({0, i, std::to_string(i * 7919) + "word"});
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);

    std::string failure;
    // The Failure is caught inside the body because WithFileSizeLimit restores the limit and the
    // SIGXFSZ handler only when the body returns normally.
    testing::WithFileSizeLimit(20000, [&] {
        try {
            ExportWorkbook(table, path, nullptr, nullptr);
        } catch (const Failure& e) {
            failure = e.what();
        }
    });

    // If nothing was thrown, `failure` stays empty and this find fails.
    EXPECT_NE(failure.find("Cannot write the workbook " + path + ": it came out incomplete"), std::string::npos)
        << failure;
    EXPECT_EQ(ReadAll(path), "old content");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Results.xlsx"});
}

struct LongValueCase {
    const char* name;
    std::string value;
    std::string leftOut;  // what the report says of the value, or empty when it is written
};

// Prints only the case name, so gtest never dumps a 40000-character value in its messages.
void PrintTo(const LongValueCase& c, std::ostream* os) { *os << c.name; }

class LongValue : public ::testing::TestWithParam<LongValueCase> {};

// Repeats one four-byte UTF-8 sequence `count` times; the cases below expect each copy to count as
// two characters, so 20000 copies give 40000.
std::string Emoji(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "\xF0\x9F\x98\x80";
    return text;
}

TEST_P(LongValue, IsWrittenWhenACellHoldsItAndOtherwiseLeftOutAndNamed)
{
    TempDir dir;
    const std::string path = (dir.path() / "Results.xlsx").string();
    // The long value goes in the first data row, which the expected report calls row 2.
    const ResultsTable table =
        MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, GetParam().value}, {0, 2, "kiwi"}});
    const WorkbookOutcome outcome = ExportWorkbook(table, path, nullptr, nullptr);
    // Exactly one cell is left out when the case names a report text, and none otherwise.
    EXPECT_EQ(outcome.leftOutCells, GetParam().leftOut.empty() ? 0u : 1u);
    if (!GetParam().leftOut.empty()) {
        EXPECT_NE(outcome.leftOutReport.find(GetParam().leftOut), std::string::npos) << outcome.leftOutReport;
    }
    // The workbook is written even when a cell is left out.
    EXPECT_TRUE(std::filesystem::exists(path));
}

using namespace std::string_literals;

// 32767 ASCII characters fit exactly, while 40000 do not. The 5000 NUL bytes, at seven characters
// each, become 35000 characters and so are left out. The 5000 control characters are written.
INSTANTIATE_TEST_SUITE_P(
    Export, LongValue,
    ::testing::Values(
        LongValueCase{"ascii_at_the_limit", std::string(32767, 'w'), ""},
        LongValueCase{"ascii_past_the_limit", std::string(40000, 'w'), "cell 1 of row 2 on sheet 1, 40000 characters"},
        LongValueCase{"control_characters", std::string(5000, '\x01'), ""},
        LongValueCase{"twenty_thousand_emoji", Emoji(20000), "cell 1 of row 2 on sheet 1, 40000 characters"},
        // Every NUL takes seven characters in the file, more than the writer takes.
        LongValueCase{"nuls_the_writer_cannot_take", std::string(5000, '\0'),
                      "need escaping, were left out of 1 cell(s); the first is cell 1 of row 2 on sheet 1, 5000 "
                      "characters"}));

}  // namespace
}  // namespace quorvane
