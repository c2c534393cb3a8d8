#include "CountController.h"

#include <QMetaObject>

#include "SortingDB.h"
#include "SortingText.h"

namespace quorvane {

// Hands the worker's reports to the GUI thread, one at a time; the worker waits until
// the box is closed.
class CountController::Bridge final : public ErrorReporter {
public:
    explicit Bridge(CountController& owner) : owner_(owner) {}

    void report(const ErrorReport& report) override
    {
        std::unique_lock lock(mutex_);
        if (cancelled_)
            return;
        pending_ = report;
        QMetaObject::invokeMethod(&owner_, [owner = &owner_] { owner->showPendingReport(); }, Qt::QueuedConnection);
        answered_.wait(lock, [this] { return !pending_ || cancelled_; });
    }

    std::optional<ErrorReport> pendingReport()
    {
        const std::lock_guard lock(mutex_);
        return cancelled_ ? std::nullopt : pending_;
    }

    void reportClosed()
    {
        const std::lock_guard lock(mutex_);
        pending_.reset();
        answered_.notify_all();
    }

    // No more boxes: a worker waiting on one goes on at once.
    void cancel()
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        answered_.notify_all();
    }

    void reset()
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = false;
        pending_.reset();
    }

private:
    CountController& owner_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<ErrorReport> pending_;
    bool cancelled_ = false;
};

CountController::CountController(ReportHandler showReport, QObject* parent)
    : QObject(parent), showReport_(std::move(showReport)), bridge_(std::make_unique<Bridge>(*this))
{
    connect(&progress_, &ProgressRelay::progressChanged, this, &CountController::progressChanged);
}

CountController::~CountController()
{
    stop();
}

void CountController::start(CountRequest request, std::optional<std::filesystem::path> workingDatabase)
{
    if (isRunning())
        return;
    stop_ = false;
    bridge_->reset();
    progress_.start();
    const unsigned run = ++runId_;
    worker_ = std::thread([this, run, request = std::move(request), database = std::move(workingDatabase)] {
        RunContext context{*bridge_, &progress_, &stop_};
        ResultsTable table(request.options.grouping, request.options.placement);
        const Procedure method = database ? Procedure::SortingDB : Procedure::SortingText;
        try {
            table = database ? SortingDB(request, context, *database) : SortingText(request, context);
        } catch (const std::exception& e) {
            // The methods trap their own steps; this is only for what escapes them,
            // such as running out of memory, so the program reports instead of ending.
            bridge_->report({e.what(), method, 0});
        }
        QMetaObject::invokeMethod(
            this, [this, run, table = std::move(table)]() mutable { onWorkerDone(run, std::move(table)); },
            Qt::QueuedConnection);
    });
}

void CountController::stop()
{
    if (!isRunning())
        return;
    stop_ = true;
    bridge_->cancel();
    worker_.join();
    progress_.finish();
}

ResultsTable CountController::takeResult()
{
    return std::move(result_);
}

void CountController::showPendingReport()
{
    if (const auto report = bridge_->pendingReport()) {
        showReport_(*report);
        bridge_->reportClosed();
    }
}

void CountController::onWorkerDone(unsigned run, ResultsTable table)
{
    // A stopped run already joined its worker and wants no result.
    if (run != runId_ || !worker_.joinable())
        return;
    worker_.join();
    result_ = std::move(table);
    progress_.finish();
    emit finished();
}

}  // namespace quorvane
