#pragma once
#include <string>

namespace quorvane::messages {

// The texts of the window's message boxes. Line ends are kept as the boxes were
// written: CR LF and a lone CR are each a line break.
inline constexpr const char* kNoFilesAdded = "No files added.";
inline constexpr const char* kDone = "Done.";
inline constexpr const char* kProgressBarResting = "Progress Bar";

std::string ExplainMethods();
std::string ExplainPlacement();
// The note on word-processor documents, naming the page that is offered.
std::string WordDocumentsNote(const std::string& address);

}  // namespace quorvane::messages
