/*
 * Unit tests for the two item models: ResultsModel shows a ResultsTable's cells, column captions,
 * check marks and file tips and edits its rows, and FileListModel holds the added paths in order.
 * Each model runs under QAbstractItemModelTester in Fatal mode, which checks Qt's model rules on
 * every change the test makes. ThreeRows builds the small table the first test shares.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "FileListModel.h"
#include "ResultsModel.h"
#include "RunCount.h"

namespace quorvane {
namespace {

// One group (0), count before word, counts 1, 2 and 12, and a first caption built from the total
// 15 = 1 + 2 + 12.
ResultsTable ThreeRows()
{
    ResultsTable table(Grouping::OneCount, Placement::CountBefore);
    table.appendRow(0, 1, "apple");
    table.appendRow(0, 2, "kiwi");
    table.appendRow(0, 12, "pear");
    table.setFirstCaption(TotalCaption(CountMethod::InMemory, 15));
    return table;
}

TEST(ResultsModel, ShowsCellsCaptionsAndMarksOfTheTable)
{
    ResultsModel model;
    // Attached before setTable so the reset that loads the table is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTable(ThreeRows());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    // Only column 0's caption carries the total; column 1 keeps the plain caption.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Results (Total Word Count: 15)"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Results"));
    // With the count placed before the word, column 0 is the count and column 1 the word.
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("pear"));
    // The count cell carries a check mark, checked by default; the word cell has no check state at
    // all.
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_FALSE(model.index(1, 1).data(Qt::CheckStateRole).isValid());

    // Unchecking through the model writes into the table's row.
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.table().row(1).checked);
    EXPECT_TRUE(model.removeRows(0, 1));
    // After removing row 0 only rows 0 and 1 remain, so removing at row 2 fails.
    EXPECT_FALSE(model.removeRows(2, 1));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("kiwi"));

    // Clearing drops the rows and the total from the caption but keeps both columns.
    model.clearRows();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Results"));
    EXPECT_EQ(model.columnCount(), 2);
}

TEST(ResultsModel, AFileCellShowsItsWholePathAsATip)
{
    ResultsModel model;
    // Separate counts with the count after the word: column 0 is the file's cell and its tip is
    // the whole path.
    ResultsTable table(Grouping::SeparateCounts, Placement::CountAfter);
    table.appendRow(table.addGroup("/a/long/folder/name/notes.txt"), 2, "kiwi");
    model.setTable(std::move(table));
    EXPECT_EQ(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("/a/long/folder/name/notes.txt"));
    EXPECT_FALSE(model.index(0, 1).data(Qt::ToolTipRole).isValid());
}

TEST(FileListModel, AppendsKeepsDuplicatesAndRemoves)
{
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCaption(QStringLiteral("File(s)"));
    // Appending keeps order and duplicates: "/a.txt" appears twice.
    model.append({"/a.txt", "/b.txt"});
    model.append({"/a.txt"});
    EXPECT_EQ(model.paths(), (std::vector<std::string>{"/a.txt", "/b.txt", "/a.txt"}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("File(s)"));
    // Removing row 1 takes out "/b.txt" only.
    EXPECT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.paths(), (std::vector<std::string>{"/a.txt", "/a.txt"}));
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FileListModel, KeepsThePathsBytesAndShowsThemAsLabelsAre)
{
    FileListModel model;
    // A path with a lone byte 0xE9, an escape character and a newline: paths() returns the exact
    // bytes, while display and tip show é and the control characters as visible backslash escapes.
    const std::string path = "/d/caf\xE9\x1b[2J\n.txt";
    model.append({path});
    EXPECT_EQ(model.paths(), std::vector<std::string>{path});
    for (const int role : {Qt::DisplayRole, Qt::ToolTipRole})
        EXPECT_EQ(model.index(0).data(role).toString(), QStringLiteral("/d/café\\x1b[2J\\n.txt"));
}

}  // namespace
}  // namespace quorvane
