/*
 * Tests how ExportResults treats its target path in every format. An existing file must be
 * replaced whole, keeping its permission bits, with no temporary left behind; a stop during export
 * must leave the file untouched. For FIFOs, a workbook is refused before blocking, while text
 * formats stream into the pipe. StopOnProgress ties progress reports to the stop flag, so the stop
 * arrives while rows are being written.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ErrorReport.h"
#include "ExportResults.h"
#include "ResultsFixture.h"
#include "StopFlag.h"
#include "TempDir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::FixtureRow;
using testing::MakeResults;
using testing::FileBytes;
using testing::TempDir;

// Row i gets count i + 1 and word "w" plus i. For example, Rows(3) gives w0 1, w1 2 and w2 3,
// which is why the replace test looks for "w2".
ResultsTable Rows(std::size_t count)
{
    std::vector<FixtureRow> rows;
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({0, i + 1, "w" + std::to_string(i)});
    return MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, rows);
}

// Sets the stop flag the first time it hears of progress.
class StopOnProgress : public ProgressSink {
public:
    explicit StopOnProgress(std::atomic<bool>& stop) : stop_(stop) {}
    // Records every percent and sets the flag on each call; the first call is what stops the
    // export.
    void setProgress(int percent) override
    {
        values.push_back(percent);
        stop_ = true;
    }
    std::vector<int> values;

private:
    // Held by reference, so the flag must outlive this sink.
    std::atomic<bool>& stop_;
};

class EveryFormat : public ::testing::TestWithParam<ExportFormat> {};

TEST_P(EveryFormat, ReplacesAFileWholeKeepingItsMode)
{
    TempDir dir;
    const std::string path = dir.write("results", "old");
    ::chmod(path.c_str(), 0640);
    ExportOptions options;
    options.format = GetParam();
    const ExportOutcome outcome = ExportResults(Rows(3), path, options);
    EXPECT_FALSE(outcome.stopped);
    struct stat info {};
    ::stat(path.c_str(), &info);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    const std::string bytes = FileBytes(path);
    EXPECT_NE(bytes, "old");
    // An XLSX workbook is a zip archive, so it starts with "PK"; the text formats must contain the
    // last word, "w2".
    if (GetParam() == ExportFormat::Xlsx)
        EXPECT_EQ(bytes.substr(0, 2), "PK");
    else
        EXPECT_NE(bytes.find("w2"), std::string::npos) << bytes;
    // Exactly one entry, the results file; any leftover temporary would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a temporary was left";
}

TEST_P(EveryFormat, AStopLeavesTheFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.write("results", "old");
    std::atomic<bool> stop{false};
    StopOnProgress progress(stop);
    ExportOptions options;
    options.format = GetParam();
    options.progress = &progress;
    options.stop = &stop;
    // Enough rows for the stop to be seen between them.
    const ExportOutcome outcome = ExportResults(Rows(3 * kRowsPerStopCheck), path, options);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(progress.values.empty());
    // The original contents survive the stop untouched.
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a temporary was left";
}

// Each test is named after its format's name.
INSTANTIATE_TEST_SUITE_P(Exports, EveryFormat,
                         ::testing::Values(ExportFormat::Text, ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Json,
                                           ExportFormat::Xlsx),
                         [](const auto& info) { return std::string(InfoOf(info.param).name); });

// Opening a FIFO to write waits for a reader; a workbook, which is written by name and
// sought in, is refused before that. Run in a child that an alarm ends if it waits.
TEST(ExportResults, AWorkbookIsRefusedForAFifoAtOnce)
{
    TempDir dir;
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The export runs in a forked child, so a blocking open hangs only the child, and the alarm
    // kills it after ten seconds.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        ExportOptions options;
        options.format = ExportFormat::Xlsx;
        try {
            ExportResults(Rows(1), fifo, options);
        } catch (const Failure& e) {
            // Exit codes: 0 for the expected refusal, 3 for a different Failure, 4 when nothing
            // was thrown.
            _exit(std::string(e.what()).ends_with(": a workbook can only be saved as a regular file") ? 0 : 3);
        }
        _exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signalled child means the alarm fired, that is, opening the FIFO blocked.
    ASSERT_FALSE(WIFSIGNALED(status)) << "the export waited for a reader";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ExportResults, TextFormatsWriteToAFifo)
{
    TempDir dir;
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // Opening a FIFO for writing waits for a reader, so the reader must already be running in its
    // own thread; it is joined before the comparison.
    std::thread reader([&] { read = FileBytes(fifo); });
    ExportOptions options;
    options.format = ExportFormat::Csv;
    ExportResults(Rows(2), fifo, options);
    reader.join();
    // The whole CSV, with CRLF record ends, must arrive through the pipe.
    EXPECT_EQ(read, "word,count\r\nw0,1\r\nw1,2\r\n");
}

}  // namespace
}  // namespace quorvane
