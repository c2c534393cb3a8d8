/*
 * Widget tests for the window's output commands: saving the list to a file, copying it to the
 * clipboard and opening it in a spreadsheet application, plus a check that the window's saved file
 * equals the command line's output for the same input. OutputTest builds each window in a
 * temporary folder with scripted prompts, its own settings file, TMPDIR pointed at a private
 * folder and a FakeSpreadsheet launcher. click() presses a button by object name and can wait for
 * outputFinished, since outputs run beside the window. FakeSpreadsheet keeps each end callback so
 * ApplicationEnd can end the application in each of its cases and check reports and workbook
 * removal.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "MainWindow.h"
#include "ResultsModel.h"
#include "RunCount.h"
#include "ScopedVariable.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"
#include "WorkbookFolder.h"

namespace quorvane {
namespace {

using testing::ScriptedPrompts;

// Launcher for tests: available() reports `installed`, and open() records the path and the end
// callback without launching anything, always returning true.
class FakeSpreadsheet final : public SpreadsheetLauncher {
public:
    bool installed = true;
    std::vector<std::string> opened;
    std::vector<LaunchEnded> ends;
    bool available() override { return installed; }
    bool open(const std::string& path, LaunchEnded ended) override
    {
        opened.push_back(path);
        ends.push_back(std::move(ended));
        return true;
    }
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Count 3 apple and count 12 kiwi, the count before the word.
ResultsTable ExampleRows()
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    table.appendRow(0, 3, "apple");
    table.appendRow(0, 12, "kiwi");
    return table;
}

class OutputTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    ScriptedPrompts prompts;
    // A settings file inside the temporary folder, so each test starts from no stored settings.
    Settings settings{QString::fromStdString((dir.path() / "settings.ini").string())};
    FakeSpreadsheet spreadsheet;
    // Set in SetUp, once the folder it names has been made.
    std::optional<testing::ScopedVariable> tmpdir;
    std::unique_ptr<MainWindow> form;

    void SetUp() override
    {
        // Workbooks go to a temporary folder of the test's own.
        std::filesystem::create_directories(dir.path() / "tmp");
        tmpdir.emplace("TMPDIR", (dir.path() / "tmp").string());
        // The fake launcher is handed to the window, so the spreadsheet command opens nothing
        // real.
        form = std::make_unique<MainWindow>(WindowServices{prompts, settings, ProgramFiles(QUORVANE_BUILD_DIR),
                                                    dir.path() / "share", {}, nullptr, &spreadsheet});
        form->startUp();
    }

    void click(const char* name, bool waitForWorker = false)
    {
        // The spy exists before the click so an output that finishes during the click is counted.
        QSignalSpy finished(form.get(), &MainWindow::outputFinished);
        form->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        // Without waiting, the click returns at once; tests where a prompt ends the command use
        // that.
        if (waitForWorker) {
            ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
        }
    }

    // The window goes first, while the prompts, settings and launcher it was given are still
    // alive.
    void TearDown() override { form.reset(); }

    QString target(const char* name) { return QString::fromStdString((dir.path() / name).string()); }
};

TEST_F(OutputTest, SaveWritesTheAlignedFileAndAsksBeforeOverwriting)
{
    form->results().setTable(ExampleRows());
    prompts.textAnswers = {target("list")};
    // Each column is padded to its longest entry including the caption, each cell ends in a tab
    // and each line in CRLF: "Count" sets 5 and "Results" sets 7, giving "3    \tapple  \t".
    click("PushButton6", true);
    EXPECT_EQ(Bytes(dir.path() / "list"), "Count\tResults\t\r\n3    \tapple  \t\r\n12   \tkiwi   \t\r\n");
    ASSERT_EQ(prompts.of("save").size(), 1u);
    EXPECT_EQ(prompts.of("save")[0].title, QStringLiteral("Save List"));
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Done."));
    EXPECT_FALSE(form->isBusy());

    // An existing file: No leaves it alone, Yes replaces it.
    dir.write("old.txt", "keep me");
    prompts.shown.clear();
    // Each click asks for a name; the first overwrite question gets No, the second Yes.
    prompts.textAnswers = {target("old.txt"), target("old.txt")};
    prompts.answers = {false, true};
    // Not waited for: answering No ends the save without output.
    click("PushButton6");
    EXPECT_EQ(Bytes(dir.path() / "old.txt"), "keep me");
    ASSERT_EQ(prompts.of("question").size(), 1u);
    EXPECT_EQ(prompts.of("question")[0].text, "Are you sure you wish to overwrite " + target("old.txt") + " ?");
    click("PushButton6", true);
    EXPECT_EQ(Bytes(dir.path() / "old.txt"), Bytes(dir.path() / "list"));
}

TEST_F(OutputTest, AFileThatCannotBeWrittenIsReportedOnceAndNotCalledDone)
{
    form->results().setTable(ExampleRows());
    // A file in a folder that does not exist gives one report, no "Done." message, and the folder
    // is not made.
    prompts.textAnswers = {target("no-such-folder/list.txt")};
    click("PushButton6", true);
    ASSERT_EQ(prompts.of("report").size(), 1u);
    EXPECT_TRUE(prompts.of("report")[0].text.contains("in Pelmora2021/08/31.Main.SaveListviewProperlySpaced at line"));
    EXPECT_TRUE(prompts.of("message").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

TEST_F(OutputTest, SaveTakesANameAsLongAsTheFileSystemAllows)
{
    form->results().setTable(ExampleRows());
    // 255 characters, the longest single name most Linux file systems accept.
    const std::string name(255, 'n');
    prompts.textAnswers = {target(name.c_str())};
    click("PushButton6", true);
    EXPECT_TRUE(prompts.of("report").empty());
    EXPECT_EQ(Bytes(dir.path() / name), "Count\tResults\t\r\n3    \tapple  \t\r\n12   \tkiwi   \t\r\n");
}

TEST_F(OutputTest, TheWindowSavesWhatTheCommandLineWrites)
{
    // Mixed case and accented words, so both paths must agree on case and ordering.
    const std::string a = dir.write("a.txt", "Zebra über apple, éclair ça cab zebra Apple\n");
    form->addFiles({a});
    QSignalSpy counted(form.get(), &MainWindow::countFinished);
    form->findChild<QPushButton*>("PushButton12")->click();
    ASSERT_TRUE(counted.count() > 0 || counted.wait(30000));
    prompts.textAnswers = {target("window.txt")};
    click("PushButton6", true);

    ::setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
    std::ostringstream out, err;
    // Same file, counted with the "db" method and written to cli.txt; the window's saved file must
    // equal it byte for byte.
    ASSERT_EQ(RunCommandLine({"count", "--method", "db", "-o", (dir.path() / "cli.txt").string(), a}, out, err, false), 0)
        << err.str();
    EXPECT_EQ(Bytes(dir.path() / "window.txt"), Bytes(dir.path() / "cli.txt"));
}

TEST_F(OutputTest, CopyPutsTheAlignedRowsOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Known text first, so an unchanged clipboard can be told apart.
    clipboard->setText(QStringLiteral("before"));
    click("PushButton3");  // nothing to copy: the clipboard keeps its text
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    EXPECT_FALSE(form->isBusy());
    // The message is shown even when there was nothing to copy.
    ASSERT_EQ(prompts.of("message").size(), 1u);
    EXPECT_EQ(prompts.of("message")[0].text,
              QStringLiteral("Results have been copied to the clipboard.\n\n"
                             "Click a text area where you normally type and press Ctrl+V to paste the clipboard."));

    // The text is built beside the window, which stays busy meanwhile; the message
    // comes once it is on the clipboard.
    form->results().setTable(ExampleRows());
    prompts.shown.clear();
    QSignalSpy finished(form.get(), &MainWindow::outputFinished);
    click("PushButton3");
    // Right after the click the window is busy and the copy button disabled.
    EXPECT_TRUE(form->isBusy());
    EXPECT_FALSE(form->findChild<QPushButton*>("PushButton3")->isEnabled());
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    // The clipboard form has no header row and no trailing tab: counts padded to width 2 ("3 ",
    // "12"), a tab, the word and CRLF.
    EXPECT_EQ(clipboard->text(), QStringLiteral("3 \tapple\r\n12\tkiwi\r\n"));
    ASSERT_EQ(prompts.of("message").size(), 1u);
    EXPECT_EQ(prompts.of("message")[0].text, prompts.shown.back().text);
    EXPECT_FALSE(form->isBusy());
}

TEST_F(OutputTest, TheSpreadsheetCommandNeedsAnApplicationAndRows)
{
    // Without the application, two messages come in order and the command ends there.
    spreadsheet.installed = false;
    form->results().setTable(ExampleRows());
    click("PushButton7");
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Excel is not installed on this computer. You need to have it "
                                                    "installed to use this software without error."));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Excel is not installed on this computer. You need to have it "
                                                    "installed to use this feature."));

    spreadsheet.installed = true;
    prompts.shown.clear();
    // An empty table with the application present shows nothing and opens nothing.
    form->results().setTable(ResultsTable());
    click("PushButton7");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(spreadsheet.opened.empty());

    form->results().setTable(ExampleRows());
    // With rows, one workbook is written and handed to the launcher, and the file is not empty.
    click("PushButton7", true);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(spreadsheet.opened.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(spreadsheet.opened[0]), 0u);
}

// One way the application can end, with what must follow from it.
struct EndCase {
    // Also the suffix of the test's name.
    const char* name;
    LaunchEnd end;
    bool reported;
    bool workbookKept;  // while the window lives
};

// Makes gtest print a case by its name.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ApplicationEnd : public OutputTest, public ::testing::WithParamInterface<EndCase> {};

// However the application ends, a failure is one report; the workbook stays while the
// application may need it, and for a later start once the window is gone.
TEST_P(ApplicationEnd, IsReportedWhenItFailedAndFreesTheWorkbookWhenDone)
{
    const EndCase& c = GetParam();
    form->results().setTable(ExampleRows());
    click("PushButton7", true);
    ASSERT_EQ(spreadsheet.ends.size(), 1u);
    const std::filesystem::path folder = std::filesystem::path(spreadsheet.opened[0]).parent_path();
    // The stored callback is called directly, as the launcher would when the application ends;
    // processEvents lets the window handle whatever it queues from it.
    spreadsheet.ends[0](c.end);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.of("report").size(), c.reported ? 1u : 0u);
    if (c.reported) {
        EXPECT_TRUE(prompts.of("report")[0].text.contains(QString::fromStdString(c.end.failure)));
        EXPECT_TRUE(prompts.of("report")[0].text.contains("in Pelmora2021/08/31.Form1.PushButton7_Click at line 106"));
    }
    EXPECT_EQ(std::filesystem::exists(spreadsheet.opened[0]), c.workbookKept);
    // Destroying the window keeps a workbook the application may still use;
    // RemoveLeftWorkbookFolders then removes its folder.
    form.reset();
    EXPECT_EQ(std::filesystem::exists(spreadsheet.opened[0]), c.workbookKept);
    RemoveLeftWorkbookFolders();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The second LaunchEnd field is true where the workbook goes and false where it is kept; only a
// non-empty failure text is reported.
INSTANTIATE_TEST_SUITE_P(
    Spreadsheet, ApplicationEnd,
    ::testing::Values(EndCase{"failed", {"The spreadsheet application soffice ended with exit status 1.", true}, true, false},
                      EndCase{"read_it_and_ended", {"", true}, false, false},
                      EndCase{"may_still_use_it", {"", false}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
