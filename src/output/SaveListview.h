#pragma once
#include <string>

#include "ResultsTable.h"
#include "RunContext.h"

namespace quorvane {

// "Save Results As Text File": writes the aligned text to `path` and tells `progress`
// (when given) how far it is, naming the file, and "Done." at the end. Throws Failure;
// then the file is as it was and "Done." never shows.
void SaveListviewProperlySpaced(const ResultsTable& table, const std::string& path, ProgressSink* progress);

// The bar's value after row `row` (counted from 0) of `rows`: the first rows already show
// a little more than their share, so the value passes 100 near the end and is held there.
int SaveProgressValue(std::size_t row, std::size_t rows);

}  // namespace quorvane
