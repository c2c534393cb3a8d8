/*
 * Tests LayOutWorkbook by laying results out into a RecordingSink that notes each call as a
 * string: "sheet" for a new sheet, a cell address with quoted text or a bare number, "refused"
 * where the writer declines a value, and "width" with a column and size once a sheet is done. The
 * cases cover captions, the "=" rule, how empty values close up, unchecked rows, splitting at the
 * sheet's row limit, the cell limit in UTF-16 units, the left-out report, the stop flag and
 * progress. The returned WorkbookOutcome is checked alongside the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingProgress.h"
#include "RecordingSink.h"
#include "ResultsFixture.h"
#include "RunCount.h"
#include "WorkbookLayout.h"

namespace quorvane {
namespace {

using testing::MakeResults;
using testing::RecordingSink;
using Calls = std::vector<std::string>;
using testing::RecordingProgress;

// Lays a table out into a fresh sink and returns its calls; the outcome is copied out only when a
// pointer is given.
Calls LayOut(const ResultsTable& table, WorkbookLayoutOptions options = {}, WorkbookOutcome* outcome = nullptr)
{
    RecordingSink sink;
    const WorkbookOutcome result = LayOutWorkbook(table, sink, options);
    if (outcome)
        *outcome = result;
    return sink.calls;
}

// Width is the longest text in the column plus one: the caption "Results (Total Word Count: 15)"
// has 30 characters, giving column A 31, and "Results" gives B 8.
TEST(WorkbookLayout, OneCountCountFirstPutsCaptionsInRowOneAndCountsAsNumbers)
{
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountBefore, {""},
                                           {{0, 3, "apple"}, {0, 12, "kiwi"}}, TotalCaption(CountMethod::InMemory, 15));
    EXPECT_EQ(LayOut(table), (Calls{"sheet", "A1 \"Results (Total Word Count: 15)\"", "B1 \"Results\"", "A2 3",
                                    "B2 \"apple\"", "A3 12", "B3 \"kiwi\"", "width A 31", "width B 8"}));
}

// Only in value columns is each "=" dropped: "x=y=" becomes "xy", and "=7=" becomes "7", which is
// written as the number 7, while the file name keeps its "=".
TEST(WorkbookLayout, PerFileRowsLoseEqualsSignsOnlyOutsideTheFirstColumn)
{
    const ResultsTable table = MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"/data/a=b.txt"},
                                           {{0, 2, "x=y="}, {0, 1, "=7="}});
    EXPECT_EQ(LayOut(table), (Calls{"sheet", "A1 \"Filename\"", "B1 \"Results\"", "C1 \"Count\"",
                                    "A2 \"/data/a=b.txt\"", "B2 \"xy\"", "C2 2", "A3 \"/data/a=b.txt\"", "B3 7",
                                    "C3 1", "width A 14", "width B 8", "width C 6"}));
}

// A value that is nothing but "=" is not empty, so it takes its cell, which stays blank.
TEST(WorkbookLayout, EmptyValuesAreSkippedAndLaterOnesCloseUp)
{
    // Traced: in row 3 the empty value is skipped, so its count 4 moves into B3; in row 4 the
    // empty file name is skipped, "==" takes A4 and leaves it blank, and the count closes up into
    // B4.
    const ResultsTable table = MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"f", ""},
                                           {{0, 5, "w"}, {0, 4, ""}, {1, 3, "=="}});
    EXPECT_EQ(LayOut(table), (Calls{"sheet", "A1 \"Filename\"", "B1 \"Results\"", "C1 \"Count\"", "A2 \"f\"",
                                    "B2 \"w\"", "C2 5", "A3 \"f\"", "B3 4", "A4 \"\"", "B4 3", "width A 9",
                                    "width B 8", "width C 6"}));
}

// The first row's value is empty, so only the Filename and Count captions are written; the second
// row's "w" lands in C3, a column without caption.
TEST(WorkbookLayout, CaptionsAreWrittenOnlyForColumnsTheFirstRowFills)
{
    const ResultsTable table = MakeResults(Grouping::SeparateCounts, Placement::CountBefore, {"a.txt"},
                                           {{0, 2, ""}, {0, 1, "w"}});
    EXPECT_EQ(LayOut(table), (Calls{"sheet", "A1 \"Filename\"", "B1 \"Count\"", "A2 \"a.txt\"", "B2 2",
                                    "A3 \"a.txt\"", "B3 1", "C3 \"w\"", "width A 9", "width B 6", "width C 2"}));
}

// Unchecked rows keep their place: results row i goes to sheet row i + 2, so "b" is on row 3 and
// "d" on row 5, with rows 2 and 4 left empty.
TEST(WorkbookLayout, UncheckedRowsLeaveTheirSheetRowEmpty)
{
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                                           {{0, 1, "a", false}, {0, 2, "b"}, {0, 3, "c", false}, {0, 4, "d"}});
    EXPECT_EQ(LayOut(table), (Calls{"sheet", "A1 \"Results\"", "B1 \"Count\"", "A3 \"b\"", "B3 2", "A5 \"d\"",
                                    "B5 4", "width A 8", "width B 6"}));
}

TEST(WorkbookLayout, RowsPastTheLastSheetRowContinueOnNewSheetsUnderTheSameCaptions)
{
    std::vector<testing::FixtureRow> rows;
    for (std::uint64_t count = 1; count <= 5; ++count)
        rows.push_back({0, count, std::string(count, 'w')});
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);
    WorkbookLayoutOptions options;
    // Five rows at two per sheet make sheets of 2, 2 and 1 rows, each opening with the captions
    // and closing with its widths.
    options.sheetRows = 3;  // the caption row and two results rows
    WorkbookOutcome outcome;
    EXPECT_EQ(LayOut(table, options, &outcome),
              (Calls{"sheet", "A1 \"Results\"", "B1 \"Count\"", "A2 \"w\"", "B2 1", "A3 \"ww\"", "B3 2",
                     "width A 8", "width B 6",
                     "sheet", "A1 \"Results\"", "B1 \"Count\"", "A2 \"www\"", "B2 3", "A3 \"wwww\"", "B3 4",
                     "width A 8", "width B 6",
                     "sheet", "A1 \"Results\"", "B1 \"Count\"", "A2 \"wwwww\"", "B2 5", "width A 8",
                     "width B 6"}));
    EXPECT_EQ(outcome.sheets, 3u);
}

// Only two rows are checked: the one at index limit − 2 lands on the last sheet row, 1048576, and
// the next one overflows to row 2 of a second sheet.
TEST(WorkbookLayout, TheRealSheetEndsAfterItsMillionthRow)
{
    std::vector<testing::FixtureRow> rows(kSheetRowLimit, {0, 1, "w", false});
    rows[kSheetRowLimit - 2].checked = true;  // the last row of the first sheet
    rows[kSheetRowLimit - 1].checked = true;  // the first of the second
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);
    const Calls calls = LayOut(table);
    EXPECT_EQ(calls, (Calls{"sheet", "A1 \"Results\"", "B1 \"Count\"", "A1048576 \"w\"", "B1048576 1",
                            "width A 8", "width B 6", "sheet", "A1 \"Results\"", "B1 \"Count\"", "A2 \"w\"",
                            "B2 1", "width A 8", "width B 6"}));
}

TEST(WorkbookLayout, EmptyResultsGiveOneEmptySheet)
{
    // Even with nothing to lay out, a sheet is opened, but it gets no captions and no widths.
    EXPECT_EQ(LayOut(ResultsTable(Grouping::OneCount, Placement::CountAfter)), (Calls{"sheet"}));
}

struct LimitCase {
    const char* name;
    std::string value;
    bool written;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class CellLimit : public ::testing::TestWithParam<LimitCase> {};

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kEmoji = "\xF0\x9F\x98\x80";  // two UTF-16 units

// The limit is the spreadsheet's, on the text as the cell holds it: however the writer
// escapes it, and counting what takes two UTF-16 units as two.
TEST_P(CellLimit, HoldsValuesOfUpTo32767Utf16Units)
{
    const ResultsTable table =
        MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, GetParam().value}, {0, 2, "kiwi"}});
    // With a sink that refuses nothing, only the layout's cell limit decides whether the value is
    // written.
    RecordingSink sink(std::string::npos);  // a writer that takes anything
    const WorkbookOutcome outcome = LayOutWorkbook(table, sink, {});
    const bool written = std::find(sink.calls.begin(), sink.calls.end(), "A2 \"" + GetParam().value + "\"") !=
                         sink.calls.end();
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(outcome.leftOutCells, GetParam().written ? 0u : 1u);
    // The row after a left-out value is still written, so leaving a value out does not end the
    // layout.
    EXPECT_NE(std::find(sink.calls.begin(), sink.calls.end(), "A3 \"kiwi\""), sink.calls.end());
}

// In units: 32767 ASCII bytes are 32767 units; 16383 emoji at two units each plus "w" make 32767;
// 16384 emoji make 32768, one over. The 5000 control characters count one unit each, however much
// longer the writer's escaping makes them.
INSTANTIATE_TEST_SUITE_P(
    Layout, CellLimit,
    ::testing::Values(LimitCase{"ascii_at_the_limit", std::string(32767, 'w'), true},
                      LimitCase{"ascii_past_the_limit", std::string(32768, 'w'), false},
                      LimitCase{"control_characters_count_once", std::string(5000, '\x01'), true},
                      LimitCase{"emoji_at_the_limit", Repeated(kEmoji, 16383) + "w", true},
                      LimitCase{"emoji_past_the_limit", Repeated(kEmoji, 16384), false},
                      LimitCase{"twenty_thousand_emoji", Repeated(kEmoji, 20000), false}));

// The row of 40000 characters is over the cell limit, so it is never offered to the writer and
// gets no A4 call at all; the two longer than 8 bytes are offered and refused.
TEST(WorkbookLayout, LeftOutValuesLeaveTheirCellEmptyAndEachKindIsReportedOnce)
{
    const ResultsTable table =
        MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                    {{0, 1, "short"}, {0, 2, "much too long"}, {0, 3, std::string(40000, 'w')}, {0, 4, "also too long"}});
    RecordingSink sink(8);  // a writer that cannot take more than 8 bytes
    const WorkbookOutcome outcome = LayOutWorkbook(table, sink, {});
    EXPECT_EQ(sink.calls, (Calls{"sheet", "A1 \"Results\"", "B1 \"Count\"", "A2 \"short\"", "B2 1", "A3 refused",
                                 "B3 2", "B4 3", "A5 refused", "B5 4", "width A 8", "width B 6"}));
    EXPECT_EQ(outcome.leftOutCells, 3u);
    // The report gives each kind once with its count and its first cell, and lists the cell-limit
    // kind before the writer's, though the writer's first refusal comes on an earlier row.
    EXPECT_EQ(outcome.leftOutReport,
              "Values longer than a spreadsheet cell holds were left out of 1 cell(s); the first is cell 1 of row 4 "
              "on sheet 1, 40000 characters. Values the workbook writer cannot take, as too many of their characters "
              "need escaping, were left out of 2 cell(s); the first is cell 1 of row 3 on sheet 1, 13 characters.");
}

TEST(WorkbookLayout, ASetStopFlagEndsTheLayoutBeforeAnyRow)
{
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "a"}});
    std::atomic<bool> stop{true};
    WorkbookLayoutOptions options;
    options.stop = &stop;
    WorkbookOutcome outcome;
    // Stopped before the first row: the captions are written, but no rows and no widths.
    EXPECT_EQ(LayOut(table, options, &outcome), (Calls{"sheet", "A1 \"Results\"", "B1 \"Count\""}));
    EXPECT_TRUE(outcome.stopped);
}

// 20000 rows give enough steps for several reports; the values must start at 0, end at progressEnd
// (90), and rise strictly, so no value is sent twice.
TEST(WorkbookLayout, ProgressRisesOncePerChangeToItsEnd)
{
    std::vector<testing::FixtureRow> rows(20000, {0, 1, "w"});
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);
    RecordingProgress progress;
    const std::vector<int>& seen = progress.values;
    WorkbookLayoutOptions options;
    options.progress = &progress;
    options.progressEnd = 90;
    LayOut(table, options);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 90);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
}

}  // namespace
}  // namespace quorvane
