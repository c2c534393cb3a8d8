#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <future>

#include "WorkerThread.h"

namespace quorvane {
namespace {

TEST(WorkerThread, StopWaitsForAJobThatLooksAtTheFlag)
{
    QObject owner;
    WorkerThread worker(owner);
    bool delivered = false;
    worker.start(
        [&worker] {
            while (!worker.stopFlag()->load())
                QThread::msleep(1);
            return 0;
        },
        [&](int) { delivered = true; });
    EXPECT_TRUE(worker.stop(std::chrono::seconds(10)));
    EXPECT_FALSE(worker.isRunning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// A job held in a call that does not return is given up after the patience; once it
// does end, its result is dropped.
TEST(WorkerThread, StopGivesUpOnAJobThatDoesNotEnd)
{
    QObject owner;
    WorkerThread worker(owner);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool delivered = false;
    worker.start(
        [released] {
            released.wait();
            return 0;
        },
        [&](int) { delivered = true; });
    EXPECT_FALSE(worker.stop(std::chrono::milliseconds(100)));
    EXPECT_TRUE(worker.isRunning());
    release.set_value();
    EXPECT_TRUE(worker.stop());
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace quorvane
