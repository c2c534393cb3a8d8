/*
 * Checks how rows are sorted and filtered for display, and how a ResultsTable shows rows in a
 * chosen order. RowKeys is built over a table, and ArrangeRows and SortedRows return row places in
 * the count's order. setShownRows makes row, cell and mark access follow those places, while rowAt
 * and allRowCount still reach every row by place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CellText.h"
#include "ResultsTable.h"
#include "RowOrder.h"

namespace quorvane {
namespace {

using testing::CellText;

// A per-file count as a run leaves it: file, word, count in the count's order. Words
// repeat across files, one differs from another only by case, one only by an accent,
// and the counts 10 and 3 sort apart as numbers but not as text.
ResultsTable PerFileTable()
{
    ResultsTable table(Grouping::SeparateCounts, Placement::CountAfter);
    // b.txt is added before a.txt, so the count's order and the file-name order differ.
    const std::uint32_t b = table.addGroup("b.txt");
    const std::uint32_t a = table.addGroup("a.txt");
    table.appendRow(b, 1, "zebra");    // 0
    table.appendRow(b, 2, "apple");    // 1
    table.appendRow(b, 10, "Éclair");  // 2
    table.appendRow(a, 1, "cab");      // 3
    table.appendRow(a, 2, "zebra");    // 4
    table.appendRow(a, 3, "éclair");   // 5
    table.appendRow(a, 2, "ça");       // 6
    return table;
}

constexpr std::size_t kFilename = 0, kWord = 1, kCount = 2;

RowFilter Containing(std::string text, bool ignoreCase = true)
{
    RowFilter filter;
    filter.text = std::move(text);
    filter.ignoreCase = ignoreCase;
    return filter;
}

RowFilter AtLeast(std::uint64_t count, std::size_t length)
{
    RowFilter filter;
    filter.minimumCount = count;
    filter.minimumLength = length;
    return filter;
}

struct ArrangeCase {
    const char* name;
    RowArrangement arrangement;
    std::vector<std::uint32_t> shown;  // places in the count's order
};

void PrintTo(const ArrangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrangeRowsTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeRowsTest, ShowsTheRowsInTheirOrder)
{
    const ResultsTable table = PerFileTable();
    RowKeys keys(table);
    const std::optional<std::vector<std::uint32_t>> shown = ArrangeRows(keys, GetParam().arrangement);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, GetParam().shown);
}

// The counts are 1, 2, 10, 1, 2, 3, 2. By count, the 1s (0, 3) come first, then the 2s (1, 4, 6),
// then 3 and 10, with ties in place order. By word, "ça" precedes "cab", and "Éclair" precedes
// "éclair" by their bytes. "?a*" matches "cab" and "ça", so "ç" counts as one character. "*a" must
// end the word, so "cab" fails it. "ça" is 2 characters in 3 bytes, so a minimum length of 3 drops
// it.
const ArrangeCase kArrangeCases[] = {
    // Collation order: case ignored and accents kept first, then bytes; equal words keep
    // the count's order both ways.
    {"WordsInTheListsOrder", {kWord, false, {}}, {1, 6, 3, 2, 5, 0, 4}},
    {"WordsReversedKeepEqualOnesInTheCountsOrder", {kWord, true, {}}, {0, 4, 5, 2, 3, 6, 1}},
    {"CountsAsNumbers", {kCount, false, {}}, {0, 3, 1, 4, 6, 5, 2}},
    {"CountsAsNumbersReversed", {kCount, true, {}}, {2, 5, 1, 4, 6, 0, 3}},
    {"FileNamesAsShown", {kFilename, false, {}}, {3, 4, 5, 6, 0, 1, 2}},
    {"FileNamesReversed", {kFilename, true, {}}, {0, 1, 2, 3, 4, 5, 6}},
    {"TextInTheWordIgnoringCase", {std::nullopt, false, Containing("ÉCL")}, {2, 5}},
    {"TextInTheWordWithCaseKept", {std::nullopt, false, Containing("É", false)}, {2}},
    {"PatternWithQuestionMarkAndStar", {std::nullopt, false, Containing("?a*")}, {3, 6}},
    {"PatternMatchesTheWholeWord", {std::nullopt, false, Containing("*a")}, {0, 4, 6}},
    {"MinimumCount", {std::nullopt, false, AtLeast(2, 0)}, {1, 2, 4, 5, 6}},
    {"MinimumLengthInCharactersNotBytes", {std::nullopt, false, AtLeast(0, 3)}, {0, 1, 2, 3, 4, 5}},
    {"NothingMatches", {std::nullopt, false, Containing("q")}, {}},
    {"SortedThenFiltered", {kCount, true, AtLeast(2, 5)}, {2, 5, 1, 4}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArrangeRowsTest, ::testing::ValuesIn(kArrangeCases),
                         [](const ::testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

TEST(ArrangeRows, LargeCountsSortByTheirWholeValue)
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    const std::uint32_t all = table.addGroup("");
    // 5 and 65541 agree in their low 16 bits, and 65536 has none of them set, so only whole values
    // give 1, 4, 2, 0, 3.
    for (const std::uint64_t count : {70000ull, 5ull, 65541ull, 1ull << 40, 65536ull})
        table.appendRow(all, count, "w" + std::to_string(count));
    RowKeys keys(table);
    EXPECT_EQ(SortedRows(keys, 1, false), (std::vector<std::uint32_t>{1, 4, 2, 0, 3}));
    EXPECT_EQ(SortedRows(keys, 1, true), (std::vector<std::uint32_t>{3, 0, 2, 4, 1}));
}

// The optional columns sort as numbers: the shares as their counts, the range by files.
TEST(ArrangeRows, ShareAndRangeColumnsSortAsNumbers)
{
    // The rows count 1 in 10 files, 2 in 2 and 12 in 3. Range puts 10 files last, after 3, so it
    // sorts as a number.
    ResultsTable table(Grouping::OneCount, Placement::CountAfter, {.range = true, .share = true});
    const std::uint32_t all = table.addGroup("");
    table.appendRow(all, 1, "b", 10);
    table.appendRow(all, 2, "a", 2);
    table.appendRow(all, 12, "c", 3);
    table.setTotal(15);
    RowKeys keys(table);
    constexpr std::size_t kPercent = 2, kPerMillion = 3, kRange = 4;
    ASSERT_EQ(table.columns().size(), 5u);
    EXPECT_EQ(SortedRows(keys, kPercent, true), (std::vector<std::uint32_t>{2, 1, 0}));
    EXPECT_EQ(SortedRows(keys, kPerMillion, false), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(SortedRows(keys, kRange, false), (std::vector<std::uint32_t>{1, 2, 0}));
}

TEST(ArrangeRows, EveryRowInTheCountsOrderIsNoShownOrder)
{
    const ResultsTable table = PerFileTable();
    RowKeys keys(table);
    // No sort, and a filter that every row passes, both give every row in the count's order, which
    // ArrangeRows reports as no order at all.
    EXPECT_FALSE(ArrangeRows(keys, {}).has_value());
    EXPECT_FALSE(ArrangeRows(keys, {std::nullopt, false, AtLeast(1, 1)}).has_value());
}

TEST(ResultsTable, AShownOrderIsWhatRowsCellsAndMarksAddress)
{
    ResultsTable table = PerFileTable();
    // Shown row 0 is place 5, "éclair" in a.txt, and shown row 1 is place 0. A width of 6 for
    // seven bytes shows that cellWidth counts characters.
    table.setShownRows({5, 0});
    ASSERT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(table.allRowCount(), 7u);
    EXPECT_EQ(CellText(table, 0, kWord), "éclair");
    EXPECT_EQ(CellText(table, 0, kFilename), "a.txt");
    EXPECT_EQ(CellText(table, 1, kCount), "1");
    EXPECT_EQ(table.cellWidth(0, kWord), 6u);
    // Shown row 1 is place 0, so only that row's mark changes, and showAllRows keeps it.
    table.setChecked(1, false);
    EXPECT_FALSE(table.rowAt(0).checked);
    EXPECT_TRUE(table.rowAt(5).checked);

    table.showAllRows();
    EXPECT_TRUE(table.showsAllRows());
    ASSERT_EQ(table.rowCount(), 7u);
    EXPECT_EQ(CellText(table, 0, kWord), "zebra");
    EXPECT_FALSE(table.row(0).checked);
}

TEST(ResultsTable, RemovingShownRowsRemovesThoseRowsAndKeepsTheOthersOrder)
{
    ResultsTable table = PerFileTable();
    table.setShownRows({6, 2, 0, 4});
    // Shown rows 1 and 2 are places 2 and 0. The other rows keep their order, both shown and in
    // the count's order.
    table.removeRows(1, 2);  // "Éclair" and the first "zebra"
    std::vector<std::string> shown, all;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        shown.push_back(table.row(r).word);
    EXPECT_EQ(shown, (std::vector<std::string>{"ça", "zebra"}));
    EXPECT_EQ(table.row(1).count, 2u);
    for (std::size_t r = 0; r < table.allRowCount(); ++r)
        all.push_back(table.rowAt(r).word);
    EXPECT_EQ(all, (std::vector<std::string>{"apple", "cab", "zebra", "éclair", "ça"}));
}

TEST(ResultsTable, ClearingShowsAllRowsAgain)
{
    ResultsTable table = PerFileTable();
    // clearRows drops the shown order, so a row appended later is shown.
    table.setShownRows({1});
    table.clearRows();
    EXPECT_TRUE(table.showsAllRows());
    table.appendRow(table.addGroup("c.txt"), 4, "x");
    EXPECT_EQ(table.rowCount(), 1u);
}

}  // namespace
}  // namespace quorvane
