#pragma once
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <thread>
#include <utility>

namespace quorvane {

// One job at a time on a thread of its own. The job's result is handed back on the
// thread of `owner` (the GUI thread); a job that was stopped hands back nothing.
// The owner keeps this as a member, so no result outlives it.
class WorkerThread {
public:
    explicit WorkerThread(QObject& owner) : owner_(owner) {}
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool isRunning() const { return thread_.joinable(); }
    // What a job polls to end early.
    const std::atomic<bool>* stopFlag() const { return &stop_; }

    // `job()` runs on the worker; `deliver(result)` on the owner's thread afterwards.
    template <class Job, class Deliver>
    void start(Job job, Deliver deliver)
    {
        stop_ = false;
        const unsigned run = ++runId_;
        thread_ = std::thread([this, run, job = std::move(job), deliver = std::move(deliver)]() mutable {
            auto result = job();
            QMetaObject::invokeMethod(
                &owner_,
                [this, run, deliver = std::move(deliver), result = std::move(result)]() mutable {
                    // A stopped job was already joined and wants no result.
                    if (run != runId_ || !thread_.joinable())
                        return;
                    thread_.join();
                    deliver(std::move(result));
                },
                Qt::QueuedConnection);
        });
    }

    // Asks the job to end early and waits for it.
    void stop()
    {
        if (!isRunning())
            return;
        stop_ = true;
        thread_.join();
    }

private:
    QObject& owner_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    unsigned runId_ = 0;
};

}  // namespace quorvane
