#pragma once
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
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
        ended_ = false;
        const unsigned run = ++runId_;
        thread_ = std::thread([this, run, job = std::move(job), deliver = std::move(deliver)]() mutable {
            auto result = job();
            QMetaObject::invokeMethod(
                &owner_,
                [this, run, deliver = std::move(deliver), result = std::move(result)]() mutable {
                    // A stopped job was already joined, or given up, and wants no result.
                    if (run != runId_ || !thread_.joinable())
                        return;
                    thread_.join();
                    deliver(std::move(result));
                },
                Qt::QueuedConnection);
            std::lock_guard lock(endedMutex_);
            ended_ = true;
            endedSignal_.notify_all();
        });
    }

    // Asks the job to end early and waits for it, or no longer than `patience`. False
    // when the job is still running then, held in a system call that does not return:
    // it keeps its thread, so what it uses must never be destroyed, and the program
    // can only end without waiting for it.
    bool stop(std::optional<std::chrono::milliseconds> patience = std::nullopt)
    {
        if (!isRunning())
            return true;
        stop_ = true;
        ++runId_;
        if (patience) {
            std::unique_lock lock(endedMutex_);
            if (!endedSignal_.wait_for(lock, *patience, [this] { return ended_; }))
                return false;
        }
        thread_.join();
        return true;
    }

private:
    QObject& owner_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    unsigned runId_ = 0;
    std::mutex endedMutex_;
    std::condition_variable endedSignal_;
    bool ended_ = false;
};

}  // namespace quorvane
