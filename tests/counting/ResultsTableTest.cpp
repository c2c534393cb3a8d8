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

TEST(ResultsTable, ClearingKeepsColumnsAndResetsTheFirstCaption)
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    table.setFirstCaption(TotalCaption(CountMethod::InMemory, 12));
    EXPECT_EQ(table.columns()[0].caption, "Results (Total Word Count: 12)");
    table.appendRow(table.addGroup(""), 12, "x");
    table.clearRows();
    EXPECT_EQ(table.rowCount(), 0u);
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
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i % 30000);
        table.add(i % 2 ? "w" + n : "a-rather-long-word-" + n);
    }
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
    table.absorb(other);
    std::map<std::string, std::uint64_t> counts;
    table.drain([&](std::string w, std::uint64_t count) { counts[std::move(w)] = count; });
    EXPECT_EQ(counts, (std::map<std::string, std::uint64_t>{{"short", 2}, {word, 3}}));
    EXPECT_EQ(table.distinct(), 0u);

    std::string handed = word;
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
