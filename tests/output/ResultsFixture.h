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
};

// A results table as a counting run would leave it, rows given in list order.
inline ResultsTable MakeResults(Grouping grouping, Placement placement, const std::vector<std::string>& groups,
                                const std::vector<FixtureRow>& rows, const std::string& firstCaption = {})
{
    ResultsTable table(grouping, placement);
    for (const std::string& label : groups)
        table.addGroup(label);
    for (const FixtureRow& row : rows) {
        table.appendRow(row.group, row.count, row.word);
        table.setChecked(table.rowCount() - 1, row.checked);
    }
    if (!firstCaption.empty())
        table.setFirstCaption(firstCaption);
    return table;
}

}  // namespace quorvane::testing
