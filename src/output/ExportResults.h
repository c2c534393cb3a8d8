#pragma once
#include <atomic>
#include <string>

#include "AlignedText.h"
#include "ExportFormat.h"
#include "Progress.h"
#include "ResultsTable.h"
#include "TextPieces.h"

namespace quorvane {

// The UTF-8 byte-order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ExportOptions {
    ExportFormat format = ExportFormat::Text;
    bool byteOrderMark = false;               // written only where the format takes one
    ProgressSink* progress = nullptr;         // hears the percent done; may be null
    const std::atomic<bool>* stop = nullptr;  // polled between rows; may be null
};

struct ExportOutcome {
    bool stopped = false;       // a stop came first: the file is as it was
    std::string leftOutReport;  // workbook cells that were left out; empty when none
};

// The results in a text format (every format but xlsx) through `write`: the byte-order
// mark when asked and the format takes one, then the text of AlignedText.h,
// DelimitedText.h or JsonText.h. Every one holds the checked rows in the table's order.
void WriteResultsText(const ResultsTable& table, ExportFormat format, bool byteOrderMark, const TextWrite& write,
                      const RowProgress& progress = nullptr);

// Writes the results to the file at `path` in the format asked, as OutputFile writes a
// file (an xlsx workbook as SaveWorkbook does): links followed, a regular file replaced
// whole or not at all keeping its mode, a FIFO or device written directly. A set stop
// flag ends the export early, leaving a regular file as it was. Failures throw Failure
// with the path and the reason.
ExportOutcome ExportResults(const ResultsTable& table, const std::string& path, const ExportOptions& options);

}  // namespace quorvane
