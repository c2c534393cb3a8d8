#pragma once
#include <filesystem>

#include "ProgramFiles.h"
#include "WordDatabase.h"

namespace quorvane {

// The user's data folder: $XDG_DATA_HOME, or ~/.local/share when it is unset or not
// absolute; empty when there is no home folder either, so the paths then start at the root.
std::filesystem::path UserDataHome();

// The user's word database in `dataHome`, made from the template the program ships.
WordDatabaseLocation UserWordDatabase(const ProgramFiles& programFiles, const std::filesystem::path& dataHome);

}  // namespace quorvane
