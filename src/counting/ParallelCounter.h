#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CountOptions.h"
#include "RunContext.h"
#include "WordOrder.h"

namespace quorvane {

struct CountedGroups {
    // One group for all files, or one per file in file-list order; rows sorted.
    std::vector<std::vector<CountedWord>> groups;
    std::uint64_t total = 0;
    bool stopped = false;
};

// Reads and counts the files on all processors. A file is streamed in pieces; large
// files are cut at word boundaries so both cores share them. A file that cannot be
// read is reported once (as the file reader) and adds no words.
CountedGroups CountFiles(const std::vector<std::string>& files, Grouping grouping, bool ignoreCase,
                         RunContext& context);

}  // namespace quorvane
