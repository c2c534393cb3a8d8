#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ExportWorkbook.h"
#include "ResultsFixture.h"
#include "RunCount.h"
#include "TempDir.h"

extern char** environ;

namespace quorvane {
namespace {

using testing::MakeResults;
using testing::TempDir;

// Comma-separated, quoted by '"', UTF-8, from the first line; every text cell quoted,
// so text and numbers tell apart in the result.
constexpr const char* kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a program with an argument list and the given environment; returns its exit status.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// LibreOffice's soffice on the search path. Converting needs no window, so a LibreOffice
// without a window plugin, which the program itself does not use, serves as well.
std::string FindSoffice()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string program = folders.substr(start, end - start) + "/soffice";
        if (program.front() == '/' && ::access(program.c_str(), X_OK) == 0)
            return program;
        start = end + 1;
    }
    return {};
}

class WorkbookRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice_ = FindSoffice();
        if (soffice_.empty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed; bash scripts/install-deps.sh --with-tests installs it";
    }

    // Each workbook converted to CSV in one run of LibreOffice, with a private home.
    std::vector<std::string> convert(const std::vector<std::string>& workbooks)
    {
        const std::filesystem::path home = dir_.path() / "home";
        const std::filesystem::path out = dir_.path() / "csv";
        std::filesystem::create_directories(home);
        std::vector<std::string> arguments{"--headless", "--norestore", "--convert-to", kCsvFilter, "--outdir",
                                           out.string()};
        arguments.insert(arguments.end(), workbooks.begin(), workbooks.end());
        const std::string h = home.string();
        const int status = RunProgram(soffice_, arguments,
                               {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/.config", "XDG_CACHE_HOME=" + h + "/.cache",
                                "XDG_DATA_HOME=" + h + "/.local/share", "XDG_RUNTIME_DIR=" + h, "PATH=/usr/bin:/bin",
                                "LANG=C.UTF-8"});
        EXPECT_EQ(status, 0);
        std::vector<std::string> csv;
        for (const std::string& workbook : workbooks)
            csv.push_back(ReadAll(out / std::filesystem::path(workbook).filename().replace_extension(".csv")));
        return csv;
    }

    std::string exported(const ResultsTable& table, const std::string& name)
    {
        const std::string path = (dir_.path() / name).string();
        const WorkbookOutcome outcome = ExportWorkbook(table, path, nullptr, nullptr);
        EXPECT_EQ(outcome.leftOutCells, 0u);
        return path;
    }

    TempDir dir_;
    std::string soffice_;
};

TEST_F(WorkbookRoundTrip, SheetHoldsTheCaptionsAndRowsOfTheResults)
{
    // One count, count first: a control character, "=" in a word, an all-digit word with
    // a leading zero, an unchecked row, and a word of control characters that is seven
    // times as long in the file as in its cell.
    const std::string controls(5000, '\x01');
    const ResultsTable oneCount = MakeResults(
        Grouping::OneCount, Placement::CountBefore, {""},
        {{0, 1, "a\x0C" "b"}, {0, 2, "x=y"}, {0, 3, "hidden", false}, {0, 5, "007"}, {0, 12, "apple"},
         {0, 13, controls}},
        TotalCaption(CountMethod::InMemory, 23));
    // Per file, count after: "=" and an escape look-alike in the file name, an empty word.
    const ResultsTable perFile = MakeResults(
        Grouping::SeparateCounts, Placement::CountAfter, {"/data/a=b_x0041_.txt", "=1+1"},
        {{0, 2, "alpha"}, {0, 1, ""}, {1, 7, "beta="}}, TotalCaption(CountMethod::InMemory, 10));

    const auto csv = convert({exported(oneCount, "one.xlsx"), exported(perFile, "perfile.xlsx")});
    ASSERT_EQ(csv.size(), 2u);
    // Numbers come back bare, texts quoted; the unchecked row is an empty sheet row.
    EXPECT_EQ(csv[0],
              "\"Results (Total Word Count: 23)\",\"Results\"\n"
              "1,\"a\x0C" "b\"\n"
              "2,\"xy\"\n"
              ",\n"
              "5,\"007\"\n"
              "12,\"apple\"\n"
              "13,\"" + controls + "\"\n");
    EXPECT_EQ(csv[1],
              "\"Results (Total Word Count: 10)\",\"Results\",\"Count\"\n"
              "\"/data/a=b_x0041_.txt\",\"alpha\",2\n"
              "\"/data/a=b_x0041_.txt\",1,\n"
              "\"=1+1\",\"beta\",7\n");
}

}  // namespace
}  // namespace quorvane
