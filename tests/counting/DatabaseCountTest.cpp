/*
 * Checks the database method of counting, both against the in-memory text count and on its own.
 * Each test makes a DataFolder whose working database is prepared from the built template and
 * writes input files under it. It then runs RunCount on the request directly, or after
 * ThroughDatabase has switched the request to the database method at that folder. The
 * parameterised suites compare rows, totals and the words left in tbWords over many inputs,
 * groupings and letter-case settings. The other tests cover labels, placement, stopping,
 * unreadable inputs, a broken working database and the progress that a run reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <regex>
#include <tuple>

#include "CellText.h"
#include "DatabaseTestSupport.h"
#include "Paths.h"
#include "RecordingProgress.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::ReadBytes;
using testing::RecordingReporter;
using testing::StoredWords;
using testing::ThroughDatabase;
using testing::CellText;
using testing::RecordingProgress;
using testing::InputFile;
using testing::NamedRows;
using testing::Row;
using testing::Utf16LittleEndian;

// One entry per occurrence of the rows of `group`, or of every row, sorted.
std::vector<std::string> Occurrences(const ResultsTable& table, std::optional<std::uint32_t> group)
{
    std::vector<std::string> words;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const ResultRow& row = table.row(r);
        // With no group, every row is kept; otherwise only the rows of that group are. Each row
        // adds `count` copies of its word, so rows (2, "b") and (1, "a") give {"a", "b", "b"}
        // after the sort, the same form that StoredWords returns.
        if (!group || row.group == *group)
            words.insert(words.end(), row.count, row.word);
    }
    std::sort(words.begin(), words.end());
    return words;
}

// The sum of all row counts, which is the figure the caption of a database-method table must show.
std::uint64_t Total(const ResultsTable& table)
{
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        total += table.row(r).count;
    return total;
}

// Runs the request by the database method against the working database of `data`, with no stop
// flag, and keeps only the resulting table.
ResultsTable CountThroughDatabase(const CountRequest& request, const DataFolder& data, RecordingReporter& reporter,
                                  ProgressSink* progress = nullptr)
{
    RunContext context{reporter, progress, nullptr, 0};
    return RunCount(ThroughDatabase(request, data.location), context).table;
}

// Writes each input under input/ and returns one path per entry, in the order given.
std::vector<std::string> WriteFiles(const DataFolder& data, const std::vector<InputFile>& files)
{
    std::vector<std::string> paths;
    for (const InputFile& f : files)
        paths.push_back(data.dir.write("input/" + f.name, f.bytes));
    return paths;
}

struct SameRowsCase {
    const char* name;
    std::vector<InputFile> files;
};

void PrintTo(const SameRowsCase& c, std::ostream* os) { *os << c.name; }

// Long enough that the two methods would disagree if either one cut long words short.
const std::string kLong(300, 'x');

// Edge cases, each run under both groupings and both case settings: empty and blank-only files,
// punctuation, pairs differing only in letter case (including non-ASCII letters), the same file
// listed twice, multi-byte UTF-8 text, a UTF-16 file with a byte-order mark, digits with leading
// zeros, and an empty last file.
const SameRowsCase kSameRowsCases[] = {
    {"EmptyFile", {{"a.txt", ""}}},
    {"BlanksOnly", {{"a.txt", "   \t \r\n  \r\n"}}},
    {"BlanksAndPunctuation", {{"a.txt", "one  two,, three.\tone!  (two) -- ; one \"q\" it's"}}},
    {"LetterCase", {{"a.txt", "The the THE tHe apple Apple b B a A"}}},
    {"SameFileTwice", {{"a.txt", "x y y"}, {"a.txt", "x y y"}}},
    {"SeveralFiles", {{"a.txt", "red green blue red"}, {"b.txt", "Green BLUE blue"}, {"c.txt", "blue"}}},
    {"NonAsciiWords", {{"a.txt", "Straße STRASSE strasse МОСКВА Москва москва Ǆ ǅ ǆ é É e İ ı i I ΟΔΟΣ ς σ"}}},
    {"MixedScriptsAndMarks", {{"a.txt", "über Zebra ça cab 日本 Äpfel apple Éclair 2nd 10 e\xCC\x81 é \xF0\x9F\x98\x80"}}},
    {"LongWordsStoredWhole", {{"a.txt", kLong + "a " + kLong + "b " + kLong + "a"}}},
    {"Utf16WithMark", {{"a.txt", Utf16LittleEndian(u"Hello hello\r\nWörld wörld")}}},
    {"Digits", {{"a.txt", "1 2 2 10 010 1"}}},
    {"LastFileEmpty", {{"a.txt", "only here"}, {"b.txt", ""}}},
};

// Each combination of input case, grouping and ignore-case flag becomes its own named test.
class SameRowsAsText : public ::testing::TestWithParam<std::tuple<SameRowsCase, Grouping, bool>> {};

TEST_P(SameRowsAsText, RowsTotalAndStoredWordsMatchTheInMemoryCount)
{
    const auto& [input, grouping, ignoreCase] = GetParam();
    DataFolder data;
    // Placement is fixed at CountAfter; only the grouping and the case setting vary here.
    const CountRequest request{WriteFiles(data, input.files), {grouping, Placement::CountAfter, ignoreCase}};

    RecordingReporter textReports;
    RunContext textContext{textReports, nullptr, nullptr, 0};
    // The in-memory count of the same request is the reference for the expected rows and total.
    const ResultsTable expected = RunCount(request, textContext).table;
    RecordingReporter reports;
    const ResultsTable table = CountThroughDatabase(request, data, reports);

    EXPECT_EQ(NamedRows(table), NamedRows(expected));
    // The caption is built by TotalCaption for the database method, so both the figure and the
    // method's wording are checked.
    EXPECT_EQ(table.columns().front().caption, TotalCaption(CountMethod::Database, Total(expected)));
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_TRUE(textReports.reports.empty());
    // The table keeps the words of the last count: the last file's, or all files'.
    std::optional<std::uint32_t> lastGroup;
    // The test takes groups as numbered by file position from 0, so with three files the table
    // must hold the words of group 2; with one count lastGroup stays empty and every occurrence is
    // expected.
    if (grouping == Grouping::SeparateCounts)
        lastGroup = static_cast<std::uint32_t>(input.files.size() - 1);
    EXPECT_EQ(StoredWords(data.working()), Occurrences(expected, lastGroup));
}

INSTANTIATE_TEST_SUITE_P(Inputs, SameRowsAsText,
                         ::testing::Combine(::testing::ValuesIn(kSameRowsCases),
                                            ::testing::Values(Grouping::OneCount, Grouping::SeparateCounts),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // Names join the case, the grouping and the case setting, for example
                             // EmptyFile_Separate_IgnoreCase.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Grouping::OneCount ? "_OneCount" : "_Separate")
                                    + (std::get<2>(info.param) ? "_IgnoreCase" : "_KeepCase");
                         });

// Letter case and word order, with the rows spelled out, for both methods.
struct CaseAndOrderCase {
    const char* name;
    std::string text;
    bool ignoreCase;
    std::vector<Row> rows;
};

void PrintTo(const CaseAndOrderCase& c, std::ostream* os) { *os << c.name; }

const CaseAndOrderCase kCaseAndOrderCases[] = {
    {"DottedCapitalI", "İSTANBUL İstanbul istanbul", true, {{"", 3, "istanbul"}}},
    {"FinalSigma", "ΟΔΟΣ οδοσ", true, {{"", 2, "οδοσ"}}},
    {"DesktopListOrder",
     "zebra über apple éclair ça cab Zebra Apple",
     false,
     {{"", 1, "Apple"}, {"", 1, "apple"}, {"", 1, "ça"}, {"", 1, "cab"}, {"", 1, "éclair"}, {"", 1, "über"},
      {"", 1, "Zebra"}, {"", 1, "zebra"}}},
};

class CaseAndOrder : public ::testing::TestWithParam<CaseAndOrderCase> {};

TEST_P(CaseAndOrder, BothMethodsGiveTheseRows)
{
    const CaseAndOrderCase& c = GetParam();
    DataFolder data;
    // One file and one count, so every expected label is empty.
    const CountRequest request{WriteFiles(data, {{"a.txt", c.text}}),
                               {Grouping::OneCount, Placement::CountAfter, c.ignoreCase}};
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 0};
    // The in-memory and the database methods must both give exactly these rows, and one reporter
    // collects for both runs.
    EXPECT_EQ(NamedRows(RunCount(request, context).table), c.rows);
    EXPECT_EQ(NamedRows(CountThroughDatabase(request, data, reports)), c.rows);
    EXPECT_TRUE(reports.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Words, CaseAndOrder, ::testing::ValuesIn(kCaseAndOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that is not UTF-8 opens by its bytes and shows as Windows-1252 text.
TEST(BothMethods, LabelOfANameThatIsNotUtf8IsReadAsWindows1252)
{
    DataFolder data;
    // The file name is not valid UTF-8, yet the file is still written, read and counted under it.
    const CountRequest request{WriteFiles(data, {{"caf\xE9.txt", "one two one"}}),
                               {Grouping::SeparateCounts, Placement::CountAfter, true}};
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 0};
    const ResultsTable byText = RunCount(request, context).table;
    const ResultsTable byDatabase = CountThroughDatabase(request, data, reports);
    EXPECT_TRUE(reports.reports.empty());
    // Rows run by count ascending, then by word, so "two" (1) is row 0 and "one" (2) is row 1.
    ASSERT_EQ(byText.rowCount(), 2u);
    ASSERT_EQ(byDatabase.rowCount(), 2u);
    // The single byte in the name becomes the two bytes shown here in the label; the in-memory
    // method labels with the full path, the database method with the file name alone.
    EXPECT_EQ(CellText(byText, 1, 0), (data.dir.path() / "input" / "caf\xC3\xA9.txt").string());
    EXPECT_EQ(CellText(byDatabase, 1, 0), "caf\xC3\xA9.txt");
    EXPECT_EQ(CellText(byDatabase, 1, 1), "one");
}

TEST(DatabaseCount, PlacementOnlyChangesTheCells)
{
    DataFolder data;
    const CountRequest request{WriteFiles(data, {{"a.txt", "b a b"}}),
                               {Grouping::SeparateCounts, Placement::CountBefore, true}};
    RecordingReporter reports;
    const ResultsTable table = CountThroughDatabase(request, data, reports);
    ASSERT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(CellText(table, 0, 0), "a.txt");
    EXPECT_EQ(CellText(table, 0, 1), "1");
    EXPECT_EQ(CellText(table, 0, 2), "a");
    EXPECT_EQ(CellText(table, 1, 1), "2");
    EXPECT_EQ(CellText(table, 1, 2), "b");
    // The caption's total is the 3 words counted, not the 2 rows.
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 3");
}

TEST(DatabaseCount, NextCountStartsFromAnEmptyTable)
{
    DataFolder data;
    RecordingReporter reports;
    const CountOptions options{Grouping::OneCount, Placement::CountAfter, true};
    CountThroughDatabase({WriteFiles(data, {{"a.txt", "old old words"}}), options}, data, reports);
    // A second run in the same folder counts a different file; none of the first run's words are
    // left, either in its rows or in tbWords.
    const ResultsTable table = CountThroughDatabase({WriteFiles(data, {{"b.txt", "new"}}), options}, data, reports);
    EXPECT_EQ(NamedRows(table), (std::vector<Row>{{"", 1, "new"}}));
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"new"}));
    EXPECT_TRUE(reports.reports.empty());
}

TEST(DatabaseCount, StoppedRunReadsNoFurtherFiles)
{
    DataFolder data;
    // The flag is already set when the run starts, so no file is read, nothing is stored, and
    // stopping raises no report.
    const std::atomic<bool> stop{true};
    RecordingReporter reports;
    RunContext context{reports, nullptr, &stop, 0};
    const CountRequest request{WriteFiles(data, {{"a.txt", "a b"}}), {Grouping::OneCount, Placement::CountAfter, true}};
    const ResultsTable table = RunCount(ThroughDatabase(request, data.location), context).table;
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_TRUE(StoredWords(data.working()).empty());
    EXPECT_TRUE(reports.reports.empty());
}

TEST(DatabaseCount, UnreadableFileIsReportedOnceAndAddsNoWords)
{
    for (const Grouping grouping : {Grouping::OneCount, Grouping::SeparateCounts}) {
        DataFolder data;
        std::vector<std::string> files = WriteFiles(data, {{"a.txt", "a b"}, {"c.txt", "c b"}});
        // The missing path sits between the two real files, so a failure in the middle of the list
        // is covered.
        files.insert(files.begin() + 1, (data.dir.path() / "missing.txt").string());
        RecordingReporter reports;
        const ResultsTable table =
            CountThroughDatabase({files, {grouping, Placement::CountAfter, true}}, data, reports);

        // Exactly one report, under ReadFile with step 100, whose description names the missing
        // file.
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].procedure, Procedure::ReadFile);
        EXPECT_EQ(reports.reports[0].line, 100);
        EXPECT_NE(reports.reports[0].description.find("missing.txt"), std::string::npos);
        // The missing file adds no group: with separate counts only a.txt and c.txt appear, while
        // one count adds up b from both files to 2.
        const std::vector<Row> expected =
            grouping == Grouping::OneCount
                ? std::vector<Row>{{"", 1, "a"}, {"", 1, "c"}, {"", 2, "b"}}
                : std::vector<Row>{{"a.txt", 1, "a"}, {"a.txt", 1, "b"}, {"c.txt", 1, "b"}, {"c.txt", 1, "c"}};
        EXPECT_EQ(NamedRows(table), expected);
        // Total 4 is the words of the two readable files.
        EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 4");
    }
}

// A working database that cannot be used, and what the report must say.
struct BrokenStoreCase {
    const char* name;
    // Breaks the store; what it returns is kept alive during the count.
    std::function<std::shared_ptr<void>(const DataFolder&)> breakStore;
    // Text that must appear inside the report's description, as SQLite words that error.
    const char* reason;
};

void PrintTo(const BrokenStoreCase& c, std::ostream* os) { *os << c.name; }

// Overwrites the working database with raw bytes, leaving either a file that is not a database or
// an empty one.
void Replace(const DataFolder& data, const std::string& bytes)
{
    std::ofstream(data.working(), std::ios::binary | std::ios::trunc) << bytes;
}

void ReplaceWithSchema(const DataFolder& data, const std::string& schema)
{
    // Deletes the file first, then creates a new database holding only the given schema, so the
    // file opens but lacks the expected table layout.
    std::filesystem::remove(data.working());
    SqliteDatabase(data.working().string(), SqliteDatabase::OpenMode::Create).execute(schema);
}

// For breakages that need nothing kept alive.
std::function<std::shared_ptr<void>(const DataFolder&)> Breaking(std::function<void(const DataFolder&)> change)
{
    return [change](const DataFolder& data) -> std::shared_ptr<void> {
        change(data);
        return nullptr;
    };
}

// Breakages: the file is removed; the data folder cannot be made; the file is filled with filler
// bytes; the file is empty (SQLite opens it as an empty database without tbWords); the file holds
// only another table; or tbWords has an extra column, so inserting one value fails.
const BrokenStoreCase kBrokenStores[] = {
    {"Missing", Breaking([](const DataFolder& d) { std::filesystem::remove(d.working()); }),
     "unable to open database file (No such file or directory)"},
    {"DataFolderCannotBeMade",
     Breaking([](const DataFolder& d) {
         // The folder is removed and a plain file is written under share, so the data folder
         // cannot be made again there.
         std::filesystem::remove_all(d.location.makerFolder());
         d.dir.write("share/Halvenmoor", "a file where the folder should be");
     }),
     "unable to open database file"},
    {"NotADatabase", Breaking([](const DataFolder& d) { Replace(d, std::string(4096, 'z')); }),
     "file is not a database"},
    {"EmptyFile", Breaking([](const DataFolder& d) { Replace(d, ""); }), "no such table: tbWords"},
    {"OtherTable", Breaking([](const DataFolder& d) { ReplaceWithSchema(d, "CREATE TABLE other (Word TEXT)"); }),
     "no such table: tbWords"},
    {"SecondColumn",
     Breaking([](const DataFolder& d) { ReplaceWithSchema(d, "CREATE TABLE tbWords (Word TEXT, Extra TEXT)"); }),
     "table tbWords has 2 columns but 1 values were supplied"},
};

class BrokenStore : public ::testing::TestWithParam<std::tuple<BrokenStoreCase, Grouping>> {};

TEST_P(BrokenStore, GivesOneReportAndLeavesTheFileAsItWas)
{
    const auto& [broken, grouping] = GetParam();
    DataFolder data;
    const std::vector<std::string> files = WriteFiles(data, {{"a.txt", "some words"}, {"b.txt", "more"}});
    std::shared_ptr<void> keep = broken.breakStore(data);
    // The file's state is captured before the run, to show that the run leaves a broken store
    // exactly as it was, and does not create it if it was missing.
    const bool existed = std::filesystem::exists(data.working());
    const std::string before = existed ? ReadBytes(data.working()) : "";

    RecordingReporter reports;
    const ResultsTable table = CountThroughDatabase({files, {grouping, Placement::CountAfter, true}}, data, reports);
    // Released right after the run, before the checks on the file.
    keep.reset();

    ASSERT_EQ(reports.reports.size(), 1u);
    const ErrorReport& report = reports.reports[0];
    EXPECT_EQ(report.procedure, Procedure::CountWithDatabase);
    EXPECT_NE(report.description.find(broken.reason), std::string::npos) << report.description;
    // The description must also name the path of the working database.
    EXPECT_NE(report.description.find(data.working().string()), std::string::npos) << report.description;
    EXPECT_EQ(table.rowCount(), 0u);
    // A failed store yields an empty table whose caption still reads 0.
    EXPECT_EQ(table.columns().front().caption, "Results - Word Count: 0");
    ASSERT_EQ(std::filesystem::exists(data.working()), existed);
    if (existed) {
        EXPECT_EQ(ReadBytes(data.working()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, BrokenStore,
                         ::testing::Combine(::testing::ValuesIn(kBrokenStores),
                                            ::testing::Values(Grouping::OneCount, Grouping::SeparateCounts)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Grouping::OneCount ? "_OneCount" : "_Separate");
                         });

TEST(DatabaseCount, ProgressMovesWithinAndBetweenFilesWithTheMethodsTexts)
{
    DataFolder data;
    // Enough words that the count takes long enough to announce itself.
    std::string many;
    // 100,000 words, ten to a line, drawn from 1,000 spellings; for example, i = 1234 gives
    // "w234".
    for (int i = 0; i < 100'000; ++i) {
        many += 'w';
        many += std::to_string(i % 1000);
        many += i % 10 == 9 ? '\n' : ' ';
    }
    const std::vector<std::string> files = WriteFiles(data, {{"a.txt", "one two\nthree"}, {"b.txt", many}});
    // Every progress text must be one of four forms: the file being processed, the per-file
    // counting text with a number, the sorting text, or the overall counting text with a whole
    // number.
    const std::regex wellFormed(
        "Processing: [ab]\\.txt|Counting words for [ab]\\.txt, please wait\\.\\.\\. [0-9]+(\\.[0-9]+)?"
        "|Sorting words, please wait\\.\\.\\.|Counting words, please wait\\.\\.\\. [0-9]+");

    RecordingReporter reports;
    RecordingProgress separate;
    CountThroughDatabase({files, {Grouping::SeparateCounts, Placement::CountAfter, true}}, data, reports, &separate);
    // While the grouped query runs, the bar is busy; it comes back where it was.
    const auto known = [](const std::vector<int>& values) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Drops the busy value and runs of the same value, leaving the distinct percentages in
            // order; for example {0, 0, busy, 50, 50, 100} gives {0, 50, 100}.
            if (values[i] != kProgressUnknown && (shown.empty() || shown.back() != values[i]))
                shown.push_back(values[i]);
        }
        return shown;
    };
    // Two busy spells here, one for the grouped query of each of the two files.
    EXPECT_EQ(std::count(separate.values.begin(), separate.values.end(), kProgressUnknown), 2);
    // From file to file, and within the large second file as its bytes are read.
    const auto movesThrough = [](const std::vector<int>& values) {
        // The percentages never go down, start at 0 and end at 100. They show 50 once, between the
        // two files, and at least one value strictly between 50 and 100, which only reading inside
        // the large second file can give.
        return std::is_sorted(values.begin(), values.end()) && values.front() == 0 && values.back() == 100
            && std::count(values.begin(), values.end(), 50) == 1
            && std::any_of(values.begin(), values.end(), [](int v) { return v > 50 && v < 100; });
    };
    EXPECT_TRUE(movesThrough(known(separate.values))) << ::testing::PrintToString(separate.values);
    ASSERT_FALSE(separate.texts.empty());
    EXPECT_EQ(separate.texts.front(), "Processing: a.txt");
    for (const std::string& text : separate.texts)
        EXPECT_TRUE(std::regex_match(text, wellFormed)) << text;

    RecordingProgress oneCount;
    CountThroughDatabase({files, {Grouping::OneCount, Placement::CountAfter, true}}, data, reports, &oneCount);
    // With one count, storing the words reaches 100 first, and the values up to that point must
    // move the same way as with separate counts.
    const auto stored = std::find(oneCount.values.begin(), oneCount.values.end(), 100);
    ASSERT_NE(stored, oneCount.values.end());
    EXPECT_TRUE(movesThrough({oneCount.values.begin(), stored + 1})) << ::testing::PrintToString(oneCount.values);
    // Then the busy bar of the grouped query, announced as such, and the walk over the result rows.
    const std::vector<std::string> query = {"value -1", "text Sorting words, please wait..."};
    EXPECT_NE(std::search(oneCount.events.begin(), oneCount.events.end(), query.begin(), query.end()),
              oneCount.events.end())
        << ::testing::PrintToString(oneCount.events);
    ASSERT_NE(stored + 1, oneCount.values.end());
    // Right after 100 comes the busy value, then a walk over the result rows that never goes down
    // and is never busy again.
    EXPECT_EQ(stored[1], kProgressUnknown);
    EXPECT_TRUE(std::is_sorted(stored + 2, oneCount.values.end()));
    EXPECT_EQ(std::count(stored + 2, oneCount.values.end(), kProgressUnknown), 0);
    for (const std::string& text : oneCount.texts)
        EXPECT_TRUE(std::regex_match(text, wellFormed)) << text;
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
}  // namespace quorvane
