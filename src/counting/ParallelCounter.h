#pragma once
#include <string>
#include <vector>

#include "CountOptions.h"
#include "RunContext.h"
#include "WordOrder.h"

namespace quorvane {

// One group of sorted rows for all files, or one per file in file-list order.
using CountedGroups = std::vector<std::vector<CountedWord>>;

// Reads and counts the files on all processors, by the grouping and letter case of the
// options. A file is streamed in pieces; large files are cut at word boundaries so
// every processor shares them. A file that cannot be read is reported once (as the
// file reader) and adds no words. A stopped run gives no groups.
CountedGroups CountFiles(const std::vector<std::string>& files, const CountOptions& options, RunContext& context);

}  // namespace quorvane
