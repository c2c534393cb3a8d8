#pragma once
#include "AlignedText.h"
#include "ResultsTable.h"
#include "TextPieces.h"

namespace quorvane {

// The checked rows as JSON (RFC 8259), UTF-8: an array with one object per row, on a
// line of its own, its keys the column keys (ColumnKeys.h) in column order. Counts and
// ranges are whole numbers, shares numbers with their fixed decimals (null without a
// total); words and file labels are strings, with quotes, backslashes and control
// characters escaped and any byte that is not UTF-8 read as U+FFFD, so the text is
// valid JSON whatever a word holds. Lines end in LF.
void WriteJson(const ResultsTable& table, const TextWrite& write, const RowProgress& progress = nullptr);

}  // namespace quorvane
