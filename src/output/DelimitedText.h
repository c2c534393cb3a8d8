#pragma once
#include "AlignedText.h"
#include "ResultsTable.h"
#include "TextPieces.h"

namespace quorvane {

// The checked rows as comma-separated values (RFC 4180), UTF-8: a header of column keys
// (ColumnKeys.h), then one record per row; a field holding a comma, a quote, CR or LF
// is quoted, with each quote doubled; every record ends in CR LF.
void WriteCsv(const ResultsTable& table, const TextWrite& write, const RowProgress& progress = nullptr);

// The checked rows as tab-separated values, UTF-8: a header of column keys, then one
// line per row, fields separated by a tab, lines ending in LF. Inside a field a tab, a
// line feed, a carriage return and a backslash are written as \t, \n, \r and \\, so a
// field never breaks a line and reads back to what it was.
void WriteTsv(const ResultsTable& table, const TextWrite& write, const RowProgress& progress = nullptr);

}  // namespace quorvane
