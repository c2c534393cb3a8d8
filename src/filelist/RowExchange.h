#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// One step of reordering the file list by dragging. When the pointer is over row
// `target` and the row being dragged holds a different text, the two rows exchange
// their texts and the target becomes the dragged row. So a slow move carries the
// text along one row at a time, a jump swaps only the two rows involved, and equal
// texts never move. A dragged row that no longer exists (nothing, or past the end)
// exchanges nothing. Returns whether the texts were exchanged.
bool ExchangeRowTexts(std::vector<std::string>& rows, std::optional<std::size_t>& dragged,
                      std::size_t target);

}  // namespace quorvane
