#pragma once
#include <filesystem>

#include "ResultsTable.h"
#include "RunContext.h"

namespace quorvane {

// The MS Access Method: stores every word occurrence in the table tbWords of the
// working database and lets one grouped query count and order them. Returns the rows
// of the results list with the total in the first column's caption. The rows of the
// last count (the last file's, or all files') stay in the database after the run.
ResultsTable SortingDB(const CountRequest& request, RunContext& context,
                       const std::filesystem::path& workingDatabase);

}  // namespace quorvane
