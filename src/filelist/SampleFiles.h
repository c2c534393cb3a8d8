#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr const char* kSamplesFolderName = "Samples";
inline constexpr const char* kSampleRecordKey = "lanterns";
// Stands in for a record that was never stored.
inline constexpr const char* kMissingSampleRecord = "False";

// The samples folder beside the program.
std::string SamplesFolder(const std::string& programFolder);

// The scrambled record of the sample files' full paths, joined by "|": every file of
// the samples folder, hidden ones too, in name order. Empty when there are none or
// the folder is missing; any other failure to list it throws Failure.
std::string RecordSampleFiles(const std::string& programFolder);

// The rows "Load Sample/Example Files" appends to `rows`: each recorded path that
// exists and is not yet listed with exactly that text, in the recorded order, as
// recorded. `record` is the stored record, or nothing when none was ever stored.
std::vector<std::string> LoadSampleFiles(const std::optional<std::string>& record,
                                         const std::vector<std::string>& rows);

// Whether any row's text equals `text` exactly, letter case included.
bool ListViewHasText(const std::vector<std::string>& rows, std::string_view text);

}  // namespace quorvane
