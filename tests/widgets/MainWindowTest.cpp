/*
 * Checks the main window's start-up defaults, option storage and restore, counting in both
 * methods, clearing, file adding, help buttons, style sheets and closing during a run. Everything
 * goes through the WindowTest fixture, which opens the form over a temporary folder, a settings
 * store and scripted prompts. Count results are rendered with AlignedText and compared with
 * RunCountCommand's output for the same files and options. NoEngine's probe reports NotFound, so
 * start-up falls back to the text method.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeView>
#include <cstdlib>
#include <sstream>

#include "AlignedText.h"
#include "AlignedTextString.h"
#include "CaptionProgressBar.h"
#include "CommandLine.h"
#include "FileListModel.h"
#include "MainWindow.h"
#include "ResultsModel.h"
#include "WindowTest.h"

namespace quorvane {
namespace {

using testing::WindowTest;
namespace key = settings_key;
using testing::AlignedText;

class NoEngine final : public DatabaseEngine {
public:
    // Always reports NotFound, whatever is installed.
    EngineState probe() const override { return EngineState::NotFound; }
};

TEST_F(WindowTest, FirstStartSelectsTheDefaultsAndPreparesTheDatabase)
{
    open();
    EXPECT_TRUE(selected("Option2"));
    EXPECT_TRUE(selected("Option6"));
    EXPECT_TRUE(selected("Check3"));
    EXPECT_TRUE(selected("Option3"));
    EXPECT_TRUE(form->databaseUsable());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane"));
    EXPECT_EQ(form->fileList().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("File(s)"));
    EXPECT_EQ(caption(0), QStringLiteral("Results"));
    EXPECT_EQ(caption(1), QStringLiteral("Count"));
    EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").text(), QStringLiteral("Progress Bar"));
    // Start-up creates the database file under the temporary folder's share tree.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "share" / "Halvenmoor" / "Quorvane" / "dbData.mdb"));
    // Nothing is written until the user changes something.
    EXPECT_FALSE(settings.contains(key::kDatabaseMethod));
}

TEST_F(WindowTest, WithoutTheEngineTheTextMethodIsChosenAndKept)
{
    NoEngine none;
    // With no engine, the text method is chosen without a prompt.
    databaseEngine = &none;
    open();
    EXPECT_TRUE(selected("Option4"));
    EXPECT_TRUE(prompts.shown.empty());

    // Declining the error question opens no page and keeps the text method. Both method settings
    // are then written as text.
    prompts.answers = {false};
    child<QRadioButton>("Option3").click();
    ASSERT_EQ(prompts.of("question").size(), 1u);
    EXPECT_TRUE(prompts.of("question")[0].text.startsWith("Error #3706: Provider cannot be found."));
    EXPECT_TRUE(prompts.of("url").empty());
    EXPECT_TRUE(selected("Option4"));
    EXPECT_EQ(settings.readText(key::kDatabaseMethod, {}), QStringLiteral("False"));
    EXPECT_EQ(settings.readText(key::kInMemoryMethod, {}), QStringLiteral("True"));
}

TEST_F(WindowTest, OptionsSurviveARestart)
{
    open();
    child<QRadioButton>("Option1").click();
    child<QRadioButton>("Option5").click();
    child<QRadioButton>("Option4").click();
    child<QCheckBox>("Check3").click();
    // Booleans are stored as "True"/"False", the case option as "0".
    EXPECT_EQ(settings.readText(key::kSeparateCounts, {}), QStringLiteral("True"));
    EXPECT_EQ(settings.readText(key::kOneCount, {}), QStringLiteral("False"));
    EXPECT_EQ(settings.readText(key::kIgnoreCase, {}), QStringLiteral("0"));

    open();
    EXPECT_TRUE(selected("Option1"));
    EXPECT_TRUE(selected("Option5"));
    EXPECT_TRUE(selected("Option4"));
    EXPECT_FALSE(selected("Check3"));
    // With separate counts restored, the captions become Filename, Count, Results.
    EXPECT_EQ(caption(0), QStringLiteral("Filename"));
    EXPECT_EQ(caption(1), QStringLiteral("Count"));
    EXPECT_EQ(caption(2), QStringLiteral("Results"));
}

TEST_F(WindowTest, StoredNumbersRestoreLikeWordsAndABadValueIsReportedOnce)
{
    // "1" and "0" read as true and false. "maybe" fails and leaves Option6 as it was, and "-1"
    // selects the in-memory method. Exactly one report is shown.
    settings.writeText(key::kSeparateCounts, "1");
    settings.writeText(key::kOneCount, "0");
    settings.writeText(key::kIgnoreCase, "0");
    settings.writeText(key::kCountBefore, "maybe");
    settings.writeText(key::kInMemoryMethod, "-1");
    open();
    EXPECT_TRUE(selected("Option1"));
    EXPECT_FALSE(selected("Check3"));
    EXPECT_TRUE(selected("Option6"));  // kept its state from before the failing step
    EXPECT_TRUE(selected("Option4"));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("report"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Application Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        "Type mismatch\nin Pelmora2021/08/31.Form1.Form_Load at line 122\n\nPlease email screenshot"))
        << prompts.shown[0].text.toStdString();
    // Start-up went on past the failure.
    EXPECT_TRUE(form->databaseUsable());
}

TEST_F(WindowTest, StartWithoutFilesSaysSoAndChangesNothing)
{
    open();
    button("PushButton12").click();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("No files added."));
    EXPECT_FALSE(form->isBusy());
}

TEST_F(WindowTest, ACountShowsTheRowsTheCommandLineGivesInBothMethods)
{
    const std::string a = file("a.txt", "Pear apple pear, kiwi!\n\tApple pear\n");
    const std::string b = file("b.txt", "fig apple\n");
    ::setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
    open();
    // a is listed twice; with separate counts each listing gets its own column.
    form->addFiles({a, b, a});
    child<QRadioButton>("Option1").click();

    for (const char* method : {"Option3", "Option4"}) {
        child<QRadioButton>(method).click();
        prompts.shown.clear();
        countAndWait();
        std::ostringstream out, err;
        const std::string name = method == std::string("Option3") ? "db" : "text";
        // The same files, method and separate option on the command line give the expected table.
        ASSERT_EQ(RunCountCommand({"--separate", "--method", name, a, b, a}, out, err, false), 0) << err.str();
        EXPECT_EQ(AlignedText(form->results().table()), out.str()) << method;

        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Done."));
        EXPECT_FALSE(form->isBusy());
        EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").text(), QStringLiteral("Progress Bar"));
        EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").value(), 0);
    }
}

TEST_F(WindowTest, ClearResultsKeepsColumnsAndOptionChangesRebuildThem)
{
    const std::string a = file("a.txt", "one two two\n");
    open();
    form->addFiles({a});
    child<QRadioButton>("Option5").click();
    countAndWait();
    // "one two two" gives three words and two rows.
    EXPECT_EQ(caption(0), QStringLiteral("Results - Word Count: 3"));

    child<QCheckBox>("Check3").click();  // the case option leaves the results alone
    EXPECT_EQ(form->results().rowCount(), 2);

    // Clearing empties the rows and resets every caption to "Results" but keeps the column count.
    button("PushButton9").click();
    EXPECT_EQ(form->results().rowCount(), 0);
    EXPECT_EQ(caption(0), QStringLiteral("Results"));
    EXPECT_EQ(caption(1), QStringLiteral("Results"));

    countAndWait();
    // Switching to Option6 rebuilds the columns and drops the rows.
    child<QRadioButton>("Option6").click();
    EXPECT_EQ(form->results().rowCount(), 0);
    EXPECT_EQ(caption(0), QStringLiteral("Results"));
    EXPECT_EQ(caption(1), QStringLiteral("Count"));
}

TEST_F(WindowTest, AddFilesListsTheChosenPaths)
{
    open();
    // One answer per click; the third is empty and adds nothing.
    prompts.openAnswers = {{"/data//one.txt"}, {"/data//a.txt", "/data/b.txt"}, {}};
    for (int i = 0; i < 3; ++i)
        button("PushButton1").click();
    EXPECT_EQ(form->fileList().paths(), (std::vector<std::string>{"/data//one.txt", "/data/a.txt", "/data/b.txt"}));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith("Text Files (*.txt);;HTML Files"));

    button("PushButton4").click();
    EXPECT_EQ(form->fileList().rowCount(), 0);
}

TEST_F(WindowTest, ExplanationsShowTheirTextsAndTheWordPageOpensOnlyOnYes)
{
    open();
    button("PushButton11").click();
    EXPECT_EQ(prompts.shown.back().text,
              QStringLiteral("This feature will allow you to show results as this or that:\n\n"
                             "4   treble\n80  unlocker\n101 total\n\n"
                             "treble        4\nunlocker   80\ntotal         101"));
    button("PushButton10").click();
    EXPECT_TRUE(prompts.shown.back().text.contains("installed.\n\nRegular Text Method"));

    // The first click is declined and opens nothing; the second is accepted and opens one page.
    prompts.answers = {false, true};
    button("PushButton2").click();
    EXPECT_TRUE(prompts.of("url").empty());
    button("PushButton2").click();
    ASSERT_EQ(prompts.of("url").size(), 1u);
    EXPECT_TRUE(prompts.of("question")[0].text.endsWith("Would you like me to open this website for you now?"));
}

TEST_F(WindowTest, AStyleSheetBesideTheProgramRestylesTheWindow)
{
    open();
    EXPECT_TRUE(form->styleSheet().isEmpty());

    programFolder = dir.path() / "program";
    std::filesystem::create_directories(programFolder / "x");
    // The blank database is copied so start-up from this program folder finds it; the sheet is
    // read from x/o.cjs there.
    std::filesystem::copy_file(std::filesystem::path(QUORVANE_BUILD_DIR) / "dbBlank.mdb", programFolder / "dbBlank.mdb");
    const std::string sheet = "QPushButton { color: rgb(1, 2, 3); }";
    dir.write("program/x/o.cjs", sheet);
    open();
    EXPECT_EQ(form->styleSheet(), QString::fromStdString(sheet));
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    EXPECT_EQ(button("PushButton1").palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WindowTest, TheHomePageVisitOpensNothingWithoutAnAddress)
{
    visitDraw = 7;
    open();
    EXPECT_TRUE(prompts.of("url").empty());
}

TEST_F(WindowTest, ClosingDuringARunStopsItAndTheNextStartCounts)
{
    std::string words;
    for (int i = 0; i < 300000; ++i)
        words += "word" + std::to_string(i % 5000) + (i % 12 == 0 ? "\n" : " ");
    const std::string big = file("big.txt", words);
    open();
    form->addFiles({big});
    // The start button is disabled while the count runs.
    button("PushButton12").click();
    EXPECT_TRUE(form->isBusy());
    EXPECT_FALSE(button("PushButton12").isEnabled());
    form->close();
    EXPECT_TRUE(prompts.of("report").empty());

    const std::string small = file("small.txt", "b a b\n");
    open();
    form->addFiles({small});
    countAndWait();
    // "b a b" gives a 1 and b 2, total 3. Cells are padded and tab-separated, and each line ends
    // in CRLF.
    EXPECT_EQ(AlignedText(form->results().table()),
              "Results - Word Count: 3\tCount\t\r\na                      \t1    \t\r\nb                      \t2    \t\r\n");
}

}  // namespace
}  // namespace quorvane
