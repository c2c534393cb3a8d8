// How long the window takes to show a large result and to scroll through it: the
// per-file count of many files gives over a million rows. Run by bench/window.sh.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ErrorReport.h"
#include "Form1.h"
#include "ResultsModel.h"
#include "SortingText.h"

namespace {

using namespace quorvane;

class SilentPrompts final : public Prompts {
public:
    void message(const QString&) override {}
    bool question(const QString&) override { return false; }
    void errorReport(const QString&, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    std::optional<QString> inputText(const QString&, const QString&) override { return std::nullopt; }
    QStringList openFiles(const QString&, const QStringList&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool openUrl(const QString&) override { return false; }
};

class PrintingReporter final : public ErrorReporter {
public:
    void report(const ErrorReport& r) override { std::fprintf(stderr, "%s\n", FormatErrorReport(r).c_str()); }
};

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
    const ResultsTable counted = SortingText(request, context);
    std::printf("counted %zu files into %zu rows in %.0f ms\n", request.files.size(), counted.rowCount(),
                static_cast<double>(clock.elapsed()));

    SilentPrompts prompts;
    const QString settingsFile = QDir::temp().filePath(QStringLiteral("quorvane-bench-settings.ini"));
    Settings settings(settingsFile);
    Form1 window({prompts, settings, ProgramFiles::FromEnvironment(), QDir::tempPath().toStdString(), {}});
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
    QFile::remove(settingsFile);
    return 0;
}
