#pragma once
#include <filesystem>
#include <string>

namespace quorvane {

// Files the program ships ("HAND-M.CUR", "dbBlank.mdb", "Samples", ...) stand beside
// the program in a build tree, and in share/quorvane when installed.
class ProgramFiles {
public:
    explicit ProgramFiles(std::filesystem::path programFolder);
    static ProgramFiles FromEnvironment();

    const std::filesystem::path& programFolder() const { return programFolder_; }
    // Where the named file or folder is: beside the program first, then the installed
    // data folder; beside the program when it is in neither.
    std::filesystem::path locate(const std::string& name) const;
    // The folder that holds the named file, by the same rule.
    std::filesystem::path folderOf(const std::string& name) const;

private:
    std::filesystem::path programFolder_;
};

}  // namespace quorvane
