// The Count and View menus' further choices, File › Export Results… and View › Input
// Report, each checked against what the core gives for the same request.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <ostream>

#include "CaptionProgressBar.h"
#include "ChartWindow.h"
#include "DataFolders.h"
#include "ExportResults.h"
#include "InputReportFile.h"
#include "InputReportWindow.h"
#include "ResultsModel.h"
#include "RunCount.h"
#include "WindowTest.h"

namespace quorvane {
namespace {

using testing::FileBytes;
using testing::WindowTest;

// Two short texts that share some words ("cat", "dog", "the") in different amounts, so per-file
// and merged counts differ; "The" and "the" both occur.
constexpr const char* kFirstText = "The cat sat on the mat.\nThe dog sat, the cat ran.\n";
constexpr const char* kSecondText = "A cat and the dog\nthe end\n";
// A list with comment lines, a blank line, a trailing comment and an upper-case "THE"; the
// stop-word test below expects "the" gone from the counted rows with this list.
constexpr const char* kStopList = "# function words\nTHE\n\na # and so on\non\n";

class CountChoices : public WindowTest {
protected:
    // The listed files and the stop list's path, kept so coreCount can build the same request the
    // window made.
    std::vector<std::string> files;
    std::string stopList;

    // The window opens first, then the files are written and added to its list, so every test
    // starts with both files listed and nothing counted.
    void openWithFiles()
    {
        open();
        files = {file("first.txt", kFirstText), file("second.txt", kSecondText)};
        stopList = file("stop words.txt", kStopList);
        form->addFiles(files);
    }

    void chooseStopList(const std::string& path)
    {
        // The path is queued as the open dialog's answer before the action runs; an empty queue
        // leaves the dialog cancelled.
        prompts.openAnswers = {{path}};
        action("chooseStopWordsAction").trigger();
    }


    // Runs the core directly on the same files, with the user word database built from the program
    // folder and a share folder under the test's folder; inputs are always reported so the input
    // report can be compared too, and any error report fails the test.
    CountResult coreCount(CountOptions options)
    {
        CountRequest request;
        request.files = files;
        options.reportInputs = true;
        request.options = options;
        request.database = UserWordDatabase(ProgramFiles(programFolder), dir.path() / "share");
        testing::RecordingReporter reporter;
        RunContext context{reporter};
        CountResult result = RunCount(request, context);
        EXPECT_TRUE(reporter.reports.empty());
        return result;
    }

