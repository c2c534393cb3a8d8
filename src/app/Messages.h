#pragma once
#include <cstddef>
#include <string>

namespace quorvane::messages {

// The texts of the window's message boxes. Line ends are kept as the boxes were
// written: CR LF and a lone CR are each a line break.
inline constexpr const char* kNoFilesAdded = "No files added.";
inline constexpr const char* kDone = "Done.";
inline constexpr const char* kProgressBarResting = "Progress Bar";
// The bar's caption after a count was stopped.
inline constexpr const char* kStopped = "Stopped.";

// Filling the file list.
inline constexpr const char* kExtensionPrompt =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc files, etc.)";
inline constexpr const char* kChooseFolderPrompt = "Please select folder:";
inline constexpr const char* kOpenSamplesFolder =
    "Would you like this software to open the folder where these sample files are stored (so that you can "
    "view them before working with them)?";

// The Count and View menus' further choices, and File › Export Results….
inline constexpr const char* kChooseStopWordsTitle = "Choose Stop-Word List";
inline constexpr const char* kExportTitle = "Export Results";
inline constexpr const char* kByteOrderMarkQuestion =
    "Begin the file with a byte-order mark?\r\r"
    "Spreadsheet programs need it to read the file's letters right; other programs may not expect it.";
// Shown in the bar when a column choice waits for the next count.
inline constexpr const char* kColumnsAtNextCount = "Columns change at the next count.";

std::string ExplainMethods();
std::string ExplainPlacement();
// Asked before a save replaces a file, naming it as it is shown.
std::string OverwriteQuestion(const std::string& shownPath);
// The note on word-processor documents, naming the page that is offered.
std::string WordDocumentsNote(const std::string& address);
// The find bar's account of the rows it lets through: "N of M rows".
std::string ShownRows(std::size_t shown, std::size_t all);
// Help › About: its title, and the version, the licence and the libraries the program uses, in rich text.
// The window's title while a stop-word list is in use, naming the list's file.
std::string TitleWithStopWords(const std::string& title, const std::string& listName);
// A stop-word list that cannot be read: the reason, and that nothing was counted.
std::string StopWordsUnreadable(const std::string& reason);
// An export that failed, or that left cells out.
std::string ExportFailed(const std::string& reason);
std::string AboutTitle();
std::string AboutText(const std::string& qtVersion);

}  // namespace quorvane::messages
