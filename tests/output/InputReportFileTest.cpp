/*
 * Checks the tab-separated input report, which WriteInputReport streams in pieces and
 * SaveInputReport writes to a file. Each FileInput becomes one line of eight cells under a fixed
 * header. A counted file fills its count cells, while a file not read or not reached leaves them
 * empty and explains itself in the note. ReportText joins the pieces so a whole report can be
 * compared as one string, and the save test compares the saved file with that same text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ErrorReport.h"
#include "InputReportFile.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

struct ReportLineCase {
    const char* name;
    FileInput input;
    std::string line;  // the file's line in the report, without its LF
};

void PrintTo(const ReportLineCase& c, std::ostream* os) { *os << c.name; }

// A counted input named in.txt; invalid defaults to 0, and stream defaults to false, meaning a
// plain file.
FileInput Counted(TextEncoding encoding, std::uint64_t bytes, std::uint64_t lines, std::uint64_t words,
                  std::uint64_t invalid = 0, bool stream = false)
{
    return {.path = "in.txt", .encoding = encoding, .stream = stream, .counted = true, .bytes = bytes, .lines = lines,
            .words = words, .invalid = invalid};
}

// Only the path and the failure reason are set; every other field keeps its default.
FileInput Failed(std::string path, std::string reason)
{
    return {.path = std::move(path), .failure = std::move(reason)};
}

// Each line reads path, encoding, how it was found, bytes, lines, words, invalid, note. A counted
// file with words has an empty note, so its line ends in a tab. The three no-words notes are told
// apart by the counts: 0 bytes means empty, 3 bytes with a mark and no lines means mark only, and
// 7 bytes over 2 lines means separators only.
const ReportLineCase kReportLineCases[] = {
    {"Utf8", Counted(TextEncoding::Utf8, 14, 2, 3), "in.txt\tUTF-8\tvalid UTF-8\t14\t2\t3\t0\t"},
    {"Utf8Mark", Counted(TextEncoding::Utf8Mark, 11, 2, 3), "in.txt\tUTF-8\tbyte-order mark\t11\t2\t3\t0\t"},
    {"Utf16BigEndian", Counted(TextEncoding::Utf16BE, 8, 1, 2, 1), "in.txt\tUTF-16BE\tbyte-order mark\t8\t1\t2\t1\t"},
    {"Utf32LittleEndian", Counted(TextEncoding::Utf32LE, 12, 1, 2), "in.txt\tUTF-32LE\tbyte-order mark\t12\t1\t2\t0\t"},
    {"Fallback", Counted(TextEncoding::Windows1252, 13, 1, 3), "in.txt\tWindows-1252\tfallback: not valid UTF-8\t13\t1\t3\t0\t"},
    {"StreamFallback", Counted(TextEncoding::Windows1252, 5, 1, 1, 0, true),
     "in.txt\tWindows-1252\tfallback: a stream not valid UTF-8 within 16 MiB of its first byte beyond ASCII\t5\t1\t1\t0\t"},
    {"StreamMostlyUtf8", Counted(TextEncoding::MostlyUtf8, 20000000, 9, 9, 2, true),
     "in.txt\tUTF-8\ta stream valid UTF-8 for 16 MiB from its first byte beyond ASCII; later stray bytes read as "
     "Windows-1252\t20000000\t9\t9\t2\t"},
    {"Empty", Counted(TextEncoding::Utf8, 0, 0, 0), "in.txt\tUTF-8\tvalid UTF-8\t0\t0\t0\t0\tno words: the file is empty"},
    {"MarkOnly", Counted(TextEncoding::Utf8Mark, 3, 0, 0),
     "in.txt\tUTF-8\tbyte-order mark\t3\t0\t0\t0\tno words: the file holds only its byte-order mark"},
    {"SeparatorsOnly", Counted(TextEncoding::Utf8, 7, 2, 0),
     "in.txt\tUTF-8\tvalid UTF-8\t7\t2\t0\t0\tno words: only spaces, tabs, line ends and punctuation"},
    {"NotRead", Failed("gone.txt", "No such file or directory"),
     "gone.txt\t\t\t\t\t\t\tnot read: No such file or directory"},
    // No cell holds a tab or a line end: the name is shown as every name is.
    {"NameWithControls", Failed("a\tb\nc\r\\d\x1b.txt", "Is a directory"),
     "a\\tb\\nc\\r\\\\d\\x1b.txt\t\t\t\t\t\t\tnot read: Is a directory"},
    {"NotReached", FileInput{.path = "later.txt"}, "later.txt\t\t\t\t\t\t\tnot counted"},
};

std::string ReportText(const InputReport& report)
{
    std::string text;
    // Appends every piece in order; where the writer splits its output does not affect the result.
    WriteInputReport(report, [&](std::string_view piece) { text += piece; });
    return text;
}

// Eight columns, with the note last; it is written even for an empty report.
constexpr const char* kHeader = "file\tencoding\tfound_by\tbytes\tlines\twords\tinvalid\tnote\n";

class ReportLine : public ::testing::TestWithParam<ReportLineCase> {};

TEST_P(ReportLine, ShowsTheFileInOneLineOfEightCells)
{
    const ReportLineCase& c = GetParam();
    // A one-file report is the header, that file's line, and a closing LF.
    EXPECT_EQ(ReportText({c.input}), kHeader + c.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Files, ReportLine, ::testing::ValuesIn(kReportLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputReportFile, HasTheHeaderAndOneLinePerFileInOrder)
{
    // An empty report still has its header.
    EXPECT_EQ(ReportText({}), kHeader);
    // A failed file between two counted ones keeps its place, and the lines after it are
    // unchanged.
    const InputReport report{Counted(TextEncoding::Utf8, 1, 1, 1), Failed("b", "Is a directory"),
                             Counted(TextEncoding::Utf8, 1, 1, 1)};
    EXPECT_EQ(ReportText(report), std::string(kHeader) + "in.txt\tUTF-8\tvalid UTF-8\t1\t1\t1\t0\t\n"
                                      + "b\t\t\t\t\t\t\tnot read: Is a directory\n"
                                      + "in.txt\tUTF-8\tvalid UTF-8\t1\t1\t1\t0\t\n");
}

TEST(InputReportFile, IsSavedWholeOrReportsWhyNot)
{
    TempDir dir;
    const InputReport report{Counted(TextEncoding::Utf8, 1, 1, 1)};
    const std::string path = (dir.path() / "report.tsv").string();
    // The saved file must match the streamed text byte for byte.
    SaveInputReport(report, path);
    std::stringstream saved;
    saved << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), ReportText(report));

    // Saving into a folder that does not exist must throw a Failure naming the path; returning
    // normally fails the test.
    const std::string nowhere = (dir.path() / "no-folder" / "report.tsv").string();
    try {
        SaveInputReport(report, nowhere);
        FAIL() << "a report into a missing folder was called saved";
    } catch (const Failure& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quorvane
