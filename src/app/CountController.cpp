#include "CountController.h"

#include <QMetaObject>
#include <mutex>

#include "SortingDB.h"
#include "SortingText.h"

namespace quorvane {

CountController::CountController(ReportHandler showReport, QObject* parent)
    : QObject(parent), reports_(*this, std::move(showReport))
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
    reports_.reset();
    progress_.start();
    const unsigned run = ++runId_;
    worker_ = std::thread([this, run, request = std::move(request), database = std::move(workingDatabase)] {
        RunContext context{reports_, &progress_, &stop_};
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
    progress_.finish();
}

ResultsTable CountController::takeResult()
{
    return std::move(result_);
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
