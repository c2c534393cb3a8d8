#include <gtest/gtest.h>

#include "ResultsTable.h"
#include "WordTable.h"

namespace quorvane {
namespace {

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
            cells.push_back(table.cell(0, col));
        EXPECT_EQ(cells, c.cells);
        EXPECT_TRUE(table.row(0).checked);
    }
}

TEST(ResultsTable, ClearingKeepsColumnsAndResetsTheFirstCaption)
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    table.setFirstCaption(TextMethodCaption(12));
    EXPECT_EQ(table.columns()[0].caption, "Results (Total Word Count: 12)");
    table.appendRow(table.addGroup(""), 12, "x");
    table.clearRows();
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columns()[0].caption, "Results");
    EXPECT_EQ(table.columns()[1].caption, "Results");
    EXPECT_EQ(DatabaseMethodCaption(5000000000ull), "Results - Word Count: 5000000000");
}

TEST(WordTable, CountsMergesAndForgets)
{
    WordTable table;
    for (int i = 0; i < 100000; ++i)
        table.add("w" + std::to_string(i % 30000));
    table.add(std::string("nul\0byte", 8));
    EXPECT_EQ(table.distinct(), 30001u);
    EXPECT_EQ(table.total(), 100001u);

    WordTable other;
    other.add("w0", 5);
    other.add("new");
    table.merge(other);
    std::uint64_t w0 = 0, fresh = 0, nul = 0;
    table.forEach([&](std::string_view word, std::uint64_t count) {
        if (word == "w0") w0 = count;
        if (word == "new") fresh = count;
        if (word == std::string_view("nul\0byte", 8)) nul = count;
    });
    EXPECT_EQ(w0, 4u + 5u);
    EXPECT_EQ(fresh, 1u);
    EXPECT_EQ(nul, 1u);

    table.clear();
    EXPECT_EQ(table.distinct(), 0u);
    EXPECT_EQ(table.total(), 0u);
    table.add("again");
    EXPECT_EQ(table.distinct(), 1u);
}

}  // namespace
}  // namespace quorvane
