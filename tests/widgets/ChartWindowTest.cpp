/*
 * Tests the chart window over a ResultsModel: each test puts a table into the model, opens the
 * chart with ChartWindow::showFor under scripted prompts and an owner widget, then saves through a
 * named button after queuing the file name as a text answer. Saved SVGs are parsed for every text
 * element, so what the chart draws is checked as plain strings, and PNGs are loaded to compare
 * their size with the canvas. The prompt records, by kind ("save", "message", "report",
 * "question"), show which dialogs the window raised and with what text, so a save is judged both
 * by its file and by what the user was told.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <fstream>

#include "ChartWindow.h"
#include "ResultsModel.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::ScriptedPrompts;

// "w1" counted once up to "w30" counted thirty times, one count of all files.
ResultsTable ThirtyWords()
{
    // One unnamed group in a single-count table, so every row goes to group 0; row i-1 holds "wi"
    // counted i times, which makes "w30" the most frequent word and puts it in the last row.
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    table.addGroup("");
    for (int i = 1; i <= 30; ++i)
        table.appendRow(0, static_cast<std::uint64_t>(i), std::string("w").append(std::to_string(i)));
    return table;
}

// What ReadSvg found; wellFormed stays false when the file cannot be opened, so a missing file
// fails an ASSERT on it as a broken one does.
struct Svg {
    bool wellFormed = false;
    QStringList texts;  // every <text> element's text
};

// Collects each text element's content, nested elements included and trimmed, so a label split
// over child elements still compares as one string.
Svg ReadSvg(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    Svg svg;
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    // QXmlStreamReader reports atEnd once it hits an error, so a malformed file ends the loop and
    // is caught by hasError below.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            svg.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    svg.wellFormed = !xml.hasError();
    return svg;
}

// The file's bytes, empty when it cannot be read; used to see that a refused overwrite left the
// old content.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The owner widget parents each chart window, and the TempDir removes every saved file after each
// test.
class ChartWindowTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    ScriptedPrompts prompts;
    QWidget owner;
    ResultsModel results;

    // The table is set before the window opens, so the first drawing already shows it; showFor's
    // pointer is taken as valid.
    ChartWindow& open(ResultsTable table)
    {
        results.setTable(std::move(table));
        return *ChartWindow::showFor(results, prompts, &owner);
    }

    // Throws with the control's name instead of returning null, so a renamed control fails the
    // test by name rather than crashing.
    template <class Widget>
    Widget& child(ChartWindow& chart, const char* name)
    {
        auto* widget = chart.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }

    // Saves through the button with the dialog answered `name`, returning the path.
    std::string save(ChartWindow& chart, const char* button, const std::string& name)
    {
        const std::string path = (dir.path() / name).string();
        // Queued before the click because the dialog the button opens takes its answer from
        // textAnswers; the returned path is the one typed, not necessarily the one written.
        prompts.textAnswers.push_back(QString::fromStdString(path));
        child<QPushButton>(chart, button).click();
        return path;
    }
};

TEST_F(ChartWindowTest, SavesWhatItShowsAsPngAndSvg)
{
    ChartWindow& chart = open(ThirtyWords());
    // With the top count at 5, only w30 down to w26 may appear in the saved chart.
    child<QSpinBox>(chart, "ChartTopCount").setValue(5);
    QWidget& canvas = child<QWidget>(chart, "ChartCanvas");

    const std::string png = save(chart, "ChartSavePng", "chart.png");
    // A name without an extension gets the format's.
    save(chart, "ChartSaveSvg", "chart");
    // The dialog was answered "chart"; the window adds ".svg", so the file is read under that
    // name.
    const std::string svgPath = (dir.path() / "chart.svg").string();

    EXPECT_TRUE(prompts.of("report").empty());
    ASSERT_EQ(prompts.of("save").size(), 2u);
    EXPECT_EQ(prompts.of("save")[0].text, "PNG Images (*.png)");
    EXPECT_EQ(prompts.of("save")[1].text, "SVG Images (*.svg)");
    // Two saves, two save dialogs each offering its own format's filter, two messages, and no
    // report means neither save failed.
    EXPECT_EQ(prompts.of("message").size(), 2u);

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png), "PNG"));
    // The PNG is the canvas at device resolution: its logical size times the device pixel ratio.
    EXPECT_EQ(image.size(), canvas.size() * canvas.devicePixelRatioF());

    const Svg svg = ReadSvg(svgPath);
    ASSERT_TRUE(svg.wellFormed);
    // The five most frequent words, and no sixth.
    for (const char* shown : {"w30", "w29", "w28", "w27", "w26", "30", "Most frequent words (5 of 30)"})
        EXPECT_TRUE(svg.texts.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(svg.texts.contains(QStringLiteral("w25")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Rank (1 = most frequent)")));
}

// A new count, an unmarked row and a removed row each redraw the chart that is open.
TEST_F(ChartWindowTest, FollowsTheList)
{
    ChartWindow& chart = open(ThirtyWords());
    // Row 29 is w30 (rows follow the order appended); unmarking it and removing row 28 leaves 28
    // charted words, of which the chart shows its first 20, as the title checked below says.
    results.setData(results.index(29, 0), Qt::Unchecked, Qt::CheckStateRole);  // w30
    results.removeRows(28, 1);                                                 // w29
    // Lets any redraw queued by the model's signals run before the save reads what is shown.
    QCoreApplication::processEvents();
    Svg svg = ReadSvg(save(chart, "ChartSaveSvg", "marks.svg"));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("w28")));
    EXPECT_FALSE(svg.texts.contains(QStringLiteral("w30")));
    EXPECT_FALSE(svg.texts.contains(QStringLiteral("w29")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Most frequent words (20 of 28)")));

    // ark is counted 2 in a.txt and 3 in b.txt; the chart merges it into one bar of 5 and says so
    // in its note.
    ResultsTable perFile(Grouping::SeparateCounts, Placement::CountAfter);
    perFile.addGroup("a.txt");
    perFile.addGroup("b.txt");
    perFile.appendRow(0, 2, "ark");
    perFile.appendRow(1, 3, "ark");
    perFile.appendRow(1, 4, "dove");
    results.setTable(std::move(perFile));
    QCoreApplication::processEvents();
    svg = ReadSvg(save(chart, "ChartSaveSvg", "files.svg"));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("5")));  // ark's counts added
    EXPECT_TRUE(svg.texts.contains(
        QStringLiteral("A word counted in several files is charted once, with its counts added together.")));

    // Opening it again brings back the same window.
    EXPECT_EQ(ChartWindow::showFor(results, prompts, &owner), &chart);
}

// Control characters would make the SVG invalid XML; they are spelled out.
TEST_F(ChartWindowTest, WordsXmlCannotHoldStillGiveValidSvg)
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    table.addGroup("");
    // A form feed, the non-character U+FFFF and XML's own markup characters: the first is spelled
    // out, the second becomes U+FFFD, and "<" and "&" must be escaped so they read back unchanged.
    table.appendRow(0, 3, "form\x0c" "feed");
    table.appendRow(0, 2, "odd\xEF\xBF\xBF");  // U+FFFF
    table.appendRow(0, 1, "a<b&c");
    ChartWindow& chart = open(std::move(table));
    const Svg svg = ReadSvg(save(chart, "ChartSaveSvg", "odd.svg"));
    ASSERT_TRUE(svg.wellFormed);
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("form\\x0cfeed")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("odd\uFFFD")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("a<b&c")));
}

TEST_F(ChartWindowTest, FileThatCannotBeWrittenIsReported)
{
    ChartWindow& chart = open(ThirtyWords());
    // The folder does not exist, so the write fails: one report carrying the path and the system's
    // message, and no success message.
    const std::string path = save(chart, "ChartSavePng", "no-such-folder/chart.png");
    ASSERT_EQ(prompts.of("report").size(), 1u);
    EXPECT_EQ(prompts.of("report")[0].title, "Chart Not Saved");
    EXPECT_EQ(prompts.of("report")[0].text,
              "The chart could not be saved.\n\n" + QString::fromStdString(path) + ": No such file or directory");
    EXPECT_TRUE(prompts.of("message").empty());
}

TEST_F(ChartWindowTest, ReplacesAFileOnlyWhenTheUserSaysSo)
{
    ChartWindow& chart = open(ThirtyWords());
    const std::string path = dir.write("kept.svg", "old");
    // Questions take answers in order: the first save is refused and the old bytes stay, the
    // second is allowed and writes a whole SVG.
    prompts.answers = {false, true};
    save(chart, "ChartSaveSvg", "kept.svg");
    EXPECT_EQ(Bytes(path), "old");
    save(chart, "ChartSaveSvg", "kept.svg");
    EXPECT_TRUE(ReadSvg(path).wellFormed);
    ASSERT_EQ(prompts.of("question").size(), 2u);
    EXPECT_EQ(prompts.of("question")[0].text, "Are you sure you wish to overwrite " + QString::fromStdString(path) + " ?");
}

}  // namespace
}  // namespace quorvane
