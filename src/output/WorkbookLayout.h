#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Progress.h"
#include "ResultsTable.h"
#include "WorkbookSink.h"

namespace quorvane {

// Rows a spreadsheet sheet holds, the header row included.
inline constexpr std::uint32_t kSheetRowLimit = 1048576;
// Widest column a spreadsheet allows, in characters.
inline constexpr double kWidestColumn = 255;

struct WorkbookLayoutOptions {
    std::uint32_t sheetRows = kSheetRowLimit;
    ProgressSink* progress = nullptr;         // hears the percent done; may be null
    const std::atomic<bool>* stop = nullptr;  // polled between rows; may be null
    int progressEnd = 100;                    // the value reported when all rows are laid out
    bool subItemsLoseEquals = true;           // false: every value as it is (see below)
};

struct WorkbookOutcome {
    bool stopped = false;
    std::size_t sheets = 0;
    std::size_t leftOutCells = 0;  // values too long for a cell, or that the writer refused
    std::string leftOutReport;     // describes them for an error report; empty when none
};

// Lays the results out as sheets: row 1 holds the captions of the columns that the
// first results row fills, closing up to the left; results row r goes to sheet row r + 1
// (a row past the sheet's last continues on a new sheet under the same captions); only
// checked rows are written, and within a row empty values are skipped with later ones
// closing up. Sub-items (the cells after the first) lose every "=" and the first column
// keeps its value as it is: the program was first written so to keep a word from being
// read as a formula, and people compare new workbooks with those it made before, so it
// stays where they compare them, unless the options turn it off (an export to a file
// keeps every value, as no value is ever a formula).
// Whole numbers go in as numbers, and so do the share columns' values, shown with
// their decimals; everything else goes in as text; nothing is a formula. A text
// longer than a cell holds (kCellTextLimit) is left out, its cell empty.
// Each column is as wide as its longest value on that sheet.
WorkbookOutcome LayOutWorkbook(const ResultsTable& table, WorkbookSink& sink, const WorkbookLayoutOptions& options);

}  // namespace quorvane
