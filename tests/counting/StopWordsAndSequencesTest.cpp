/*
 * Checks stop-word lists and word sequences end to end. Each list case writes its files under
 * input/ in a DataFolder and sets the stop-word file, sequence length, letter case and grouping.
 * It then runs RunCount both in memory and through the database. The rows, the total in the first
 * caption and the absence of reports are compared, and for one-count database runs the stored
 * words as well. A second test gives a list path that cannot be read and expects RunCount to throw
 * StopWordsUnreadable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "DatabaseTestSupport.h"
#include "RunCount.h"
#include "StopWords.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::InputFile;
using testing::NamedRows;
using testing::RecordingReporter;
using testing::Row;
using testing::StoredWords;
using testing::ThroughDatabase;
using testing::Utf16LittleEndian;

// rows are the expected NamedRows, label first: "" for one count, else the file name. The cases
// list them by label, then count, then word by bytes, so "THE" comes before "The".
struct ListCase {
    const char* name;
    std::vector<InputFile> files;
    std::optional<std::string> stopList;  // the list's bytes, or no list
    // 1 counts single words; 2 or 3 counts runs of that many consecutive words, joined by one
    // space.
    unsigned sequenceLength;
    bool ignoreCase;
    Grouping grouping;
    std::vector<Row> rows;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

constexpr Grouping kOne = Grouping::OneCount;
constexpr Grouping kApart = Grouping::SeparateCounts;

// Used to build sequences of over 300 bytes, which must count like short ones.
const std::string kLongWord(300, 'a');

std::string Repeated(std::string_view text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// In ListWordsGoThroughTheWordRuleAndCase, the list lines "Don't" and "(DOG)" leave out "dont" and
// "dog", so list entries are reduced as text words are. In CommentsAndBlankLinesAreNoWords, "#"
// starts a comment anywhere on a line, so "and#or" leaves out only "and", and "#the" leaves out
// nothing. In LineOfThousandsOfWords, the 3000 repeats give 3000 "a b" and 2999 "b a". In
// TripleHoldingAStopWordIsLeftOut, "of" splits the line, so no triple spans it.
const ListCase kListCases[] = {
    // Stop words
    {"ListWordsGoThroughTheWordRuleAndCase",
     {{"a.txt", "the cat don't dont THE Cat. (dog)"}}, "The\nDon't\n(DOG)\n", 1, true, kOne,
     {{"", 2, "cat"}}},
    {"KeptCaseLeavesOutOnlyTheSameLetters",
     {{"a.txt", "The the THE"}}, "the", 1, false, kOne,
     {{"", 1, "THE"}, {"", 1, "The"}}},
    {"CommentsAndBlankLinesAreNoWords",
     {{"a.txt", "a an the and or nor"}}, "# articles\n\na # indefinite\n   \r\nan\r\n#the\nand#or\n\t\n", 1, true, kOne,
     {{"", 1, "nor"}, {"", 1, "or"}, {"", 1, "the"}}},
    {"LineOfSeveralWordsLeavesOutEach",
     {{"a.txt", "new york newark"}}, "New York", 1, true, kOne,
     {{"", 1, "newark"}}},
    {"LettersBeyondAsciiAreLowerCased",
     {{"a.txt", "école École ecole ΟΔΟΣ οδοσ"}}, "ÉCOLE\nΟΔΟΣ", 1, true, kOne,
     {{"", 1, "ecole"}}},
    {"ListReadByItsByteOrderMark",
     {{"a.txt", "straße strasse"}}, Utf16LittleEndian(u"Stra\u00DFe\r\n"), 1, true, kOne,
     {{"", 1, "strasse"}}},
    {"ListWithOnlyCommentsLeavesOutNothing",
     {{"a.txt", "x y"}}, "# none yet\n\n", 1, true, kOne,
     {{"", 1, "x"}, {"", 1, "y"}}},
    {"EveryWordLeftOutGivesNoRows",
     {{"a.txt", "a a A"}}, "a", 1, true, kOne,
     {}},
    {"EachFileKeepsItsOtherWords",
     {{"a.txt", "the red the"}, {"b.txt", "The end"}, {"c.txt", "the"}}, "the", 1, true, kApart,
     {{"a.txt", 1, "red"}, {"b.txt", 1, "end"}}},
    // Sequences
    {"PairsOfOneLine",
     {{"a.txt", "a b c a b"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "b c"}, {"", 1, "c a"}, {"", 2, "a b"}}},
    {"TriplesOfOneLine",
     {{"a.txt", "a b c d"}}, std::nullopt, 3, true, kOne,
     {{"", 1, "a b c"}, {"", 1, "b c d"}}},
    {"NeverAcrossALineEnd",
     {{"a.txt", "a b\nc d\r\ne f\rg h\n\n\ni\nj"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "a b"}, {"", 1, "c d"}, {"", 1, "e f"}, {"", 1, "g h"}}},
    {"NeverAcrossAFileEnd",
     {{"a.txt", "x y"}, {"b.txt", "z w"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "x y"}, {"", 1, "z w"}}},
    {"LineShorterThanTheSequenceGivesNone",
     {{"a.txt", "a b\nc d e"}}, std::nullopt, 3, true, kOne,
     {{"", 1, "c d e"}}},
    {"JoinedByOneSpaceWhateverSeparatesThem",
     {{"a.txt", "a\t\tb   c \t"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "a b"}, {"", 1, "b c"}}},
    {"PunctuationOnlyPiecesAreNoWords",
     {{"a.txt", "one -- two ... three's"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "one two"}, {"", 1, "two threes"}}},
    {"LetterCaseIgnored",
     {{"a.txt", "The Cat the cat"}}, std::nullopt, 2, true, kOne,
     {{"", 1, "cat the"}, {"", 2, "the cat"}}},
    {"LetterCaseKept",
     {{"a.txt", "The Cat the cat"}}, std::nullopt, 2, false, kOne,
     {{"", 1, "Cat the"}, {"", 1, "The Cat"}, {"", 1, "the cat"}}},
    {"LongAndNonAsciiWords",
     {{"a.txt", "Überschallgeschwindigkeit abcdefghijklmnopqrstuvwxyz Überschallgeschwindigkeit"}}, std::nullopt, 2,
     true, kOne,
     {{"", 1, "abcdefghijklmnopqrstuvwxyz überschallgeschwindigkeit"},
      {"", 1, "überschallgeschwindigkeit abcdefghijklmnopqrstuvwxyz"}}},
    {"SequencesLongerThanThoseHeldBack",
     {{"a.txt", "y z " + kLongWord + " x y z"}}, std::nullopt, 2, true, kOne,
     {{"", 1, kLongWord + " x"}, {"", 1, "x y"}, {"", 1, "z " + kLongWord}, {"", 2, "y z"}}},
    {"LineOfThousandsOfWords",
     {{"a.txt", Repeated("a b ", 3000)}}, std::nullopt, 2, true, kOne,
     {{"", 2999, "b a"}, {"", 3000, "a b"}}},
    {"Utf16LinesWithCrLf",
     {{"a.txt", Utf16LittleEndian(u"Hello world\r\nworld Hello\r\nhello world")}}, std::nullopt, 2, true, kOne,
     {{"", 1, "world hello"}, {"", 2, "hello world"}}},
    {"EachFileItsOwnSequences",
     {{"a.txt", "p q p q"}, {"b.txt", "q p"}}, std::nullopt, 2, true, kApart,
     {{"a.txt", 1, "q p"}, {"a.txt", 2, "p q"}, {"b.txt", 1, "q p"}}},
    // Both: a sequence holding a stop word is left out, and its other words are not
    // joined across the gap.
    {"SequenceHoldingAStopWordIsLeftOut",
     {{"a.txt", "The cat sat on the mat"}}, "the\non", 2, true, kOne,
     {{"", 1, "cat sat"}}},
    {"TripleHoldingAStopWordIsLeftOut",
     {{"a.txt", "big red bus of the city big red bus"}}, "of", 3, true, kOne,
     {{"", 1, "city big red"}, {"", 1, "the city big"}, {"", 2, "big red bus"}}},
};

struct Method {
    const char* name;
    CountMethod method;
};

void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

class StopWordsAndSequences : public ::testing::TestWithParam<std::tuple<ListCase, Method>> {};

TEST_P(StopWordsAndSequences, RowsAndTotalAreThese)
{
    const auto& [c, by] = GetParam();
    const CountMethod method = by.method;
    DataFolder data;
    CountRequest request;
    for (const InputFile& f : c.files)
        request.files.push_back(data.dir.write("input/" + f.name, f.bytes));
    request.options = {c.grouping, Placement::CountAfter, c.ignoreCase};
    if (c.stopList)
        request.options.stopWordsFile = data.dir.write("stop words.txt", *c.stopList);
    request.options.sequenceLength = c.sequenceLength;
    // The same request, passed to ThroughDatabase with the data folder's location, is the database
    // run.
    if (method == CountMethod::Database)
        request = ThroughDatabase(request, data.location);

    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 0};
    const ResultsTable table = RunCount(request, context).table;

    EXPECT_EQ(NamedRows(table), c.rows);
    // The expected total is the sum of the expected counts, worded by TotalCaption for the method.
    // For PairsOfOneLine it is 1 + 1 + 2 = 4.
    std::uint64_t total = 0;
    for (const Row& row : c.rows)
        total += std::get<1>(row);
    EXPECT_EQ(table.columns().front().caption, TotalCaption(method, total));
    EXPECT_TRUE(reports.reports.empty());
    // The expected store repeats each row's word count times and is sorted. For
    // SequenceHoldingAStopWordIsLeftOut it is just "cat sat".
    if (method == CountMethod::Database && c.grouping == Grouping::OneCount) {
        // Left-out words are never stored.
        std::vector<std::string> occurrences;
        for (const auto& [label, count, word] : c.rows)
            occurrences.insert(occurrences.end(), count, word);
        std::sort(occurrences.begin(), occurrences.end());
        EXPECT_EQ(StoredWords(data.working()), occurrences);
    }
}

// Every list case runs with both methods, named like PairsOfOneLine_Database.
INSTANTIATE_TEST_SUITE_P(Cases, StopWordsAndSequences,
                         ::testing::Combine(::testing::ValuesIn(kListCases),
                                            ::testing::Values(Method{"InMemory", CountMethod::InMemory},
                                                              Method{"Database", CountMethod::Database})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A list that cannot be read ends the count before any file is read: one failure that
// names the list, and the database keeps the words of the count before.
struct UnreadableListCase {
    const char* name;
    CountMethod method;
    bool folderForList;  // else a name that does not exist
};

void PrintTo(const UnreadableListCase& c, std::ostream* os) { *os << c.name; }

class UnreadableList : public ::testing::TestWithParam<UnreadableListCase> {};

TEST_P(UnreadableList, FailsOnceAndCountsNothing)
{
    const UnreadableListCase& c = GetParam();
    DataFolder data;
    const std::string file = data.dir.write("a.txt", "kept words");
    // A first database run with default options stores the two words of "kept words". This is the
    // state the failing run must leave alone.
    const CountRequest first = ThroughDatabase({{file}, {}}, data.location);
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 0};
    RunCount(first, context);
    const std::vector<std::string> before = StoredWords(data.working());
    ASSERT_EQ(before.size(), 2u);

    CountRequest request{{file}, {}};
    // A path named "stop" in the folder, missing unless folderForList makes it a directory.
    request.options.stopWordsFile = (data.dir.path() / "stop").string();
    if (c.folderForList)
        std::filesystem::create_directory(request.options.stopWordsFile);
    if (c.method == CountMethod::Database)
        request = ThroughDatabase(request, data.location);
    // These are the system's error texts for a missing path and for a directory.
    const std::string reason = c.folderForList ? "Is a directory" : "No such file or directory";
    try {
        RunCount(request, context);
        ADD_FAILURE() << "counted with an unreadable list";
    } catch (const StopWordsUnreadable& e) {
        EXPECT_EQ(std::string(e.what()), "stop-word list " + request.options.stopWordsFile + ": " + reason);
    }
    // Nothing is reported for the failure, and the database holds exactly the words it held
    // before.
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(StoredWords(data.working()), before);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnreadableList,
                         ::testing::Values(UnreadableListCase{"Missing_InMemory", CountMethod::InMemory, false},
                                           UnreadableListCase{"Missing_Database", CountMethod::Database, false},
                                           UnreadableListCase{"Folder_InMemory", CountMethod::InMemory, true},
                                           UnreadableListCase{"Folder_Database", CountMethod::Database, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
