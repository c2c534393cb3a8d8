/*
 * Passes a worker's report to the GUI thread through a queued call. The worker is then parked on a
 * condition variable until the shown box clears pending_ or cancel sets cancelled_; one mutex
 * guards both.
 */
#include "WorkerReportRelay.h"

#include <QMetaObject>

namespace quorvane {

WorkerReportRelay::WorkerReportRelay(QObject& guiContext, Handler show)
    : guiContext_(guiContext), show_(std::move(show))
{
}

void WorkerReportRelay::report(const ErrorReport& report)
{
    std::unique_lock lock(mutex_);
    if (cancelled_)
        return;
    pending_ = report;
    QMetaObject::invokeMethod(&guiContext_, [this] { showPending(); }, Qt::QueuedConnection);
    // The predicate guards against spurious wakeups and lets cancel release the wait.
    answered_.wait(lock, [this] { return !pending_ || cancelled_; });
}

void WorkerReportRelay::showPending()
{
    std::optional<ErrorReport> report;
    {
        const std::lock_guard lock(mutex_);
        // A report queued before cancel is dropped here rather than shown.
        if (!cancelled_)
            report = pending_;
    }
    if (!report)
        return;
    // The box is modal on this thread; the worker waits until it is closed.
    show_(*report);
    const std::lock_guard lock(mutex_);
    pending_.reset();
    answered_.notify_all();
}

void WorkerReportRelay::cancel()
{
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    answered_.notify_all();
}

void WorkerReportRelay::reset()
{
    const std::lock_guard lock(mutex_);
    cancelled_ = false;
    pending_.reset();
}

}  // namespace quorvane
