/*
 * Checks that CountController runs a word count in the background and hands back the same table as
 * a direct RunCount call on the same request. It also checks that an unreadable stop-word list
 * ends the run with stopWordsUnreadable instead of finished. Per-file error reports reach the
 * controller's callback on the application's thread while the run goes on, and stop() ends runs
 * that are blocked on a report or on a FIFO. Each test starts a controller, watches its signals
 * with QSignalSpy, then reads isRunning() or takeResult().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AlignedTextString.h"
#include "CountController.h"
#include "RunCount.h"
#include "TempDir.h"
#include "WordDatabase.h"

namespace quorvane {
namespace {

using testing::AlignedText;
using testing::RecordingReporter;
using testing::TempDir;

// Waits for the run to end, processing the events that carry its reports.
bool WaitFinished(QSignalSpy& finished)
{
    // count() is checked first because finished may already have been delivered before the spy
    // starts waiting. Otherwise wait() runs the event loop for up to 20 seconds and returns false
    // on timeout, which the callers' ASSERTs turn into a failure.
    return finished.count() > 0 || finished.wait(20000);
}

TEST(CountController, GivesTheRowsOfTheChosenMethodInBothMethods)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "pear apple pear Kiwi kiwi\n");
    const std::string b = dir.write("b.txt", "apple fig\n");
    // Both loop passes share this store: its data home is a share folder inside the temporary
    // directory, and its second field names the build folder.
    const WordDatabaseLocation store{dir.path() / "share", std::filesystem::path(QUORVANE_BUILD_DIR)};
    std::filesystem::create_directory(store.dataHome);
    PrepareWordDatabase(store);

    // For each method, the direct RunCount result is the expected table, and the controller must
    // give the same aligned text for the same request.
    for (const bool database : {false, true}) {
        const CountRequest request{{a, b},
                                   {Grouping::SeparateCounts, Placement::CountBefore, true,
                                    database ? CountMethod::Database : CountMethod::InMemory},
                                   store};
        RecordingReporter reports;
        RunContext context{reports};
        const std::string expected = AlignedText(RunCount(request, context).table);
        // Both files exist, so the direct run reports nothing, and any report the controller
        // raises for the same request fails the test through its callback.
        ASSERT_TRUE(reports.reports.empty());

        CountController controller([](const ErrorReport& r) { FAIL() << r.description; });
        QSignalSpy finished(&controller, &CountController::finished);
        controller.start(request);
        ASSERT_TRUE(WaitFinished(finished));
        EXPECT_FALSE(controller.isRunning());
        EXPECT_EQ(AlignedText(controller.takeResult().table), expected) << "database method: " << database;
    }
}

// Not an error in the count but in what it was asked: said once, in place of finished().
TEST(CountController, AnUnreadableStopWordListEndsTheRunWithItsReasonAndNoReport)
{
    TempDir dir;
    // Only the stop-word file is missing and the counted file exists, so no ErrorReport should
    // reach the callback.
    CountRequest request{{dir.write("a.txt", "one two\n")}, {}, {}};
    request.options.stopWordsFile = (dir.path() / "missing.txt").string();
    CountController controller([](const ErrorReport& r) { FAIL() << r.description; });
    QSignalSpy finished(&controller, &CountController::finished);
    QSignalSpy unreadable(&controller, &CountController::stopWordsUnreadable);
    controller.start(request);
    // The wait is on stopWordsUnreadable, not on finished, which must stay at zero because the run
    // signals only one of the two.
    ASSERT_TRUE(unreadable.wait(20000));
    EXPECT_EQ(finished.count(), 0);
    // The signal's first argument is the message, which begins with the list's description and
    // names the missing file.
    EXPECT_TRUE(unreadable.at(0).at(0).toString().startsWith(QStringLiteral("stop-word list ")));
    EXPECT_TRUE(unreadable.at(0).at(0).toString().contains(QStringLiteral("missing.txt")));
    // A run ended this way leaves a result with no rows at all.
    EXPECT_EQ(controller.takeResult().table.allRowCount(), 0u);
}

TEST(CountController, ShowsReportsOnItsOwnThreadAndTheRunGoesOn)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "one two two\n");
    // gone.txt is never written, so reading it gives the one ReadFile report while a.txt is still
    // counted.
    const std::string gone = (dir.path() / "gone.txt").string();
    std::vector<ErrorReport> shown;
    QThread* shownOn = nullptr;
    CountController controller([&](const ErrorReport& r) {
        shown.push_back(r);
        shownOn = QThread::currentThread();
    });
    QSignalSpy finished(&controller, &CountController::finished);
    controller.start({{gone, a}, {}});
    ASSERT_TRUE(WaitFinished(finished));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].procedure, Procedure::ReadFile);
    // The callback must run on the application's main thread, not on the worker's thread.
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
    // "one two two" has two distinct words, so two rows show that the run went on past the failed
    // file.
    EXPECT_EQ(controller.takeResult().table.rowCount(), 2u);
}

TEST(CountController, StopEndsARunThatWaitsOnAReport)
{
    TempDir dir;
    std::vector<std::string> files;
    // Fifty missing files would give fifty reports, but the run should be held at the first one.
    for (int i = 0; i < 50; ++i)
        files.push_back((dir.path() / ("missing" + std::to_string(i))).string());
    int shown = 0;
    CountController controller([&](const ErrorReport&) { ++shown; });
    QSignalSpy finished(&controller, &CountController::finished);
    controller.start({files, {}});
    // The first report waits for the box that is never shown: no events are processed.
    QThread::msleep(100);
    // stop() must end the run even though its report is still waiting to be shown.
    controller.stop();
    EXPECT_FALSE(controller.isRunning());
    // Processing events after the stop must neither show the pending report nor deliver finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(finished.count(), 0);
}

// Closing the window stops a run that waits for a FIFO's writer.
TEST(CountController, StopEndsARunThatWaitsForAWriter)
{
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    // mkfifo makes a named pipe; opening it for reading blocks until a writer opens it, so the run
    // cannot get past it on its own.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool database : {false, true}) {
        const WordDatabaseLocation store{dir.path() / "share", std::filesystem::path(QUORVANE_BUILD_DIR)};
        std::filesystem::create_directories(store.dataHome);
        PrepareWordDatabase(store);
        CountController controller([](const ErrorReport& r) { ADD_FAILURE() << r.description; });
        CountOptions options;
        options.method = database ? CountMethod::Database : CountMethod::InMemory;
        controller.start({{fifo}, options, store});
        // 200 ms gives the run time to reach the blocking open before stop() is called.
        QThread::msleep(200);
        // Each method gets ten seconds, and stop() must return true, meaning the run ended within
        // that time.
        EXPECT_TRUE(controller.stop(std::chrono::seconds(10))) << "database method: " << database;
        // The run already waits as a reader, so opening the write end with O_NONBLOCK does not
        // block the test, and the open and close let the run's open return.
        if (controller.isRunning())
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // so the run can end after all
    }
}

}  // namespace
}  // namespace quorvane
