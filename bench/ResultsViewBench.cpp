// How long the window takes to show a large result, to scroll through it, to sort and
// filter it, and how long it stops answering while the rows are copied to the
// clipboard: the per-file count of many files gives over a million rows. Run by
// bench/window.sh.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QClipboard>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "ErrorReport.h"
#include "MainWindow.h"
#include "ResultsModel.h"
#include "RunCount.h"
#include "SilentPrompts.h"

namespace {

using namespace quorvane;

class PrintingReporter final : public ErrorReporter {
public:
    void report(const ErrorReport& r) override { std::fprintf(stderr, "%s\n", FormatErrorReport(r).c_str()); }
};

struct Stall {
    double longestMs = 0;
    double totalMs = 0;
};

// Clicks the button and keeps a heartbeat going until the command has shown its message:
// the longest gap between beats is how long the window stopped answering.
Stall ClickAndWatch(QPushButton& button, const SilentPrompts& prompts)
{
    constexpr int kBeatMs = 5;
    const int before = prompts.messages;
    QEventLoop loop;
    QElapsedTimer clock, sinceBeat;
    Stall stall;
    QTimer beat;
    beat.setInterval(kBeatMs);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        stall.longestMs = std::max(stall.longestMs, sinceBeat.nsecsElapsed() / 1e6);
        sinceBeat.restart();
        if (prompts.messages > before)
            loop.quit();
    });
    QTimer::singleShot(0, [&] { button.click(); });
    clock.start();
    sinceBeat.start();
    beat.start();
    loop.exec();
    stall.totalMs = clock.nsecsElapsed() / 1e6;
    return stall;
}

// A line of /proc/self/status in kB, such as "VmRSS:" or "VmHWM:" (the peak).
long ResidentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Starts the peak (VmHWM) afresh from the present size.
void ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Paints now and lets the window finish whatever the change queued.
void Settle(QTreeView& view)
{
    view.viewport()->repaint();
    QCoreApplication::processEvents();
}

