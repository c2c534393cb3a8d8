// The export as the window does it, with the desktop's launcher finding a stand-in
// spreadsheet program on a private search path: never a real one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

#include "MainWindow.h"
#include "ResultsModel.h"
#include "ScopedVariable.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::ScriptedPrompts;

// Lets the window run until the condition holds or the time is up.
bool RunUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most 20 ms, so the condition is checked often until the
    // limit.
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Checked once more, so a condition that came true on the last pass still counts.
    return condition();
}

// `count` rows in one group named "", with counts 1 to count: Rows(3) gives 0w with 1, 1w with 2
// and 2w with 3.
ResultsTable Rows(int count)
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    const auto group = table.addGroup("");
    for (int i = 0; i < count; ++i)
        table.appendRow(group, static_cast<std::uint64_t>(i + 1), std::to_string(i) + "w");
    return table;
}

class SpreadsheetExport : public ::testing::Test {
protected:
    testing::TempDir dir;
    ScriptedPrompts prompts;
    Settings settings{QString::fromStdString((dir.path() / "settings.ini").string())};
    fs::path temporary = dir.path() / "tmp";
    fs::path programs = dir.path() / "bin";
    std::optional<ScopedVariable> tmpdir;
    std::optional<ScopedVariable> path;
    std::unique_ptr<MainWindow> form;

    void SetUp() override
    {
        fs::create_directories(temporary);
        fs::create_directories(programs);
        tmpdir.emplace("TMPDIR", temporary.string());
        // PATH holds only the test's bin folder, so the only soffice the launcher can find is the
        // script written below.
        path.emplace("PATH", programs.string());
        form = std::make_unique<MainWindow>(WindowServices{prompts, settings, ProgramFiles(QUORVANE_BUILD_DIR),
                                                    dir.path() / "share", {}});
        form->startUp();
    }

    void TearDown() override { form.reset(); }

    // A stand-in named soffice that ends with `status`, leaving a mark when it ran.
    void spreadsheetProgram(int status)
    {
        const fs::path program = programs / "soffice";
        // The script creates an empty file "ran" in the test folder, then exits with `status`.
        dir.write("bin/soffice", "#!/bin/sh\n: > '" + (dir.path() / "ran").string() + "'\nexit " +
                                     std::to_string(status) + "\n");
        // Owner read, write and execute, so the script can run.
        fs::permissions(program, fs::perms::owner_all);
    }

    std::vector<std::string> temporaryEntries() const
    {
        std::vector<std::string> names;
        // Names of what is left in the temporary folder, where workbooks are written.
        for (const auto& entry : fs::directory_iterator(temporary))
            names.push_back(entry.path().filename().string());
        return names;
    }

    void exportAndWait()
    {
        QSignalSpy finished(form.get(), &MainWindow::outputFinished);
        form->findChild<QPushButton*>("PushButton7")->click();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
        // The application is launched after outputFinished, so its mark is waited for separately.
        ASSERT_TRUE(RunUntil([&] { return fs::exists(dir.path() / "ran"); })) << "the stand-in never ran";
    }
};

TEST_F(SpreadsheetExport, AnApplicationThatEndsWithAnErrorIsReportedOnceAndItsWorkbookRemoved)
{
    spreadsheetProgram(1);
    form->results().setTable(Rows(3));
    exportAndWait();
    // The failure is reported only once the script has exited, so the report is waited for.
    ASSERT_TRUE(RunUntil([&] { return !prompts.of("report").empty(); })) << "the failure was never reported";
    ASSERT_EQ(prompts.of("report").size(), 1u);
    const QString report = prompts.of("report")[0].text;
    EXPECT_TRUE(report.contains("soffice ended with exit status 1.")) << report.toStdString();
    EXPECT_TRUE(report.contains("in Pelmora2021/08/31.Form1.PushButton7_Click at line 106")) << report.toStdString();
    // After the failure the workbook and its folder go, leaving the temporary folder empty.
    EXPECT_TRUE(RunUntil([&] { return temporaryEntries().empty(); }));
    EXPECT_TRUE(prompts.of("message").empty());
}

// LibreOffice makes a new document of the workbook: once it has ended, the file goes.
TEST_F(SpreadsheetExport, TheWorkbookGoesOnceTheApplicationHasEnded)
{
    spreadsheetProgram(0);
    form->results().setTable(Rows(3));
    exportAndWait();
    // On failure, the count of leftover entries is shown.
    EXPECT_TRUE(RunUntil([&] { return temporaryEntries().empty(); })) << temporaryEntries().size() << " left";
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SpreadsheetExport, AStoppedExportLeavesNothing)
{
    spreadsheetProgram(0);
    // 300000 rows keep the export running when the window closes, so closing stops it before any
    // file or launch remains.
    form->results().setTable(Rows(300000));
    form->findChild<QPushButton*>("PushButton7")->click();
    form->close();
    form.reset();
    EXPECT_EQ(temporaryEntries(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir.path() / "ran"));
}

// Only the packages for machines without a display installed: LibreOffice is there but
// has no window plugin, so it counts as missing, with the two designed messages.
TEST_F(SpreadsheetExport, LibreOfficeThatCannotShowAWindowIsMissing)
{
    spreadsheetProgram(1);
    // An empty soffice.bin beside the script.
    dir.write("bin/soffice.bin", "");
    form->results().setTable(Rows(3));
    form->findChild<QPushButton*>("PushButton7")->click();
    // The missing-application messages come at once, with no busy state and nothing written.
    ASSERT_EQ(prompts.of("message").size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Excel is not installed on this computer. You need to have it "
                                                    "installed to use this software without error."));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Excel is not installed on this computer. You need to have it "
                                                    "installed to use this feature."));
    EXPECT_FALSE(form->isBusy());
    EXPECT_EQ(temporaryEntries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvane
