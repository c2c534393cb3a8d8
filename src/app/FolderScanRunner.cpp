#include "FolderScanRunner.h"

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
    reports_.reset();
    worker_.start(
        [this, scan = std::move(job.scan)] {
            std::vector<std::string> rows;
            try {
                rows = scan(reports_, worker_.stopFlag());
            } catch (const std::exception& e) {
                // The scan traps its own steps; this is for what escapes them, such as
                // running out of memory, so the program reports instead of ending.
                reports_.report({e.what(), Procedure::FolderScan, 0});
            }
            return rows;
        },
        [this, done = std::move(job.done)](std::vector<std::string> rows) {
            // The waiting scans go first: one that `done` asks for queues behind them.
            startNext();
            done(std::move(rows));
        });
}

void FolderScanRunner::stop()
{
    waiting_.clear();
    if (!isRunning())
        return;
    reports_.cancel();
    worker_.stop();
}

}  // namespace quorvane
