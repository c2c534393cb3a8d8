#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CountOptions.h"
#include "InputReport.h"
#include "RunContext.h"
#include "WordOrder.h"

namespace quorvane {

// The sorted rows of one group and, when the range is shown in one count, the number
// of files holding each row's word.
struct CountedGroup {
    std::vector<CountedWord> rows;
    std::vector<std::uint32_t> files;  // empty, or one per row
};

// One group for all files, or one per file in file-list order.
using CountedGroups = std::vector<CountedGroup>;

// Reads and counts the files on all processors, by the grouping and letter case of the
// options. A file is streamed in pieces; large files are cut at word boundaries so
// every processor shares them, and count as one file. A file that cannot be read is
// reported once (as the file reader) and adds no words. `inputs`, when it lists the
// files, gets what was found in each. A stopped run gives no groups.
CountedGroups CountFiles(const std::vector<std::string>& files, const CountOptions& options, RunContext& context,
                         InputReport& inputs);

}  // namespace quorvane
