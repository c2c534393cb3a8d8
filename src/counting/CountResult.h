#pragma once
#include "InputReport.h"
#include "ResultsTable.h"

namespace quorvane {

// What one count gives: the rows of the results list, and what it found in each file.
struct CountResult {
    ResultsTable table;
    InputReport inputs;  // empty unless the options ask for it
};

}  // namespace quorvane
