#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SpreadsheetLauncher.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::TempDir;

// A folder of stand-in programs: shell scripts made executable, or plain files.
class FakePrograms {
public:
    std::string add(const std::string& name, const std::string& script, bool executable = true)
    {
        const std::string path = dir_.write(name, "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(path, executable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read);
        return path;
    }
    std::string folder() const { return dir_.path().string(); }

private:
    TempDir dir_;
};

struct FindCase {
    const char* name;
    std::vector<std::string> programs;  // made executable; a name ending in '-' is made not executable
    std::string xdgMimeAnswer;
    std::optional<SpreadsheetKind> kind;
    std::string found;  // file name of the program found
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsTheApplicationOnThePathGiven)
{
    const FindCase& c = GetParam();
    FakePrograms fakes;
    for (std::string name : c.programs) {
        const bool executable = name.back() != '-';
        if (!executable)
            name.pop_back();
        fakes.add(name, name == "xdg-mime" ? "echo '" + c.xdgMimeAnswer + "'" : "exit 0", executable);
    }
    TempDir empty;
    const auto found = FindSpreadsheetApplication(empty.path().string() + ":relative::" + fakes.folder());
    ASSERT_EQ(found.has_value(), c.kind.has_value());
    if (found) {
        EXPECT_EQ(found->kind, *c.kind);
        EXPECT_EQ(found->program, fakes.folder() + "/" + c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, FindTable,
    ::testing::Values(
        FindCase{"nothing", {}, "", std::nullopt, ""},
        FindCase{"soffice_first", {"libreoffice", "localc", "soffice"}, "", SpreadsheetKind::LibreOfficeCalc, "soffice"},
        FindCase{"localc_before_libreoffice", {"libreoffice", "localc"}, "", SpreadsheetKind::LibreOfficeCalc, "localc"},
        FindCase{"libreoffice", {"libreoffice"}, "", SpreadsheetKind::LibreOfficeCalc, "libreoffice"},
        FindCase{"not_executable_is_ignored", {"soffice-"}, "", std::nullopt, ""},
        FindCase{"desktop_handler", {"xdg-mime", "xdg-open"}, "gnumeric.desktop", SpreadsheetKind::DesktopHandler,
                 "xdg-open"},
        FindCase{"libreoffice_before_desktop_handler", {"xdg-mime", "xdg-open", "localc"}, "gnumeric.desktop",
                 SpreadsheetKind::LibreOfficeCalc, "localc"},
        FindCase{"desktop_without_handler", {"xdg-mime", "xdg-open"}, "", std::nullopt, ""},
        FindCase{"handler_but_no_xdg_open", {"xdg-mime"}, "gnumeric.desktop", std::nullopt, ""}));

TEST(SpreadsheetLauncher, ProgramsInTheCurrentFolderAreNeverFound)
{
    FakePrograms fakes;
    fakes.add("soffice", "exit 0");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(fakes.folder());
    const bool found = FindSpreadsheetApplication(":.").has_value();
    std::filesystem::current_path(previous);
    EXPECT_FALSE(found);
}

TEST(SpreadsheetLauncher, CommandsAreArgumentListsWithAnAbsoluteFile)
{
    const std::string relative = "-n.xlsx";
    const std::string absolute = (std::filesystem::current_path() / relative).string();
    EXPECT_EQ(OpenCommand({SpreadsheetKind::LibreOfficeCalc, "/usr/bin/soffice"}, "/tmp/q/Results.xlsx"),
              (LaunchCommand{"/usr/bin/soffice", {"--calc", "-n", "/tmp/q/Results.xlsx"}}));
    EXPECT_EQ(OpenCommand({SpreadsheetKind::DesktopHandler, "/usr/bin/xdg-open"}, relative),
              (LaunchCommand{"/usr/bin/xdg-open", {absolute}}));
}

TEST(SpreadsheetLauncher, UnavailableWithoutAnApplication)
{
    TempDir empty;
    DesktopSpreadsheetLauncher launcher(empty.path().string());
    EXPECT_FALSE(launcher.available());
    EXPECT_FALSE(launcher.open("/tmp/x.xlsx"));
}

// The stand-in records its arguments one per line; blanks and shell characters in the
// name must arrive as they are, in one argument.
TEST(SpreadsheetLauncher, OpenStartsTheApplicationWithTheFileAsOneArgument)
{
    FakePrograms fakes;
    TempDir work;
    const std::string record = (work.path() / "arguments").string();
    fakes.add("soffice", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + ".part' && mv '" + record +
                             ".part' '" + record + "'");
    const std::string workbook = (work.path() / "a b;'c' $(d) `e`.xlsx").string();
    DesktopSpreadsheetLauncher launcher(fakes.folder());
    ASSERT_TRUE(launcher.available());
    ASSERT_TRUE(launcher.open(workbook));
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(record);
    const std::string arguments{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(arguments, "--calc\n-n\n" + workbook + "\n");
}

}  // namespace
}  // namespace quorvane
