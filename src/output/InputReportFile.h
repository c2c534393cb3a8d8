#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "InputReport.h"

namespace quorvane {

// The input report as tab-separated values, UTF-8: a header of the column keys, then
// one line per file of the count in its order, cells as InputReportCell gives them,
// every line ending in LF. `write` receives the text in pieces, in order.
void WriteInputReport(const InputReport& report, const std::function<void(std::string_view)>& write);

// Writes it to the file at `path` as OutputFile does (a regular file replaced whole or
// not at all). Throws Failure with the path and the system's message.
void SaveInputReport(const InputReport& report, const std::string& path);

}  // namespace quorvane
