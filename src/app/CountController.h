#pragma once
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "CountRequest.h"
#include "CountResult.h"
#include "ProgressRelay.h"
#include "WorkerReportRelay.h"
#include "WorkerThread.h"

namespace quorvane {

// Runs one count at a time on a worker thread. Progress reaches the GUI thread a few
// times a second; an error report is shown on the GUI thread while the worker waits,
// so a run resumes after the box is closed, as a trapped procedure does.
class CountController : public QObject {
    Q_OBJECT
public:
    using ReportHandler = WorkerReportRelay::Handler;

    explicit CountController(ReportHandler showReport, QObject* parent = nullptr);
    ~CountController() override;

    bool isRunning() const { return worker_.isRunning(); }

    // Counts as RunCount does.
    void start(CountRequest request);
    // Asks a run to end early and waits for it, or no longer than `patience`; its
    // result is dropped. False when the run is still held in a system call then (see
    // WorkerThread::stop).
    bool stop(std::optional<std::chrono::milliseconds> patience = std::nullopt);
    // The finished run's rows and what it found in each file; call once after finished().
    CountResult takeResult();

signals:
    // `text` is null while the method has not named what it is doing.
    void progressChanged(int percent, const QString& text);
    void finished();
    // The stop-word list could not be read, so nothing was counted; instead of finished().
    void stopWordsUnreadable(const QString& reason);

private:
    WorkerReportRelay reports_;
    ProgressRelay progress_;
    CountResult result_;
    WorkerThread worker_{*this};  // last, so it stops before the rest goes
};

}  // namespace quorvane
