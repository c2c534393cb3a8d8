/*
 * Finds shipped files relative to the running executable, which is found through the
 * /proc/self/exe link. It checks the executable's own folder first and then ../share/quorvane.
 */
#include "ProgramFiles.h"

#include "Paths.h"

namespace quorvane {

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

ProgramFiles::ProgramFiles(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

ProgramFiles ProgramFiles::FromEnvironment()
{
    return ProgramFiles(ProgramFolder());
}

std::filesystem::path ProgramFiles::folderOf(const std::string& name) const
{
    if (!known())
        return {};
    // For /usr/bin this is /usr/share/quorvane.
    const std::filesystem::path installed = programFolder_.parent_path() / "share" / "quorvane";
    for (const auto& folder : {programFolder_, installed}) {
        if (PathExists((folder / name).string()))
            return folder;
    }
    return programFolder_;
}

std::filesystem::path ProgramFiles::locate(const std::string& name) const
{
    const std::filesystem::path folder = folderOf(name);
    // An unknown folder stays empty rather than becoming the bare, relative name.
    return folder.empty() ? folder : folder / name;
}

}  // namespace quorvane
