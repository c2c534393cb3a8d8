#pragma once
#include <filesystem>
#include <string>

namespace quorvane {

// Said when the program cannot tell where it is (without /proc, for one).
inline constexpr const char* kProgramFolderUnknown = "the program's own folder cannot be found";

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path ProgramFolder();

// Files the program ships ("HAND-M.CUR", "dbBlank.mdb", "Samples", ...) stand beside
// the program in a build tree, and in share/quorvane when installed.
class ProgramFiles {
public:
    explicit ProgramFiles(std::filesystem::path programFolder);
    static ProgramFiles FromEnvironment();

    const std::filesystem::path& programFolder() const { return programFolder_; }
    // Only an absolute folder is the program's: anything else would be looked up in
    // whatever folder the program was started in.
    bool known() const { return programFolder_.is_absolute(); }
    // Where the named file or folder is: beside the program first, then the installed
    // data folder; beside the program when it is in neither; empty when the program's
    // folder is not known.
    std::filesystem::path locate(const std::string& name) const;
    // The folder that holds the named file, by the same rule.
    std::filesystem::path folderOf(const std::string& name) const;

private:
    std::filesystem::path programFolder_;
};

}  // namespace quorvane
