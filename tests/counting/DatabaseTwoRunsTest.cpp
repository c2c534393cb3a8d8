/*
 * Checks two database-method runs sharing one working database, and a run whose file is held by
 * another connection. RunBesideOnText starts a second run on its own thread at the first run's
 * cue. It blocks the first run until the second either finishes or announces that it is waiting,
 * and WaitWatch records the second run's texts and flags that announcement. HeldFile keeps a
 * transaction open on the file through a separate SqliteDatabase. Its tests check that a waiting
 * run stops cleanly when asked, or gives one locked-database report after a short wait limit. In
 * both cases the earlier words remain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::CueCase;
using testing::DataFolder;
using testing::kManyWords;
using testing::kRunMoments;
using testing::ManyWords;
using testing::RecordingReporter;
using testing::StoredWords;
using testing::ThroughDatabase;

// The exact text a run shows while something else keeps it from the file; WaitWatch compares
// against it for equality.
constexpr const char* kWaitingText = "Waiting for another count to finish...";

// Only count and word of each row, so the text method's full-path labels and the database method's
// file names do not make the tables differ.
std::vector<std::pair<std::uint64_t, std::string>> Rows(const ResultsTable& table)
{
    std::vector<std::pair<std::uint64_t, std::string>> rows;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        rows.emplace_back(table.row(r).count, table.row(r).word);
    return rows;
}

// Records the texts of a run and tells when it waits for another one.
class WaitWatch : public ProgressSink {
public:
    void setProgress(int) override {}
    void setProgressText(const std::string& text) override
    {
        texts.push_back(text);
        if (text == kWaitingText) {
            // Waking the sleepers releases RunBesideOnText's hold on the first run.
            state.store(kWaiting);
            state.notify_all();
        }
    }
    bool waited() const { return std::find(texts.begin(), texts.end(), kWaitingText) != texts.end(); }

    // States of the second run as seen by the first run's thread: still going, waiting for the
    // file, or returned.
    static constexpr int kRunning = 0, kWaiting = 1, kFinished = 2;
    std::atomic<int> state{kRunning};
    std::vector<std::string> texts;
};

// At the first text of this run that starts with the cue, starts `other` on another
// thread and holds this run until the other one has finished or waits for this one.
class RunBesideOnText : public ProgressSink {
public:
    RunBesideOnText(std::string cue, std::function<void(WaitWatch&)> other)
        : cue_(std::move(cue)), other_(std::move(other))
    {
    }
    ~RunBesideOnText() override
    {
        if (thread_.joinable())
            thread_.join();
    }

    void setProgress(int) override {}
    void setProgressText(const std::string& text) override
    {
        // Acts only once: after the thread has been created it stays joinable, so later texts pass
        // straight through.
        if (thread_.joinable() || !text.starts_with(cue_))
            return;
        // The thread marks kFinished after the second run returns, whether or not that run ever
        // waited.
        thread_ = std::thread([this] {
            other_(watch);
            watch.state.store(WaitWatch::kFinished);
            watch.state.notify_all();
        });
        // Blocks the first run while the state is kRunning, until the second run waits for it or
        // ends; a waiting second run can go on once the first finishes with the file.
        watch.state.wait(WaitWatch::kRunning);
    }
    // Called after the first run returns, so secondTable is fully written before it is read.
    void join() { thread_.join(); }

    WaitWatch watch;

private:
    std::string cue_;
    std::function<void(WaitWatch&)> other_;
    std::thread thread_;
};

class TwoRuns : public ::testing::TestWithParam<CueCase> {};

// Another window, or the command line beside the window, counts into the same file:
// the second run starts at the cue of the first.
TEST_P(TwoRuns, EachGetsItsOwnWordsAndTheSecondWaitsForTheFirst)
{
    const CueCase& c = GetParam();
    DataFolder data;
    const CountOptions options{c.grouping, Placement::CountAfter, true};
    const CountRequest first{{data.dir.write("many.txt", ManyWords(kManyWords))}, options};
    const CountRequest second{{data.dir.write("second.txt", "beside the first run beside")}, options};

    RecordingReporter secondReports;
    // Written from the second run's thread and read only after sink.join().
    ResultsTable secondTable(options.grouping, options.placement);
    RunBesideOnText sink(c.cue, [&](WaitWatch& watch) {
        RunContext context{secondReports, &watch, nullptr, 0};
        secondTable = RunCount(ThroughDatabase(second, data.location), context).table;
    });
    RecordingReporter firstReports;
    RunContext context{firstReports, &sink, nullptr, 0};
    const ResultsTable firstTable = RunCount(ThroughDatabase(first, data.location), context).table;
    sink.join();

    RecordingReporter textReports;
    RunContext textContext{textReports, nullptr, nullptr, 0};
    // Each database run's rows must equal the in-memory count of the same request.
    EXPECT_EQ(Rows(firstTable), Rows(RunCount(first, textContext).table));
    EXPECT_EQ(Rows(secondTable), Rows(RunCount(second, textContext).table));
    EXPECT_TRUE(firstReports.reports.empty());
    EXPECT_TRUE(secondReports.reports.empty()) << secondReports.reports.front().description;
    // The second run must have announced waiting, which shows it found the first run holding the
    // file.
    EXPECT_TRUE(sink.watch.waited());
    // The second run ended last, so the table holds its words.
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"beside", "beside", "first", "run", "the"}));
}

INSTANTIATE_TEST_SUITE_P(Runs, TwoRuns, ::testing::ValuesIn(kRunMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// Another connection holds the file: a writer, or one that keeps even readers out.
struct HeldFileCase {
    const char* name;
    const char* begin;
    Grouping grouping;
};

void PrintTo(const HeldFileCase& c, std::ostream* os) { *os << c.name; }

const HeldFileCase kHeldFileCases[] = {
    {"Writer_OneCount", "BEGIN IMMEDIATE", Grouping::OneCount},
    {"Writer_Separate", "BEGIN IMMEDIATE", Grouping::SeparateCounts},
    {"NoReaders_OneCount", "BEGIN EXCLUSIVE", Grouping::OneCount},
};

class HeldFile : public ::testing::TestWithParam<HeldFileCase> {
protected:
    HeldFile()
    {
        RecordingReporter reports;
        RunContext context{reports, nullptr, nullptr, 0};
        RunCount(ThroughDatabase({{data.dir.write("old.txt", "old words")}, options}, data.location), context);
        // After "old words" are stored, a second connection begins the case's transaction and
        // keeps it open until holder is reset.
        holder.emplace(data.working().string(), SqliteDatabase::OpenMode::ReadWrite);
        holder->execute(GetParam().begin);
    }

    DataFolder data;
    const CountOptions options{GetParam().grouping, Placement::CountAfter, true};
    // Members are built in declaration order, so data and options exist before this request writes
    // new.txt and copies them.
    const CountRequest request{{data.dir.write("new.txt", "new words")}, options};
    std::optional<SqliteDatabase> holder;  // closing it undoes its transaction
};

// Stops the run as soon as it says that it waits.
class StopWhenWaiting : public WaitWatch {
public:
    void setProgressText(const std::string& text) override
    {
        WaitWatch::setProgressText(text);
        // The base class records the text first, so waited() sees it; setting stop at that text is
        // what ends the run here.
        if (text == kWaitingText)
            stop.store(true);
    }
    std::atomic<bool> stop{false};
};

TEST_P(HeldFile, AWaitingRunEndsWhenStopped)
{
    StopWhenWaiting sink;
    RecordingReporter reports;
    RunContext context{reports, &sink, &sink.stop, 0};
    const ResultsTable table = RunCount(ThroughDatabase(request, data.location), context).table;

    EXPECT_TRUE(sink.waited());
    EXPECT_TRUE(reports.reports.empty()) << reports.reports.front().description;
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 0");
    // Closing the holder undoes its transaction, so StoredWords can open the file.
    holder.reset();
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"old", "words"}));
}

TEST_P(HeldFile, AWaitThatLastsTooLongEndsInOneReport)
{
    WaitWatch sink;
    RecordingReporter reports;
    // The extra field limits the wait for the file to 100 ms, and the report's text names that
    // limit.
    RunContext context{reports, &sink, nullptr, 0, std::chrono::milliseconds(100)};
    const ResultsTable table = RunCount(ThroughDatabase(request, data.location), context).table;

    EXPECT_TRUE(sink.waited());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].procedure, Procedure::CountWithDatabase);
    // The description is exact: the database path, the locked-database message, and the time
    // waited.
    EXPECT_EQ(reports.reports[0].description, "Database " + data.working().string()
                                                  + ": database is locked (still in use by another count or "
                                                    "program after 100 ms of waiting)");
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 0");
    holder.reset();
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"old", "words"}));
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldFile, ::testing::ValuesIn(kHeldFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
