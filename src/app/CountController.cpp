#include "CountController.h"

#include "RunCount.h"
#include "StopWords.h"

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

void CountController::start(CountRequest request)
{
    if (isRunning())
        return;
    reports_.reset();
    progress_.start();
    worker_.start(
        [this, request = std::move(request)] {
            RunContext context{reports_, &progress_, worker_.stopFlag()};
            struct Outcome {
                CountResult result;
                std::string unreadableStopWords;
            } outcome{{ResultsTable(request.options.grouping, request.options.placement), {}}, {}};
            try {
                outcome.result = RunCount(request, context);
            } catch (const StopWordsUnreadable& e) {
                // Read before anything is counted: the window says why, once.
                outcome.unreadableStopWords = e.what();
            } catch (const std::exception& e) {
                // The methods trap their own steps; this is only for what escapes them,
                // such as running out of memory, so the program reports instead of ending.
                reports_.report({e.what(), CountProcedure(request.options.method), 0});
            }
            return outcome;
        },
        [this](auto outcome) {
            result_ = std::move(outcome.result);
            progress_.finish();
            if (outcome.unreadableStopWords.empty())
                emit finished();
            else
                emit stopWordsUnreadable(QString::fromStdString(outcome.unreadableStopWords));
        });
}

bool CountController::stop(std::optional<std::chrono::milliseconds> patience)
{
    if (!isRunning())
        return true;
    // A worker waiting on a report box goes on at once and finds the stop.
    reports_.cancel();
    const bool ended = worker_.stop(patience);
    progress_.finish();
    return ended;
}

CountResult CountController::takeResult()
{
    return std::move(result_);
}

}  // namespace quorvane
