#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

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
    EXPECT_EQ(RunCount({a}).out,
              "Results (Total Word Count: 6)\tCount\t\r\n"
              "other                        \t1    \t\r\n"
              "saw                          \t1    \t\r\n"
              "cat                          \t2    \t\r\n"
              "the                          \t2    \t\r\n");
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
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), RunCount({a}).out);
}

TEST(CountCommand, UnreadableFileIsReportedAndGivesStatusOne)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "word");
    const Outcome outcome = RunCount({a, (dir.path() / "gone.txt").string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("word"), std::string::npos);
    EXPECT_NE(outcome.err.find("gone.txt"), std::string::npos);
    EXPECT_NE(outcome.err.find("in Pelmora2021/08/31.Word1.ReadFileToStringFSOLineWord at line 100"),
              std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\r'), std::string::npos);
}

TEST(CountCommand, UsageErrorsGiveStatusTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "No files added."},
        {{"--separate"}, "No files added."},
        {{"--bogus", "a.txt"}, "unknown option --bogus"},
        {{"--method", "fast", "a.txt"}, "unknown method 'fast'"},
        {{"a.txt", "-o"}, "option -o needs a value"},
        {{"--threads", "0", "a.txt"}, "--threads needs a whole number"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCount(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

TEST(CountCommand, DashDashEndsOptionsAndHelpExplains)
{
    TempDir dir;
    const std::string odd = dir.write("--separate", "x");
    EXPECT_NE(RunCount({"--", odd}).out.find("Results (Total Word Count: 1)"), std::string::npos);
    const Outcome help = RunCount({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--case-sensitive"), std::string::npos);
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

    const Outcome txt = RunCount({"--separate", "--extension", "txt", other, folder});
    EXPECT_EQ(txt.status, 0);
    EXPECT_EQ(txt.out, RunCount({"--separate", other, a, b}).out);
    const Outcome every = RunCount({"--separate", folder});
    EXPECT_EQ(every.status, 0);
    EXPECT_EQ(every.out, RunCount({"--separate", a, c, b}).out);

    const Outcome none = RunCount({"--extension", "doc", folder});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("No files added."), std::string::npos) << none.err;
}

}  // namespace
}  // namespace quorvane
