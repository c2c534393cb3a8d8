#pragma once
#include <string>
#include <vector>

#include "CountOptions.h"
#include "WordDatabase.h"

namespace quorvane {

// What to count and how: the whole request RunCount takes.
struct CountRequest {
    std::vector<std::string> files;   // in file-list order; duplicates count twice
    CountOptions options;
    WordDatabaseLocation database{};  // where the database method keeps its words
    // Whether the count makes the working database from its template when it is missing.
    // The command line does, on first use; the window made it at start-up, and reports
    // one that went missing since rather than quietly starting a new one.
    bool makeDatabaseIfMissing = false;
};

}  // namespace quorvane
