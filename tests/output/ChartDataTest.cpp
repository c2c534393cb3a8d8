#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ChartData.h"
#include "ResultsFixture.h"

namespace quorvane {

bool operator==(const ChartBar& a, const ChartBar& b)
{
    return a.word == b.word && a.count == b.count && a.shortened == b.shortened;
}
void PrintTo(const ChartBar& bar, std::ostream* os) { *os << bar.word << (bar.shortened ? "...:" : ":") << bar.count; }

namespace {

using testing::FixtureRow;
using testing::MakeResults;

struct TopCase {
    const char* name;
    ResultsTable table;
    std::size_t topCount;
    std::vector<ChartBar> top;
    std::uint64_t wordCount;
    bool summed;
};

void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

ResultsTable OneCount(const std::vector<FixtureRow>& rows)
{
    return MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);
}

class TopWordsTable : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopWordsTable, MostFrequentMarkedWordsFirst)
{
    const ChartData data = MakeChartData(GetParam().table, GetParam().topCount);
    EXPECT_EQ(data.top, GetParam().top);
    EXPECT_EQ(data.wordCount, GetParam().wordCount);
    EXPECT_EQ(data.summedAcrossFiles, GetParam().summed);
}

INSTANTIATE_TEST_SUITE_P(
    Chart, TopWordsTable,
    ::testing::Values(
        TopCase{"empty_table", OneCount({}), 20, {}, 0, false},
        TopCase{"one_row", OneCount({{0, 7, "solo"}}), 20, {{"solo", 7}}, 1, false},
        // The list's own order (least frequent first) does not matter.
        TopCase{"descending_counts",
                OneCount({{0, 1, "a"}, {0, 5, "b"}, {0, 3, "c"}, {0, 9, "d"}}),
                3,
                {{"d", 9}, {"b", 5}, {"c", 3}},
                4,
                false},
        // Equal counts in byte order: upper case before lower, "é" (0xC3) after "z".
        TopCase{"ties_in_byte_order",
                OneCount({{0, 2, "\xC3\xA9t\xC3\xA9"}, {0, 2, "zebra"}, {0, 2, "Zebra"}, {0, 2, "apple"}, {0, 1, "x"}}),
                4,
                {{"Zebra", 2}, {"apple", 2}, {"zebra", 2}, {"\xC3\xA9t\xC3\xA9", 2}},
                5,
                false},
        TopCase{"ties_cut_at_n_keep_the_first_in_byte_order",
                OneCount({{0, 4, "d"}, {0, 4, "c"}, {0, 4, "b"}, {0, 4, "a"}}),
                2,
                {{"a", 4}, {"b", 4}},
                4,
                false},
        TopCase{"n_larger_than_rows", OneCount({{0, 1, "x"}, {0, 2, "y"}}), 50, {{"y", 2}, {"x", 1}}, 2, false},
        TopCase{"n_zero", OneCount({{0, 1, "x"}}), 0, {}, 1, false},
        // Cut before the "é" that would pass the limit, never inside it.
        TopCase{"long_word_cut_between_characters",
                OneCount({{0, 2, std::string(kMaxBarWordBytes - 1, 'a') + "\xC3\xA9z"},
                          {0, 1, std::string(kMaxBarWordBytes, 'b')}}),
                2,
                {{std::string(kMaxBarWordBytes - 1, 'a'), 2, true}, {std::string(kMaxBarWordBytes, 'b'), 1, false}},
                2,
                false},
        // Outputs write only marked rows, so the chart leaves the others out too.
        TopCase{"unmarked_rows_left_out",
                OneCount({{0, 100, "the", false}, {0, 5, "ark"}, {0, 3, "dove"}, {0, 50, "and", false}}),
                3,
                {{"ark", 5}, {"dove", 3}},
                2,
                false},
        TopCase{"all_rows_unmarked", OneCount({{0, 100, "the", false}}), 3, {}, 0, false},
        // One count per file: a word's counts in all files are added.
        TopCase{"files_summed",
                MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"a.txt", "b.txt"},
                            {{0, 3, "ark"}, {0, 4, "dove"}, {1, 5, "ark"}, {1, 1, "raven"}}),
                3,
                {{"ark", 8}, {"dove", 4}, {"raven", 1}},
                3,
                true},
        TopCase{"unmarked_row_of_a_file_not_added",
                MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"a.txt", "b.txt"},
                            {{0, 3, "ark"}, {1, 5, "ark", false}, {1, 4, "dove"}}),
                3,
                {{"dove", 4}, {"ark", 3}},
                2,
                true},
        // Rows of one file only, with the other file's rows unmarked: nothing was added.
        TopCase{"one_file_left_after_marks",
                MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"a.txt", "b.txt"},
                            {{0, 3, "ark"}, {1, 5, "ark", false}}),
                3,
                {{"ark", 3}},
                1,
                false}));

