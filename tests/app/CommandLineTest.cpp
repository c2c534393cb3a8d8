/*
 * Runs the command-line front end with string streams in place of the terminal, so each test
 * compares the exit status, standard output and standard error as whole strings. TempDir holds the
 * input files. Parameterised suites cover usage errors, the output formats and how file names are
 * shown. Other tests check the fields ParseCountArguments fills, the terminal's progress line,
 * folder expansion and when the window opens. In these cases a finished count gives 0, an input or
 * output that cannot be read or written gives 1, and a usage error gives 2.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "CountArguments.h"
#include "TerminalOutput.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

// What one run produced: its exit status and the full text of each stream.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunCount(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunCountCommand(args, out, err, false);
    return {status, out.str(), err.str()};
}

TEST(CountCommand, PrintsTheAlignedTableWithTheChosenLayout)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "The cat saw the other Cat.\n");
    // By default the count ignores case, so "The", "the" and "Cat" merge. Rows go in ascending
    // count, and equal counts go alphabetically, as other before saw. Every line ends "\t\r\n",
    // and the word column is padded to the width of the first caption.
    EXPECT_EQ(RunCount({a}).out,
              "Results (Total Word Count: 6)\tCount\t\r\n"
              "other                        \t1    \t\r\n"
              "saw                          \t1    \t\r\n"
              "cat                          \t2    \t\r\n"
              "the                          \t2    \t\r\n");
    // With case kept, all six forms count once; the count column comes first under the caption
    // "Count", and the words sit under "Results". Forms that differ only in case sit side by side,
    // the capitalised one first.
    EXPECT_EQ(RunCount({"--case-sensitive", "--count-before", a}).out,
              "Results (Total Word Count: 6)\tResults\t\r\n"
              "1                            \tCat    \t\r\n"
              "1                            \tcat    \t\r\n"
              "1                            \tother  \t\r\n"
              "1                            \tsaw    \t\r\n"
              "1                            \tThe    \t\r\n"
              "1                            \tthe    \t\r\n");
    const Outcome separate = RunCount({"--separate", a});
    EXPECT_EQ(separate.status, 0);
    // --separate puts the file's path at the start of each row.
    EXPECT_NE(separate.out.find(a + "\tcat    \t2    \t\r\n"), std::string::npos) << separate.out;
}

TEST(CountCommand, WritesTheSameTextToAFile)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "one two two");
    const std::string target = (dir.path() / "out.txt").string();
    const Outcome written = RunCount({"-o", target, a});
    EXPECT_EQ(written.status, 0);
    EXPECT_TRUE(written.out.empty());
    std::ifstream in(target, std::ios::binary);
    // The file holds exactly the bytes a printed run gives, and nothing goes to standard output.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), RunCount({a}).out);
}

TEST(CountCommand, UnreadableFileIsOneLineInTheUsualFormAndGivesStatusOne)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "word");
    const std::string gone = (dir.path() / "gone.txt").string();
    // The readable file is still counted, but the missing one makes the status 1 and adds one line
    // on standard error.
    const Outcome outcome = RunCount({a, gone});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("word"), std::string::npos);
    EXPECT_EQ(outcome.err, "quorvane: " + gone + ": No such file or directory\n");
}

// Left-out words are in no row and not in the total; sequences are rows as words are.
TEST(CountCommand, StopWordsAndSequencesAreRowsLikeWords)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "The cat saw the other Cat.\nthe cat\n");
    const std::string stop = dir.write("stop.txt", "# articles\nThe\n");
    // The eight words lose all three forms of "the" to the list, so the total is 5 and "cat"
    // counts 3. The "#" line adds no stop word.
    EXPECT_EQ(RunCount({"--stop-words", stop, a}).out,
              "Results (Total Word Count: 5)\tCount\t\r\n"
              "other                        \t1    \t\r\n"
              "saw                          \t1    \t\r\n"
              "cat                          \t3    \t\r\n");
    // No pair joins "Cat." to the "the" after it, so six pairs are counted, with "the cat" twice.
    EXPECT_EQ(RunCount({"--ngram=2", a}).out,
              "Results (Total Word Count: 6)\tCount\t\r\n"
              "cat saw                      \t1    \t\r\n"
              "other cat                    \t1    \t\r\n"
              "saw the                      \t1    \t\r\n"
              "the other                    \t1    \t\r\n"
              "the cat                      \t2    \t\r\n");
    // Every three-word sequence here contains "the", so with the list none is counted and only the
    // caption line remains.
    EXPECT_EQ(RunCount({"--ngram", "3", "--stop-words=" + stop, a}).out, "Results (Total Word Count: 0)\tCount\t\r\n");
}

// The list is named on the command line, so a list that cannot be read is a usage error.
TEST(CountCommand, UnreadableStopWordListIsOneLineAndStatusTwo)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "word");
    const std::string gone = (dir.path() / "gone.txt").string();
    const Outcome outcome = RunCount({"--stop-words", gone, a});
    EXPECT_EQ(outcome.status, 2);
    // The count never runs, so standard output stays empty.
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(outcome.err, "quorvane: stop-word list " + gone + ": No such file or directory\n");
}

TEST(CountCommand, OutputThatCannotBeWrittenIsOneLineAndStatusOne)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "word");
    // Writes to /dev/full fail with "No space left on device", so output errors surface with the
    // system's message and status 1.
    const Outcome full = RunCount({"-o", "/dev/full", a});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "quorvane: /dev/full: No space left on device\n");
    const std::string missing = (dir.path() / "no-folder" / "out.txt").string();
    const Outcome nowhere = RunCount({"--output=" + missing, a});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "quorvane: " + missing + ": No such file or directory\n");
}

TEST(CountCommand, ReportGoesToItsFileOrToStandardOutputBesideTheTable)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "one two\n");
    const std::string gone = (dir.path() / "gone.txt").string();
    const std::string report = (dir.path() / "report.tsv").string();
    // One tab-separated row per input under a header. "one two\n" gives 8 bytes, 1 line and 2
    // words, and the missing file leaves every field empty except its note.
    const std::string expected = "file\tencoding\tfound_by\tbytes\tlines\twords\tinvalid\tnote\n" + a
                                 + "\tUTF-8\tvalid UTF-8\t8\t1\t2\t0\t\n" + gone
                                 + "\t\t\t\t\t\t\tnot read: No such file or directory\n";

    const Outcome toFile = RunCount({"--report", report, a, gone});
    EXPECT_EQ(toFile.status, 1);
    // Asking for a report leaves the printed table unchanged.
    EXPECT_EQ(toFile.out, RunCount({a, gone}).out);
    std::ifstream in(report, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);

    // "--report=-" prints the report, so the table has to go to -o and standard output holds only
    // the report.
    const Outcome toOutput = RunCount({"--report=-", "-o", (dir.path() / "table.txt").string(), a, gone});
    EXPECT_EQ(toOutput.status, 1);
    EXPECT_EQ(toOutput.out, expected);
}

TEST(CountCommand, RangeAndReportAreWorkedOutOnlyWhenAsked)
{
    // Parsing alone, without counting: range and the input report stay off unless their options
    // are named.
    const CountOptions plain = ParseCountArguments({"f"}).request.options;
    EXPECT_FALSE(plain.shown.range);
    EXPECT_FALSE(plain.reportInputs);
    EXPECT_TRUE(ParseCountArguments({"--range", "f"}).request.options.shown.range);
    const CountCommand reported = ParseCountArguments({"--report=r.tsv", "f"});
    EXPECT_TRUE(reported.request.options.reportInputs);
    EXPECT_EQ(reported.reportPath, "r.tsv");
}

TEST(CountCommand, StandardInputIsDash)
{
    const CountCommand command = ParseCountArguments({"-", "--", "-"});
    // Both "-" arguments, before and after "--", become kStandardInputPath.
    EXPECT_EQ(command.request.files, (std::vector<std::string>{kStandardInputPath, kStandardInputPath}));
}

TEST(CountCommand, OptionsTakeTheirValueAfterAnEqualsSignToo)
{
    // The "--opt=value" spelling and the separate-argument spelling must fill the same fields.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--method=db", "--output=o.txt", "--threads=3", "f"},
                                                 std::vector<std::string>{"--method", "db", "-o", "o.txt", "--threads", "3", "f"}}) {
        const CountCommand command = ParseCountArguments(args);
        EXPECT_EQ(command.request.options.method, CountMethod::Database);
        EXPECT_EQ(command.outputPath, "o.txt");
        EXPECT_EQ(command.threads, 3u);
        EXPECT_EQ(command.request.files, std::vector<std::string>{"f"});
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

// Gives GoogleTest the case name to show in failure messages.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, NameTheFaultAddAHintAndGiveStatusTwo)
{
    const UsageCase& c = GetParam();
    const Outcome outcome = RunCount(c.args);
    EXPECT_EQ(outcome.status, 2);
    // Every usage error is one line starting "quorvane count: ", followed by the same hint line.
    EXPECT_EQ(outcome.err, "quorvane count: " + c.message + "\nTry 'quorvane count --help' for more information.\n");
    EXPECT_TRUE(outcome.out.empty());
}

// Control characters in arguments are shown as backslash escapes, so the message stays one visible
// line. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    ::testing::Values(
        UsageCase{"NoFiles", {}, "no files given (name one or more files, or - for standard input)"},
        UsageCase{"OnlyOptions", {"--separate"}, "no files given (name one or more files, or - for standard input)"},
        UsageCase{"UnknownOption", {"--bogus", "a.txt"}, "unknown option --bogus"},
        UsageCase{"UnknownOptionWithValue", {"--bogus=1", "a.txt"}, "unknown option --bogus"},
        UsageCase{"UnknownMethod", {"--method", "fast", "a.txt"}, "unknown method 'fast' (use text or db)"},
        UsageCase{"UnknownOptionWithControls", {"--\x1b[2J\n", "a.txt"}, "unknown option --\\x1b[2J\\n"},
        UsageCase{"UnknownMethodWithControls", {"--method=\x1b]2;T\x07", "a.txt"},
                  "unknown method '\\x1b]2;T\\x07' (use text or db)"},
        UsageCase{"MissingValue", {"a.txt", "-o"}, "option -o needs a value"},
        UsageCase{"ValueForASwitch", {"--separate=yes", "a.txt"}, "option --separate takes no value"},
        UsageCase{"NoThreads", {"--threads=0", "a.txt"}, "--threads needs a whole number above 0"},
        UsageCase{"UnknownFormat", {"--format", "xls", "a.txt"},
                  "unknown format 'xls' (use text, tsv, csv, json or xlsx)"},
        UsageCase{"WorkbookToStandardOutput", {"--format=xlsx", "a.txt"},
                  "--format xlsx needs -o FILE (a workbook is not written to standard output)"},
        UsageCase{"WorkbookToDash", {"--format=xlsx", "-o", "-", "a.txt"},
                  "--format xlsx needs -o FILE (a workbook is not written to standard output)"},
        UsageCase{"ByteOrderMarkInJson", {"--format=json", "--bom", "a.txt"},
                  "--bom does not go with --format json (json has no byte-order mark)"},
        UsageCase{"ByteOrderMarkInAWorkbook", {"--bom", "--format=xlsx", "-o", "w.xlsx", "a.txt"},
                  "--bom does not go with --format xlsx (xlsx has no byte-order mark)"},
        UsageCase{"RangePerFile", {"--range", "--separate", "a.txt"},
                  "--range counts files in one count for all files; it cannot be used with --separate"},
        UsageCase{"SequenceOfOne", {"--ngram=1", "a.txt"}, "--ngram needs 2 or 3"},
        UsageCase{"SequenceOfFour", {"--ngram", "4", "a.txt"}, "--ngram needs 2 or 3"},
        UsageCase{"SequenceLengthInWords", {"--ngram", "two", "a.txt"}, "--ngram needs 2 or 3"},
        UsageCase{"StopWordListWithoutName", {"--stop-words=", "a.txt"}, "--stop-words needs a file name"},
        UsageCase{"ReportOverTheTable", {"--report", "-", "a.txt"}, "--report - needs the table written elsewhere (-o FILE)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    std::vector<std::string> options;
    std::string out;  // of counting "b a b\tc" then "é", standard output or the file alike
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WriteTheCountToStandardOutputAndToAFileAlike)
{
    const FormatCase& c = GetParam();
    TempDir dir;
    // Tab and newline both separate words, so there are five in all: b twice, a, c and é.
    const std::string a = dir.write("a.txt", "b a b\tc\n\xC3\xA9\n");
    std::vector<std::string> args = c.options;
    args.push_back(a);
    const Outcome printed = RunCount(args);
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(printed.out, c.out);

    const std::string target = (dir.path() / "out").string();
    // The same options again, with -o in front, must write exactly the printed bytes.
    args.insert(args.begin(), {"-o", target});
    EXPECT_EQ(RunCount(args).status, 0);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.out);
}

// Each count of 1 is 20.0000 percent of 5 words and 200000.00 per million, and a count of 2
// doubles both. The percentage has four decimals and per million has two.
const std::string kAlignedText =
    "Results (Total Word Count: 5)\tCount\t\r\n"
    "a                            \t1    \t\r\n"
    "c                            \t1    \t\r\n"
    "\xC3\xA9                            \t1    \t\r\n"
    "b                            \t2    \t\r\n";

INSTANTIATE_TEST_SUITE_P(
    Count, Formats,
    ::testing::Values(
        FormatCase{"TextByDefault", {}, kAlignedText},
        FormatCase{"TextAsAskedIsTheSame", {"--format", "text"}, kAlignedText},
        FormatCase{"TextWithAByteOrderMark", {"--format=text", "--bom"}, "\xEF\xBB\xBF" + kAlignedText},
        FormatCase{"TextWithShares", {"--share", "--count-before"},
                   "Results (Total Word Count: 5)\tResults\tShare %\tPer Million\t\r\n"
                   "1                            \ta      \t20.0000\t200000.00  \t\r\n"
                   "1                            \tc      \t20.0000\t200000.00  \t\r\n"
                   "1                            \t\xC3\xA9      \t20.0000\t200000.00  \t\r\n"
                   "2                            \tb      \t40.0000\t400000.00  \t\r\n"},
        FormatCase{"Tsv", {"--format=tsv"}, "word\tcount\na\t1\nc\t1\n\xC3\xA9\t1\nb\t2\n"},
        FormatCase{"CsvWithAByteOrderMarkAndShares", {"--format=csv", "--bom", "--share"},
                   "\xEF\xBB\xBFword,count,percent,per_million\r\na,1,20.0000,200000.00\r\nc,1,20.0000,200000.00\r\n"
                   "\xC3\xA9,1,20.0000,200000.00\r\nb,2,40.0000,400000.00\r\n"},
        FormatCase{"JsonWithTheCountFirst", {"--format=json", "--count-before"},
                   "[\n{\"count\":1,\"word\":\"a\"},\n{\"count\":1,\"word\":\"c\"},\n"
                   "{\"count\":1,\"word\":\"\xC3\xA9\"},\n{\"count\":2,\"word\":\"b\"}\n]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountCommand, WritesAWorkbookWhereTheOutputGoes)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "one two two");
    const std::string target = (dir.path() / "out.xlsx").string();
    const Outcome written = RunCount({"--format", "xlsx", "-o", target, a});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out + written.err, "");
    std::ifstream in(target, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // An .xlsx is a ZIP package, so the file starts with the local-header signature and names its
    // first sheet part.
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    EXPECT_NE(bytes.find("xl/worksheets/sheet1.xml"), std::string::npos);
}

TEST(CommandLine, UnknownCommandIsNamedThenTheUsage)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"frobnicate"}, out, err, false), 2);
    // The unknown word comes first, then a blank line and the full usage, all on standard error
    // with status 2. The second run shows control characters escaped in the command name as well.
    EXPECT_EQ(err.str(), "quorvane frobnicate: unknown command\n\n" + CommandLineUsage());
    EXPECT_TRUE(out.str().empty());
    std::ostringstream shown;
    EXPECT_EQ(RunCommandLine({"\x1b]2;T\x07"}, out, shown, false), 2);
    EXPECT_EQ(shown.str(), "quorvane \\x1b]2;T\\x07: unknown command\n\n" + CommandLineUsage());
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithALineEnd)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"count", "--help"},
                                                 std::vector<std::string>{"--version"}, std::vector<std::string>{"count", "--version"}}) {
        std::ostringstream out, err;
        // Help and version work both on their own and after "count", exit with 0 and end their
        // output with a line break.
        EXPECT_EQ(RunCommandLine(args, out, err, false), 0);
        ASSERT_FALSE(out.str().empty());
        EXPECT_EQ(out.str().back(), '\n');
        EXPECT_TRUE(err.str().empty());
    }
    std::ostringstream out, err;
    RunCommandLine({"--version"}, out, err, false);
    EXPECT_EQ(out.str().rfind("quorvane ", 0), 0u);
}

TEST(CommandLine, DashDashEndsOptions)
{
    TempDir dir;
    // A file literally named "--separate" counts as an input once it follows "--", giving one
    // word.
    const std::string odd = dir.write("--separate", "x");
    EXPECT_NE(RunCount({"--", odd}).out.find("Results (Total Word Count: 1)"), std::string::npos);
}

// The README shows the usage exactly as --help prints it.
TEST(CommandLine, ReadmeShowsTheUsageOfHelp)
{
    std::ifstream in(QUORVANE_README, std::ios::binary);
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(readme.empty());
    // The synopsis has to appear exactly as printed, between two "```" lines; the README path
    // comes from the QUORVANE_README macro.
    EXPECT_NE(readme.find("```\n" + CountSynopsis() + "```\n"), std::string::npos) << CountSynopsis();
}

// Progress and messages share the terminal: a message never lands on a progress line.
TEST(TerminalOutput, ClearsTheProgressLineBeforeAMessage)
{
    std::ostringstream err;
    {
        TerminalOutput terminal(err, true);
        terminal.setProgress(40);
        terminal.report({"a.txt: No such file or directory", Procedure::ReadFile, 100});
        terminal.setProgress(80);
    }
    // Each progress draw and each message starts with "\r\033[K", which returns to the line start
    // and erases it, and the last progress line is erased once the object leaves its scope.
    EXPECT_EQ(err.str(),
              "\r\033[KCounting... 40%\r\033[Kquorvane: a.txt: No such file or directory\n"
              "\r\033[KCounting... 80%\r\033[K");
}

TEST(CountCommand, FoldersStandForTheFilesTheFolderImportAdds)
{
    TempDir dir;
    const std::string a = dir.write("in/a.txt", "alpha");
    const std::string c = dir.write("in/c.htm", "gamma");
    const std::string b = dir.write("in/sub/b.TXT", "beta beta");
    dir.write("in/~draft.txt", "tilde");
    dir.write("in/.hidden.txt", "hidden");
    const std::string other = dir.write("other.txt", "delta");
    const std::string folder = (dir.path() / "in").string();

    // The folder yields a.txt and sub/b.TXT, so the extension match ignores case and reaches into
    // subfolders; names starting with "~" or "." are left out. A file named on the command line
    // keeps its place before the folder's files.
    const Outcome txt = RunCount({"--separate", "--extension", "txt", other, folder});
    EXPECT_EQ(txt.status, 0);
    EXPECT_EQ(txt.out, RunCount({"--separate", other, a, b}).out);
    const Outcome every = RunCount({"--separate", folder});
    EXPECT_EQ(every.status, 0);
    // Without --extension, c.htm is included as well, and the order is a, c, b.
    EXPECT_EQ(every.out, RunCount({"--separate", a, c, b}).out);

    // A folder that adds no file is a usage error with status 2.
    const Outcome none = RunCount({"--extension", "doc", folder});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("No files added."), std::string::npos) << none.err;
}

// File names with control characters, and one that is not UTF-8, in labels and messages.
struct NameCase {
    const char* name;
    std::string file;
    std::string shown;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ShownNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNames, KeepEveryRowOnItsLineAndReachTheTerminalVisibly)
{
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    dir.write(GetParam().file, "pear apple pear");
    // --separate makes each of the two rows, for pear and apple, begin with the file's shown
    // label.
    const Outcome counted = RunCount({"--separate", folder + GetParam().file});
    EXPECT_EQ(counted.status, 0) << counted.err;
    const std::string label = folder + GetParam().shown;
    std::istringstream lines(counted.out);
    std::string line;
    std::getline(lines, line);  // the captions
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.substr(0, label.size()), label);
        // Right after the label comes its padding space or the column's tab, so the label is
        // neither cut nor extended.
        EXPECT_NE(std::string(" \t").find(line.at(label.size())), std::string::npos) << line;
        // getline drops the "\n", so an intact row ends in "\t\r".
        EXPECT_TRUE(line.ends_with("\t\r")) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "a row broke into more lines";

    const Outcome missing = RunCount({folder + "gone-" + GetParam().file});
    // The error for a missing file shows the name in the same escaped form as the table.
    EXPECT_EQ(missing.err, "quorvane: " + folder + "gone-" + GetParam().shown + ": No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownNames,
    ::testing::Values(NameCase{"LineBreak", "line\nbreak.txt", "line\\nbreak.txt"},
                      NameCase{"TerminalTitle", "\x1b]2;TITLE\x07", "\\x1b]2;TITLE\\x07"},
                      NameCase{"CarriageReturnAndTab", "a\rb\tc", "a\\rb\\tc"},
                      NameCase{"NotUtf8", "caf\xE9.txt", "caf\xC3\xA9.txt"},
                      NameCase{"Backslash", "back\\slash.txt", "back\\\\slash.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(CommandLine, TheWindowOpensWithoutArgumentsOrWithPaths)
{
    TempDir dir;
    const std::string here = dir.write("notes.txt", "x");
    struct Case {
        std::vector<std::string> args;
        bool window;
    };
    const Case cases[] = {
        {{}, true},
        {{here}, true},
        {{"/no/such/file.txt"}, true},
        {{"count", here}, false},
        {{"--help"}, false},
        {{"--version"}, false},
        {{"frobnicate"}, false},
    };
    // A window opens with no arguments or when the first argument is a path, even one that does
    // not exist; "count", the options and an unknown word do not open one.
    for (const Case& c : cases)
        EXPECT_EQ(WantsWindow(c.args), c.window) << (c.args.empty() ? "(none)" : c.args.front());
}

}  // namespace
}  // namespace quorvane
