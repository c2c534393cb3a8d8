#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DatabaseTestSupport.h"
#include "SortingDB.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::RecordingReporter;
using testing::StoredWords;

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
        cued_.store(true);
        cued_.notify_all();
        stopper_.join();
    }

    void setProgress(int) override {}
    void setProgressText(const std::string& text) override
    {
        if (text.starts_with(cue_) && !cued_.exchange(true)) {
            cued_.notify_all();
            stop.wait(false);
        }
    }

    std::atomic<bool> stop{false};

private:
    std::string cue_;
    std::atomic<bool> cued_{false};
    std::thread stopper_;
};

// Enough words that the grouped query runs through many steps of the engine.
constexpr int kManyWords = 150'000;

std::string ManyWords()
{
    std::string text;
    for (int i = 0; i < kManyWords; ++i) {
        text += 'w';
        text += std::to_string(i * 7919 % 5000);
        text += i % 12 == 11 ? '\n' : ' ';
    }
    return text;
}

struct StopCase {
    const char* name;
    Grouping grouping;
    const char* cue;
    bool tableHoldsTheRun;  // else it still holds the previous run's words
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStopCases[] = {
    {"InsideTheGroupedQuery_OneCount", Grouping::OneCount, "Sorting words", true},
    {"InsideTheGroupedQuery_Separate", Grouping::SeparateCounts, "Sorting words", true},
    {"WhileStoring_OneCount", Grouping::OneCount, "Processing: many.txt", false},
    {"WhileStoring_Separate", Grouping::SeparateCounts, "Processing: many.txt", false},
};

class SortingDbStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(SortingDbStop, EndsWithoutRowsOrReportsAndLeavesAWholeTable)
{
    const StopCase& c = GetParam();
    DataFolder data;
    const CountOptions options{c.grouping, Placement::CountAfter, true};
    RecordingReporter reports;
    {
        RunContext context{reports, nullptr, nullptr, 0};
        SortingDB({{data.dir.write("old.txt", "old words")}, options}, context, data.working());
    }

    StopOnText sink(c.cue);
    RunContext context{reports, &sink, &sink.stop, 0};
    const ResultsTable table =
        SortingDB({{data.dir.write("many.txt", ManyWords())}, options}, context, data.working());

    ASSERT_TRUE(sink.stop.load());
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 0");
    EXPECT_TRUE(reports.reports.empty());
    // The file opens and holds either this run's words, all of them, or the last run's.
    const std::vector<std::string> stored = StoredWords(data.working());
    if (c.tableHoldsTheRun) {
        EXPECT_EQ(stored.size(), static_cast<std::size_t>(kManyWords));
    } else {
        EXPECT_EQ(stored, (std::vector<std::string>{"old", "words"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SortingDbStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
