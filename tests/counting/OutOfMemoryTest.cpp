/*
 * Tests that a file too large for the memory left is reported by name and the run goes on. It
 * counts in a death-test child whose address space is capped at its current size plus 256 MiB. The
 * list puts a 512 MiB sparse file between two listings of a small file. The child exits 0 only
 * when the reports and rows match the expected text, in memory and through the database.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::RecordingReporter;
using testing::ThroughDatabase;

// Reads the first figure of /proc/self/statm, the program's size in pages, and multiplies by the
// page size; a failed read leaves pages at 0.
std::uint64_t AddressSpaceInUse()
{
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Counts with a quarter of a gigabyte of address space to spare, in a child process, and ends
// it with status 0 when the reports and rows are the expected ones.
[[noreturn]] void CountWithLittleMemory(const CountRequest& request, bool database,
                                        const WordDatabaseLocation& store, const std::string& expected)
{
    // Current use plus 256 << 20 bytes, i.e. 256 MiB; soft and hard limits are the same.
    const rlim_t limit = AddressSpaceInUse() + (rlim_t{256} << 20);
    const rlimit space{limit, limit};
    if (::setrlimit(RLIMIT_AS, &space) != 0)
        std::_Exit(2);
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 1};
    const ResultsTable table = RunCount(database ? ThroughDatabase(request, store) : request, context).table;
    std::string got;
    for (const ErrorReport& report : reports.reports)
        got += (report.procedure == Procedure::ReadFile ? "" : "not a file's failure: ") + report.description + "\n";
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        got += table.row(r).word + " " + std::to_string(table.row(r).count) + "\n";
    if (got != expected) {
        std::cerr << "got:\n" << got << "expected:\n" << expected;
        std::_Exit(1);
    }
    // _Exit ends the child at once, skipping destructors and exit handlers.
    std::_Exit(0);
}

class OutOfMemory : public ::testing::TestWithParam<bool> {};

TEST_P(OutOfMemory, NamesTheFileAndTheOtherFilesAreCounted)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit leaves";
#endif
    DataFolder data;
    // Half a gigabyte of zero bytes, one word, that takes no disk.
    const std::string huge = data.dir.write("huge.txt", "");
    // Extends the empty file to 512 MiB of zero bytes without writing them.
    ASSERT_EQ(::truncate(huge.c_str(), std::int64_t{512} << 20), 0);
    const std::string small = data.dir.write("small.txt", "pear apple pear\n");
    // small is listed twice, so pear is 2 × 2 = 4 and apple 2, shown in ascending count.
    const CountRequest request{{small, huge, small}, {Grouping::OneCount, Placement::CountAfter, true}};
    EXPECT_EXIT(CountWithLittleMemory(request, GetParam(), data.location,
                                      huge + ": not enough memory\napple 2\npear 4\n"),
                ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Methods, OutOfMemory, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Database" : "Text"); });

}  // namespace
}  // namespace quorvane