    // Renders a table as export text through a string sink, so the window's rows, a saved file and
    // a core result compare as strings.
    static std::string Text(const ResultsTable& table)
    {
        std::string text;
        WriteResultsText(table, ExportFormat::Text, false, [&text](std::string_view piece) { text.append(piece); });
        return text;
    }
};

// One combination of count choices: database picks Option3 over Option4, sequenceLength 1 to 3
// picks single words, pairs or triples, share and range add their columns.
struct ChoiceCase {
    const char* name;
    bool database;
    bool stopWords;
    unsigned sequenceLength;
    bool share;
    bool range;
};

// Gives the test output the case's name instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class CountChoiceCases : public CountChoices, public ::testing::WithParamInterface<ChoiceCase> {};

// The window's rows, and its saved file, are the core's for the same request, and a
// choice that is on changes them.
TEST_P(CountChoiceCases, TheSavedFileIsTheCoresForTheSameChoices)
{
    const ChoiceCase& c = GetParam();
    openWithFiles();
    child<QRadioButton>(c.database ? "Option3" : "Option4").click();
    if (c.stopWords)
        chooseStopList(stopList);
    // Indexed by sequenceLength - 1: 1 picks singleWordsAction, 2 wordPairsAction, 3
    // wordTriplesAction.
    const char* units[] = {"singleWordsAction", "wordPairsAction", "wordTriplesAction"};
    action(units[c.sequenceLength - 1]).trigger();
    if (c.share)
        action("shareAction").trigger();
    if (c.range)
        action("rangeAction").trigger();
    countAndWait();

    CountOptions options;
    options.method = c.database ? CountMethod::Database : CountMethod::InMemory;
    options.stopWordsFile = c.stopWords ? stopList : std::string();
    options.sequenceLength = c.sequenceLength;
    // Range comes before share, as the order of the fields in shown requires.
    options.shown = {c.range, c.share};
    const std::string expected = Text(coreCount(options).table);
    EXPECT_EQ(saveThroughMenu(), expected);
    EXPECT_EQ(Text(form->results().table()), expected);
    // A count with only the same method: any choice that is on must change the text from this, and
    // with none on both must be equal.
    CountOptions plain;
    plain.method = options.method;
    const std::string plainText = Text(coreCount(plain).table);
    if (c.stopWords || c.sequenceLength > 1 || c.share || c.range)
        EXPECT_NE(expected, plainText);
    else
        EXPECT_EQ(expected, plainText);
    if (c.share)
        EXPECT_NE(expected.find("Per Million"), std::string::npos);
    if (c.range)
        EXPECT_NE(expected.find("Range"), std::string::npos);
}

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(
    Choices, CountChoiceCases,
    ::testing::Values(ChoiceCase{"nothing_in_memory", false, false, 1, false, false},
                      ChoiceCase{"nothing_database", true, false, 1, false, false},
                      ChoiceCase{"stop_words_in_memory", false, true, 1, false, false},
                      ChoiceCase{"stop_words_database", true, true, 1, false, false},
                      ChoiceCase{"pairs_in_memory", false, false, 2, false, false},
                      ChoiceCase{"pairs_database", true, false, 2, false, false},
                      ChoiceCase{"triples_with_stop_words_database", true, true, 3, false, false},
                      ChoiceCase{"share_and_range_in_memory", false, false, 1, true, true},
                      ChoiceCase{"share_and_range_database", true, false, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountChoices, StopWordsTurnOffAndOnAndNameTheirListInTheTitle)
{
    openWithFiles();
    child<QRadioButton>("Option4").click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane"));
    // Turned on with no list chosen, it asks for one; cancelled, it stays off.
    action("useStopWordsAction").trigger();
    EXPECT_EQ(prompts.of("open").size(), 1u);
    EXPECT_FALSE(action("useStopWordsAction").isChecked());

    chooseStopList(stopList);
    EXPECT_TRUE(action("useStopWordsAction").isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane - stop words: stop words.txt"));
    countAndWait();
    const std::string withList = Text(form->results().table());
    EXPECT_EQ(withList.find("the"), std::string::npos);
    EXPECT_NE(withList.find("cat"), std::string::npos);

    // Turned off, the title drops the list's name and the next count is the core's plain one.
    action("useStopWordsAction").trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane"));
    countAndWait();
    CountOptions plain;
    EXPECT_EQ(Text(form->results().table()), Text(coreCount(plain).table));

    // Another list, another count.
    action("useStopWordsAction").trigger();
    chooseStopList(file("cats.txt", "cat\n"));
    countAndWait();
    CountOptions cats;
    cats.stopWordsFile = (dir.path() / "cats.txt").string();
    EXPECT_EQ(Text(form->results().table()), Text(coreCount(cats).table));
    EXPECT_NE(Text(form->results().table()), withList);
}

TEST_F(CountChoices, AnUnreadableListIsReportedOnceAndNothingIsCounted)
{
    openWithFiles();
    // The chosen list does not exist; clearing the shown prompts keeps only what the count attempt
    // raises.
    chooseStopList((dir.path() / "gone.txt").string());
    prompts.shown.clear();
    QSignalSpy finished(form.get(), &MainWindow::countFinished);
    action("startAction").trigger();
    // Waits while busy, at most 2000 steps of 10 ms, about 20 seconds, since no finished signal
    // comes when nothing is counted.
    for (int waited = 0; waited < 2000 && form->isBusy(); ++waited)
        QTest::qWait(10);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("message"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("The stop-word list ")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("gone.txt")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("Nothing was counted.")));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(form->isBusy());
    EXPECT_EQ(form->results().rowCount(), 0);
    EXPECT_TRUE(action("startAction").isEnabled());
    // The progress bar's caption returns to its resting text and Start is usable again after the
    // failure.
    EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").text(), QStringLiteral("Progress Bar"));
}

TEST_F(CountChoices, ChoicesComeBackAtTheNextStart)
{
    openWithFiles();
    chooseStopList(stopList);
    action("wordTriplesAction").trigger();
    action("shareAction").trigger();
    action("rangeAction").trigger();
    // Each choice is written to the settings at once: flags as "True", the length as its digits,
    // the list as its path's bytes.
    EXPECT_EQ(settings.readText("UseStopWords", {}), QStringLiteral("True"));
    EXPECT_EQ(settings.readBytes("StopWordsFile"), stopList);
    EXPECT_EQ(settings.readText("SequenceLength", {}), QStringLiteral("3"));
    EXPECT_EQ(settings.readText("ShowShare", {}), QStringLiteral("True"));
    EXPECT_EQ(settings.readText("ShowRange", {}), QStringLiteral("True"));

    // Opening again reads the settings back, so the menus, the title and the empty list's columns
    // come back as left.
    open();
    EXPECT_TRUE(action("useStopWordsAction").isChecked());
    EXPECT_TRUE(action("wordTriplesAction").isChecked());
    EXPECT_FALSE(action("singleWordsAction").isChecked());
    EXPECT_TRUE(action("shareAction").isChecked());
    EXPECT_TRUE(action("rangeAction").isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane - stop words: stop words.txt"));
    // The empty list shows the chosen columns from the start.
    EXPECT_EQ(caption(3), QStringLiteral("Per Million"));
    EXPECT_EQ(caption(4), QStringLiteral("Range"));

    // Turning every choice off is saved too: the next window has only the two plain columns and no
    // list in its title.
    action("useStopWordsAction").trigger();
    action("singleWordsAction").trigger();
    action("shareAction").trigger();
    action("rangeAction").trigger();
    open();
    EXPECT_FALSE(action("useStopWordsAction").isChecked());
    EXPECT_TRUE(action("singleWordsAction").isChecked());
    EXPECT_FALSE(action("shareAction").isChecked());
    EXPECT_FALSE(action("rangeAction").isChecked());
    EXPECT_EQ(form->results().columnCount(), 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvane"));
}

TEST_F(CountChoices, ColumnsChangeAtOnceOnAnEmptyListElseAtTheNextCountAndNeverWhileCounting)
{
    openWithFiles();
    child<QRadioButton>("Option4").click();
    // On an empty list the share columns appear at once: four columns, "Share %" third.
    action("shareAction").trigger();
    EXPECT_EQ(form->results().columnCount(), 4);
    EXPECT_EQ(caption(2), QStringLiteral("Share %"));
    countAndWait();

    // After a count, turning range on does not change the four columns; the progress bar says it
    // waits for the next count.
    action("rangeAction").trigger();
    EXPECT_EQ(form->results().columnCount(), 4);
    EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").text(), QStringLiteral("Columns change at the next count."));
    QSignalSpy finished(form.get(), &MainWindow::countFinished);
    action("startAction").trigger();
    // While counting, every action that would change the choices or export is disabled.
    for (const char* name : {"useStopWordsAction", "chooseStopWordsAction", "wordPairsAction", "shareAction",
                             "rangeAction", "exportAction"})
        EXPECT_FALSE(action(name).isEnabled()) << name;
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    // The count applies range, so "Range" is the fifth column, and export is usable again.
    EXPECT_EQ(caption(4), QStringLiteral("Range"));
    EXPECT_TRUE(action("exportAction").isEnabled());
}

// One export: the typed name, the filter left chosen, the format and byte-order mark expected, and
// the name the file gets, such as "out" with the tab-separated filter becoming "out.tsv", while
// "out.CSV" keeps its case and is still comma-separated.
struct ExportCase {
    const char* name;
    const char* fileName;
    const char* filter;  // left selected in the dialog; null for the first
    ExportFormat format;
    bool byteOrderMark;
    const char* written;  // the file's name once written
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

class ExportCases : public CountChoices, public ::testing::WithParamInterface<ExportCase> {};

// The file is ExportResults' own for the shown, marked rows, in the format the name or
// the filter says, with a byte-order mark only when asked.
TEST_P(ExportCases, TheFileIsTheExportOfTheShownRows)
{
    const ExportCase& c = GetParam();
    openWithFiles();
    child<QRadioButton>("Option4").click();
    action("shareAction").trigger();
    countAndWait();
    // Row 1 is unmarked before exporting, so the file must leave out what the list leaves out.
    form->results().setData(form->results().index(1, 0), Qt::Unchecked, Qt::CheckStateRole);

    prompts.shown.clear();
    prompts.textAnswers = {QString::fromStdString((dir.path() / c.fileName).string())};
    if (c.filter)
        prompts.filterAnswers = {QString::fromLatin1(c.filter)};
    // The byte-order mark question is asked only for formats that take one, as checked below; the
    // one answer is used only then.
    prompts.answers = {c.byteOrderMark};
    QSignalSpy finished(form.get(), &MainWindow::outputFinished);
    action("exportAction").trigger();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));

    ASSERT_EQ(prompts.of("save").size(), 1u);
    EXPECT_EQ(prompts.of("save")[0].title, QStringLiteral("Export Results"));
    EXPECT_EQ(prompts.of("save")[0].text,
              QStringLiteral("Text Files (*.txt);;Tab-Separated Values (*.tsv);;Comma-Separated Values (*.csv);;"
                             "JSON Files (*.json);;Excel Workbook (*.xlsx)"));
    EXPECT_EQ(prompts.of("question").size(), InfoOf(c.format).takesByteOrderMark ? 1u : 0u);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Done."));

    // ExportResults writes the model's table with the same format and mark to a second file; the
    // window's file must match it byte for byte.
    const std::string expectedPath = (dir.path() / "expected").string();
    ExportResults(form->results().table(), expectedPath, ExportOptions{c.format, c.byteOrderMark});
    const std::string written = FileBytes(dir.path() / c.written);
    EXPECT_EQ(written, FileBytes(expectedPath));
    // rfind from position 0 checks whether the file starts with the mark.
    EXPECT_EQ(written.rfind(kByteOrderMark, 0) == 0, c.byteOrderMark);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportCases,
    ::testing::Values(ExportCase{"csv_with_mark", "out.csv", nullptr, ExportFormat::Csv, true, "out.csv"},
                      ExportCase{"csv_without_mark", "out.CSV", nullptr, ExportFormat::Csv, false, "out.CSV"},
                      ExportCase{"json", "out.json", nullptr, ExportFormat::Json, false, "out.json"},
                      ExportCase{"tsv_by_filter", "out", "Tab-Separated Values (*.tsv)", ExportFormat::Tsv, false,
                                 "out.tsv"},
                      ExportCase{"text_with_mark", "out.txt", nullptr, ExportFormat::Text, true, "out.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountChoices, TheInputReportAndTheChartShowTheLastCount)
{
    openWithFiles();
    child<QRadioButton>("Option4").click();
    countAndWait();
    action("inputReportAction").trigger();
    auto* report = form->findChild<InputReportWindow*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // What it copies is the report of the same count made by the core.
    std::string expected;
    // The core's input report for the same files, with default options; the files' names must
    // appear in it before the copy is compared.
    WriteInputReport(coreCount({}).inputs, [&expected](std::string_view piece) { expected.append(piece); });
    EXPECT_NE(expected.find("first.txt"), std::string::npos);
    // Copying from the report window puts exactly that text on the clipboard.
    report->findChild<QPushButton*>("InputReportCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

    action("chartAction").trigger();
    auto* chart = form->findChild<ChartWindow*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
}

}  // namespace
}  // namespace quorvane
