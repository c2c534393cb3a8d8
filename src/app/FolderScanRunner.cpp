#include "FolderScanRunner.h"

#include <QMetaObject>

namespace quorvane {

FolderScanRunner::FolderScanRunner(WorkerReportRelay::Handler showReport, QObject* parent)
    : QObject(parent), reports_(*this, std::move(showReport))
{
}

FolderScanRunner::~FolderScanRunner()
{
    stop();
}

void FolderScanRunner::run(Scan scan, Done done)
{
    waiting_.push_back({std::move(scan), std::move(done)});
    if (!isRunning())
        startNext();
}

void FolderScanRunner::startNext()
{
    if (waiting_.empty())
        return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    current_ = std::move(job.done);
    stop_ = false;
    reports_.reset();
    const unsigned run = ++runId_;
    worker_ = std::thread([this, run, scan = std::move(job.scan)] {
        std::vector<std::string> rows;
        try {
            rows = scan(reports_, &stop_);
        } catch (const std::exception& e) {
            // The scan traps its own steps; this is for what escapes them, such as
            // running out of memory, so the program reports instead of ending.
            reports_.report({e.what(), Procedure::FolderScan, 0});
        }
        QMetaObject::invokeMethod(
            this, [this, run, rows = std::move(rows)]() mutable { onWorkerDone(run, std::move(rows)); },
            Qt::QueuedConnection);
    });
}

void FolderScanRunner::stop()
{
    waiting_.clear();
    if (!isRunning())
        return;
    stop_ = true;
    reports_.cancel();
    worker_.join();
    current_ = nullptr;
}

void FolderScanRunner::onWorkerDone(unsigned run, std::vector<std::string> rows)
{
    // A stopped scan already joined its worker and wants no rows.
    if (run != runId_ || !worker_.joinable())
        return;
    worker_.join();
    Done done = std::move(current_);
    current_ = nullptr;
    // The waiting scans go first: one that `done` asks for queues behind them.
    startNext();
    done(std::move(rows));
}

}  // namespace quorvane
