#pragma once
#include <string>

#include "ResultsTable.h"

namespace quorvane {

// An empty list leaves the clipboard as it was; a list whose rows are all unchecked
// still replaces it, with an empty text.
bool HasRowsToCopy(const ResultsTable& table);

// The clipboard text: no header; per checked row the cells padded to their column's
// width (the longest cell of any row, checked or not; captions do not count) and
// separated by tabs, the last cell unpadded, trailing blanks dropped, CR LF after each row.
std::string ClipboardText(const ResultsTable& table);

}  // namespace quorvane
