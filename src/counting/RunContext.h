#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "CountOptions.h"
#include "ErrorReport.h"

namespace quorvane {

// Where a run shows how far it is. Calls come from the thread that runs the count,
// a few times a second at most.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setProgress(int percent) = 0;
    virtual void setProgressText(const std::string& text) { (void)text; }
};

struct CountRequest {
    std::vector<std::string> files;  // in file-list order; duplicates count twice
    CountOptions options;
};

// What a counting method needs besides the request. Reports and progress are given on
// the calling thread; `stop` may be set from any thread to end the run early.
struct RunContext {
    ErrorReporter& reporter;
    ProgressSink* progress = nullptr;
    const std::atomic<bool>* stop = nullptr;
    unsigned threads = 0;  // 0: one per processor
    // How long the database method waits for another count that has the word
    // database before it reports the file as locked.
    std::chrono::milliseconds lockWait = std::chrono::minutes(10);

    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

}  // namespace quorvane
