#pragma once
#include "ResultsTable.h"
#include "RunContext.h"
#include "WordOrder.h"

namespace quorvane {

// The Regular Text Method: counts in memory and returns the rows of the results list,
// ordered, with the total in the first column's caption.
ResultsTable SortingText(const CountRequest& request, RunContext& context);

// Rows of counted groups appended to a table: one group, or one per file labelled.
void AppendGroups(ResultsTable& table, std::vector<std::vector<CountedWord>>&& groups,
                  const std::vector<std::string>& labels);

}  // namespace quorvane
