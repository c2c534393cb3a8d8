#include "WordDatabase.h"

#include <cerrno>
#include <unistd.h>

#include "DisplayText.h"
#include "ErrorReport.h"
#include "Paths.h"
#include "ProductConfig.h"

namespace quorvane {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, const std::error_code& error)
{
    throw Failure(what + " " + DisplayText(path.string()) + ": " + error.message());
}

void MakeFolderIfMissing(const fs::path& folder)
{
    if (PathExists(folder.string()))
        return;
    std::error_code error;
    if (!fs::create_directory(folder, error) && error)
        Fail("Cannot make folder", folder, error);
}

// Copies the template beside the working path first and then links it into place,
// so a failed copy never leaves a partial working database, and a working database
// that appeared meanwhile is kept.
void CopyTemplate(const fs::path& from, const fs::path& to)
{
    fs::path partial = to;
    partial += ".new-" + std::to_string(::getpid());
    std::error_code error;
    fs::remove(partial, error);
    if (!fs::copy_file(from, partial, error)) {
        const std::error_code copyError = error;
        fs::remove(partial, error);
        throw Failure("Cannot copy " + DisplayText(from.string()) + " to " + DisplayText(to.string()) + ": "
                      + copyError.message());
    }
    if (::link(partial.c_str(), to.c_str()) != 0 && errno != EEXIST) {
        // No hard links on this file system: look once more, then move it into place.
        if (!PathExists(to.string()) && ::rename(partial.c_str(), to.c_str()) != 0) {
            const std::error_code renameError(errno, std::generic_category());
            fs::remove(partial, error);
            Fail("Cannot make", to, renameError);
        }
    }
    fs::remove(partial, error);
}

}  // namespace

// Built as text, not with operator/, so an empty data home gives "/Halvenmoor".
fs::path WordDatabaseLocation::makerFolder() const
{
    return dataHome.string() + "/" + config::kMakerName;
}

fs::path WordDatabaseLocation::dataFolder() const
{
    return makerFolder().string() + "/" + config::kProductName;
}

fs::path WordDatabaseLocation::workingDatabase() const
{
    return dataFolder().string() + "/" + kWorkingDatabaseName;
}

fs::path WordDatabaseLocation::templateDatabase() const
{
    return templateFolder.string() + "/" + kTemplateDatabaseName;
}

void PrepareWordDatabase(const WordDatabaseLocation& location)
{
    // A new account may not have its data folder yet; make it as the desktop would.
    if (!location.dataHome.empty() && !PathExists(location.dataHome.string())) {
        std::error_code error;
        fs::create_directories(location.dataHome, error);
        if (error)
            Fail("Cannot make folder", location.dataHome, error);
        fs::permissions(location.dataHome, fs::perms::owner_all, error);
    }
    MakeFolderIfMissing(location.makerFolder());
    MakeFolderIfMissing(location.dataFolder());
    if (!PathExists(location.workingDatabase().string()))
        CopyTemplate(location.templateDatabase(), location.workingDatabase());
}

}  // namespace quorvane
