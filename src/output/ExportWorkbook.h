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

// Saves the results as an .xlsx workbook, laid out by LayOutWorkbook, where the user
// says: as OutputFile writes a file (links followed, an existing file replaced whole
// keeping its mode, a new one made with the usual mode), but only to a regular file, as
// the workbook's package is written by name and sought in. Every value is kept as it
// is, "=" included. Progress, stop and failures as ExportWorkbook.
WorkbookOutcome SaveWorkbook(const ResultsTable& table, const std::string& path, ProgressSink* progress,
                             const std::atomic<bool>* stop);

}  // namespace quorvane
