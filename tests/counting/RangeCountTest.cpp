/*
 * Tests the files figure of each row, the number of listed files holding its word, which is filled
 * when options.shown.range is set and is 0 otherwise. Each RangeCase writes its files, builds a
 * request with WriteRequest and runs under each entry of kMethods, and the rows must match
 * exactly. Two further tests check that stop words drop their rows only, and that a file counted
 * in pieces on several threads adds one to a word's file count.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::RecordingReporter;
using testing::ThroughDatabase;

// word, count, files holding it
using Row = std::tuple<std::string, std::uint64_t, std::uint32_t>;

std::vector<Row> Rows(const ResultsTable& table)
{
    std::vector<Row> rows;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        rows.emplace_back(table.row(r).word, table.row(r).count, table.row(r).files);
    return rows;
}

// How a fixture is counted: the in-memory method on one thread or on several (whose
// shares are merged), or the database method.
struct Method {
    const char* name;
    bool database;
    // 0 for the database method.
    unsigned threads;
};

void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

// Every fixture runs once per entry here.
const Method kMethods[] = {{"InMemoryOneThread", false, 1}, {"InMemoryThreeThreads", false, 3}, {"Database", true, 0}};

struct NamedFile {
    std::string name;  // empty: a file that is not there
    std::string bytes;
};

struct RangeCase {
    const char* name;
    std::vector<NamedFile> files;
    CountOptions options;
    std::vector<Row> rows;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Other options keep their defaults.
CountOptions Options(Grouping grouping, bool ignoreCase, bool range)
{
    CountOptions options;
    options.grouping = grouping;
    options.ignoreCase = ignoreCase;
    options.shown.range = range;
    return options;
}

const CountOptions kOneCount = Options(Grouping::OneCount, true, true);
const CountOptions kCaseKept = Options(Grouping::OneCount, false, true);
const CountOptions kSeparate = Options(Grouping::SeparateCounts, true, true);
const CountOptions kNotAsked = Options(Grouping::OneCount, true, false);

// Worked: blue is a 1 + b 2 + c 1 + d 1 + a again 1 = 6 in 5 files, since the repeated listing
// counts as a file; red is 2 + 2 = 4 in 2 files; green is 3 in 3.
const std::vector<NamedFile> kSeveralFiles = {
    {"a.txt", "red green blue red"}, {"b.txt", "Green BLUE blue"}, {"c.txt", "blue"},
    {"d.txt", "caf\xE9 blue"},  // not UTF-8: counted again as Windows-1252
    {"", ""},                   // not read: in no file's count
    {"a.txt", "red green blue red"},  // listed twice, counted twice
    {"e.txt", ""},
};

// Rows run in ascending count. In CaseKept, ties at 1 order by letters first, then capitals before
// small letters, and the rows per file are each 1. Under SeparateCounts, y has a row in each
// group, and each row's file count covers its own file only.
const RangeCase kRangeCases[] = {
    {"SeveralFiles", kSeveralFiles, kOneCount,
     {{"caf\xC3\xA9", 1, 1}, {"green", 3, 3}, {"red", 4, 2}, {"blue", 6, 5}}},
    {"CaseKept", {{"a.txt", "The the THE"}, {"b.txt", "the end"}, {"c.txt", "End the"}}, kCaseKept,
     {{"End", 1, 1}, {"end", 1, 1}, {"THE", 1, 1}, {"The", 1, 1}, {"the", 3, 3}}},
    {"SeparateCountsOneFileEach", {{"a.txt", "x y y"}, {"b.txt", "y"}}, kSeparate,
     {{"x", 1, 1}, {"y", 2, 1}, {"y", 1, 1}}},
    {"NotAsked", {{"a.txt", "x y y"}, {"b.txt", "y"}}, kNotAsked, {{"x", 1, 0}, {"y", 3, 0}}},
};

CountRequest WriteRequest(const DataFolder& data, const RangeCase& c)
{
    CountRequest request{{}, c.options};
    for (const NamedFile& f : c.files)
        request.files.push_back(f.name.empty() ? (data.dir.path() / "missing.txt").string()
                                               : data.dir.write("input/" + f.name, f.bytes));
    return request;
}

class RangeCount : public ::testing::TestWithParam<std::tuple<RangeCase, Method>> {};

TEST_P(RangeCount, EachRowHasTheNumberOfFilesHoldingItsWord)
{
    const auto& [c, method] = GetParam();
    DataFolder data;
    const CountRequest request = WriteRequest(data, c);
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, method.threads};
    const CountResult result = RunCount(method.database ? ThroughDatabase(request, data.location) : request, context);
    EXPECT_EQ(Rows(result.table), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RangeCount,
                         ::testing::Combine(::testing::ValuesIn(kRangeCases), ::testing::ValuesIn(kMethods)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The rows a stop-word list leaves out take their file counts with them.
TEST(RangeCount, StopWordsLeaveOutTheirRowsOnly)
{
    for (const Method& method : kMethods) {
        SCOPED_TRACE(method.name);
        DataFolder data;
        CountRequest request{{data.dir.write("a.txt", "the red"), data.dir.write("b.txt", "the blue red zed")},
                             kOneCount};
        // the and zed are dropped: red keeps 2 files, blue 1, and zed's file b still counts for
        // the other words.
        request.options.stopWordsFile = data.dir.write("stop.txt", "the\nzed\n");
        RecordingReporter reports;
        RunContext context{reports, nullptr, nullptr, method.threads};
        const CountResult result =
            RunCount(method.database ? ThroughDatabase(request, data.location) : request, context);
        EXPECT_EQ(Rows(result.table), (std::vector<Row>{{"blue", 1, 1}, {"red", 2, 2}}));
    }
}

// A large file is counted in pieces on several threads; it is still one file.
TEST(RangeCount, AFileCountedInPiecesCountsOnce)
{
    std::string big = "x";
    for (int i = 0; i < 2'000'000; ++i)
        big += "abc\r\n";
    DataFolder data;
    const CountRequest request{{data.dir.write("big.txt", big), data.dir.write("small.txt", "abc zzz")}, kOneCount};
    RecordingReporter reports;
    // Two threads, so the large file is counted in pieces.
    RunContext context{reports, nullptr, nullptr, 2};
    EXPECT_EQ(Rows(RunCount(request, context).table),
              (std::vector<Row>{{"xabc", 1, 1}, {"zzz", 1, 1}, {"abc", 2'000'000, 2}}));
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
}  // namespace quorvane