struct CurveCase {
    const char* name;
    std::vector<std::uint64_t> counts;  // in list order
    std::size_t maxPoints;
    std::vector<std::uint64_t> ranks;   // expected, when the curve is short enough to list
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

ResultsTable TableOfCounts(const std::vector<std::uint64_t>& counts)
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    table.addGroup("");
    for (std::size_t i = 0; i < counts.size(); ++i)
        table.appendRow(0, counts[i], std::to_string(i) + "w");
    return table;
}

std::vector<std::uint64_t> CountsThinnedTo(std::uint64_t rows)
{
    std::vector<std::uint64_t> counts;
    for (std::uint64_t i = 1; i <= rows; ++i)
        counts.push_back(rows / i + 1);  // roughly Zipf, with long runs of equal counts
    return counts;
}

class RankCurveTable : public ::testing::TestWithParam<CurveCase> {};

// Each point is a true rank with the count that rank has; ranks rise, the first and the
// last rank are kept, and there are never more points than asked for.
TEST_P(RankCurveTable, PointsAreRanksOfTheDescendingCounts)
{
    const CurveCase& c = GetParam();
    const ChartData data = MakeChartData(TableOfCounts(c.counts), 0, c.maxPoints);
    std::vector<std::uint64_t> descending = c.counts;
    std::sort(descending.begin(), descending.end(), std::greater<>());

    ASSERT_EQ(data.wordCount, c.counts.size());
    if (c.counts.empty()) {
        EXPECT_TRUE(data.curve.empty());
        return;
    }
    ASSERT_FALSE(data.curve.empty());
    EXPECT_LE(data.curve.size(), std::max<std::size_t>(c.maxPoints, 2));
    EXPECT_EQ(data.curve.front().rank, 1u);
    EXPECT_EQ(data.curve.back().rank, c.counts.size());
    for (std::size_t i = 0; i < data.curve.size(); ++i) {
        const RankPoint& p = data.curve[i];
        ASSERT_GE(p.rank, 1u);
        ASSERT_LE(p.rank, descending.size());
        EXPECT_EQ(p.count, descending[p.rank - 1]) << "rank " << p.rank;
        if (i > 0) {
            EXPECT_GT(p.rank, data.curve[i - 1].rank);
        }
    }
    if (!c.ranks.empty()) {
        std::vector<std::uint64_t> ranks;
        for (const RankPoint& p : data.curve)
            ranks.push_back(p.rank);
        EXPECT_EQ(ranks, c.ranks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chart, RankCurveTable,
    ::testing::Values(CurveCase{"empty", {}, 100, {}},
                      CurveCase{"one_row", {5}, 100, {1}},
                      CurveCase{"all_ranks_while_they_fit", {1, 4, 2, 4, 9}, 5, {1, 2, 3, 4, 5}},
                      CurveCase{"two_points_at_least", {1, 2, 3, 4, 5, 6, 7}, 1, {1, 7}},
                      // 1000^(k/3): 1, 10, 100, 1000.
                      CurveCase{"even_steps_of_log_rank", CountsThinnedTo(1000), 4, {1, 10, 100, 1000}},
                      // Ranks 1.58 and 2.51 round to 2 and 3; 3.98 to 4: none repeated.
                      CurveCase{"never_one_rank_twice", CountsThinnedTo(10000), 21, {}},
                      CurveCase{"hundred_thousand_rows", CountsThinnedTo(100000), kMaxCurvePoints, {}}));

// On the thinned tail, successive ranks grow by about the same factor.
TEST(RankCurve, TailIsSpreadEvenlyOnLogRank)
{
    const ChartData data = MakeChartData(TableOfCounts(CountsThinnedTo(100000)), 0, 200);
    ASSERT_EQ(data.curve.size(), 200u);
    const double expected = std::log(100000.0) / 199.0;
    for (std::size_t i = 100; i < data.curve.size(); ++i) {
        const double step = std::log(static_cast<double>(data.curve[i].rank))
                            - std::log(static_cast<double>(data.curve[i - 1].rank));
        EXPECT_NEAR(step, expected, 0.2 * expected) << "point " << i;
    }
}

}  // namespace
}  // namespace quorvane
