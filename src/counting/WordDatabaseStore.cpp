#include "WordDatabaseStore.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr std::string_view kClear = "DELETE FROM tbWords";
constexpr std::string_view kInsert = "INSERT INTO tbWords VALUES (?1)";
constexpr std::string_view kLast = "SELECT max(rowid) FROM tbWords";
constexpr std::string_view kRemoveAfter = "DELETE FROM tbWords WHERE rowid > ?1";
// Grouped by the stored bytes; only the order of equal counts uses the collation.
constexpr std::string_view kCount =
    "SELECT  Count([tbWords].[Word]) AS [WCount], [tbWords].[Word] From [tbWords] "
    " GROUP BY [tbWords].[Word] "
    " ORDER BY Count([tbWords].[Word]), [tbWords].[Word] COLLATE WordOrder";

// The collation orders words exactly as the in-memory method does, so both methods
// give the same rows.
SqliteStatement PrepareCount(SqliteDatabase& database, const WordCollator& collator)
{
    database.addCollation("WordOrder", [&collator](std::string_view a, std::string_view b) {
        return CompareWords(a, b, collator);
    });
    return database.prepare(kCount);
}

}  // namespace

WordStore::WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop)
    : database_(database.string(), SqliteDatabase::OpenMode::ReadWrite),
      clear_(database_.prepare(kClear)),
      insert_(database_.prepare(kInsert)),
      last_(database_.prepare(kLast)),
      removeAfter_(database_.prepare(kRemoveAfter)),
      count_(PrepareCount(database_, collator_))
{
    database_.stopWhen(stop);
}

void WordStore::clear()
{
    clear_.run();
}

void WordStore::add(std::string_view word)
{
    if (word.empty())
        return;
    if (word.find('"') != std::string_view::npos) {
        replaced_.assign(word);
        std::replace(replaced_.begin(), replaced_.end(), '"', '\'');
        word = replaced_;
    }
    insert_.bindText(1, word);
    insert_.run();
}

std::int64_t WordStore::mark()
{
    std::int64_t last = 0;
    if (last_.step())
        last = last_.columnInt64(0);
    last_.reset();
    return last;
}

void WordStore::removeAfter(std::int64_t mark)
{
    removeAfter_.bindInt64(1, mark);
    removeAfter_.run();
}

std::vector<CountedWord> WordStore::count()
{
    std::vector<CountedWord> rows;
    while (count_.step())
        rows.push_back({std::string(count_.columnText(1)), static_cast<std::uint64_t>(count_.columnInt64(0))});
    count_.reset();
    return rows;
}

}  // namespace quorvane
