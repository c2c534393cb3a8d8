#pragma once
#include "CountRequest.h"
#include "CountResult.h"
#include "RunContext.h"
#include "StopWords.h"

namespace quorvane {

// The database method ("MS Access Method" in the window): stores every word occurrence
// in the table tbWords of the working database and lets one grouped query count and
// order them, appending the rows to the result's table and filling its inputs, if
// listed. The rows of the last count (the last file's, or all files') stay in the
// database after the run. Words the stop-word list leaves out are never stored. Reached
// through RunCount, which prepares the database first.
void CountWithDatabase(const CountRequest& request, const StopWords& stopWords, RunContext& context,
                       CountResult& result);

}  // namespace quorvane
