#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SqliteDatabase.h"
#include "TempDir.h"
#include "WordDatabase.h"

namespace quorvane::testing {

// The template the build made beside the program.
inline std::filesystem::path BuiltProgramFolder()
{
    return std::filesystem::path(QUORVANE_BLANK_DATABASE).parent_path();
}

// A data folder of its own under a temporary folder, with the working database
// prepared from the built template.
struct DataFolder {
    TempDir dir;
    WordStoreLocation location{dir.path() / "share", BuiltProgramFolder()};

    explicit DataFolder(bool prepare = true)
    {
        std::filesystem::create_directory(location.commonDataFolder);
        if (prepare)
            PrepareWordDatabase(location);
    }
    std::filesystem::path working() const { return location.workingDatabase(); }
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every stored word of tbWords, sorted, as another program opening the file finds them.
inline std::vector<std::string> StoredWords(const std::filesystem::path& database)
{
    SqliteDatabase db(database.string(), SqliteDatabase::OpenMode::ReadWrite);
    SqliteStatement select = db.prepare("SELECT Word FROM tbWords");
    std::vector<std::string> words;
    while (select.step())
        words.emplace_back(select.columnText(0));
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace quorvane::testing
