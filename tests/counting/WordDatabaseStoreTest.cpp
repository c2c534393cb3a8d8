/*
 * Checks the word store and the SQLite wrapper beneath it. A WordStore is used in a fixed order:
 * begin, one or more add calls with a batch of views, an optional count, then keep. A store that
 * goes out of scope without keep leaves nothing behind, and mark with removeAfter trims what a
 * session added. The SqliteDatabase tests cover bound text, custom collations and error messages.
 * They also cover stopping a running statement through stopWhen, where StopInsideStep makes the
 * stop land while a step is under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "DatabaseTestSupport.h"
#include "Paths.h"
#include "WordDatabaseStore.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::StoredWords;
using testing::TempDir;

// One word stored on its own: the store takes words a batch at a time.
void AddOne(WordStore& store, std::string_view word)
{
    // The span points at the parameter itself, so it is valid only for the length of this call.
    store.add(std::span<const std::string_view>(&word, 1));
}

// Turns rows into (count, word) pairs so that a whole result can be compared in one EXPECT_EQ.
std::vector<std::pair<std::uint64_t, std::string>> Pairs(const std::vector<CountedWord>& rows)
{
    std::vector<std::pair<std::uint64_t, std::string>> pairs;
    for (const CountedWord& row : rows)
        pairs.emplace_back(row.count, row.word);
    return pairs;
}

TEST(WordStore, WordsWithSqlSyntaxAreStoredAndCountedAsText)
{
    DataFolder data;
    // As the expectations below show, the empty word is neither counted nor stored, double quotes
    // come back as single quotes, and the repeated text counts 2.
    const std::vector<std::string> words = {
        "Robert'); DROP TABLE tbWords;--", "say \"hi\"", "a;b", "--", "' OR '1'='1", "", "Robert'); DROP TABLE tbWords;--",
    };
    std::vector<CountedWord> rows;
    {
        WordStore store(data.working());
        store.begin();
        for (const std::string& w : words)
            AddOne(store, w);
        rows = store.count();
        store.keep();
    }
    using P = std::pair<std::uint64_t, std::string>;
    // Rows come ordered by count first, so the one word seen twice is last.
    EXPECT_EQ(Pairs(rows), (std::vector<P>{{1, "--"}, {1, "' OR '1'='1"}, {1, "a;b"}, {1, "say 'hi'"},
                                           {2, "Robert'); DROP TABLE tbWords;--"}}));
    // Every word, duplicate included, comes back as plain text, listed here in byte order.
    EXPECT_EQ(StoredWords(data.working()),
              (std::vector<std::string>{"' OR '1'='1", "--", "Robert'); DROP TABLE tbWords;--",
                                        "Robert'); DROP TABLE tbWords;--", "a;b", "say 'hi'"}));
}

// Enough words for several statements of many rows and some single rows after them.
// Words of up to eight bytes are stored in their byte order within each call.
TEST(WordStore, ManyWordsAtOnceAreStoredInByteOrderWithinACall)
{
    DataFolder data;
    std::vector<std::string> words;
    // Counting down gives unsorted input: i=1000 gives "w1000", i=990 (a multiple of 11) gives
    // "q\"990", and i=994 (a multiple of 7) stays empty.
    for (int i = 1000; i > 0; --i) {
        std::string w;
        if (i % 7 != 0) {
            w = i % 11 == 0 ? "q\"" : "w";
            w += std::to_string(i);
        }
        words.push_back(std::move(w));
    }
    const std::size_t firstCall = 3;
    std::vector<std::string> expected;
    // Builds the expectation call by call: the first call's words (i = 1000, 999, 998) sort to
    // "w1000", "w998", "w999", and the remaining words sort among themselves after them.
    for (const auto& [begin, end] : {std::pair<std::size_t, std::size_t>{0, firstCall}, {firstCall, words.size()}}) {
        std::vector<std::string> call(words.begin() + static_cast<std::ptrdiff_t>(begin),
                                      words.begin() + static_cast<std::ptrdiff_t>(end));
        std::erase(call, "");
        // Sorting before the quote swap gives the same order as sorting after it, because the
        // quote is always the second byte after "q" and so never decides a comparison.
        std::sort(call.begin(), call.end());
        for (std::string& w : call)
            std::replace(w.begin(), w.end(), '"', '\'');
        expected.insert(expected.end(), call.begin(), call.end());
    }
    const std::vector<std::string_view> views(words.begin(), words.end());
    {
        WordStore store(data.working());
        store.begin();
        store.add(std::span<const std::string_view>(views).first(firstCall));
        store.add(std::span<const std::string_view>(views).subspan(firstCall));
        store.keep();
    }
    SqliteDatabase db(data.working().string(), SqliteDatabase::OpenMode::ReadWrite);
    // Reading in rowid order shows the order in which the store inserted the rows.
    SqliteStatement select = db.prepare("SELECT Word FROM tbWords ORDER BY rowid");
    std::vector<std::string> stored;
    while (select.step())
        stored.emplace_back(select.columnText(0));
    EXPECT_EQ(stored, expected);
}

TEST(WordStore, ACountLastsOnlyWhenKept)
{
    DataFolder data;
    {
        WordStore store(data.working());
        store.begin();
        AddOne(store, "kept");
        store.keep();
    }
    {
        WordStore store(data.working());
        store.begin();
        AddOne(store, "dropped");
        // One row, not two: the count covers only this session's word, not the one kept by the
        // earlier store.
        EXPECT_EQ(store.count().size(), 1u);
    }
    // Leaving the scope without keep discarded "dropped", while the earlier keep made "kept" last.
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"kept"}));
}

TEST(WordStore, RemovesEverythingStoredAfterAMark)
{
    DataFolder data;
    WordStore store(data.working());
    store.begin();
    // Before anything is added, the mark is 0.
    EXPECT_EQ(store.mark(), 0);
    AddOne(store, "first");
    const std::int64_t mark = store.mark();
    AddOne(store, "second");
    AddOne(store, "third");
    // Drops "second" and "third", which came after the mark, keeps "first", and leaves the store
    // usable for further adds.
    store.removeAfter(mark);
    AddOne(store, "fourth");
    store.keep();
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"first", "fourth"}));
}

TEST(SqliteDatabase, BoundTextComesBackByteForByte)
{
    TempDir dir;
    SqliteDatabase db((dir.path() / "t.db").string(), SqliteDatabase::OpenMode::Create);
    db.execute("CREATE TABLE t (v TEXT)");
    // The first value is built with an explicit length of 10, so its embedded NUL and the bytes
    // after it are part of the string; the empty value must come back as empty text.
    const std::string values[] = {std::string("nul\0inside", 10), "quote ' and \" and ;", ""};
    SqliteStatement insert = db.prepare("INSERT INTO t VALUES (?1)");
    for (const std::string& v : values) {
        insert.bindText(1, v);
        insert.run();
    }
    SqliteStatement select = db.prepare("SELECT v, typeof(v) FROM t ORDER BY rowid");
    for (const std::string& v : values) {
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnText(0), v);
        // typeof shows that each value was stored as text.
        EXPECT_EQ(select.columnText(1), "text");
    }
    EXPECT_FALSE(select.step());
}

TEST(SqliteDatabase, CollationOrdersRows)
{
    TempDir dir;
    SqliteDatabase db((dir.path() / "t.db").string(), SqliteDatabase::OpenMode::Create);
    // The comparator compares b with a, reversing the usual order, so 'a', 'c', 'b' read back as
    // "cba".
    db.addCollation("Reverse", [](std::string_view a, std::string_view b) { return b.compare(a); });
    db.execute("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('a'), ('c'), ('b')");
    SqliteStatement select = db.prepare("SELECT v FROM t ORDER BY v COLLATE Reverse");
    std::string order;
    while (select.step())
        order += select.columnText(0);
    EXPECT_EQ(order, "cba");
}

TEST(SqliteDatabase, FailuresNameTheFileAndTheEnginesReason)
{
    TempDir dir;
    const std::string missing = (dir.path() / "missing.db").string();
    try {
        // ReadWrite does not create a missing file; the message joins the path, the engine's
        // message and the system's reason.
        SqliteDatabase db(missing, SqliteDatabase::OpenMode::ReadWrite);
        ADD_FAILURE() << "opened a missing file";
    } catch (const SqliteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Database " + missing + ": unable to open database file (No such file or directory)");
    }
    // A failed open leaves no empty file behind.
    EXPECT_FALSE(PathExists(missing));

    const std::string path = (dir.path() / "t.db").string();
    SqliteDatabase db(path, SqliteDatabase::OpenMode::Create);
    try {
        db.prepare("SELEC 1");
        ADD_FAILURE() << "prepared bad syntax";
    } catch (const SqliteError& e) {
        // Bad SQL fails at prepare, with the engine's syntax message after the same path prefix.
        EXPECT_EQ(std::string(e.what()), "Database " + path + ": near \"SELEC\": syntax error");
    }
}

// A collation that, at its first call, has another thread set the stop flag and waits
// until it is set: the statement is then inside its step when the flag changes.
class StopInsideStep {
public:
    // The thread starts here and sleeps until the first comparison; stop and comparing_ are
    // declared before stopper_, so both are initialized before the thread can touch them.
    StopInsideStep()
        : stopper_([this] {
              comparing_.wait(false);
              stop.store(true);
              stop.notify_all();
          })
    {
    }
    // Setting comparing_ lets the thread finish even when no comparison ever ran, so join does not
    // block.
    ~StopInsideStep()
    {
        comparing_.store(true);
        comparing_.notify_all();
        stopper_.join();
    }

    SqliteDatabase::Comparator comparator()
    {
        return [this](std::string_view a, std::string_view b) {
            // exchange returns false only on the very first call, so only that call waits and
            // later calls compare normally.
            if (!comparing_.exchange(true)) {
                comparing_.notify_all();
                // Holds the engine inside the step until the other thread has set stop, so the
                // flag changes while the statement is running.
                stop.wait(false);
            }
            return a.compare(b);
        };
    }

    // Public so that the connection can watch it through stopWhen.
    std::atomic<bool> stop{false};

private:
    std::atomic<bool> comparing_{false};
    std::thread stopper_;
};

constexpr int kRows = 20000;

void FillTable(SqliteDatabase& db)
{
    // Makes kRows rows in one statement; the multiplication scatters the values so they are not
    // inserted in sorted order: i=1 gives 'w07919' and i=3 gives 'w03757'.
    db.execute("CREATE TABLE t (v TEXT);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows) + ")"
               " INSERT INTO t SELECT printf('w%05d', i * 7919 % " + std::to_string(kRows) + ") FROM n");
}

std::int64_t RowsOf(const std::string& path)
{
    SqliteDatabase db(path, SqliteDatabase::OpenMode::ReadWrite);
    // Checks the file's integrity on its own connection before counting; it uses EXPECT rather
    // than ASSERT because ASSERT macros only work in functions returning void.
    SqliteStatement check = db.prepare("PRAGMA integrity_check");
    EXPECT_TRUE(check.step());
    EXPECT_EQ(check.columnText(0), "ok");
    SqliteStatement count = db.prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(count.step());
    return count.columnInt64(0);
}

// A table of kRows rows on a connection that stops when StopInsideStep says so.
class StoppingDatabase : public ::testing::Test {
protected:
    StoppingDatabase()
    {
        // The table is filled before the stopping collation and the stop flag are attached.
        FillTable(db);
        db.addCollation("Stopping", stopper.comparator());
        db.stopWhen(&stopper.stop);
    }

    TempDir dir;
    std::string path = (dir.path() / "t.db").string();
    SqliteDatabase db{path, SqliteDatabase::OpenMode::Create};
    StopInsideStep stopper;
};

TEST_F(StoppingDatabase, StopEndsAQueryInsideItsStep)
{
    // Sorting with this collation makes the step call the comparator, which holds until stop is
    // set.
    SqliteStatement select = db.prepare("SELECT v FROM t ORDER BY v COLLATE Stopping");
    int rows = 0;
    EXPECT_THROW(
        {
            while (select.step())
                ++rows;
        },
        SqliteInterrupted);
    // Fewer rows than the table holds came out before the interrupt, and the table itself is
    // unchanged.
    EXPECT_LT(rows, kRows);
    EXPECT_EQ(RowsOf(path), kRows);
}

TEST_F(StoppingDatabase, StopInsideAWriteRollsTheTransactionBack)
{
    SqliteTransaction transaction = SqliteTransaction::Begin(db);
    // This delete of ten rows belongs to the open transaction.
    db.execute("DELETE FROM t WHERE rowid <= 10");
    EXPECT_THROW(db.execute("INSERT INTO t SELECT v FROM t ORDER BY v COLLATE Stopping"), SqliteInterrupted);
    // The interrupted write ends the whole transaction, so the connection is no longer in one.
    EXPECT_FALSE(db.inTransaction());
    // A rollback after the engine has already rolled back must not throw.
    EXPECT_NO_THROW(transaction.rollback());
    // The full count shows that the earlier delete was undone as well.
    EXPECT_EQ(RowsOf(path), kRows);
}

}  // namespace
}  // namespace quorvane
