#pragma once
#include <atomic>
#include <chrono>

#include "ErrorReport.h"
#include "Progress.h"
#include "StopFlag.h"

namespace quorvane {

// What a count needs besides its request. Reports and progress are given on the
// calling thread; `stop` may be set from any thread to end the run early.
struct RunContext {
    ErrorReporter& reporter;
    ProgressSink* progress = nullptr;
    const std::atomic<bool>* stop = nullptr;
    unsigned threads = 0;  // 0: one per processor
    // How long the database method waits for another count that has the word
    // database before it reports the file as locked.
    std::chrono::milliseconds lockWait = std::chrono::minutes(10);

    bool stopped() const { return StopRequested(stop); }
};

}  // namespace quorvane
