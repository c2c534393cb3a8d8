#include "FileListModel.h"
#include "ResultsModel.h"
#include "WindowTest.h"

namespace quorvane {
namespace {

using testing::WindowTest;

struct ControlCase {
    const char* name;
    bool whileCounting;   // usable while a count runs
    bool whileImporting;  // usable while a folder import runs
};

// Commands that cannot act while the window is busy are shown disabled; the three that
// only inform, and those that add to the file list, stay usable.
constexpr ControlCase kControls[] = {
    {"PushButton12", false, true},  // Start Counting Frequency
    {"PushButton6", false, true},   // Save Results As Text File
    {"PushButton7", false, true},   // Save Results As Excel File
    {"PushButton3", false, true},   // Copy Results To Clipboard
    {"PushButton9", false, true},   // Clear Results
    {"PushButton4", false, false},  // Clear List
    {"PushButton1", true, true},    // Add File(s)
    {"PushButton5", true, true},    // Add All File(s) In Folder
    {"PushButton8", true, true},    // Load Sample/Example Files
    {"PushButton10", true, true},   // "?" of the method
    {"PushButton11", true, true},   // "?" of the count placement
    {"PushButton2", true, true},    // Count Word Frequency In MS Word Docs
    {"Option1", false, true},
    {"Option2", false, true},
    {"Option3", false, true},
    {"Option4", false, true},
    {"Option5", false, true},
    {"Option6", false, true},
    {"Check3", false, true},
};

class BusyCommands : public WindowTest {
protected:
    void expectUsable(bool ControlCase::*when, bool busy)
    {
        for (const ControlCase& c : kControls) {
            SCOPED_TRACE(c.name);
            // Enabled and visibly so: no disabled parent greys it out.
            EXPECT_EQ(child<QWidget>(c.name).isEnabled(), busy ? c.*when : true);
        }
    }
};

TEST_F(BusyCommands, ACountDisablesWhatCannotActAndLeavesTheRest)
{
    std::string words;
    for (int i = 0; i < 300000; ++i)
        words += "word" + std::to_string(i % 5000) + (i % 12 == 0 ? "\n" : " ");
    open();
    form->addFiles({file("big.txt", words)});
    QSignalSpy finished(form.get(), &MainWindow::countFinished);
    button("PushButton12").click();
    ASSERT_TRUE(form->isBusy());
    expectUsable(&ControlCase::whileCounting, true);

    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    expectUsable(&ControlCase::whileCounting, false);
}

TEST_F(BusyCommands, AFolderImportDisablesOnlyClearList)
{
    for (int i = 0; i < 200; ++i)
        file("tree/" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".txt", "w");
    open();
    prompts.textAnswers = {QStringLiteral("txt"), QString::fromStdString((dir.path() / "tree").string())};
    QSignalSpy scanned(form.get(), &MainWindow::scanFinished);
    button("PushButton5").click();
    ASSERT_TRUE(form->isBusy());
    expectUsable(&ControlCase::whileImporting, true);

    ASSERT_TRUE(scanned.count() > 0 || scanned.wait(60000));
    EXPECT_EQ(form->fileList().rowCount(), 200);
    expectUsable(&ControlCase::whileImporting, false);
}

// A dropped folder is scanned beside the window as an imported one is, and until its
// files are listed the window is as busy: the hourglass shows and Clear List waits.
TEST_F(BusyCommands, ADroppedFolderDisablesOnlyClearListUntilItsFilesAreListed)
{
    for (int i = 0; i < 200; ++i)
        file("tree/" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".txt", "w");
    open();
    QSignalSpy scanned(form.get(), &MainWindow::scanFinished);
    form->addDroppedPaths({(dir.path() / "tree").string()});
    ASSERT_TRUE(form->isBusy());
    EXPECT_EQ(child<QWidget>("Form1Background").cursor().shape(), Qt::WaitCursor);
    expectUsable(&ControlCase::whileImporting, true);

    ASSERT_TRUE(scanned.count() > 0 || scanned.wait(60000));
    EXPECT_EQ(form->fileList().rowCount(), 200);
    EXPECT_FALSE(form->isBusy());
    EXPECT_EQ(child<QWidget>("Form1Background").cursor().shape(), Qt::ArrowCursor);
    expectUsable(&ControlCase::whileImporting, false);
}

}  // namespace
}  // namespace quorvane
