#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr const char* kSamplesFolderName = "Samples";
// The record is kept scrambled with this fixed key because that is the form settings
// files have always held it in: a plain record would no longer read back the records
// stored until now. The scrambling hides nothing from anyone who wants to read it.
inline constexpr const char* kSampleRecordKey = "lanterns";
// Stands in for a record that was never stored.
inline constexpr const char* kMissingSampleRecord = "False";

// The samples folder beside the program.
std::string SamplesFolder(const std::string& programFolder);

// The scrambled record of the sample files' full paths, joined by "|", a "|" inside a
// path written as "||": every file of the samples folder, hidden ones too, in name
// order. Empty when there are none or the folder is missing; any other failure to
// list it throws Failure.
std::string RecordSampleFiles(const std::string& programFolder);

// Whether `record` is what earlier versions stored for today's sample files: their
// paths joined by single bars, which cannot be read back when a path holds a "|".
// Such a record is to be made again.
bool IsEarlierSampleRecord(const std::string& record, const std::string& programFolder);

// The rows "Load Sample/Example Files" appends to `rows`: each recorded path that
// exists and is not yet listed with exactly that text, in the recorded order, as
// recorded. `record` is the stored record, or nothing when none was ever stored.
std::vector<std::string> LoadSampleFiles(const std::optional<std::string>& record,
                                         const std::vector<std::string>& rows);

// Whether any row's text equals `text` exactly, letter case included.
bool IsListed(const std::vector<std::string>& rows, std::string_view text);

}  // namespace quorvane
