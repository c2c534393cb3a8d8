#pragma once
#include "CountRequest.h"
#include "ResultsTable.h"
#include "RunContext.h"
#include "StopWords.h"

namespace quorvane {

// The in-memory method ("Regular Text Method" in the window): counts on every
// processor and appends the ordered rows to `table`, without the rows the stop-word
// list leaves out. Reached through RunCount.
void CountInMemory(const CountRequest& request, const StopWords& stopWords, RunContext& context, ResultsTable& table);

}  // namespace quorvane
