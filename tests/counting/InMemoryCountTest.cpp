/*
 * Tests the in-memory path of RunCount. Each test writes text files into a TempDir, counts them
 * through Count and compares the flattened rows and the first column's caption with fixed lists.
 * It also checks that nothing was reported, or that exactly the expected reports were. A
 * parameterised suite builds a pseudo-random text of about 9 MiB and checks that one, two and
 * three threads all give the counts that a line-by-line reference over the decoded text gives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "CellText.h"
#include "ReferenceWordRule.h"
#include "RunCount.h"
#include "TempDir.h"
#include "TextDecoder.h"

namespace quorvane {
namespace {

using testing::RecordingReporter;
using testing::TempDir;
using testing::CellText;
using testing::GroupLabel;

// One table row as a value, so that whole tables compare with EXPECT_EQ; PrintTo below makes a
// mismatch print field by field.
struct Row {
    std::string label;
    std::uint64_t count;
    std::string word;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.label << ", " << r.count << ", " << r.word << "}"; }

// Flattens the table row by row; the label comes from GroupLabel and is empty in every OneCount
// expectation below.
std::vector<Row> Rows(const ResultsTable& table)
{
    std::vector<Row> rows;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const ResultRow& row = table.row(r);
        rows.push_back({GroupLabel(table, r), row.count, row.word});
    }
    return rows;
}

// Runs one count with the given reporter; threads defaults to 0 and goes unchanged into the
// RunContext.
ResultsTable Count(const std::vector<std::string>& files, CountOptions options, RecordingReporter& reporter,
                   unsigned threads = 0)
{
    RunContext context{reporter, nullptr, nullptr, threads};
    return RunCount({files, options}, context).table;
}

TEST(InMemoryCount, OrdersByCountThenWordWithoutRegardToCase)
{
    TempDir dir;
    RecordingReporter reporter;
    std::string text = "zeta zeta zeta Beta alpha";
    for (int i = 0; i < 10; ++i)
        text += " ten";
    for (int i = 0; i < 9; ++i)
        text += " nine";
    const std::string file = dir.write("a.txt", text);
    // Expected order is ascending count, and ties are ordered by letters alone, so Beta falls
    // between alpha and zeta; the total is 3 + 1 + 1 + 10 + 9 = 24.
    const ResultsTable table = Count({file}, {Grouping::OneCount, Placement::CountAfter, false}, reporter);
    EXPECT_EQ(Rows(table), (std::vector<Row>{{"", 1, "alpha"}, {"", 1, "Beta"}, {"", 3, "zeta"},
                                             {"", 9, "nine"}, {"", 10, "ten"}}));
    EXPECT_EQ(table.columns().front().caption, "Results (Total Word Count: 24)");
    EXPECT_TRUE(reporter.reports.empty());
}

TEST(InMemoryCount, FileListedTwiceCountsTwiceOrGetsTwoGroups)
{
    TempDir dir;
    RecordingReporter reporter;
    const std::string a = dir.write("a.txt", "Word word WORD other");
    const std::string b = dir.write("b.txt", "other");

    // With case folded, a gives word 3 and other 1 and is listed twice, so word is 6 and other is
    // 2 + 1 = 3, for a total of 9.
    const ResultsTable together = Count({a, b, a}, {Grouping::OneCount, Placement::CountBefore, true}, reporter);
    EXPECT_EQ(Rows(together), (std::vector<Row>{{"", 3, "other"}, {"", 6, "word"}}));
    EXPECT_EQ(together.columns().front().caption, "Results (Total Word Count: 9)");

    // Equal counts and equal letters: the binary tie-break puts capitals first.
    const ResultsTable apart = Count({a, b, a}, {Grouping::SeparateCounts, Placement::CountBefore, false}, reporter);
    // Each listing gets its own group in list order, so a's group appears twice with b's between.
    EXPECT_EQ(Rows(apart), (std::vector<Row>{{a, 1, "other"}, {a, 1, "WORD"}, {a, 1, "Word"}, {a, 1, "word"},
                                             {b, 1, "other"},
                                             {a, 1, "other"}, {a, 1, "WORD"}, {a, 1, "Word"}, {a, 1, "word"}}));
    EXPECT_EQ(apart.columns().front().caption, "Results (Total Word Count: 9)");
    // With CountBefore the cells run label, count, word.
    EXPECT_EQ(CellText(apart, 0, 0), a);
    EXPECT_EQ(CellText(apart, 0, 1), "1");
    EXPECT_EQ(CellText(apart, 0, 2), "other");
}

TEST(InMemoryCount, FilesWithoutWordsGiveNoRowsAndATotalOfZero)
{
    TempDir dir;
    RecordingReporter reporter;
    const std::string empty = dir.write("empty.txt", "");
    // Only spaces, line ends, tabs and punctuation, so no words.
    const std::string blanks = dir.write("blanks.txt", "   \r\n\t -- ... \n");
    for (const Grouping g : {Grouping::OneCount, Grouping::SeparateCounts}) {
        const ResultsTable table = Count({empty, blanks}, {g, Placement::CountAfter, true}, reporter);
        EXPECT_EQ(table.rowCount(), 0u);
        EXPECT_EQ(table.columns().front().caption, "Results (Total Word Count: 0)");
    }
    EXPECT_TRUE(reporter.reports.empty());
}

TEST(InMemoryCount, UnreadableFileIsReportedOnceAndTheRunGoesOn)
{
    TempDir dir;
    RecordingReporter reporter;
    const std::string good = dir.write("good.txt", "kept kept");
    // Never written, so opening it fails.
    const std::string missing = (dir.path() / "missing.txt").string();
    const ResultsTable table = Count({missing, good, missing}, {Grouping::SeparateCounts, Placement::CountAfter, true},
                                     reporter);
    EXPECT_EQ(Rows(table), (std::vector<Row>{{good, 2, "kept"}}));
    // The file is listed twice and yields one report per listing.
    ASSERT_EQ(reporter.reports.size(), 2u);  // once for each time the file is listed
    EXPECT_EQ(reporter.reports[0].procedure, Procedure::ReadFile);
    EXPECT_NE(reporter.reports[0].description.find("missing.txt"), std::string::npos);
}

// A file large enough to be cut into pieces must count exactly as the rule applied line
// by line says, whatever the number of threads. One byte that is not UTF-8, in any
// piece, makes the whole file Windows-1252. Sequences of words are cut at no piece's end.
struct LargeFileCase {
    const char* name;
    double at;            // where the foreign bytes go, as a share of the text
    const char* foreign;  // bytes put there
    TextEncoding encoding;
    // 1 counts single words; PairsOfWords cases set 2.
    unsigned sequenceLength = 1;
};

void PrintTo(const LargeFileCase& c, std::ostream* os) { *os << c.name; }

class LargeFile : public ::testing::TestWithParam<LargeFileCase> {};

TEST_P(LargeFile, CountsTheSameOnAnyNumberOfThreads)
{
    const LargeFileCase& c = GetParam();
    TempDir dir;
    std::string text;
    std::uint32_t seed = 1;
    const char* syllables[] = {"ka", "Lo", "mi", "nu", "PE", "ré", "ст", "o'", "-x"};
    // Loops until the text reaches 9 << 20 bytes, i.e. 9 MiB.
    while (text.size() < (9u << 20)) {
        // A linear congruential step; its higher bits pick the syllables and the separator below.
        seed = seed * 1103515245 + 12345;
        // One to three syllables per word.
        const int n = 1 + (seed >> 16) % 3;
        for (int k = 0; k < n; ++k)
            text += syllables[(seed >> (4 + 3 * k)) % 9];
        // Separator: CRLF when bits 24 and up are 0 mod 11, else a tab when they are 0 mod 7, else
        // a space.
        text += (seed >> 24) % 11 == 0 ? "\r\n" : ((seed >> 24) % 7 == 0 ? "\t" : " ");
    }
    const std::size_t from = static_cast<std::size_t>(c.at * static_cast<double>(text.size()));
    // Moves to the next space so no word is split; find gives npos when none is left (as at share
    // 1.0), and min turns that into the end of the text.
    const std::size_t at = std::min(text.find(' ', from), text.size());
    text.insert(at, c.foreign);
    const std::string file = dir.write("big.txt", text);

    std::string decoded;
    // Decodes with the encoding the case expects, giving the text the reference rule reads.
    TextDecoder(c.encoding).decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true, decoded);
    std::map<std::string, std::uint64_t> expected;
    std::string line;
    // The added newline flushes the last line; CR and LF each end a line, and a tab is read as a
    // space.
    for (const char ch : decoded + "\n") {
        if (ch == '\r' || ch == '\n') {
            for (const std::string& w : SequencesOfLine(line, true, c.sequenceLength))
                ++expected[w];
            line.clear();
        } else {
            line += ch == '\t' ? ' ' : ch;
        }
    }

    for (const unsigned threads : {1u, 2u, 3u}) {
        RecordingReporter reporter;
        // Default options apart from the sequence length.
        CountOptions options;
        options.sequenceLength = c.sequenceLength;
        const ResultsTable table = Count({file}, options, reporter, threads);
        std::map<std::string, std::uint64_t> counted;
        for (const Row& r : Rows(table))
            counted[r.word] = r.count;
        EXPECT_EQ(counted, expected) << threads << " threads";
        EXPECT_TRUE(reporter.reports.empty());
    }
}

// CutSequenceAtTheEnd appends an unfinished multi-byte sequence at the very end, which alone makes
// the file Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Texts, LargeFile,
    ::testing::Values(LargeFileCase{"Utf8", 0.5, " caf\xC3\xA9 ", TextEncoding::Utf8},
                      LargeFileCase{"Windows1252ByItsFirstPiece", 0.01, " caf\xE9 ", TextEncoding::Windows1252},
                      LargeFileCase{"Windows1252ByItsLastPiece", 0.99, " caf\xE9 ", TextEncoding::Windows1252},
                      LargeFileCase{"CutSequenceAtTheEnd", 1.0, " \xC3", TextEncoding::Windows1252},
                      LargeFileCase{"PairsOfWords", 0.5, " caf\xC3\xA9 ", TextEncoding::Utf8, 2},
                      LargeFileCase{"PairsOfWordsInWindows1252", 0.99, " caf\xE9 ", TextEncoding::Windows1252, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InMemoryCount, StopsEarlyWhenAsked)
{
    TempDir dir;
    RecordingReporter reporter;
    const std::string file = dir.write("a.txt", "one two");
    // Set before the run starts, so the count stops before producing any row even with the file
    // listed twice.
    std::atomic<bool> stop{true};
    // The stop flag goes in the third field; one thread.
    RunContext context{reporter, nullptr, &stop, 1};
    const ResultsTable table = RunCount({{file, file}, {}}, context).table;
    EXPECT_EQ(table.rowCount(), 0u);
}

}  // namespace
}  // namespace quorvane
