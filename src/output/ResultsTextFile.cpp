#include "ResultsTextFile.h"

#include <algorithm>

#include "AlignedText.h"
#include "Paths.h"

namespace quorvane {
namespace {

// The bar's value after row `row` (counted from 0) of `rows`: the first rows already show
// a little more than their share, so the value passes 100 near the end and is held there.
int SaveProgressValue(std::size_t row, std::size_t rows)
{
    if (rows == 0)
        return 100;
    const double value = static_cast<double>(rows / 2000 + row + 1) / static_cast<double>(rows) * 100.0;
    return static_cast<int>(std::min(value, 100.0));
}

}  // namespace

void SaveResultsTextFile(const ResultsTable& table, const std::string& path, ProgressSink* progress)
{
    const std::string writing = "Writing file: " + FileNameFromPath(path);
    ProgressThrottle shown(progress);
    auto show = [&](int value, const std::string& text) {
        shown.value(value);
        shown.text([&] { return text; }, true);
    };
    show(1, writing);
    show(10, writing);
    show(20, writing);
    RowProgress rowProgress;
    if (shown.wanted()) {
        rowProgress = [&](std::size_t row, std::size_t rows) {
            shown.value(SaveProgressValue(row, rows));
            // The text counts the rows in thousands.
            if ((row + 1) % 1000 == 0)
                shown.text([&] { return writing + " (" + std::to_string(row + 1) + ")"; });
        };
    }
    SaveAlignedText(table, path, rowProgress);
    show(100, "Done.");
}

}  // namespace quorvane
