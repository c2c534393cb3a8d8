#pragma once
#include "CountRequest.h"
#include "ResultsTable.h"
#include "RunContext.h"

namespace quorvane {

// The in-memory method ("Regular Text Method" in the window): counts on every
// processor and appends the ordered rows to `table`. Reached through RunCount.
void CountInMemory(const CountRequest& request, RunContext& context, ResultsTable& table);

}  // namespace quorvane
