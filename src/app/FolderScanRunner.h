#pragma once
#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "WorkerReportRelay.h"
#include "WorkerThread.h"

namespace quorvane {

// Runs folder scans on a worker thread, so a large tree never freezes the window.
// Scans run one after another in the order they were asked for, and each one's rows
// reach the GUI thread as a whole. Reports are shown as a count's are.
class FolderScanRunner final : public QObject {
    Q_OBJECT
public:
    // Runs on the worker; `stop` is set when the scan should end early.
    using Scan = std::function<std::vector<std::string>(ErrorReporter& reporter, const std::atomic<bool>* stop)>;
    // Runs on the GUI thread with the scan's rows.
    using Done = std::function<void(std::vector<std::string> rows)>;

    explicit FolderScanRunner(WorkerReportRelay::Handler showReport, QObject* parent = nullptr);
    ~FolderScanRunner() override;

    void run(Scan scan, Done done);
    bool isRunning() const { return worker_.isRunning(); }
    // Ends the running scan early and forgets it and the waiting ones; their Done never runs.
    void stop();

private:
    struct Job {
        Scan scan;
        Done done;
    };

    void startNext();

    WorkerReportRelay reports_;
    std::deque<Job> waiting_;
    WorkerThread worker_{*this};  // last, so it stops before the rest goes
};

}  // namespace quorvane
