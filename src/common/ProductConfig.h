#pragma once
// Every value a deployment may need to change lives here: names that address stored
// data (settings section, data folder) and the addresses the program shows or opens.
// The addresses are placeholders under a reserved domain until the product has real ones.

namespace quorvane::config {

inline constexpr const char* kProductName = "Quorvane";
inline constexpr const char* kMakerName = "Halvenmoor";

inline constexpr const char* kSupportAddress = "support@example.com";
// Opened on one start in a hundred; empty, as here, opens nothing.
inline constexpr const char* kMakerHomePage = "";
inline constexpr const char* kWordDocumentsProductPage = "https://www.example.com/word-documents";
inline constexpr const char* kDatabaseDownloadHost = "https://downloads.example.com";

}  // namespace quorvane::config
