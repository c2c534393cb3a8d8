#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SqliteDatabase.h"
#include "WordOrder.h"

namespace quorvane {

// The table tbWords of a word database: one row per stored word occurrence, counted
// and ordered by one grouped query. Opening checks the file and the table, so a
// store that opens can run every statement. Failures throw SqliteError.
class WordStore {
public:
    // Statements end with SqliteInterrupted soon after `stop` becomes true (see
    // SqliteDatabase::stopWhen), even in the middle of the grouped query or of a wait
    // for another count; they wait for other counts as `wait` says.
    explicit WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr,
                       LockWait wait = {});

    // Starts a count with an empty table. From here until keep(), no other connection
    // can change the table or start a count: it waits. A count that is not kept
    // leaves the table as it was.
    void begin();
    // Ends the count started last, keeping its words in the table.
    void keep();

    // Stores one occurrence of each word, double quotes turned into apostrophes; empty
    // words are skipped. The word rule leaves no double quote in a word, so for counts
    // the turning changes nothing; it stays so that tbWords, which other programs may
    // read, never holds one, whoever stores the words. The words of one call are stored
    // in about their byte order: the grouped query sorts rows that come in sorted runs in
    // about 60 % of the time it takes for rows in text order.
    void add(std::span<const std::string_view> words);

    // The longest word the grouped query can still count (see the engine's limit).
    std::size_t longestWord() const;

    // Where the rows stored so far end, and undoing every row stored after that.
    std::int64_t mark();
    void removeAfter(std::int64_t mark);

    // From now on the store also keeps the words of each stored file apart from tbWords,
    // in a table of this connection only, so that count() can tell how many files hold
    // each word; tbWords stays as it is.
    void keepFiles();
    // The rows stored after `mark` are the words of one more file, numbered `file`.
    void noteFile(std::int64_t mark, std::int64_t file);

    // One row per distinct word: ascending count, then the rows' own word order. With
    // the files kept, `files` gets the number of noted files that hold each row's word.
    std::vector<CountedWord> count(std::vector<std::uint32_t>* files = nullptr);

    // After a kept count, gives free pages back to the file system when there are
    // more of them than a count of that size would reuse. Skipped, without waiting,
    // while another connection uses the file.
    void compact();

private:
    std::int64_t single(SqliteStatement& statement);

    WordCollator collator_;  // used by the connection's collation, so it must outlive it
    LockWait wait_;
    std::unique_ptr<SqliteDatabase> database_;
    SqliteStatement definition_;
    SqliteStatement clear_;
    SqliteStatement insert_;
    SqliteStatement insertMany_;
    SqliteStatement last_;
    SqliteStatement removeAfter_;
    SqliteStatement count_;
    SqliteStatement pages_;
    SqliteStatement freePages_;
    std::optional<SqliteStatement> clearFiles_;  // once the files are kept
    std::optional<SqliteStatement> noteFile_;
    std::optional<SqliteStatement> countWithFiles_;
    struct PrefixedWord {
        std::uint64_t prefix;
        std::string_view word;
    };
    std::vector<PrefixedWord> ordered_;  // the words of one call in the order they are stored
    std::vector<std::string> replaced_;  // words with their double quotes replaced, one per row
    std::optional<SqliteTransaction> transaction_;
    bool previousAside_ = false;  // the last count's table is kept aside until this one is kept
    bool kept_ = false;
};

}  // namespace quorvane
