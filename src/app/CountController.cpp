#include "CountController.h"

#include <QMetaObject>
#include <mutex>

#include "SortingDB.h"
#include "SortingText.h"

namespace quorvane {

// The latest progress of the worker, taken by the GUI thread a few times a second.
class CountController::Bridge final : public ProgressSink {
public:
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

    void reset()
    {
        const std::lock_guard lock(mutex_);
        changed_ = false;
        percent_ = 0;
        text_.reset();
    }

private:
    std::mutex mutex_;
    bool changed_ = false;
    int percent_ = 0;
    std::optional<std::string> text_;  // none until the method names what it does
};

CountController::CountController(ReportHandler showReport, QObject* parent)
    : QObject(parent), reports_(*this, std::move(showReport)), bridge_(std::make_unique<Bridge>())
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
    reports_.reset();
    bridge_->reset();
    progressTimer_.start();
    const unsigned run = ++runId_;
    worker_ = std::thread([this, run, request = std::move(request), database = std::move(workingDatabase)] {
        RunContext context{reports_, bridge_.get(), &stop_};
        ResultsTable table(request.options.grouping, request.options.placement);
        const Procedure method = database ? Procedure::SortingDB : Procedure::SortingText;
        try {
            table = database ? SortingDB(request, context, *database) : SortingText(request, context);
        } catch (const std::exception& e) {
            // The methods trap their own steps; this is only for what escapes them,
            // such as running out of memory, so the program reports instead of ending.
            reports_.report({e.what(), method, 0});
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
    reports_.cancel();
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
