/*
 * Tests the per-file input report that RunCount fills when options.reportInputs is set. For each
 * listing it gives the encoding found, whether the file was counted, and its bytes, lines, words,
 * replaced invalid characters and failure text. Each InputCase runs both in memory and through the
 * database, with ThroughDatabase pointing the request at a DataFolder's location. The word figure
 * is also checked against the table's total. Further tests check one entry per listing in list
 * order, an empty report when none is asked for, and whole-file figures for a file counted in
 * pieces.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::RecordingReporter;
using testing::ThroughDatabase;

// Where a case's input comes from.
enum class Source {
    Bytes,         // a file holding the case's bytes
    Missing,       // a name that is not there
    Folder,        // a folder named as a file
    ReadFailure,   // opens, but its first read fails (/proc/self/mem at address 0)
};

// What the report says of one file, as a tuple so a difference shows field by field.
using Figures = std::tuple<TextEncoding, bool, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                           std::string>;  // encoding, counted, bytes, lines, words, invalid, failure

// Fields in the same order as the Figures tuple.
Figures FiguresOf(const FileInput& input)
{
    return {input.encoding, input.counted, input.bytes, input.lines, input.words, input.invalid, input.failure};
}

struct InputCase {
    const char* name;
    Source source;
    std::string bytes;
    Figures expected;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// Writes the byte order mark for the chosen order, then each code unit as two bytes, so the size
// is 2 + 2 per unit: five units give 12 bytes. Units go out as they are, so a lone surrogate stays
// lone.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string Repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The three-byte mark that the Utf8WithMark, InvalidUtf8Replaced and MarkOnly cases put first.
const std::string kMark = "\xEF\xBB\xBF";
constexpr std::size_t kLongLines = 70'000;  // beyond a reader's chunk: read in a stream, not whole

// Worked figures: Utf8WithMark is 3 + 8 = 11 bytes with two lines, since CRLF ends one line and
// the unterminated b makes another. Utf16BigEndianMark shows a lone CR ending a line. A replaced
// character stays part of a word: OddUtf16Length's stray byte joins ab, giving one word and one
// invalid. Empty input still reports Utf8 with zero lines. Inputs that cannot be read report
// Unsettled, are not counted, and carry the system's error text.
const InputCase kInputCases[] = {
    {"Utf8WithoutMark", Source::Bytes, "one two\nthree\n", {TextEncoding::Utf8, true, 14, 2, 3, 0, ""}},
    {"Utf8WithMark", Source::Bytes, kMark + "\xC3\xA9 \xC3\xA9\r\nb", {TextEncoding::Utf8Mark, true, 11, 2, 3, 0, ""}},
    {"Utf16LittleEndianMark", Source::Bytes, Utf16(u"a b\nc", false), {TextEncoding::Utf16LE, true, 12, 2, 3, 0, ""}},
    {"Utf16BigEndianMark", Source::Bytes, Utf16(u"x\ry", true), {TextEncoding::Utf16BE, true, 8, 2, 2, 0, ""}},
    {"FallbackToWindows1252", Source::Bytes, "caf\xE9 au lait\n", {TextEncoding::Windows1252, true, 13, 1, 3, 0, ""}},
    {"LongFallbackToWindows1252", Source::Bytes, Repeated("caf\xE9\n", kLongLines),
     {TextEncoding::Windows1252, true, 5 * kLongLines, kLongLines, kLongLines, 0, ""}},
    {"LongUtf8", Source::Bytes, Repeated("a b\r\n", kLongLines),
     {TextEncoding::Utf8, true, 5 * kLongLines, kLongLines, 2 * kLongLines, 0, ""}},
    // A stray byte, and a sequence the end of the text cuts short.
    {"InvalidUtf8Replaced", Source::Bytes, kMark + "a\xFF b\xC3", {TextEncoding::Utf8Mark, true, 8, 1, 2, 2, ""}},
    {"LoneSurrogateReplaced", Source::Bytes, Utf16(u"\xD800 z", false), {TextEncoding::Utf16LE, true, 8, 1, 2, 1, ""}},
    {"OddUtf16Length", Source::Bytes, Utf16(u"ab", false) + "c", {TextEncoding::Utf16LE, true, 7, 1, 1, 1, ""}},
    {"EmptyFile", Source::Bytes, "", {TextEncoding::Utf8, true, 0, 0, 0, 0, ""}},
    {"MarkOnly", Source::Bytes, kMark, {TextEncoding::Utf8Mark, true, 3, 0, 0, 0, ""}},
    {"PunctuationOnly", Source::Bytes, "... !! --\n\n", {TextEncoding::Utf8, true, 11, 2, 0, 0, ""}},
    {"MissingFile", Source::Missing, "", {TextEncoding::Unsettled, false, 0, 0, 0, 0, "No such file or directory"}},
    {"Folder", Source::Folder, "", {TextEncoding::Unsettled, false, 0, 0, 0, 0, "Is a directory"}},
    {"ReadFailure", Source::ReadFailure, "", {TextEncoding::Unsettled, false, 0, 0, 0, 0, "Input/output error"}},
};

std::string MakeInput(const InputCase& c, const DataFolder& data)
{
    switch (c.source) {
    // Written under input/ in the data folder.
    case Source::Bytes: return data.dir.write("input/file.txt", c.bytes);
    case Source::Missing: return (data.dir.path() / "not-there.txt").string();
    // The data folder itself, given as a file name.
    case Source::Folder: return data.dir.path().string();
    case Source::ReadFailure: return "/proc/self/mem";
    }
    // Reached only for a value outside the enum.
    return {};
}

// Takes the request by value, so setting reportInputs leaves the caller's copy unchanged.
CountResult CountAsked(CountRequest request, bool database, const DataFolder& data, RecordingReporter& reports,
                       unsigned threads = 0)
{
    request.options.reportInputs = true;
    RunContext context{reports, nullptr, nullptr, threads};
    return RunCount(database ? ThroughDatabase(request, data.location) : request, context);
}

class FileReport : public ::testing::TestWithParam<std::tuple<InputCase, bool>> {};

TEST_P(FileReport, SaysHowTheFileWasReadAndWhatItGave)
{
    const auto& [c, database] = GetParam();
    DataFolder data;
    const std::string path = MakeInput(c, data);
    RecordingReporter reports;
    const CountResult result = CountAsked({{path}, {}}, database, data, reports);

    ASSERT_EQ(result.inputs.size(), 1u);
    EXPECT_EQ(result.inputs[0].path, path);
    EXPECT_EQ(FiguresOf(result.inputs[0]), c.expected);
    // The figures are those of the count: its words are the table's total.
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < result.table.rowCount(); ++r)
        total += result.table.row(r).count;
    EXPECT_EQ(total, result.inputs[0].words);
    // Exactly one report when the file was not counted, none when it was.
    EXPECT_EQ(reports.reports.size(), std::get<1>(c.expected) ? 0u : 1u);
}

// Every case runs in memory and through the database, and the name says which.
INSTANTIATE_TEST_SUITE_P(Inputs, FileReport, ::testing::Combine(::testing::ValuesIn(kInputCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_Database" : "_InMemory");
                         });

class ListReport : public ::testing::TestWithParam<std::tuple<bool, Grouping>> {};

TEST_P(ListReport, HasOneEntryPerListedFileInItsOrder)
{
    const auto& [database, grouping] = GetParam();
    DataFolder data;
    const std::string a = data.dir.write("a.txt", "one two three");
    const std::string b = data.dir.write("b.txt", "four");
    const std::string missing = (data.dir.path() / "missing.txt").string();
    RecordingReporter reports;
    // b is listed twice and missing sits between, checking order and repetition; {grouping} sets
    // the first CountOptions field.
    const CountResult result = CountAsked({{b, missing, a, b}, {grouping}}, database, data, reports);

    ASSERT_EQ(result.inputs.size(), 4u);
    std::vector<std::pair<std::string, std::uint64_t>> entries;
    for (const FileInput& input : result.inputs)
        entries.emplace_back(input.path, input.words);
    // Each listing has its own entry, even the repeated b.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::uint64_t>>{{b, 1}, {missing, 0}, {a, 3}, {b, 1}}));
    EXPECT_FALSE(result.inputs[1].counted);
    EXPECT_EQ(reports.reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Methods, ListReport,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Grouping::OneCount,
                                                                                 Grouping::SeparateCounts)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Database" : "InMemory")
                                    + (std::get<1>(info.param) == Grouping::OneCount ? "_OneCount" : "_Separate");
                         });

TEST(FileReport, NothingIsGatheredUnlessAsked)
{
    for (const bool database : {false, true}) {
        DataFolder data;
        RecordingReporter reports;
        RunContext context{reports, nullptr, nullptr, 0};
        const CountRequest request{{data.dir.write("a.txt", "a b")}, {}};
        const CountResult result = RunCount(database ? ThroughDatabase(request, data.location) : request, context);
        // reportInputs is left at its default, and the inputs stay empty while the count itself
        // still gives its two rows.
        EXPECT_TRUE(result.inputs.empty()) << "database method: " << database;
        EXPECT_EQ(result.table.rowCount(), 2u);
    }
}

// A file large enough to be counted in pieces on several threads, cut where a piece
// ends between the CR and the LF of a line end: its figures are still the whole file's.
TEST(FileReport, AFileCountedInPiecesGivesTheWholeFilesFigures)
{
    constexpr std::size_t kLines = 2'000'000;  // 10 MB, more than one piece
    // After the one-byte start, every fifth byte from the first cut on is a CR.
    const std::string text = "x" + Repeated("abc\r\n", kLines);
    DataFolder data;
    RecordingReporter reports;
    // In memory on two threads.
    const CountResult result = CountAsked({{data.dir.write("big.txt", text)}, {}}, false, data, reports, 2);

    ASSERT_EQ(result.inputs.size(), 1u);
    EXPECT_EQ(FiguresOf(result.inputs[0]),
              (Figures{TextEncoding::Utf8, true, text.size(), kLines, kLines, 0, ""}));
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
}  // namespace quorvane
