/*
 * Checks ResultsTable's columns and cell text, and WordTable's counting. Table tests build a
 * ResultsTable from a grouping, a placement and optionally the extra columns. They append rows to
 * a group made by addGroup, set the total, and read cells back by shown row and column through
 * CellText. WordTable tests add words of many lengths, then merge or absorb a second table and
 * read the counts back with forEach or drain.
 */
#include <gtest/gtest.h>

#include <map>

#include "CellText.h"
#include "ResultsTable.h"
#include "RunCount.h"
#include "WordTable.h"

namespace quorvane {
namespace {

using testing::CellText;

struct LayoutCase {
    Grouping grouping;
    Placement placement;
    std::vector<std::string> captions;
    std::vector<int> widths;
    std::vector<std::string> cells;  // of a row: file f.txt, count 7, word w
};

TEST(ResultsTable, ColumnsAndCellsFollowGroupingAndPlacement)
{
    // The cases pair each grouping with each placement. A per-file table leads with Filename at
    // 3000 twips and gives Count and Results 1500 each; a one-count table has no Filename column
    // and widens Results to 5500.
    const std::vector<LayoutCase> cases = {
        {Grouping::SeparateCounts, Placement::CountBefore, {"Filename", "Count", "Results"}, {3000, 1500, 1500},
         {"f.txt", "7", "w"}},
        {Grouping::SeparateCounts, Placement::CountAfter, {"Filename", "Results", "Count"}, {3000, 1500, 1500},
         {"f.txt", "w", "7"}},
        {Grouping::OneCount, Placement::CountBefore, {"Count", "Results"}, {1500, 5500}, {"7", "w"}},
        {Grouping::OneCount, Placement::CountAfter, {"Results", "Count"}, {5500, 1500}, {"w", "7"}},
    };
    for (const LayoutCase& c : cases) {
        ResultsTable table(c.grouping, c.placement);
        std::vector<std::string> captions;
        std::vector<int> widths;
        for (const ResultColumn& column : table.columns()) {
            captions.push_back(column.caption);
            widths.push_back(column.widthTwips);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(widths, c.widths);
        table.appendRow(table.addGroup("f.txt"), 7, "w");
        std::vector<std::string> cells;
        for (std::size_t col = 0; col < table.columns().size(); ++col)
            cells.push_back(CellText(table, 0, col));
        EXPECT_EQ(cells, c.cells);
        EXPECT_TRUE(table.row(0).checked);
    }
}

// shown lists range first, then share: {true, false} asks for Range alone, and {false, true} asks
// for Share % and Per Million.
struct OptionalColumnsCase {
    const char* name;
    Grouping grouping;
    Placement placement;
    ResultColumnsShown shown;
    std::vector<std::string> captions;
    std::vector<std::string> cells;  // of a row: file f.txt, count 3 of 4, word w, in 2 files
};

void PrintTo(const OptionalColumnsCase& c, std::ostream* os) { *os << c.name; }

class OptionalColumns : public ::testing::TestWithParam<OptionalColumnsCase> {};

TEST_P(OptionalColumns, FollowTheDesignedOnesAndShowTheRowsShareAndRange)
{
    const OptionalColumnsCase& c = GetParam();
    ResultsTable table(c.grouping, c.placement, c.shown);
    // Count 3 of a total of 4, in 2 files: the share is 75.0000 percent and 750000.00 per million,
    // and Range shows 2.
    table.appendRow(table.addGroup("f.txt"), 3, "w", 2);
    table.setTotal(4);
    std::vector<std::string> captions, cells;
    for (std::size_t col = 0; col < table.columns().size(); ++col) {
        captions.push_back(table.columns()[col].caption);
        cells.push_back(CellText(table, 0, col));
        EXPECT_EQ(table.cellWidth(0, col), cells.back().size()) << "column " << col;
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(cells, c.cells);
}

// Share columns always follow Count and Results, and Range comes last. A per-file table shows no
// Range column even when asked, as NoRangePerFile expects.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OptionalColumns,
    ::testing::Values(
        OptionalColumnsCase{"NoneByDefault", Grouping::OneCount, Placement::CountAfter, {}, {"Results", "Count"},
                            {"w", "3"}},
        OptionalColumnsCase{"ShareAndRange", Grouping::OneCount, Placement::CountAfter, {true, true},
                            {"Results", "Count", "Share %", "Per Million", "Range"},
                            {"w", "3", "75.0000", "750000.00", "2"}},
        OptionalColumnsCase{"RangeAloneWithTheCountFirst", Grouping::OneCount, Placement::CountBefore, {true, false},
                            {"Count", "Results", "Range"}, {"3", "w", "2"}},
        OptionalColumnsCase{"ShareOfOneFilesRowPerFile", Grouping::SeparateCounts, Placement::CountAfter,
                            {false, true}, {"Filename", "Results", "Count", "Share %", "Per Million"},
                            {"f.txt", "w", "3", "75.0000", "750000.00"}},
        OptionalColumnsCase{"NoRangePerFile", Grouping::SeparateCounts, Placement::CountBefore, {true, false},
                            {"Filename", "Count", "Results"}, {"f.txt", "3", "w"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
    const char* name;
    std::uint64_t count;
    std::uint64_t total;
    std::string percent;
    std::string perMillion;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class ShareCells : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareCells, AreRoundedHalfUpWithAFixedNumberOfDecimals)
{
    const ShareCase& c = GetParam();
    ResultsTable table(Grouping::OneCount, Placement::CountAfter, {false, true});
    table.appendRow(table.addGroup(""), c.count, "w");
    table.setTotal(c.total);
    EXPECT_EQ(CellText(table, 0, 2), c.percent);
    EXPECT_EQ(CellText(table, 0, 3), c.perMillion);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ShareCells,
    ::testing::Values(ShareCase{"Quarter", 1, 4, "25.0000", "250000.00"},
                      ShareCase{"Whole", 5, 5, "100.0000", "1000000.00"},
                      ShareCase{"ThirdRoundsDown", 1, 3, "33.3333", "333333.33"},
                      ShareCase{"TwoThirdsRoundUp", 2, 3, "66.6667", "666666.67"},
                      ShareCase{"HalfAtTheLastPlaceRoundsUp", 1, 2000000, "0.0001", "0.50"},
                      ShareCase{"TinyShareIsZero", 1, 3000000000ull, "0.0000", "0.00"},
                      ShareCase{"LargestCountsDoNotOverflow", 18446744073709551614ull, 18446744073709551615ull,
                                "100.0000", "1000000.00"},
                      ShareCase{"NoTotalNoShare", 0, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// TotalCaption words the caption by method: "Results (Total Word Count: n)" in memory and "Results
// - Word Count: n" through the database. clearRows puts "Results" back as the first caption.
TEST(ResultsTable, ClearingKeepsColumnsAndResetsTheFirstCaption)
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    table.setFirstCaption(TotalCaption(CountMethod::InMemory, 12));
    EXPECT_EQ(table.columns()[0].caption, "Results (Total Word Count: 12)");
    table.appendRow(table.addGroup(""), 12, "x");
    table.setTotal(12);
    table.clearRows();
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.total(), 0u);
    EXPECT_EQ(table.columns()[0].caption, "Results");
    EXPECT_EQ(table.columns()[1].caption, "Results");
    EXPECT_EQ(TotalCaption(CountMethod::Database, 5000000000ull), "Results - Word Count: 5000000000");
}

// Every occurrence the table holds: the sum of its counts.
std::uint64_t Occurrences(const WordTable& table)
{
    std::uint64_t total = 0;
    table.forEach([&](std::string_view, std::uint64_t count) { total += count; });
    return total;
}

TEST(WordTable, CountsMergesAndForgets)
{
    // Short words live in their slots, words over 16 bytes in the arena: cover both,
    // and the boundary, through growth and merging.
    const std::string sixteen(16, 's'), seventeen(17, 's');
    WordTable table;
    // Since 30000 is even, i % 30000 keeps the parity of i. Odd i give "w" plus an odd n, and even
    // i give the long prefix plus an even n, 30000 words in all. Each n below 10000 comes up four
    // times and the rest three times, so "w1" and "a-rather-long-word-0" count 4.
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i % 30000);
        table.add(i % 2 ? "w" + n : "a-rather-long-word-" + n);
    }
    // Eight bytes with a NUL inside: the word is kept by its length, not cut at the NUL.
    table.add(std::string("nul\0byte", 8));
    table.add(sixteen);
    table.add(seventeen);
    EXPECT_EQ(table.distinct(), 30003u);
    EXPECT_EQ(Occurrences(table), 100003u);

    WordTable other;
    other.add("w1", 5);
    other.add("a-rather-long-word-0", 7);
    other.add(seventeen);
    other.add("new");
    // merge adds the counts of equal words and brings in new ones: "w1" becomes 4 + 5, seventeen
    // becomes 1 + 1, and "new" raises the distinct count to 30004.
    table.merge(other);
    std::map<std::string, std::uint64_t> counts;
    table.forEach([&](std::string_view word, std::uint64_t count) { counts[std::string(word)] = count; });
    EXPECT_EQ(counts.size(), 30004u);
    EXPECT_EQ(counts["w1"], 4u + 5u);
    EXPECT_EQ(counts["a-rather-long-word-0"], 4u + 7u);
    EXPECT_EQ(counts[sixteen], 1u);
    EXPECT_EQ(counts[seventeen], 2u);
    EXPECT_EQ(counts["new"], 1u);
    EXPECT_EQ(counts[std::string("nul\0byte", 8)], 1u);

    table.clear();
    EXPECT_EQ(table.distinct(), 0u);
    EXPECT_EQ(Occurrences(table), 0u);
    table.add("again");
    EXPECT_EQ(table.distinct(), 1u);
}

// A huge word comes as a string of its own: it is counted with the same word given any
// other way, and reaches the rows without being copied.
TEST(WordTable, KeepsAWordHandedOverAsAStringWithoutCopying)
{
    const std::string word(100, 'h');
    WordTable table;
    table.add("short");
    table.add(word);
    table.add(std::string(word), 0, 0);
    WordTable other;
    other.add(std::string(word), 0, 0);
    other.add("short");
    // absorb takes in the other table's words; drain hands each one out as a string with its count
    // and leaves the table empty.
    table.absorb(other);
    std::map<std::string, std::uint64_t> counts;
    table.drain([&](std::string w, std::uint64_t count) { counts[std::move(w)] = count; });
    EXPECT_EQ(counts, (std::map<std::string, std::uint64_t>{{"short", 2}, {word, 3}}));
    EXPECT_EQ(table.distinct(), 0u);

    std::string handed = word;
    // This is the address of the string's bytes before the move. A moved 100-byte std::string
    // keeps its buffer, so finding the same address in drain shows the word was not copied.
    const char* bytes = handed.data();
    WordTable mine;
    mine.add(std::move(handed), 0, 0);
    mine.add(word);
    WordTable all;
    all.add("other");
    all.absorb(mine);
    all.drain([&](std::string w, std::uint64_t count) {
        if (w == word) {
            EXPECT_EQ(w.data(), bytes) << "the word was copied";
            EXPECT_EQ(count, 2u);
        }
    });
}

}  // namespace
}  // namespace quorvane
