#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "CellText.h"
#include "CountRequest.h"
#include "Paths.h"
#include "ResultsTable.h"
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
    WordDatabaseLocation location{dir.path() / "share", BuiltProgramFolder()};

    explicit DataFolder(bool prepare = true)
    {
        std::filesystem::create_directory(location.dataHome);
        if (prepare)
            PrepareWordDatabase(location);
    }
    std::filesystem::path working() const { return location.workingDatabase(); }
};

// The request, counted by the database method in the working database at `store`.
inline CountRequest ThroughDatabase(CountRequest request, const WordDatabaseLocation& store)
{
    request.options.method = CountMethod::Database;
    request.database = store;
    return request;
}

// `count` words of 5,000 different ones, twelve to a line: enough of them, and the
// grouped query runs through many steps of the engine and the table fills many pages.
inline std::string ManyWords(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += 'w';
        text += std::to_string(i * 7919 % 5000);
        text += i % 12 == 11 ? '\n' : ' ';
    }
    return text;
}

// A database-method run in one grouping, and the first progress text that starts with
// `cue`, where a test steps in.
struct CueCase {
    const char* name;
    Grouping grouping;
    const char* cue;
};

inline void PrintTo(const CueCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two moments of a run of "many.txt" holding ManyWords(kManyWords), in both groupings:
// while it stores the words, and at the grouped query (announced when the words are
// stored, before they are counted).
inline constexpr int kManyWords = 150'000;
inline const CueCase kRunMoments[] = {
    {"AtTheGroupedQuery_OneCount", Grouping::OneCount, "Sorting words"},
    {"AtTheGroupedQuery_Separate", Grouping::SeparateCounts, "Sorting words"},
    {"WhileStoring_OneCount", Grouping::OneCount, "Processing: many.txt"},
    {"WhileStoring_Separate", Grouping::SeparateCounts, "Processing: many.txt"},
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

// label (file name only in the separate mode), count, word
using Row = std::tuple<std::string, std::uint64_t, std::string>;

// Rows with each group's label as the database method names it: the file name only.
inline std::vector<Row> NamedRows(const ResultsTable& table)
{
    std::vector<Row> rows;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const ResultRow& row = table.row(r);
        rows.emplace_back(FileNameFromPath(GroupLabel(table, r)), row.count, row.word);
    }
    return rows;
}

struct InputFile {
    std::string name;
    std::string bytes;
};

inline std::string Utf16LittleEndian(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace quorvane::testing
