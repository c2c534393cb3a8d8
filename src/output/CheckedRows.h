#pragma once
#include <cstddef>

#include "AlignedText.h"
#include "ResultsTable.h"

namespace quorvane {

// Calls `visit(row)` for each checked row in order, then `progress` (when given) with the
// row and the row count, as every writer of the results reports them.
template <class Visit>
void ForEachCheckedRow(const ResultsTable& table, const RowProgress& progress, Visit&& visit)
{
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (!table.row(r).checked)
            continue;
        visit(r);
        if (progress)
            progress(r, table.rowCount());
    }
}

}  // namespace quorvane
