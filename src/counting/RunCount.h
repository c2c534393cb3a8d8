#pragma once
#include <cstdint>
#include <string>

#include "CountRequest.h"
#include "CountResult.h"
#include "ErrorReport.h"
#include "RunContext.h"

namespace quorvane {

// The one way into a count, for the window and the command line alike: runs the method
// the options choose (making the word database first when the request asks for it) and
// returns the rows of the results list, ordered, with the total in the first column's
// caption, and, when the options ask for it, what it found in each file (nothing for a
// stopped run). Failures while counting are reported through the context and the count
// goes on; only a stop-word list that cannot be read, or a word database that cannot be
// made, throws Failure, and then nothing is counted.
CountResult RunCount(const CountRequest& request, RunContext& context);

// The procedure a method's reports name.
Procedure CountProcedure(CountMethod method);

// The first column's caption once a method has counted `total` words.
std::string TotalCaption(CountMethod method, std::uint64_t total);

}  // namespace quorvane
