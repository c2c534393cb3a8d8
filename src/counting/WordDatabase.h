#pragma once
#include <filesystem>

namespace quorvane {

// The database files' names are stable identifiers: users and their tools find the
// working database by its name, and installations ship the template under its own.
inline constexpr const char* kWorkingDatabaseName = "dbData.mdb";
inline constexpr const char* kTemplateDatabaseName = "dbBlank.mdb";

// Where the word database lives: the working copy in the user's data folder, made from
// the empty template. Paths are derived on each call, never cached.
struct WordDatabaseLocation {
    std::filesystem::path dataHome;        // the user's data folder ($XDG_DATA_HOME)
    std::filesystem::path templateFolder;  // the folder that holds the template

    std::filesystem::path makerFolder() const;
    std::filesystem::path dataFolder() const;
    std::filesystem::path workingDatabase() const;
    std::filesystem::path templateDatabase() const;
};

// Makes the maker and data folders and copies the template to the working database
// when that file is missing. An existing working database is never replaced, whatever
// it holds. Throws Failure naming the folder or file that could not be made.
void PrepareWordDatabase(const WordDatabaseLocation& location);

}  // namespace quorvane
