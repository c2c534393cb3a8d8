#pragma once
#include <atomic>
#include <cstddef>
#include <functional>

#include "Progress.h"
#include "ResultsTable.h"

namespace quorvane {

// An empty list leaves the clipboard as it was; a list whose rows are all unchecked
// still replaces it, with an empty text.
bool HasRowsToCopy(const ResultsTable& table);

// Gives room for the whole text, `units` UTF-16 units; asked once.
using ClipboardBuffer = std::function<char16_t*(std::size_t units)>;

// The clipboard text: no header; per checked row the cells padded to their column's
// width (the longest cell of any row, checked or not; captions do not count) and
// separated by tabs, the last cell unpadded, trailing blanks dropped, CR LF after each
// row. It is measured first and then written, in UTF-16 as the clipboard holds it,
// straight into the one buffer `room` gives, so it costs its own size once. `progress`
// (may be null) hears the percent of rows written; a set `stop` flag, polled between
// rows, ends the writing early with false.
bool WriteClipboardText(const ResultsTable& table, const ClipboardBuffer& room, ProgressSink* progress = nullptr,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace quorvane
