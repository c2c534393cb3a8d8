#pragma once
// The texts the output commands show, word for word; a CR pair separates sentences as
// the program's other boxes do.

namespace quorvane::messages {

// Copy Results To Clipboard: shown after every click, whatever the list held.
inline constexpr const char* kCopiedToClipboard =
    "Results have been copied to the clipboard.\r\r"
    "Click a text area where you normally type and press Ctrl+V to paste the clipboard.";

// Save Results As Excel File, when no spreadsheet application is found: the availability
// test shows the first, the button the second.
inline constexpr const char* kSpreadsheetMissingForProgram =
    "Excel is not installed on this computer. You need to have it installed to use this software without error.";
inline constexpr const char* kSpreadsheetMissingForFeature =
    "Excel is not installed on this computer. You need to have it installed to use this feature.";

}  // namespace quorvane::messages
