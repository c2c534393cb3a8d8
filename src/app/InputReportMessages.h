#pragma once
// The input report window's captions and messages, word for word; its column captions
// are kInputReportColumns'. "%1" is filled in with QString::arg.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane::messages {

inline constexpr const char* kInputReportTitle = "Input Report";
inline constexpr const char* kInputReportCopy = "Copy";
inline constexpr const char* kInputReportSave = "Save As\u2026";
inline constexpr const char* kInputReportEmpty =
    "No input report yet: a count that runs to its end makes one.";

// Saving.
inline constexpr const char* kInputReportSaveTitle = "Save Input Report";
inline constexpr const char* kInputReportFilter = "Tab-Separated Values (*.tsv)";
inline constexpr const char* kInputReportNotSavedTitle = "Input Report Not Saved";
inline constexpr const char* kInputReportNotSaved = "The input report could not be saved.\r\r%1";

// The line above the table: "3 files, 120 words; 1 file gave no words (see its note)".
std::string InputReportSummary(std::size_t files, std::uint64_t words, std::size_t withoutWords);

}  // namespace quorvane::messages
