/*
 * Tests CSV, TSV, JSON and XLSX exports by reading them back with independent readers: a Python
 * script for the text formats and, for workbooks, a LibreOffice conversion to CSV that the same
 * script then reads. Each case gives a table, the records the reader must return (header first),
 * and optionally the exact bytes of the file. ReadWithPython runs the script, which writes a first
 * line that marks a byte order mark and then one line per record. Each record is a run of tokens:
 * "n" followed by a number, or another letter followed by a text's bytes in hex. The XLSX suite
 * exports every case and converts them all in SetUpTestSuite; each test then reads only its own
 * converted file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "ExportResults.h"
#include "ExternalProgram.h"
#include "ResultsFixture.h"
#include "TempDir.h"

// POSIX declares environ without a header here; Environment() copies it so RunProgram can hand
// Python the test's own environment.
extern char** environ;

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::ConvertWithLibreOffice;
using testing::FindProgram;
using testing::kQuotedTextCsv;
using testing::FixtureRow;
using testing::MakeResults;
using testing::RunProgram;
using testing::FileBytes;
using testing::TempDir;

// A cell as an independent reader gives it back: a text, or a number (compared by value,
// so "12.5000" in a file and 12.5 from a reader agree).
struct Cell {
    // True when the reader gave back a number, which is compared by value; false for a text, which
    // is compared byte for byte.
    bool number;
    std::string value;
};

// T and N build the text and number cells that the expected records are written with.
Cell T(std::string text) { return {false, std::move(text)}; }
Cell N(std::string number) { return {true, std::move(number)}; }

// Cells of different kinds never match, so a count read back as the text "1" fails against N("1").
// Numbers go through strtod, so N("25.0000") equals N("25").
bool operator==(const Cell& a, const Cell& b)
{
    if (a.number != b.number)
        return false;
    return a.number ? std::strtod(a.value.c_str(), nullptr) == std::strtod(b.value.c_str(), nullptr)
                    : a.value == b.value;
}

// Prints cells in gtest failure messages. Control bytes, DEL, backslash and double quote print as
// \xHH from their high and low nibbles, so invisible differences show. For example, byte 0x1b
// prints as \x1b.
void PrintTo(const Cell& cell, std::ostream* os)
{
    *os << (cell.number ? "N(" : "T(\"");
    for (const unsigned char c : cell.value) {
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '"')
            *os << "\\x" << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 0xF];
        else
            *os << c;
    }
    *os << (cell.number ? ")" : "\")");
}

using Records = std::vector<std::vector<Cell>>;

// What the reader reported: whether the file began with a byte order mark, and every record in
// file order, header first.
struct ReadBack {
    bool byteOrderMark = false;
    Records records;
};

// Turns each pair of hex digits into one byte. For example, "6e006c" gives n, NUL, l, which is
// kNul. A lone trailing digit is dropped because the loop needs i + 1 < size.
std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Walks environ up to its terminating null pointer and copies each entry.
std::vector<std::string> Environment()
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    return environment;
}

// The file as tests/output/read-export.py reads it in `form` with Python's own readers.
ReadBack ReadWithPython(const std::string& form, const fs::path& file)
{
    // Left empty (no mark, no records) when Python cannot be found, so the caller's comparisons
    // still run.
    ReadBack back;
    // The system's own Python where there is one: a version manager's wrapper on the
    // search path can take seconds to start it.
    const std::string python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : FindProgram("python3");
    // ADD_FAILURE fails the test rather than skipping it, and execution returns the empty result.
    if (python.empty()) {
        ADD_FAILURE() << "python3 is not on the search path";
        return back;
    }
    // The reader's output sits beside the exported file, inside the same temporary directory.
    const fs::path out = file.string() + ".read";
    // The script gets the form to read as, the file, and the path to write its tokens to.
    const int status = RunProgram(python, {QUORVANE_READ_EXPORT, form, file.string(), out.string()}, Environment());
    // A failed run is reported but reading goes on, so the records comparison also shows what, if
    // anything, came back.
    EXPECT_EQ(status, 0) << "Python could not read " << file << " as " << form;
    std::istringstream lines(FileBytes(out));
    std::string line;
    // The first line reports the byte order mark: only the exact word "bom" counts as present.
    std::getline(lines, line);
    back.byteOrderMark = line == "bom";
    while (std::getline(lines, line)) {
        std::vector<Cell> record;
        std::istringstream cells(line);
        // Tokens are split on whitespace. This is safe because texts arrive hex-encoded, so a
        // space, tab or line end inside a cell cannot split it.
        for (std::string cell; cells >> cell;)
            record.push_back(cell[0] == 'n' ? N(cell.substr(1)) : T(FromHex(cell.substr(1))));
        back.records.push_back(std::move(record));
    }
    return back;
}

// A results table to export, as the table's rows.
struct TableCase {
    // The defaults describe one count column after the word, a single unnamed group, and no extra
    // columns shown.
    Grouping grouping = Grouping::OneCount;
    Placement placement = Placement::CountAfter;
    ResultColumnsShown shown{};
    // One group with an empty name, which every row's group index 0 refers to.
    std::vector<std::string> groups{""};
    std::vector<FixtureRow> rows;

    // The empty fifth argument passes no caption; shown decides which extra columns MakeResults
    // adds.
    ResultsTable table() const { return MakeResults(grouping, placement, groups, rows, {}, shown); }
};

// A default TableCase that carries only the given rows.
TableCase Words(std::vector<FixtureRow> rows)
{
    TableCase table;
    table.rows = std::move(rows);
    return table;
}

struct RoundTripCase {
    const char* name;
    TableCase table;
    Records expected;       // what the reader gives back, header first
    std::string bytes{};    // the file exactly, where it matters; empty: not compared
    // Both asks the exporter for a byte order mark and is the mark the reader must then report.
    bool byteOrderMark = false;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Names each instantiated test after its case, so case names must be valid gtest name parts, such
// as letters and digits.
std::string CaseName(const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; }

// Words that a reader or a spreadsheet could take for something else.
const std::string kNul("n\0l", 3);
// kNul is built with an explicit length of three, since a plain literal would end at the NUL.
// Together with these control bytes and DEL, it checks that nothing is stripped or cut short.
const std::vector<FixtureRow> kControls = {{0, 1, "\x01\x0c\x1b\x7f"}, {0, 2, kNul}};
// Texts a spreadsheet might read as a formula or as a number; every reader must give them back as
// the same text.
const std::vector<FixtureRow> kFormulaLike = {{0, 1, "=1+1"}, {0, 2, "x=y"}, {0, 3, "007"}, {0, 4, "00"}};
// Multi-byte UTF-8 texts, which must come back byte for byte.
const std::vector<FixtureRow> kNonAscii = {{0, 1, "\xC3\xA7\xC3\xA9"}, {0, 2, "\xE6\x97\xA5\xE6\x9C\xAC"},
                                           {0, 3, "\xF0\x9F\x98\x80"}};

// Only checked rows count toward the shares. The checked counts 1 and 3 sum to 4, so "a" is 1/4 =
// 25.0000 percent and 250000.00 per million. The unchecked "c" (count 0, range 9) is left out.
// shown = {true, true} adds the percent, per-million and range columns seen in the expected
// headers.
TableCase ShareAndRange()
{
    TableCase table = Words({{0, 1, "a", true, 1}, {0, 3, "b", true, 2}, {0, 0, "c", false, 9}});
    table.shown = {true, true};
    return table;
}

// Separate counts per file with the count first. The file names hold a comma, an equals sign,
// quotes and a space, and one word begins with "=", to test quoting in every column.
TableCase PerFile()
{
    TableCase table;
    table.grouping = Grouping::SeparateCounts;
    table.placement = Placement::CountBefore;
    table.groups = {"/d/a,b=c.txt", "/d/\"q\" r.txt"};
    table.rows = {{0, 1, "x"}, {1, 2, "=y"}};
    return table;
}

class ExportRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    // Exports the case's table in `format` and reads it back as `form`.
    void check(ExportFormat format, const std::string& form)
    {
        const RoundTripCase& c = GetParam();
        // The extension comes from the format's own name, so the reader sees a file named like a
        // real export.
        const fs::path file = dir_.path() / (std::string("results.") + InfoOf(format).name);
        ExportOptions options;
        options.format = format;
        options.byteOrderMark = c.byteOrderMark;
        ExportResults(c.table.table(), file.string(), options);
        // Bytes are compared only when a case gives them; otherwise only the reader's view is
        // checked.
        if (!c.bytes.empty()) {
            EXPECT_EQ(FileBytes(file), c.bytes);
        }
        const ReadBack back = ReadWithPython(form, file);
        EXPECT_EQ(back.byteOrderMark, c.byteOrderMark);
        EXPECT_EQ(back.records, c.expected);
    }

    // A fresh temporary directory for each test, so exported files never collide between cases.
    TempDir dir_;
};

using CsvRoundTrip = ExportRoundTrip;
// Python's csv module returns every cell as a string, so even counts are expected as T.
TEST_P(CsvRoundTrip, PythonsCsvModuleReadsBackEveryCell) { check(ExportFormat::Csv, "csv"); }

// In the CSV bytes, a field is quoted only when it holds a comma, quote or line end; inner quotes
// are doubled; records end in CRLF. "=1+1" and "007" are written bare, with no prefix or quoting.
INSTANTIATE_TEST_SUITE_P(
    Words, CsvRoundTrip,
    ::testing::Values(
        RoundTripCase{"QuotedOnlyWhenTheyHoldACommaQuoteOrLineEnd",
                      Words({{0, 1, "plain"}, {0, 2, "a,b"}, {0, 3, "say \"hi\""}, {0, 4, "c\r\nd"}}),
                      {{T("word"), T("count")}, {T("plain"), T("1")}, {T("a,b"), T("2")}, {T("say \"hi\""), T("3")},
                       {T("c\r\nd"), T("4")}},
                      "word,count\r\nplain,1\r\n\"a,b\",2\r\n\"say \"\"hi\"\"\",3\r\n\"c\r\nd\",4\r\n"},
        RoundTripCase{"LoneLineEndsAndTabs", Words({{0, 1, "a\nb"}, {0, 2, "e\r"}, {0, 3, "a\tb"}}),
                      {{T("word"), T("count")}, {T("a\nb"), T("1")}, {T("e\r"), T("2")}, {T("a\tb"), T("3")}}},
        RoundTripCase{"ControlCharacters", Words(kControls),
                      {{T("word"), T("count")}, {T("\x01\x0c\x1b\x7f"), T("1")}, {T(kNul), T("2")}}},
        RoundTripCase{"FormulaLikeAndLeadingZerosStayAsTheyAre", Words(kFormulaLike),
                      {{T("word"), T("count")}, {T("=1+1"), T("1")}, {T("x=y"), T("2")}, {T("007"), T("3")},
                       {T("00"), T("4")}},
                      "word,count\r\n=1+1,1\r\nx=y,2\r\n007,3\r\n00,4\r\n"},
        RoundTripCase{"NonAscii", Words(kNonAscii),
                      {{T("word"), T("count")}, {T("\xC3\xA7\xC3\xA9"), T("1")}, {T("\xE6\x97\xA5\xE6\x9C\xAC"), T("2")},
                       {T("\xF0\x9F\x98\x80"), T("3")}}},
        RoundTripCase{"ByteOrderMarkOnRequest", Words({{0, 1, "\xC3\xA9t\xC3\xA9"}}),
                      {{T("word"), T("count")}, {T("\xC3\xA9t\xC3\xA9"), T("1")}},
                      "\xEF\xBB\xBFword,count\r\n\xC3\xA9t\xC3\xA9,1\r\n", true},
        RoundTripCase{"PerFileWithTheCountFirst", PerFile(),
                      {{T("file"), T("count"), T("word")}, {T("/d/a,b=c.txt"), T("1"), T("x")},
                       {T("/d/\"q\" r.txt"), T("2"), T("=y")}},
                      "file,count,word\r\n\"/d/a,b=c.txt\",1,x\r\n\"/d/\"\"q\"\" r.txt\",2,=y\r\n"},
        RoundTripCase{"ShareAndRangeOfTheCheckedRows", ShareAndRange(),
                      {{T("word"), T("count"), T("percent"), T("per_million"), T("range")},
                       {T("a"), T("1"), T("25.0000"), T("250000.00"), T("1")},
                       {T("b"), T("3"), T("75.0000"), T("750000.00"), T("2")}},
                      "word,count,percent,per_million,range\r\na,1,25.0000,250000.00,1\r\nb,3,75.0000,750000.00,2\r\n"}),
    CaseName);

using TsvRoundTrip = ExportRoundTrip;
// Counts come back as texts here too, because the reader unescapes strings and does not parse
// numbers.
TEST_P(TsvRoundTrip, ReadByTheDocumentedEscapesGivesEveryCellBack) { check(ExportFormat::Tsv, "tsv"); }

// In the TSV bytes, a tab, CR, LF and backslash become \t, \r, \n and \\, and records end in a
// bare LF. So "a\tb" as typed (backslash then t) is written with its backslash doubled and cannot
// be read back as a tab.
INSTANTIATE_TEST_SUITE_P(
    Words, TsvRoundTrip,
    ::testing::Values(
        RoundTripCase{"TabsLineEndsAndBackslashesAreEscaped",
                      Words({{0, 1, "a\tb"}, {0, 2, "c\r\nd"}, {0, 3, "a\\tb"}, {0, 4, "\\"}}),
                      {{T("word"), T("count")}, {T("a\tb"), T("1")}, {T("c\r\nd"), T("2")}, {T("a\\tb"), T("3")},
                       {T("\\"), T("4")}},
                      "word\tcount\na\\tb\t1\nc\\r\\nd\t2\na\\\\tb\t3\n\\\\\t4\n"},
        RoundTripCase{"CommasAndQuotesAsTheyAre", Words({{0, 1, "a,b"}, {0, 2, "say \"hi\""}}),
                      {{T("word"), T("count")}, {T("a,b"), T("1")}, {T("say \"hi\""), T("2")}},
                      "word\tcount\na,b\t1\nsay \"hi\"\t2\n"},
        RoundTripCase{"ControlCharacters", Words(kControls),
                      {{T("word"), T("count")}, {T("\x01\x0c\x1b\x7f"), T("1")}, {T(kNul), T("2")}}},
        RoundTripCase{"FormulaLikeAndLeadingZerosStayAsTheyAre", Words(kFormulaLike),
                      {{T("word"), T("count")}, {T("=1+1"), T("1")}, {T("x=y"), T("2")}, {T("007"), T("3")},
                       {T("00"), T("4")}}},
        RoundTripCase{"NonAsciiWithAByteOrderMark", Words(kNonAscii),
                      {{T("word"), T("count")}, {T("\xC3\xA7\xC3\xA9"), T("1")}, {T("\xE6\x97\xA5\xE6\x9C\xAC"), T("2")},
                       {T("\xF0\x9F\x98\x80"), T("3")}},
                      {}, true},
        RoundTripCase{"PerFileWithTheCountFirst", PerFile(),
                      {{T("file"), T("count"), T("word")}, {T("/d/a,b=c.txt"), T("1"), T("x")},
                       {T("/d/\"q\" r.txt"), T("2"), T("=y")}}},
        RoundTripCase{"ShareAndRangeOfTheCheckedRows", ShareAndRange(),
                      {{T("word"), T("count"), T("percent"), T("per_million"), T("range")},
                       {T("a"), T("1"), T("25.0000"), T("250000.00"), T("1")},
                       {T("b"), T("3"), T("75.0000"), T("750000.00"), T("2")}},
                      "word\tcount\tpercent\tper_million\trange\na\t1\t25.0000\t250000.00\t1\nb\t3\t75.0000\t750000.00\t2\n"}),
    CaseName);

using JsonRoundTrip = ExportRoundTrip;
// JSON keeps types, so counts, shares and ranges are expected as N while words and file names stay
// T.
TEST_P(JsonRoundTrip, PythonsJsonModuleReadsBackTextsAndNumbers) { check(ExportFormat::Json, "json"); }

INSTANTIATE_TEST_SUITE_P(
    Words, JsonRoundTrip,
    ::testing::Values(
        RoundTripCase{"QuotesBackslashesAndLineEndsAreEscaped",
                      Words({{0, 1, "say \"hi\""}, {0, 2, "a\\b"}, {0, 3, "c\r\nd\te"}, {0, 4, "a,b"}}),
                      {{T("word"), T("count")}, {T("say \"hi\""), N("1")}, {T("a\\b"), N("2")}, {T("c\r\nd\te"), N("3")},
                       {T("a,b"), N("4")}},
                      "[\n{\"word\":\"say \\\"hi\\\"\",\"count\":1},\n{\"word\":\"a\\\\b\",\"count\":2},\n"
                      "{\"word\":\"c\\r\\nd\\te\",\"count\":3},\n{\"word\":\"a,b\",\"count\":4}\n]\n"},
        RoundTripCase{"ControlCharactersAsUnicodeEscapes", Words(kControls),
                      {{T("word"), T("count")}, {T("\x01\x0c\x1b\x7f"), N("1")}, {T(kNul), N("2")}},
                      "[\n{\"word\":\"\\u0001\\u000c\\u001b\x7f\",\"count\":1},\n{\"word\":\"n\\u0000l\",\"count\":2}\n]\n"},
        RoundTripCase{"FormulaLikeAndLeadingZerosStayTexts", Words(kFormulaLike),
                      {{T("word"), T("count")}, {T("=1+1"), N("1")}, {T("x=y"), N("2")}, {T("007"), N("3")},
                       {T("00"), N("4")}}},
        RoundTripCase{"NonAscii", Words(kNonAscii),
                      {{T("word"), T("count")}, {T("\xC3\xA7\xC3\xA9"), N("1")}, {T("\xE6\x97\xA5\xE6\x9C\xAC"), N("2")},
                       {T("\xF0\x9F\x98\x80"), N("3")}}},
        RoundTripCase{"PerFileWithTheCountFirst", PerFile(),
                      {{T("file"), T("count"), T("word")}, {T("/d/a,b=c.txt"), N("1"), T("x")},
                       {T("/d/\"q\" r.txt"), N("2"), T("=y")}}},
        RoundTripCase{"ShareAndRangeAreNumbers", ShareAndRange(),
                      {{T("word"), T("count"), T("percent"), T("per_million"), T("range")},
                       {T("a"), N("1"), N("25"), N("250000"), N("1")},
                       {T("b"), N("3"), N("75"), N("750000"), N("2")}},
                      "[\n{\"word\":\"a\",\"count\":1,\"percent\":25.0000,\"per_million\":250000.00,\"range\":1},\n"
                      "{\"word\":\"b\",\"count\":3,\"percent\":75.0000,\"per_million\":750000.00,\"range\":2}\n]\n"},
        RoundTripCase{"NoRowsIsAnEmptyArray", Words({}), {}, "[\n]\n"}),
    CaseName);

// The workbook writer's layout: the header holds the captions, numbers are numbers, a
// text of digits with a leading zero stays a text.
const RoundTripCase kXlsxCases[] = {
    {"CommasQuotesAndLineEnds", Words({{0, 1, "a,b"}, {0, 2, "say \"hi\""}, {0, 3, "c\nd"}}),
     {{T("Results"), T("Count")}, {T("a,b"), N("1")}, {T("say \"hi\""), N("2")}, {T("c\nd"), N("3")}}},
    {"ControlCharacters", Words(kControls),
     {{T("Results"), T("Count")}, {T("\x01\x0c\x1b\x7f"), N("1")}, {T(kNul), N("2")}}},
    {"FormulaLikeAndLeadingZerosStayTexts", Words(kFormulaLike),
     {{T("Results"), T("Count")}, {T("=1+1"), N("1")}, {T("x=y"), N("2")}, {T("007"), N("3")}, {T("00"), N("4")}}},
    {"AnEscapeLookalikeStaysAsItIs", Words({{0, 1, "_x0041_"}}), {{T("Results"), T("Count")}, {T("_x0041_"), N("1")}}},
    {"NonAscii", Words(kNonAscii),
     {{T("Results"), T("Count")}, {T("\xC3\xA7\xC3\xA9"), N("1")}, {T("\xE6\x97\xA5\xE6\x9C\xAC"), N("2")},
      {T("\xF0\x9F\x98\x80"), N("3")}}},
    {"PerFileWithTheCountFirstKeepsEveryEqualsSign", PerFile(),
     {{T("Filename"), T("Count"), T("Results")}, {T("/d/a,b=c.txt"), N("1"), T("x")},
      {T("/d/\"q\" r.txt"), N("2"), T("=y")}}},
    {"ShareAndRangeAreNumbers", ShareAndRange(),
     {{T("Results"), T("Count"), T("Share %"), T("Per Million"), T("Range")},
      {T("a"), N("1"), N("25"), N("250000"), N("1")},
      {T("b"), N("3"), N("75"), N("750000"), N("2")}}},
};

// Every case's workbook is exported once and all are converted in one run of LibreOffice,
// which takes seconds to start.
class XlsxRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
public:
    // Runs once before the suite. Without soffice it returns with soffice_ empty, which SetUp
    // turns into a skip for every case. Otherwise it writes one workbook per case, named after the
    // case, and converts them all in one call.
    static void SetUpTestSuite()
    {
        soffice_ = FindProgram("soffice");
        if (soffice_.empty())
            return;
        // Held in a static pointer so the workbooks and their conversions outlive each test, until
        // TearDownTestSuite.
        dir_ = std::make_unique<TempDir>();
        std::vector<std::string> workbooks;
        for (const RoundTripCase& c : kXlsxCases) {
            workbooks.push_back((dir_->path() / (std::string(c.name) + ".xlsx")).string());
            ExportOptions options;
            options.format = ExportFormat::Xlsx;
            ExportResults(c.table.table(), workbooks.back(), options);
        }
        // A single status covers the whole conversion; the converted CSVs are read later from the
        // "converted" subdirectory.
        status_ = ConvertWithLibreOffice(soffice_, workbooks, kQuotedTextCsv, dir_->path());
    }
    // Removes the temporary directory and everything converted into it after the last case.
    static void TearDownTestSuite() { dir_.reset(); }

protected:
    void SetUp() override
    {
        if (soffice_.empty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed; bash scripts/install-deps.sh --with-tests installs it";
        // The conversion is shared, so its failure fails each case instead of producing misleading
        // record mismatches.
        ASSERT_EQ(status_, 0);
    }

    // Static state shared between SetUpTestSuite and every test; status_ stays -1 until a
    // conversion has run.
    static inline std::string soffice_;
    static inline std::unique_ptr<TempDir> dir_;
    static inline int status_ = -1;
};

TEST_P(XlsxRoundTrip, LibreOfficeReadsBackEveryCell)
{
    const RoundTripCase& c = GetParam();
    // "sheet-csv" reads LibreOffice's quoted-text CSV. The headers here are the workbook captions,
    // not the field names used by the text formats.
    const ReadBack back = ReadWithPython("sheet-csv", dir_->path() / "converted" / (std::string(c.name) + ".csv"));
    EXPECT_EQ(back.records, c.expected);
}

// Reuses kXlsxCases, the same array SetUpTestSuite exported, so every test finds its converted
// file.
INSTANTIATE_TEST_SUITE_P(Words, XlsxRoundTrip, ::testing::ValuesIn(kXlsxCases), CaseName);

}  // namespace
}  // namespace quorvane
