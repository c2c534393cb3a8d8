#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ResultsTable.h"

namespace quorvane {

// Called with (row index, row count) as each row is written; the caller throttles.
using RowProgress = std::function<void(std::size_t, std::size_t)>;

// The aligned results text: a header of captions, then one line per checked row; each
// cell padded with blanks to its column's width (ColumnWidths, captions counted) and
// followed by a tab; every line ending in CR LF. `write` receives the text in pieces,
// in order.
void WriteAlignedText(const ResultsTable& table, const std::function<void(std::string_view)>& write,
                      const RowProgress& progress = nullptr);

// Writes the aligned text to the file at `path` as OutputFile does (links followed,
// regular files replaced whole keeping their mode, devices and FIFOs written directly).
// Throws Failure with the path and the system's message.
void SaveAlignedText(const ResultsTable& table, const std::string& path, const RowProgress& progress = nullptr);

}  // namespace quorvane
