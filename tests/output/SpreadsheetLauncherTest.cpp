/*
 * Tests three parts of launching a spreadsheet program. FindSpreadsheetApplication searches a
 * PATH-style string for a program, OpenCommand turns the choice into an argument list, and
 * DesktopSpreadsheetLauncher starts the program and reports how it ended through a callback. The
 * programs are small shell scripts in a TempDir, and a FindCase sets which of them are executable
 * and what xdg-mime prints. EndSeen collects LaunchEnd reports under a mutex, so the test thread
 * can wait for the single end of an asynchronous launch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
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
        // permissions replaces all permission bits by default, so a file that is not executable is
        // readable only by its owner.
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
    std::vector<std::string> programs;  // made executable; a name ending in '-' is a plain file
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
        // A trailing '-' marks a plain file and is removed before the file is made.
        const bool executable = name.back() != '-';
        if (!executable)
            name.pop_back();
        // xdg-mime prints the case's answer, an empty line when there is none; every other program
        // just exits 0.
        fakes.add(name, name == "xdg-mime" ? "echo '" + c.xdgMimeAnswer + "'" : "exit 0", executable);
    }
    TempDir empty;
    // The search string holds an empty folder, a relative entry, an empty entry, and the programs
    // folder last. The expected program must come from that last folder, after the entries before
    // it are passed over.
    const auto found = FindSpreadsheetApplication(empty.path().string() + ":relative::" + fakes.folder());
    ASSERT_EQ(found.has_value(), c.kind.has_value());
    if (found) {
        EXPECT_EQ(found->kind, *c.kind);
        EXPECT_EQ(found->program, fakes.folder() + "/" + c.found);
    }
}

// Preference order in these cases: soffice, then localc, then libreoffice, and all of them before
// the desktop handler. The handler counts only when xdg-mime names one and xdg-open exists, and a
// windowless LibreOffice folder gives way to it.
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
        FindCase{"handler_but_no_xdg_open", {"xdg-mime"}, "gnumeric.desktop", std::nullopt, ""},
        // A LibreOffice folder (soffice.bin beside soffice) without a window plugin: the
        // packages for machines without a display, which cannot show the workbook.
        FindCase{"libreoffice_without_a_window", {"soffice", "soffice.bin-"}, "", std::nullopt, ""},
        FindCase{"libreoffice_with_a_window", {"soffice", "soffice.bin-", "libvclplug_gtk3lo.so-"}, "",
                 SpreadsheetKind::LibreOfficeCalc, "soffice"},
        FindCase{"windowless_libreoffice_gives_way_to_the_desktop", {"soffice", "soffice.bin-", "xdg-mime", "xdg-open"},
                 "gnumeric.desktop", SpreadsheetKind::DesktopHandler, "xdg-open"}));

TEST(SpreadsheetLauncher, ProgramsInTheCurrentFolderAreNeverFound)
{
    FakePrograms fakes;
    fakes.add("soffice", "exit 0");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(fakes.folder());
    // An empty entry and "." both point at the current folder, which holds soffice here, yet
    // nothing may be found.
    const bool found = FindSpreadsheetApplication(":.").has_value();
    std::filesystem::current_path(previous);
    EXPECT_FALSE(found);
}

TEST(SpreadsheetLauncher, CommandsAreArgumentListsWithAnAbsoluteFile)
{
    // A relative name that starts with '-' becomes current_path()/name, so the argument no longer
    // begins with '-'.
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
    // Without an application, open returns false.
    EXPECT_FALSE(launcher.open("/tmp/x.xlsx", [](const LaunchEnd&) {}));
}

// Waits for the one end a launch reports.
class EndSeen {
public:
    LaunchEnded callback()
    {
        // The lambda captures `this`, so an EndSeen must outlive any launcher given this callback;
        // the tests declare it first for that reason.
        return [this](const LaunchEnd& end) {
            std::lock_guard lock(mutex_);
            ends_.push_back(end);
            changed_.notify_all();
        };
    }
    std::optional<LaunchEnd> wait()
    {
        std::unique_lock lock(mutex_);
        // Waits up to 20 seconds, then returns the first end reported, or nullopt if none came.
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return !ends_.empty(); });
        return ends_.empty() ? std::nullopt : std::optional(ends_.front());
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<LaunchEnd> ends_;
};

struct EndCase {
    const char* name;
    std::vector<std::string> programs;  // each ends with `script`; xdg-mime names a handler
    std::string script;
    std::string failure;  // the report's text, or empty
    bool workbookFree;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LaunchEndTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(LaunchEndTable, TellsHowTheApplicationEnded)
{
    const EndCase& c = GetParam();
    FakePrograms fakes;
    for (const std::string& name : c.programs)
        fakes.add(name, name == "xdg-mime" ? "echo gnumeric.desktop" : c.script);
    EndSeen seen;
    {
        DesktopSpreadsheetLauncher launcher(fakes.folder());
        ASSERT_TRUE(launcher.open("/tmp/x.xlsx", seen.callback()));
        const auto end = seen.wait();
        ASSERT_TRUE(end.has_value()) << "no end was heard";
        // The failure names the program that ran: xdg-open when the list starts with xdg-mime,
        // otherwise the first program.
        const std::string program = fakes.folder() + "/" + (c.programs.front() == "xdg-mime" ? "xdg-open" : c.programs.front());
        EXPECT_EQ(end->failure, c.failure.empty() ? "" : "The spreadsheet application " + program + c.failure);
        EXPECT_EQ(end->workbookFree, c.workbookFree);
    }
}

// `kill -9 $$` makes the script end itself by signal 9. When xdg-open exits 0 the workbook is not
// yet free, as the handler may still be using it; every other ending frees it.
INSTANTIATE_TEST_SUITE_P(
    Launcher, LaunchEndTable,
    ::testing::Values(
        EndCase{"libreoffice_read_it", {"soffice"}, "exit 0", "", true},
        EndCase{"libreoffice_failed", {"soffice"}, "exit 1", " ended with exit status 1.", true},
        EndCase{"libreoffice_killed", {"soffice"}, "kill -9 $$", " was ended by signal 9.", true},
        EndCase{"handler_may_still_use_it", {"xdg-mime", "xdg-open"}, "exit 0", "", false},
        EndCase{"handler_failed", {"xdg-mime", "xdg-open"}, "exit 4", " ended with exit status 4.", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A running application is not waited for when the launcher goes, nor ended by it.
TEST(SpreadsheetLauncher, GoingAwayNeitherWaitsForNorEndsTheApplication)
{
    FakePrograms fakes;
    TempDir work;
    const std::string alive = (work.path() / "alive").string();
    // The script sleeps for two seconds, then creates `alive`.
    fakes.add("soffice", "sleep 2; : > '" + alive + "'");
    EndSeen seen;
    const auto start = std::chrono::steady_clock::now();
    {
        DesktopSpreadsheetLauncher launcher(fakes.folder());
        ASSERT_TRUE(launcher.open("/tmp/x.xlsx", seen.callback()));
    }
    // Destroying the launcher must take under a second, so it cannot have waited for the
    // two-second script.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Polls for up to 500 × 20 ms = 10 s; the file appearing shows the script was not ended with
    // the launcher.
    for (int i = 0; i < 500 && !std::filesystem::exists(alive); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(alive));
}

// The stand-in records its arguments one per line; blanks and shell characters in the
// name must arrive as they are, in one argument.
TEST(SpreadsheetLauncher, OpenStartsTheApplicationWithTheFileAsOneArgument)
{
    FakePrograms fakes;
    TempDir work;
    const std::string record = (work.path() / "arguments").string();
    // Writes to a .part file and then renames it, so the poll below never reads a half-written
    // record.
    fakes.add("soffice", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + ".part' && mv '" + record +
                             ".part' '" + record + "'");
    // Blanks, a semicolon, quotes, $(...) and backticks would split the name or run commands if it
    // passed through a shell.
    const std::string workbook = (work.path() / "a b;'c' $(d) `e`.xlsx").string();
    DesktopSpreadsheetLauncher launcher(fakes.folder());
    ASSERT_TRUE(launcher.available());
    ASSERT_TRUE(launcher.open(workbook, [](const LaunchEnd&) {}));
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(record);
    const std::string arguments{std::istreambuf_iterator<char>(in), {}};
    // The arguments must be --calc, -n and the workbook path, each arriving whole as a single
    // argument.
    EXPECT_EQ(arguments, "--calc\n-n\n" + workbook + "\n");
}

}  // namespace
}  // namespace quorvane
