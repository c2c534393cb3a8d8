#include "DataFolders.h"

#include <cstdlib>

namespace quorvane {

std::filesystem::path UserDataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

WordDatabaseLocation UserWordDatabase(const ProgramFiles& programFiles, const std::filesystem::path& dataHome)
{
    // Installed, the template is in the shared data folder rather than beside the program.
    return {dataHome, programFiles.folderOf(kTemplateDatabaseName)};
}

}  // namespace quorvane
