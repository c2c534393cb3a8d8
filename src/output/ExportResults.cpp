/*
 * Exports a results table to a file in the chosen format. Workbooks go to SaveWorkbook; the text
 * formats are written by WriteResultsText into an OutputFile, which is committed only once every
 * row is written. A stop, seen before starting or during the rows, returns with stopped set and
 * skips the commit.
 */
#include "ExportResults.h"

#include "DelimitedText.h"
#include "ErrorReport.h"
#include "ExportWorkbook.h"
#include "JsonText.h"
#include "OutputFile.h"
#include "StopFlag.h"

namespace quorvane {
namespace {

// Thrown from the progress callback to unwind out of the writer when a stop is seen; caught only
// in ExportResults.
struct Stopped {};

// Tells the progress how far the rows are and ends the writing when a stop comes, a
// look every few thousand rows.
class RowWatch {
public:
    RowWatch(ProgressSink* progress, const std::atomic<bool>* stop) : shown_(progress), stop_(stop) {}

    RowProgress progress()
    {
        // With neither progress nor a stop flag to watch, no callback is returned and the writers
        // skip reporting.
        if (!shown_.wanted() && !stop_)
            return nullptr;
        return [this](std::size_t row, std::size_t rows) {
            // Counts calls rather than row indices, since unchecked rows are skipped; every
            // kRowsPerStopCheck-th call checks the stop and reports the percent.
            if (++rowsSeen_ % kRowsPerStopCheck != 0)
                return;
            if (StopRequested(stop_))
                throw Stopped{};
            shown_.value(static_cast<int>(row * 100 / rows));
        };
    }
    void done() { shown_.value(100); }

private:
    ProgressThrottle shown_;
    const std::atomic<bool>* stop_;
    std::size_t rowsSeen_ = 0;
};

}  // namespace

void WriteResultsText(const ResultsTable& table, ExportFormat format, bool byteOrderMark, const TextWrite& write,
                      const RowProgress& progress)
{
    if (byteOrderMark && InfoOf(format).takesByteOrderMark)
        write(kByteOrderMark);
    switch (format) {
    case ExportFormat::Text: WriteAlignedText(table, write, progress); return;
    case ExportFormat::Tsv: WriteTsv(table, write, progress); return;
    case ExportFormat::Csv: WriteCsv(table, write, progress); return;
    case ExportFormat::Json: WriteJson(table, write, progress); return;
    case ExportFormat::Xlsx: break;
    }
    // Xlsx falls out of the switch to this throw; a workbook is written only by SaveWorkbook.
    throw Failure("a workbook is not text");
}

ExportOutcome ExportResults(const ResultsTable& table, const std::string& path, const ExportOptions& options)
{
    ExportOutcome outcome;
    if (options.format == ExportFormat::Xlsx) {
        const WorkbookOutcome saved = SaveWorkbook(table, path, options.progress, options.stop);
        outcome.stopped = saved.stopped;
        outcome.leftOutReport = saved.leftOutReport;
        return outcome;
    }
    if (StopRequested(options.stop)) {
        outcome.stopped = true;
        return outcome;
    }
    RowWatch watch(options.progress, options.stop);
    OutputFile file(path);
    try {
        WriteResultsText(table, options.format, options.byteOrderMark, [&](std::string_view piece) { file.write(piece); },
                         watch.progress());
    } catch (const Stopped&) {
        outcome.stopped = true;
        return outcome;
    }
    file.commit();
    watch.done();
    return outcome;
}

}  // namespace quorvane
