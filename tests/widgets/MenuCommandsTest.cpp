/*
 * Widget tests drive the main window through its menu items and check that they act as the
 * matching buttons and options do: starting and stopping a count, choosing options, saving and
 * sorting or filtering the rows, sizing the columns and showing the about box. Each test opens the
 * window through the WindowTest fixture and works on its named children, its actions and the
 * recorded prompts. The fixture's waitForArrangement wraps a change so a test goes on only after
 * the window has emitted rowsArranged. Counts run beside the window, so tests wait on spies of
 * countFinished or countStopped with a time limit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "CaptionProgressBar.h"
#include "ResultsModel.h"
#include "WindowTest.h"

namespace quorvane {
namespace {

using testing::WindowTest;

class MenuCommands : public WindowTest {
protected:
    // Runs `change` and waits until the window has rearranged its result rows, failing after 10
    // seconds without it.
    void waitForArrangement(const std::function<void()>& change)
    {
        // The spy is made before the change so a rowsArranged emitted during `change()` itself is
        // already counted and no wait is needed.
        QSignalSpy arranged(form.get(), &MainWindow::rowsArranged);
        change();
        ASSERT_TRUE(arranged.count() > 0 || arranged.wait(10000));
    }
};

// With no files, start only prompts; with a file, the menu items follow the same enabled rules as
// the buttons while the count runs.
TEST_F(MenuCommands, ItemsRunTheButtonsCommandsUnderTheSameBusyRules)
{
    open();
    // Starting with an empty file list gives exactly one prompt and no count.
    action("startAction").trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("No files added."));

    // An option item chooses its option, as a click on it does, and follows it.
    action("separateCountsAction").trigger();
    // Triggering the item selects Option1 and stores the setting as the text "True".
    EXPECT_TRUE(selected("Option1"));
    EXPECT_EQ(settings.readText(settings_key::kSeparateCounts, {}), QStringLiteral("True"));
    // Clicking another option unchecks the menu item, so item and radio buttons stay in step both
    // ways.
    child<QRadioButton>("Option2").click();
    EXPECT_FALSE(action("separateCountsAction").isChecked());
    // Choosing the count-before item selects Option5 and the first column's caption becomes
    // "Count".
    action("countBeforeAction").trigger();
    EXPECT_TRUE(selected("Option5"));
    EXPECT_EQ(caption(0), QStringLiteral("Count"));

    // "b a b" has two distinct words, so the finished count shows two rows.
    form->addFiles({file("a.txt", "b a b\n")});
    EXPECT_FALSE(action("stopAction").isEnabled());
    // The spy is made before the start so a count that finishes quickly is not missed.
    QSignalSpy finished(form.get(), &MainWindow::countFinished);
    action("startAction").trigger();
    // While busy: start, PushButton12 and the option item are disabled, stop is enabled, and
    // adding files stays allowed.
    EXPECT_TRUE(form->isBusy());
    EXPECT_FALSE(action("startAction").isEnabled());
    EXPECT_FALSE(button("PushButton12").isEnabled());
    EXPECT_FALSE(action("separateCountsAction").isEnabled());
    EXPECT_TRUE(action("stopAction").isEnabled());
    EXPECT_TRUE(action("addFilesAction").isEnabled());
    // Waits up to 60 seconds unless the count has already finished.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    EXPECT_EQ(form->results().rowCount(), 2);
    EXPECT_FALSE(action("stopAction").isEnabled());
    EXPECT_TRUE(action("startAction").isEnabled());
}

// For each of Option3 and Option4, a stopped count leaves no rows and no prompts, and a fresh
// count afterwards gives its normal rows.
TEST_F(MenuCommands, StopEndsTheCountWithEmptyResultsAndTheNextCountRuns)
{
    // 300000 words drawn from 5000 distinct ones, with a newline after every twelfth (i % 12 ==
    // 0), so the count is still running when stop arrives.
    std::string words;
    for (int i = 0; i < 300000; ++i)
        words += "word" + std::to_string(i % 5000) + (i % 12 == 0 ? "\n" : " ");
    const std::string big = file("big.txt", words);
    ::setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
    open();
    for (const char* method : {"Option3", "Option4"}) {
        child<QRadioButton>(method).click();
        form->addFiles({big});
        QSignalSpy stopped(form.get(), &MainWindow::countStopped);
        // Start and stop come back to back, so stop reaches a count that is under way.
        button("PushButton12").click();
        action("stopAction").trigger();
        ASSERT_TRUE(stopped.count() > 0 || stopped.wait(5000)) << method;
        EXPECT_FALSE(form->isBusy());
        // A stopped count keeps no partial rows, captions the progress bar "Stopped." at value 0
        // and enables the options again.
        EXPECT_EQ(form->results().rowCount(), 0);
        EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").text(), QStringLiteral("Stopped."));
        EXPECT_EQ(child<CaptionProgressBar>("ProgressBar1").value(), 0);
        EXPECT_TRUE(child<QRadioButton>("Option1").isEnabled());
        EXPECT_TRUE(prompts.of("report").empty());
        EXPECT_TRUE(prompts.of("message").empty()) << "no \"Done.\" for a stopped count";

        button("PushButton4").click();
        form->addFiles({file("small.txt", "b a b\n")});
        // The count after a stop runs normally: "b a b" gives two rows.
        countAndWait();
        EXPECT_EQ(form->results().rowCount(), 2) << method;
        // Clearing the record lets the next pass's empty-prompt checks see only its own prompts,
        // not this pass's "Done.".
        prompts.shown.clear();
        button("PushButton4").click();
    }
}

// Saving through the menu writes rows in the order and subset the view shows, while the header
// keeps the whole run's total.
TEST_F(MenuCommands, OutputsWriteTheSortedAndFoundRowsAsShown)
{
    open();
    child<QRadioButton>("Option2").click();
    child<QRadioButton>("Option4").click();
    child<QRadioButton>("Option6").click();
    // 14 words: kiwi 10, fig 2, apple 1, date 1, giving four rows and "Total Word Count: 14" in
    // the header.
    form->addFiles({file("a.txt", "kiwi fig fig apple kiwi kiwi kiwi kiwi kiwi kiwi kiwi kiwi kiwi date\n")});
    countAndWait();
    // The file in the count's own order, kept to compare after Original Order.
    const std::string counted = saveThroughMenu();
    // The first column's caption carries the total; each line ends in a tab and CRLF.
    const std::string header = "Results (Total Word Count: 14)\tCount\t\r\n";
    ASSERT_EQ(counted.substr(0, header.size()), header);

    QHeaderView& header2 = *child<QTreeView>("ListView2").header();
    // The first click on the count column sorts ascending: apple 1, date 1, fig 2, kiwi 10, each
    // word padded to 30 characters.
    waitForArrangement([&] { emit header2.sectionClicked(1); });
    EXPECT_TRUE(header2.isSortIndicatorShown());
    EXPECT_EQ(saveThroughMenu(), header
                                     + "apple                         \t1    \t\r\n"
                                       "date                          \t1    \t\r\n"
                                       "fig                           \t2    \t\r\n"
                                       "kiwi                          \t10   \t\r\n");
    // A second click reverses the order, so kiwi (10) is the first row after the header.
    waitForArrangement([&] { emit header2.sectionClicked(1); });
    const std::string reversed = saveThroughMenu();
    EXPECT_EQ(reversed.substr(header.size(), 30), "kiwi                          ");

    // Find: only rows counted at least twice; the caption keeps the run's total.
    action("findAction").trigger();
    // A minimum of 2 keeps kiwi and fig, "2 of 4 rows", still in the reversed order, and the
    // header still says 14.
    waitForArrangement([&] { child<QSpinBox>("FindMinimumCount").setValue(2); });
    EXPECT_EQ(child<QLabel>("FindRowCount").text(), QStringLiteral("2 of 4 rows"));
    EXPECT_EQ(saveThroughMenu(), header
                                     + "kiwi                          \t10   \t\r\n"
                                       "fig                           \t2    \t\r\n");
    // Pattern and minimum filter together, leaving one row.
    waitForArrangement([&] { child<QLineEdit>("FindText").setText(QStringLiteral("K*")); });
    EXPECT_EQ(form->results().rowCount(), 1);

    // Esc (the Xvfb test presses it) closes the bar and shows every row again; the third click and Original Order
    // bring back the count's order.
    EXPECT_TRUE(action("closeFindAction").isEnabled());
    EXPECT_EQ(action("closeFindAction").shortcut(), QKeySequence(Qt::Key_Escape));
    // Closing the find bar disables its own action, hides the bar and brings back all four rows.
    waitForArrangement([&] { action("closeFindAction").trigger(); });
    EXPECT_FALSE(action("closeFindAction").isEnabled());
    EXPECT_TRUE(child<QWidget>("FindBar").isHidden());
    EXPECT_EQ(form->results().rowCount(), 4);
    // Original Order clears the sort indicator and the saved file matches the first save byte for
    // byte.
    waitForArrangement([&] { action("originalOrderAction").trigger(); });
    EXPECT_FALSE(header2.isSortIndicatorShown());
    EXPECT_EQ(saveThroughMenu(), counted);
}

// Extra window width goes to the last column, and a dragged width and the window size come back on
// the next open.
TEST_F(MenuCommands, TheLastColumnTakesTheWindowsGrowthAndSizesComeBack)
{
    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTreeView& results = child<QTreeView>("ListView2");
    // Widths as designed, before any resize.
    const int designedLast = results.columnWidth(1);
    const int designedList = results.width();
    // processEvents lets the layout apply the new size before the widths are read.
    form->resize(form->width() + 300, form->height() + 200);
    QCoreApplication::processEvents();
    const int gained = results.width() - designedList;
    ASSERT_GT(gained, 0);
    // All the width the list gained goes to column 1: e.g. a gain of 300 makes that column its
    // designed width plus 300.
    EXPECT_EQ(results.columnWidth(1), designedLast + gained);

    // A width the user drags is the column's own from then on.
    QHeaderView& header = *results.header();
    // Press and release around the resize make it count as the user's drag, so width 200 becomes
    // column 0's own.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    header.resizeSection(0, 200);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // The size is taken before closing; the reopened window must show the same size.
    const QSize size = form->size();
    form->close();

    open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), size);
    QTreeView& again = child<QTreeView>("ListView2");
    // The dragged width and the grown last column both come back after reopening.
    EXPECT_EQ(again.columnWidth(0), 200);
    EXPECT_EQ(again.columnWidth(1), designedLast + gained);
}

// The about box is shown once with its title, and its text holds the version, the rights notice
// and each library with its licence.
TEST_F(MenuCommands, AboutNamesTheVersionTheLicenceAndTheLibraries)
{
    open();
    action("aboutAction").trigger();
    const auto about = prompts.of("about");
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0].title, QStringLiteral("About Quorvane"));
    // Each expected piece must appear in the text; a failure names the missing piece.
    for (const char* part : {QUORVANE_VERSION, "all rights are reserved", "Qt ", "LGPL-3.0", "SQLite: public domain",
                             "ICU: Unicode licence", "libxlsxwriter: BSD 2-Clause", "zlib: zlib licence"})
        EXPECT_TRUE(about[0].text.contains(QString::fromUtf8(part))) << part;
}

}  // namespace
}  // namespace quorvane
