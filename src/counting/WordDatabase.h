#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr const char* kWorkingDatabaseName = "dbData.mdb";
inline constexpr const char* kTemplateDatabaseName = "dbBlank.mdb";

// Where the word database lives: the working copy in the data folder, made from the
// empty template beside the program. Paths are derived on each call, never cached.
struct WordStoreLocation {
    std::filesystem::path commonDataFolder;  // the user's data folder
    std::filesystem::path programFolder;     // the folder of the running program

    // Both folders as this process sees them now.
    static WordStoreLocation FromEnvironment();

    std::filesystem::path makerFolder() const;
    std::filesystem::path dataFolder() const;
    std::filesystem::path workingDatabase() const;
    std::filesystem::path templateDatabase() const;
};

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute; empty when
// there is no home folder either, so the paths then start at the root.
std::filesystem::path CommonDataFolder();
// The folder of the running executable; empty when it cannot be found.
std::filesystem::path ProgramFolder();

// True when the path's attributes can be read: files and folders alike. Never throws.
bool PathExists(const std::string& path);
// The text after the last separator, or the whole text when there is none.
std::string FileNameFromPath(std::string_view path);

// Makes the maker and data folders and copies the template to the working database
// when that file is missing. An existing working database is never replaced, whatever
// it holds. Throws Failure naming the folder or file that could not be made.
void PrepareWordDatabase(const WordStoreLocation& location);

}  // namespace quorvane
