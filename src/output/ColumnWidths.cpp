/*
 * Computes each column's width as the maximum, over every row whether checked or not, of its
 * cells' widths, starting from the caption's UTF-16 length when it counts and from zero otherwise.
 */
#include "ColumnWidths.h"

#include <algorithm>

#include "Utf8.h"

namespace quorvane {

std::vector<std::size_t> ColumnWidths(const ResultsTable& table, CaptionWidth caption)
{
    const auto& columns = table.columns();
    std::vector<std::size_t> widths(columns.size(), 0);
    if (caption == CaptionWidth::Counts) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = utf8::Utf16Length(columns[c].caption);
    }
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = std::max(widths[c], table.cellWidth(r, c));
    }
    return widths;
}

}  // namespace quorvane
