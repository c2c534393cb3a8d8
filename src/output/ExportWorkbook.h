#pragma once
#include <atomic>
#include <string>

#include "ResultsTable.h"
#include "WorkbookLayout.h"

namespace quorvane {

// Writes the results as a new .xlsx workbook laid out by LayOutWorkbook. The file appears
// whole or not at all: it is written beside the target and renamed onto it at the end,
// readable by its owner only (it is meant for handing to a spreadsheet application).
// Progress runs to 55 while rows are written (about their share of the time; packing the
// file takes the rest) and reaches 100 when the file is complete.
// A set stop flag ends the export early with `stopped` and no file. Failures throw Failure.
// Safe to call from any thread; it keeps no state between calls.
WorkbookOutcome ExportWorkbook(const ResultsTable& table, const std::string& xlsxPath, ProgressSink* progress,
                               const std::atomic<bool>* stop);

}  // namespace quorvane
