#pragma once
#include <cstddef>
#include <vector>

#include "ResultsTable.h"

namespace quorvane {

// Whether a column's caption counts towards its width: in the text file, which has the
// captions as its first line, it does; on the clipboard, which has no header, it does not.
enum class CaptionWidth { Counts, Ignored };

// Width of each column: the longest of its cells in every row, checked or not, and of
// its caption if that counts; counted in UTF-16 units as the results list counts
// characters.
std::vector<std::size_t> ColumnWidths(const ResultsTable& table, CaptionWidth caption);

}  // namespace quorvane
