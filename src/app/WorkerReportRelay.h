#pragma once
#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "ErrorReport.h"

namespace quorvane {

// Hands a worker thread's error reports to the GUI thread. The worker waits while the
// report is shown and resumes once it is closed, as a trapped procedure does.
class WorkerReportRelay final : public ErrorReporter {
public:
    using Handler = std::function<void(const ErrorReport&)>;

    // Reports are shown through `guiContext`, an object living on the GUI thread that
    // outlives every worker using this relay.
    WorkerReportRelay(QObject& guiContext, Handler show);

    // Worker side: blocks until the report was shown, or the relay is cancelled.
    void report(const ErrorReport& report) override;
    // No more boxes: a worker waiting on one goes on at once, later reports are dropped.
    void cancel();
    // Ready for a new worker.
    void reset();

private:
    void showPending();

    QObject& guiContext_;
    Handler show_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<ErrorReport> pending_;
    bool cancelled_ = false;
};

}  // namespace quorvane
