/*
 * Checks that a database-method run stopped at a chosen moment ends quietly and keeps the previous
 * run's words in the file. StopOnText blocks the counting thread at the first progress text that
 * starts with its cue, while its own helper thread sets the stop flag. This makes the stop land at
 * exactly that moment. Each case first stores "old words", then counts the large many.txt through
 * that sink. It expects no rows, no reports, a caption of 0 and the old words still stored.
 */
#include <gtest/gtest.h>

#include <atomic>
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

// When the run shows a text that starts with the cue, another thread sets the stop
// flag, and the run is held until the flag is set.
class StopOnText : public ProgressSink {
public:
    explicit StopOnText(std::string cue)
        : cue_(std::move(cue)), stopper_([this] {
              cued_.wait(false);
              stop.store(true);
              stop.notify_all();
          })
    {
    }
    ~StopOnText() override
    {
        // Sets cued_ in case the cue never came, so the helper gets past its wait and can be
        // joined; in that case it sets stop as well.
        cued_.store(true);
        cued_.notify_all();
        stopper_.join();
    }

    void setProgress(int) override {}
    void setProgressText(const std::string& text) override
    {
        // exchange lets only the first matching text act; the run then blocks until the helper has
        // set stop.
        if (text.starts_with(cue_) && !cued_.exchange(true)) {
            cued_.notify_all();
            stop.wait(false);
        }
    }

    std::atomic<bool> stop{false};

private:
    std::string cue_;
    std::atomic<bool> cued_{false};
    // Declared last, so cue_, cued_ and stop are all built before the thread starts using them.
    std::thread stopper_;
};

class SortingDbStop : public ::testing::TestWithParam<CueCase> {};

TEST_P(SortingDbStop, EndsWithoutRowsOrReportsAndLeavesAWholeTable)
{
    const CueCase& c = GetParam();
    DataFolder data;
    const CountOptions options{c.grouping, Placement::CountAfter, true};
    RecordingReporter reports;
    {
        RunContext context{reports, nullptr, nullptr, 0};
        RunCount(ThroughDatabase({{data.dir.write("old.txt", "old words")}, options}, data.location), context);
    }

    StopOnText sink(c.cue);
    RunContext context{reports, &sink, &sink.stop, 0};
    const ResultsTable table =
        RunCount(ThroughDatabase({{data.dir.write("many.txt", ManyWords(kManyWords))}, options}, data.location), context)
            .table;

    // Fails if the cue never appeared during the run, since only the destructor would set stop
    // then.
    ASSERT_TRUE(sink.stop.load());
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 0");
    EXPECT_TRUE(reports.reports.empty());
    // The file opens and still holds the last run's words: a stopped run keeps none.
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"old", "words"}));
}

INSTANTIATE_TEST_SUITE_P(Runs, SortingDbStop, ::testing::ValuesIn(kRunMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
