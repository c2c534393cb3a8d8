#pragma once
#include <string>

#include "Progress.h"
#include "ResultsTable.h"

namespace quorvane {

// "Save Results As Text File": writes the aligned text to `path` and tells `progress`
// (when given) how far it is, naming the file, and "Done." at the end. Throws Failure;
// then the file is as it was and "Done." never shows.
void SaveResultsTextFile(const ResultsTable& table, const std::string& path, ProgressSink* progress);

}  // namespace quorvane
