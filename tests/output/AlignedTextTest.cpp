/*
 * Checks AlignedText, which writes a ResultsTable as lines of cells. Each cell is padded to its
 * column's width and followed by a tab, and CR LF ends every line. Widths are counted in UTF-16
 * units, and unchecked rows are left out of the text. Also checks SaveAlignedText, which puts that
 * text in a file. Saving replaces an existing file whole, and a failure part way leaves the old
 * file as it was, with no other file left behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "AlignedText.h"
#include "AlignedTextString.h"
#include "ErrorReport.h"
#include "RunCount.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;
using testing::AlignedText;

// A one-group table with the count column first; the group's name is empty.
ResultsTable CountBeforeTable(const std::vector<std::pair<std::uint64_t, std::string>>& rows)
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    const auto group = table.addGroup("");
    for (const auto& [count, word] : rows)
        table.appendRow(group, count, word);
    return table;
}

// Binary mode keeps each CR LF as written.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AlignedText, PadsEveryCellToItsColumnAndEndsLinesWithTabCrLf)
{
    const ResultsTable table = CountBeforeTable({{3, "apple"}, {12, "kiwi"}});
    // Count is 5 wide from its header, and Results is 7 wide, longer than apple. So apple gets two
    // spaces and kiwi three.
    EXPECT_EQ(AlignedText(table),
              "Count\tResults\t\r\n"
              "3    \tapple  \t\r\n"
              "12   \tkiwi   \t\r\n");
}

TEST(AlignedText, UncheckedRowsAreLeftOutButStillSetTheWidths)
{
    // extraordinarily is 15 bytes, and the Results column is 15 wide even though its row is not
    // written.
    ResultsTable table = CountBeforeTable({{1, "a"}, {2, "extraordinarily"}});
    table.setChecked(1, false);
    EXPECT_EQ(AlignedText(table),
              "Count\tResults        \t\r\n"
              "1    \ta              \t\r\n");
}

TEST(AlignedText, ASortedOrFilteredListWritesItsShownRowsInTheirOrderUnderTheRunsTotal)
{
    ResultsTable table = CountBeforeTable({{1, "a"}, {2, "extraordinarily"}, {3, "cc"}, {4, "d"}});
    table.setFirstCaption(TotalCaption(CountMethod::InMemory, 10));
    table.setShownRows({3, 0, 2});
    table.setChecked(1, false);
    // The caption is 30 wide, so each count is padded to 30. Results stays 7 wide: extraordinarily
    // is not in the shown list and sets no width.
    EXPECT_EQ(AlignedText(table),
              "Results (Total Word Count: 10)\tResults\t\r\n"
              "4                             \td      \t\r\n"
              "3                             \tcc     \t\r\n");
}

TEST(AlignedText, EmptyResultsGiveTheHeaderOnly)
{
    ResultsTable table(Grouping::SeparateCounts, Placement::CountAfter);
    table.setFirstCaption(TotalCaption(CountMethod::InMemory, 0));
    // Three header cells under SeparateCounts with CountAfter (the caption, Results and Count) and
    // no rows.
    EXPECT_EQ(AlignedText(table), "Results (Total Word Count: 0)\tResults\tCount\t\r\n");
}

TEST(AlignedText, WidthsCountUtf16UnitsLikeTheResultsList)
{
    // é is one unit, 日本 two, an emoji outside the BMP two (a surrogate pair).
    const ResultsTable table = CountBeforeTable({{1, "é"}, {1, "日本"}, {1, "\xF0\x9F\x98\x80"}, {1, "abcdefg"}});
    // Padding to 7 units gives é 6 spaces, 日本 and the emoji 5 each, and abcdefg none.
    EXPECT_EQ(AlignedText(table),
              "Count\tResults\t\r\n"
              "1    \té      \t\r\n"
              "1    \t日本     \t\r\n"
              "1    \t\xF0\x9F\x98\x80     \t\r\n"
              "1    \tabcdefg\t\r\n");
}

TEST(SaveAlignedText, ReplacesAnExistingFileWhole)
{
    TempDir dir;
    // The old 10000 bytes are far longer than the new text, so writing over them in place would
    // leave old bytes at the end.
    const std::string path = dir.write("out.txt", std::string(10000, 'x'));
    const ResultsTable table = CountBeforeTable({{1, "one"}});
    SaveAlignedText(table, path);
    EXPECT_EQ(ReadAll(path), AlignedText(table));
}

TEST(SaveAlignedText, FolderThatDoesNotExistFailsWithTheSystemsMessage)
{
    TempDir dir;
    const std::string path = (dir.path() / "no-such-folder" / "out.txt").string();
    try {
        SaveAlignedText(CountBeforeTable({{1, "one"}}), path);
        FAIL() << "expected a failure";
    } catch (const Failure& e) {
        // Only the system's wording is looked for inside the message.
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

// A disk that fills up part way: the old file must survive and no temporary file remain.
TEST(SaveAlignedText, WriteFailurePartWayLeavesTheOldFileAlone)
{
    TempDir dir;
    const std::string path = dir.write("out.txt", "old content");
    std::vector<std::pair<std::uint64_t, std::string>> rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back({static_cast<std::uint64_t>(i), "word" + std::to_string(i)});
    const ResultsTable table = CountBeforeTable(rows);

    // The soft limit is lowered and the hard one kept, so the saved limit can be restored
    // afterwards.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 20000 rows of about 18 bytes each come to more than 300000 bytes, so the save runs past the
    // limit part way.
    small.rlim_cur = 100000;  // bytes: writes beyond fail with EFBIG
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        SaveAlignedText(table, path);
    } catch (const Failure&) {
        failed = true;
    }
    // The limit and the handler are restored before any check, so a failed check cannot leave
    // later tests under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadAll(path), "old content");
    // Only out.txt may remain, with no temporary file left from the failed save.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace quorvane
