#pragma once
#include "CountRequest.h"
#include "CountResult.h"
#include "RunContext.h"
#include "StopWords.h"

namespace quorvane {

// The in-memory method ("Regular Text Method" in the window): counts on every
// processor, appends the ordered rows to the result's table, without the rows the
// stop-word list leaves out, and fills its inputs, if listed. Reached through RunCount.
void CountInMemory(const CountRequest& request, const StopWords& stopWords, RunContext& context, CountResult& result);

}  // namespace quorvane
