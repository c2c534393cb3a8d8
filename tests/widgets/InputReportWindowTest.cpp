/*
 * Checks the window that shows an InputReport: one row per file with its encoding, how that was
 * found, byte, line and word figures, and a note, plus a summary line and Copy and Save buttons.
 * The fixture opens it through showFor with scripted prompts and an owner widget, and the test
 * confirms that later showFor calls refill the same window. The text Copy places on the clipboard
 * and the bytes Save writes are compared with WriteInputReport and SaveInputReport. This keeps the
 * window's output identical to the saved report.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <fstream>

#include "InputReportFile.h"
#include "InputReportWindow.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::ScriptedPrompts;

const std::string kLongPath =
    "/home/reader/a folder with a rather long name/and another one below it/the last folder/words.txt";

// Marks the input as counted and fills in the figures; the other fields keep FileInput's defaults.
FileInput Counted(std::string path, TextEncoding encoding, std::uint64_t bytes, std::uint64_t lines,
                  std::uint64_t words)
{
    FileInput input;
    input.path = std::move(path);
    input.encoding = encoding;
    input.counted = true;
    input.bytes = bytes;
    input.lines = lines;
    input.words = words;
    return input;
}

FileInput Failed(std::string path, std::string reason)
{
    // fail() records the reason; the row then shows only the path and a "not read" note.
    FileInput input;
    input.path = std::move(path);
    input.fail(std::move(reason));
    return input;
}

// A file that gave words, one that could not be read and one that holds only its mark.
InputReport ThreeFiles()
{
    // empty.txt's three bytes are just a UTF-8 byte-order mark, so it has no lines and no words.
    return {Counted(kLongPath, TextEncoding::Utf8, 14, 2, 3), Failed("gone.txt", "No such file or directory"),
            Counted("empty.txt", TextEncoding::Utf8Mark, 3, 0, 0)};
}

// A header of eight tab-separated columns, then one line per file. The failed file leaves the six
// middle cells empty and puts its reason in the note. The long path is split across literals only
// for width.
constexpr const char* kThreeFilesText =
    "file\tencoding\tfound_by\tbytes\tlines\twords\tinvalid\tnote\n"
    "/home/reader/a folder with a rather long name/and another one below it/the last folder/words.txt"
    "\tUTF-8\tvalid UTF-8\t14\t2\t3\t0\t\n"
    "gone.txt\t\t\t\t\t\t\tnot read: No such file or directory\n"
    "empty.txt\tUTF-8\tbyte-order mark\t3\t0\t0\t0\tno words: the file holds only its byte-order mark\n";

std::string Bytes(const std::string& path)
{
    // Read as binary so line ends and every byte compare exactly.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class InputReportWindowTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    ScriptedPrompts prompts;
    QWidget owner;

    InputReportWindow& open(const InputReport& report)
    {
        // showFor returns a pointer, which is dereferenced without a check.
        return *InputReportWindow::showFor(report, prompts, &owner);
    }

    template <class Widget>
    Widget& child(InputReportWindow& window, const char* name)
    {
        // Throws rather than returning null, so a renamed control fails with its name.
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }

    std::string summary(InputReportWindow& window)
    {
        return child<QLabel>(window, "InputReportSummary").text().toStdString();
    }

    QString cell(InputReportWindow& window, int row, int column, int role = Qt::DisplayRole)
    {
        const QAbstractItemModel& model = *child<QTreeView>(window, "InputReportTable").model();
        return model.data(model.index(row, column), role).toString();
    }

    // Saves through the button with the dialog answered `name`, returning the path.
    std::string save(InputReportWindow& window, const std::string& name)
    {
        const std::string path = (dir.path() / name).string();
        // The save dialog is answered with a full path inside the temporary folder.
        prompts.textAnswers.push_back(QString::fromStdString(path));
        child<QPushButton>(window, "InputReportSave").click();
        return path;
    }
};

TEST_F(InputReportWindowTest, ShowsEveryFileWithTheCellsOfTheFile)
{
    InputReportWindow& window = open(ThreeFiles());
    EXPECT_EQ(window.objectName(), "InputReportWindow");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), &owner);
    const QTreeView& table = child<QTreeView>(window, "InputReportTable");
    const QAbstractItemModel& model = *table.model();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 8);

    QStringList captions;
    for (int c = 0; c < 8; ++c)
        captions << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, QStringList({"File", "Encoding", "Found by", "Bytes", "Lines", "Words", "Invalid sequences",
                                     "Note"}));

    // The rows hold the cells of the saved report's lines, tabs between them.
    const QStringList lines = QString::fromUtf8(kThreeFilesText).split('\n');
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << cell(window, row, c);
        EXPECT_EQ(cells.join('\t').toStdString(), lines[row + 1].toStdString()) << row;
    }

    // A long path is cut short in the middle of its cell and shown whole in its tip.
    EXPECT_EQ(table.textElideMode(), Qt::ElideMiddle);
    // The column is narrower than the path, so eliding really applies.
    EXPECT_LT(table.columnWidth(0), table.fontMetrics().horizontalAdvance(QString::fromStdString(kLongPath)));
    EXPECT_EQ(cell(window, 0, 0, Qt::ToolTipRole), QString::fromStdString(kLongPath));
    EXPECT_EQ(cell(window, 1, 7, Qt::ToolTipRole), "not read: No such file or directory");
    // Notes are never cut short.
    EXPECT_GT(table.columnWidth(7), table.fontMetrics().horizontalAdvance(cell(window, 2, 7)));

    // Figures to the right, text to the left.
    const auto alignment = [&](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    for (int c = 3; c <= 6; ++c)
        EXPECT_TRUE(alignment(c) & Qt::AlignRight) << c;
    EXPECT_FALSE(alignment(0) & Qt::AlignRight);

    // The files that gave no words are marked; the one that gave words is not.
    for (int row = 0; row < 3; ++row) {
        // Row 0 gave words. Row 1 failed and row 2 holds only its mark, so both get a note colour
        // and icon.
        const bool marked = row != 0;
        EXPECT_EQ(model.data(model.index(row, 7), Qt::ForegroundRole).isValid(), marked) << row;
        EXPECT_EQ(!model.data(model.index(row, 7), Qt::DecorationRole).value<QIcon>().isNull(), marked) << row;
    }

    // Words are 3 + 0 + 0; rows 1 and 2 gave none.
    EXPECT_EQ(summary(window),
              "3 files, 3 words; 2 files gave no words (see the notes)");
}

TEST_F(InputReportWindowTest, CopyPutsTheSavedTextOnTheClipboard)
{
    InputReportWindow& window = open(ThreeFiles());
    // Preset so the test can see Copy replace the clipboard text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    child<QPushButton>(window, "InputReportCopy").click();

    std::string written;
    WriteInputReport(ThreeFiles(), [&](std::string_view piece) { written += piece; });
    EXPECT_EQ(written, kThreeFilesText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(written));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(InputReportWindowTest, SaveWritesTheSameBytesAsTheCommandLine)
{
    InputReportWindow& window = open(ThreeFiles());
    // A name without an extension gets ".tsv".
    save(window, "inputs");
    const std::string path = (dir.path() / "inputs.tsv").string();
    // The file named without an extension was saved with ".tsv" added.
    EXPECT_EQ(Bytes(path), kThreeFilesText);

    const std::string byCommandLine = (dir.path() / "command-line.tsv").string();
    SaveInputReport(ThreeFiles(), byCommandLine);
    // The command line's save of the same report must match byte for byte.
    EXPECT_EQ(Bytes(path), Bytes(byCommandLine));

    ASSERT_EQ(prompts.of("save").size(), 1u);
    EXPECT_EQ(prompts.of("save")[0].title, "Save Input Report");
    EXPECT_EQ(prompts.of("save")[0].text, "Tab-Separated Values (*.tsv)");
    EXPECT_TRUE(prompts.of("report").empty());
    ASSERT_EQ(prompts.of("message").size(), 1u);
    EXPECT_EQ(prompts.of("message")[0].text, "Done.");
}

TEST_F(InputReportWindowTest, FileThatCannotBeWrittenIsReported)
{
    InputReportWindow& window = open(ThreeFiles());
    // The folder does not exist, so the write fails and the system's reason follows the path.
    const std::string path = save(window, "no-such-folder/inputs.tsv");
    ASSERT_EQ(prompts.of("report").size(), 1u);
    EXPECT_EQ(prompts.of("report")[0].title, "Input Report Not Saved");
    EXPECT_EQ(prompts.of("report")[0].text,
              "The input report could not be saved.\n\n" + QString::fromStdString(path) + ": No such file or directory");
    EXPECT_TRUE(prompts.of("message").empty());
}

TEST_F(InputReportWindowTest, ReplacesAFileOnlyWhenTheUserSaysSo)
{
    InputReportWindow& window = open(ThreeFiles());
    const std::string path = dir.write("kept.tsv", "old");
    // Declining the first overwrite question leaves "old"; accepting the second replaces it.
    prompts.answers = {false, true};
    save(window, "kept.tsv");
    EXPECT_EQ(Bytes(path), "old");
    save(window, "kept.tsv");
    EXPECT_EQ(Bytes(path), kThreeFilesText);
    ASSERT_EQ(prompts.of("question").size(), 2u);
    EXPECT_EQ(prompts.of("question")[0].text, "Are you sure you wish to overwrite " + QString::fromStdString(path) + " ?");
}

// Each count's report replaces the last in the same window; no count leaves nothing to
// copy or save.
TEST_F(InputReportWindowTest, ShowingAgainReplacesTheRows)
{
    InputReport report = ThreeFiles();
    InputReportWindow& window = open(report);
    report.clear();  // the window keeps its own copy
    EXPECT_EQ(child<QTreeView>(window, "InputReportTable").model()->rowCount(), 3);

    const InputReport second{Counted("spaces.txt", TextEncoding::Utf8, 7, 2, 0)};
    // Returns the already open window rather than a second one.
    EXPECT_EQ(InputReportWindow::showFor(second, prompts, &owner), &window);
    ASSERT_EQ(child<QTreeView>(window, "InputReportTable").model()->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, 0), "spaces.txt");
    // Seven bytes over two lines with no words give this note.
    EXPECT_EQ(cell(window, 0, 7), "no words: only spaces, tabs, line ends and punctuation");
    EXPECT_EQ(summary(window),
              "1 file, 0 words; 1 file gave no words (see the notes)");
    EXPECT_TRUE(child<QPushButton>(window, "InputReportCopy").isEnabled());

    // An empty report empties the table and disables Copy and Save, and still only one window
    // exists under the owner.
    InputReportWindow::showFor({}, prompts, &owner);
    EXPECT_EQ(child<QTreeView>(window, "InputReportTable").model()->rowCount(), 0);
    EXPECT_EQ(summary(window),
              "No input report yet: a count that runs to its end makes one.");
    EXPECT_FALSE(child<QPushButton>(window, "InputReportCopy").isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "InputReportSave").isEnabled());
    EXPECT_EQ(owner.findChildren<InputReportWindow*>().size(), 1);
}

}  // namespace
}  // namespace quorvane