// From a change of the shown rows to the list painted with them, through the worker
// that sorts or filters a large list beside the window.
double TimeArrangement(MainWindow& window, QTreeView& view, const std::function<void()>& change)
{
    QEventLoop loop;
    bool arranged = false;
    const auto connection = QObject::connect(&window, &MainWindow::rowsArranged, [&] {
        arranged = true;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    change();
    if (!arranged)
        loop.exec();
    QObject::disconnect(connection);
    Settle(view);
    return clock.nsecsElapsed() / 1e6;
}

// Sorting by each column and filtering, as the header clicks and the find bar do it.
void TimeSortingAndFinding(MainWindow& window, QTreeView& view, const ResultsTable& counted)
{
    QHeaderView* header = view.header();
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("FindText"));
    auto* minimumCount = window.findChild<QSpinBox*>(QStringLiteral("FindMinimumCount"));
    auto* find = window.findChild<QAction*>(QStringLiteral("findAction"));
    auto* originalOrder = window.findChild<QAction*>(QStringLiteral("originalOrderAction"));
    auto* closeFind = window.findChild<QToolButton*>(QStringLiteral("FindClose"));
    // The find bar waits for typing to pause; Enter asks at once.
    const auto findNow = [&](const std::function<void()>& change) {
        return [&, change] {
            change();
            emit text->returnPressed();
        };
    };
    constexpr std::size_t kWord = 1, kCount = 2;
    std::vector<double> firstSort, reverse, original, byCount, byFile, firstFilter, minimum, pattern, closing;
    for (int round = 0; round < 5; ++round) {
        window.results().setTable(ResultsTable(counted));
        Settle(view);
        // The first sort after a count also collates every distinct word once.
        firstSort.push_back(TimeArrangement(window, view, [&] { emit header->sectionClicked(kWord); }));
        reverse.push_back(TimeArrangement(window, view, [&] { emit header->sectionClicked(kWord); }));
        original.push_back(TimeArrangement(window, view, [&] { emit header->sectionClicked(kWord); }));
        byCount.push_back(TimeArrangement(window, view, [&] { emit header->sectionClicked(kCount); }));
        byFile.push_back(TimeArrangement(window, view, [&] { emit header->sectionClicked(0); }));
        TimeArrangement(window, view, [&] { originalOrder->trigger(); });

        window.results().setTable(ResultsTable(counted));
        Settle(view);
        find->trigger();
        firstFilter.push_back(TimeArrangement(window, view, findNow([&] { text->setText(QStringLiteral("ight")); })));
        minimum.push_back(TimeArrangement(window, view, findNow([&] { minimumCount->setValue(10); })));
        pattern.push_back(TimeArrangement(window, view, findNow([&] { text->setText(QStringLiteral("*ed")); })));
        closing.push_back(TimeArrangement(window, view, [&] { closeFind->click(); }));
        minimumCount->setValue(0);
        text->clear();
    }
    std::printf("sort %zu rows by word, the first time after a count: median %.0f ms (5 rounds)\n",
                counted.rowCount(), Median(firstSort));
    std::printf("  reverse it: %.0f ms, back to the count's order: %.0f ms, by count: %.0f ms, by file: %.0f ms\n",
                Median(reverse), Median(original), Median(byCount), Median(byFile));
    std::printf("filter by text in the word (\"ight\"), the first time after a count: median %.0f ms\n",
                Median(firstFilter));
    std::printf("  then count >= 10: %.0f ms, then pattern \"*ed\": %.0f ms, closing the bar (every row again): %.0f ms\n",
                Median(minimum), Median(pattern), Median(closing));
    const double slowestSort = std::max({Median(firstSort), Median(reverse), Median(byCount), Median(byFile)});
    const double slowestFilter = std::max({Median(firstFilter), Median(minimum), Median(pattern), Median(closing)});
    std::printf("bar: sorting under 1000 ms: %s; filtering under 500 ms: %s\n", slowestSort < 1000 ? "met" : "NOT met",
                slowestFilter < 500 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CountRequest request;
    for (int i = 1; i < argc; ++i)
        request.files.emplace_back(argv[i]);
    if (request.files.empty()) {
        std::fprintf(stderr, "usage: results_view_bench FILE...\n");
        return 2;
    }
    request.options.grouping = Grouping::SeparateCounts;

    PrintingReporter reporter;
    RunContext context{reporter};
    QElapsedTimer clock;
    clock.start();
    const ResultsTable counted = RunCount(request, context).table;
    std::printf("counted %zu files into %zu rows in %.0f ms\n", request.files.size(), counted.rowCount(),
                static_cast<double>(clock.elapsed()));

    SilentPrompts prompts;
    const QString settingsFile = QDir::temp().filePath(QStringLiteral("quorvane-bench-settings.ini"));
    Settings settings(settingsFile);
    MainWindow window({prompts, settings, ProgramFiles::FromEnvironment(), QDir::tempPath().toStdString(), {}});
    window.show();
    auto* view = window.findChild<QTreeView*>(QStringLiteral("ListView2"));
    Settle(*view);

    std::vector<double> show, scroll, pages;
    for (int round = 0; round < 5; ++round) {
        ResultsTable table = counted;  // copying is not part of what is measured
        window.results().setTable(ResultsTable());
        Settle(*view);

        clock.restart();
        window.results().setTable(std::move(table));
        Settle(*view);
        show.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        view->scrollToBottom();
        Settle(*view);
        scroll.push_back(clock.nsecsElapsed() / 1e6);

        // Page by page from the top, as a user holding Page Down.
        view->scrollToTop();
        Settle(*view);
        QScrollBar* bar = view->verticalScrollBar();
        constexpr int kPages = 200;
        clock.restart();
        for (int p = 0; p < kPages; ++p) {
            bar->setValue(bar->value() + bar->pageStep());
            Settle(*view);
        }
        pages.push_back(clock.nsecsElapsed() / 1e6 / kPages);
    }
    std::printf("rows shown after the count: median %.1f ms (5 rounds)\n", Median(show));
    std::printf("scroll to the last row:     median %.1f ms\n", Median(scroll));
    std::printf("one page down:              median %.2f ms\n", Median(pages));
    std::printf("bar: under 1000 ms to show the rows and to reach the last row: %s\n",
                Median(show) < 1000 && Median(scroll) < 1000 ? "met" : "NOT met");

    TimeSortingAndFinding(window, *view, counted);

    // Copy Results To Clipboard on the same rows.
    auto* copy = window.findChild<QPushButton*>(QStringLiteral("PushButton3"));
    std::vector<double> longest, total;
    for (int round = 0; round < 3; ++round) {
        const Stall stall = ClickAndWatch(*copy, prompts);
        longest.push_back(stall.longestMs);
        total.push_back(stall.totalMs);
    }
    std::printf("copy %d rows to the clipboard: median %.0f ms in all, the window's longest freeze %.0f ms (3 rounds)\n",
                window.results().rowCount(), Median(total), Median(longest));
    std::printf("bar: the window never freezes for 200 ms or more while copying: %s\n",
                Median(longest) < 200 ? "met" : "NOT met");

    // 100,001 rows, one of them a word of 5,000 characters that widens the word column
    // of every row: the text is about 500 million characters.
    ResultsTable wide(Grouping::OneCount, Placement::CountAfter);
    const auto group = wide.addGroup("");
    wide.appendRow(group, 1, std::string(5000, 'w'));
    for (int i = 0; i < 100000; ++i)
        wide.appendRow(group, 2, "word" + std::to_string(i));
    window.results().setTable(std::move(wide));
    Settle(*view);
    QGuiApplication::clipboard()->clear();
    const long before = ResidentKb("VmRSS:");
    ResetPeakResident();
    const Stall wideStall = ClickAndWatch(*copy, prompts);
    const long text = static_cast<long>(QGuiApplication::clipboard()->text().size()) * 2 / 1024;
    std::printf("copy 100,001 rows with a 5,000-character word: %.0f ms in all, longest freeze %.0f ms, "
                "memory above the start %ld MB for a text of %ld MB\n",
                wideStall.totalMs, wideStall.longestMs, (ResidentKb("VmHWM:") - before) / 1024, text / 1024);
    QFile::remove(settingsFile);
    return 0;
}
