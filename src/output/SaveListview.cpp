/*
 * Writes the results table as aligned text to `path` and reports progress to an optional
 * ProgressSink. The opening steps name the file, a per-row callback is built only when a sink
 * exists, and "Done." follows only when SaveAlignedText returns rather than throwing.
 */
#include "SaveListview.h"

#include <algorithm>

#include "AlignedText.h"
#include "WordDatabase.h"

namespace quorvane {

int SaveProgressValue(std::size_t row, std::size_t rows)
{
    if (rows == 0)
        return 100;
    // Adding rows / 2000 puts the bar ahead: with 4000 rows, row 0 gives 3 / 4000 * 100 = 0.075,
    // so 0, and row 3997 gives (2 + 3998) / 4000 * 100 = 100, so the last rows are held at 100.
    const double value = static_cast<double>(rows / 2000 + row + 1) / static_cast<double>(rows) * 100.0;
    return static_cast<int>(std::min(value, 100.0));
}

void SaveListviewProperlySpaced(const ResultsTable& table, const std::string& path, ProgressSink* progress)
{
    const std::string writing = "Writing file: " + FileNameFromPath(path);
    auto show = [&](int value, const std::string& text) {
        if (progress) {
            progress->setProgress(value);
            progress->setProgressText(text);
        }
    };
    show(1, writing);
    show(10, writing);
    show(20, writing);
    RowProgress rowProgress;
    if (progress) {
        rowProgress = [&](std::size_t row, std::size_t rows) {
            progress->setProgress(SaveProgressValue(row, rows));
            // The text changes only every thousandth row, at rows 999, 1999 and so on, shown as
            // "(1000)", "(2000)".
            if ((row + 1) % 1000 == 0)
                progress->setProgressText(writing + " (" + std::to_string(row + 1) + ")");
        };
    }
    SaveAlignedText(table, path, rowProgress);
    show(100, "Done.");
}

}  // namespace quorvane
