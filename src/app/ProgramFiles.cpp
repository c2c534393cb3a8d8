#include "ProgramFiles.h"

#include "WordDatabase.h"

namespace quorvane {

ProgramFiles::ProgramFiles(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

ProgramFiles ProgramFiles::FromEnvironment()
{
    return ProgramFiles(ProgramFolder());
}

std::filesystem::path ProgramFiles::folderOf(const std::string& name) const
{
    if (!known())
        return {};
    const std::filesystem::path installed = programFolder_.parent_path() / "share" / "quorvane";
    for (const auto& folder : {programFolder_, installed}) {
        std::error_code ec;
        if (std::filesystem::exists(folder / name, ec))
            return folder;
    }
    return programFolder_;
}

std::filesystem::path ProgramFiles::locate(const std::string& name) const
{
    const std::filesystem::path folder = folderOf(name);
    return folder.empty() ? folder : folder / name;
}

}  // namespace quorvane
