#include "CountController.h"

#include <QMetaObject>

#include "SortingDB.h"
#include "SortingText.h"

namespace quorvane {

// Meets the worker and the GUI thread: the latest progress, and the one report the
// worker is waiting on.
class CountController::Bridge final : public ProgressSink, public ErrorReporter {
public:
    explicit Bridge(CountController& owner) : owner_(owner) {}

    void setProgress(int percent) override
    {
        const std::lock_guard lock(mutex_);
        percent_ = percent;
        changed_ = true;
    }
    void setProgressText(const std::string& text) override
    {
        const std::lock_guard lock(mutex_);
        text_ = text;
        changed_ = true;
    }

    std::optional<std::pair<int, std::optional<std::string>>> takeProgress()
    {
        const std::lock_guard lock(mutex_);
        if (!changed_)
            return std::nullopt;
        changed_ = false;
        return std::pair{percent_, text_};
    }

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
        changed_ = false;
        percent_ = 0;
        text_.reset();
    }

private:
    CountController& owner_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<ErrorReport> pending_;
    bool cancelled_ = false;
    bool changed_ = false;
    int percent_ = 0;
    std::optional<std::string> text_;  // none until the method names what it does
};

CountController::CountController(ReportHandler showReport, QObject* parent)
    : QObject(parent), showReport_(std::move(showReport)), bridge_(std::make_unique<Bridge>(*this))
{
    // A few updates a second keep the bar moving without flooding the event loop.
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, &CountController::publishProgress);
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
    progressTimer_.start();
    const unsigned run = ++runId_;
    worker_ = std::thread([this, run, request = std::move(request), database = std::move(workingDatabase)] {
        RunContext context{*bridge_, bridge_.get(), &stop_};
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
    progressTimer_.stop();
}

ResultsTable CountController::takeResult()
{
    return std::move(result_);
}

void CountController::publishProgress()
{
    if (const auto progress = bridge_->takeProgress())
        emit progressChanged(progress->first,
                             progress->second ? QString::fromStdString(*progress->second) : QString());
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
    progressTimer_.stop();
    publishProgress();
    emit finished();
}

}  // namespace quorvane
