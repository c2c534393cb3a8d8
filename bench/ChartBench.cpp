// How long the chart takes to appear after a count of a million rows: the chart's data
// made from the rows, one frame painted into an image, and the chart window opened and
// drawn whole. Run by bench/chart.sh.
//
//   chart_bench                          a million rows of one count, and of a count per file
//   chart_bench [--window OUT.png] FILE...  the files counted as one; OUT.png: the window drawn
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ChartData.h"
#include "ChartPicture.h"
#include "ChartWindow.h"
#include "Prompts.h"
#include "ResultsModel.h"
#include "RunCount.h"
#include "SilentPrompts.h"

namespace {

using namespace quorvane;

class PrintingReporter final : public ErrorReporter {
public:
    void report(const ErrorReport& r) override { std::fprintf(stderr, "%s\n", FormatErrorReport(r).c_str()); }
};

// A word of 5 to 12 letters: its number in five letters, then a few more drawn from it.
std::string MadeUpWord(std::uint64_t n)
{
    std::string word;
    for (std::uint64_t v = n; word.size() < 5; v /= 26)
        word += static_cast<char>('a' + v % 26);
    std::uint64_t bits = (n + 1) * 0x9E3779B97F4A7C15ull;
    for (std::uint64_t extra = bits % 8; extra > 0; --extra) {
        bits /= 26;
        word += static_cast<char>('a' + bits % 26);
    }
    return word;
}

// A million distinct words, counts falling as one over the rank, least frequent first
// as the list shows them.
ResultsTable OneCountOfAMillion()
{
    constexpr std::uint64_t kRows = 1000000;
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    table.addGroup("");
    table.reserveRows(kRows);
    for (std::uint64_t rank = kRows; rank >= 1; --rank)
        table.appendRow(0, kRows / rank + 1, MadeUpWord(rank));
    return table;
}

// A thousand files of a thousand words each, from a vocabulary of 50,000: a million
// rows whose words repeat across files.
ResultsTable PerFileMillion()
{
    constexpr std::uint64_t kFiles = 1000, kWords = 1000, kVocabulary = 50000;
    ResultsTable table(Grouping::SeparateCounts, Placement::CountAfter);
    table.reserveRows(kFiles * kWords);
    for (std::uint64_t f = 0; f < kFiles; ++f) {
        const auto group = table.addGroup("file" + std::to_string(f) + ".txt");
        for (std::uint64_t j = 0; j < kWords; ++j) {
            const std::uint64_t word = (f * 7919 + j * 4729) % kVocabulary;
            table.appendRow(group, kVocabulary / (word + 1), MadeUpWord(word));
        }
    }
    return table;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Measure(const char* name, const ResultsTable& counted, QWidget& owner, Prompts& prompts, const char* windowShot)
{
    constexpr int kRounds = 5;
    constexpr std::size_t kBars = 20;
    const QSize frame(1100, 650);
    QFont font = QApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize());

    std::vector<double> data, paint, open;
    ResultsModel results;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const ChartData chart = MakeChartData(counted, 100);
        data.push_back(clock.nsecsElapsed() / 1e6);

        QImage image(frame, QImage::Format_RGB32);
        clock.restart();
        QPainter painter(&image);
        ChartPicture(chart, kBars, font).paint(painter, QRectF(QPointF(0, 0), frame));
        painter.end();
        paint.push_back(clock.nsecsElapsed() / 1e6);

        // The window as a user opens it after the count: the rows arrive while it is
        // closed, and it is shown and drawn whole.
        if (auto* old = owner.findChild<ChartWindow*>())
            old->close();
        results.setTable(counted);
        clock.restart();
        ChartWindow* window = ChartWindow::showFor(results, prompts, &owner);
        QCoreApplication::processEvents();
        const QPixmap drawn = window->grab();
        open.push_back(clock.nsecsElapsed() / 1e6);
        if (windowShot && round == 0)
            drawn.save(QString::fromLocal8Bit(windowShot));
    }
    std::printf("%s: %zu rows\n", name, counted.rowCount());
    std::printf("  chart data (top 100 and the rank curve): median %.1f ms (%d rounds)\n", Median(data), kRounds);
    std::printf("  one frame painted into a %dx%d image:    median %.1f ms\n", frame.width(), frame.height(),
                Median(paint));
    std::printf("  chart window opened and drawn whole:      median %.1f ms\n", Median(open));
    std::printf("  bar: the chart appears within 1000 ms: %s\n", Median(open) < 1000 ? "met" : "NOT met");
    if (auto* old = owner.findChild<ChartWindow*>())
        delete old;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* windowShot = nullptr;
    CountRequest request;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc)
            windowShot = argv[++i];
        else
            request.files.emplace_back(argv[i]);
    }
    SilentPrompts prompts;
    QWidget owner;

    if (!request.files.empty()) {
        PrintingReporter reporter;
        RunContext context{reporter};
        Measure("the files given, one count", RunCount(request, context).table, owner, prompts, windowShot);
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    const ResultsTable one = OneCountOfAMillion();
    std::printf("made the tables in %.0f ms\n", static_cast<double>(clock.elapsed()));
    Measure("one count of a million distinct words", one, owner, prompts, windowShot);
    const ResultsTable perFile = PerFileMillion();
    Measure("a count per file, 1000 files of 1000 words", perFile, owner, prompts, nullptr);
    return 0;
}
