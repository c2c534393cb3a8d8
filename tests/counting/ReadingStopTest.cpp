#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::RecordingReporter;
using testing::ThroughDatabase;

// Inputs that keep a reader busy without end, or nearly so.
enum class Source {
    FifoWithoutWriter,        // opening it waits for a writer that never comes
    DevZero,                  // a stream without end
    SparseFileWithoutSpaces,  // 64 GiB of zero bytes that take no disk: no split point anywhere
};

struct StopCase {
    const char* name;
    Source source;
    bool database;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStopCases[] = {
    {"FifoWithoutWriter_Text", Source::FifoWithoutWriter, false},
    {"FifoWithoutWriter_Database", Source::FifoWithoutWriter, true},
    {"DevZero_Text", Source::DevZero, false},
    {"DevZero_Database", Source::DevZero, true},
    {"SparseFileWithoutSpaces_Text", Source::SparseFileWithoutSpaces, false},
    {"SparseFileWithoutSpaces_Database", Source::SparseFileWithoutSpaces, true},
};

// A run on a thread of its own. Everything it uses lives here, shared with the thread,
// so a run that never ends can be left behind by the test.
struct StoppableRun {
    DataFolder data;
    RecordingReporter reports;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    ResultsTable table;
};

std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class ReadingStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ReadingStop, EndsSoonAfterTheStopWithNothingLeftBehind)
{
    const StopCase& c = GetParam();
    const auto run = std::make_shared<StoppableRun>();
    std::string path = "/dev/zero";
    if (c.source == Source::FifoWithoutWriter) {
        path = (run->data.dir.path() / "fifo").string();
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (c.source == Source::SparseFileWithoutSpaces) {
        path = run->data.dir.write("sparse.txt", "");
        ASSERT_EQ(::truncate(path.c_str(), std::int64_t{64} << 30), 0);
    }
    const std::size_t descriptors = OpenDescriptors();

    std::thread([run, path, database = c.database] {
        RunContext context{run->reports, nullptr, &run->stop, 0};
        const CountRequest request{{path}, {Grouping::OneCount, Placement::CountAfter, true}};
        ResultsTable table = (database ? RunCount(ThroughDatabase(request, run->data.location), context) : RunCount(request, context)).table;
        std::lock_guard lock(run->mutex);
        run->table = std::move(table);
        run->done = true;
        run->ended.notify_all();
    }).detach();

    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run->stop = true;
    // A stopped run looks at the flag every fraction of a second; this bound only
    // keeps a run that does not from holding the tests up.
    std::unique_lock lock(run->mutex);
    const bool ended = run->ended.wait_for(lock, std::chrono::seconds(10), [&] { return run->done; });
    if (!ended) {
        lock.unlock();
        // Let a reader that waits in open() go on, so the run can end after the test.
        if (c.source == Source::FifoWithoutWriter)
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the run did not end after the stop";
    }
    EXPECT_EQ(run->table.rowCount(), 0u);
    EXPECT_TRUE(run->reports.reports.empty());
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Sources, ReadingStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
