#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ResultsTable.h"

namespace quorvane::testing {

struct FixtureRow {
    std::uint32_t group;
    std::uint64_t count;
    std::string word;
    bool checked = true;
    std::uint32_t files = 0;  // the Range column's value
};

// A results table as a counting run would leave it, rows given in list order, its total
// the sum of their counts.
inline ResultsTable MakeResults(Grouping grouping, Placement placement, const std::vector<std::string>& groups,
                                const std::vector<FixtureRow>& rows, const std::string& firstCaption = {},
                                ResultColumnsShown shown = {})
{
    ResultsTable table(grouping, placement, shown);
    for (const std::string& label : groups)
        table.addGroup(label);
    std::uint64_t total = 0;
    for (const FixtureRow& row : rows) {
        table.appendRow(row.group, row.count, row.word, row.files);
        table.setChecked(table.rowCount() - 1, row.checked);
        total += row.count;
    }
    table.setTotal(total);
    if (!firstCaption.empty())
        table.setFirstCaption(firstCaption);
    return table;
}

}  // namespace quorvane::testing
