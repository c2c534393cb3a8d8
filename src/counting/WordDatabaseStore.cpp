#include "WordDatabaseStore.h"

#include <algorithm>
#include <string>

namespace quorvane {
namespace {

constexpr std::string_view kClear = "DELETE FROM tbWords";
constexpr std::string_view kInsert = "INSERT INTO tbWords VALUES (?1)";
// Rows per insert statement: one statement per word costs the engine a statement's
// set-up per word; a few hundred rows share one.
constexpr std::size_t kRowsPerInsert = 256;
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

std::string InsertRows(std::size_t rows)
{
    std::string sql(kInsert);
    for (std::size_t row = 2; row <= rows; ++row)
        sql += ", (?" + std::to_string(row) + ")";
    return sql;
}

// The connection's settings for a count: the file stays whole if the program ends at
// any point, since the rollback journal is kept, but nothing waits for the disk
// (which only matters if the whole system goes down mid-count); the grouped query
// sorts on `threads` threads: its own and threads - 1 helpers (more helpers than
// processors only took turns with it when measured).
void Configure(SqliteDatabase& database, unsigned threads)
{
    database.execute("PRAGMA synchronous = OFF; PRAGMA threads = " + std::to_string(threads > 1 ? threads - 1 : 0));
}

}  // namespace

WordStore::WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop, unsigned threads)
    : database_(database.string(), SqliteDatabase::OpenMode::ReadWrite),
      clear_(database_.prepare(kClear)),
      insert_(database_.prepare(kInsert)),
      insertMany_(database_.prepare(InsertRows(kRowsPerInsert))),
      last_(database_.prepare(kLast)),
      removeAfter_(database_.prepare(kRemoveAfter)),
      count_(PrepareCount(database_, collator_)),
      replaced_(kRowsPerInsert)
{
    Configure(database_, threads);
    database_.stopWhen(stop);
}

void WordStore::clear()
{
    clear_.run();
}

void WordStore::add(std::string_view word)
{
    add(std::span<const std::string_view>(&word, 1));
}

void WordStore::add(std::span<const std::string_view> words)
{
    // Binds by position; the statement's rows are filled in order, skipping empty words.
    std::size_t row = 0;
    const auto bind = [&](SqliteStatement& statement, std::string_view word) {
        if (word.find('"') != std::string_view::npos) {
            std::string& replaced = replaced_[row];
            replaced.assign(word);
            std::replace(replaced.begin(), replaced.end(), '"', '\'');
            word = replaced;
        }
        statement.bindText(static_cast<int>(++row), word);
    };
    std::size_t next = 0;
    std::size_t left = static_cast<std::size_t>(std::count_if(words.begin(), words.end(), [](std::string_view w) {
        return !w.empty();
    }));
    while (left >= kRowsPerInsert) {
        row = 0;
        while (row < kRowsPerInsert) {
            if (!words[next].empty())
                bind(insertMany_, words[next]);
            ++next;
        }
        insertMany_.run();
        left -= kRowsPerInsert;
    }
    for (; next < words.size(); ++next) {
        if (words[next].empty())
            continue;
        row = 0;
        bind(insert_, words[next]);
        insert_.run();
    }
}

std::size_t WordStore::longestWord() const
{
    // The grouped query's sorter keeps each word twice, in a record of its own: once
    // to order by (in the word order), once to return.
    constexpr std::size_t kRecordRoom = 1024;
    return (database_.lengthLimit() - kRecordRoom) / 2;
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
