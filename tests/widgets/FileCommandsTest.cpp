/*
 * Drives the main window's file-list commands through its buttons, mouse and drag events, and
 * checks the rows, settings and prompts that result. Dialogs are answered from the queued answers
 * of the WindowTest fixture's scripted prompts. FileCommandsTest adds helpers for this: folder
 * import through two queued text answers, a drag-enter and drop pair sent straight to the list's
 * viewport, and a wait on scanFinished, because imports and folder drops return before their rows
 * are listed. NameBytesTest sends one non-UTF-8 file name through each way into the list.
 * ReorderTest replays a press, moves and a release over rows to check how rows are exchanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <ostream>
#include <sstream>

#include "AlignedText.h"
#include "AlignedTextString.h"
#include "CommandLine.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "KeyScramble.h"
#include "LocalPath.h"
#include "ResultsModel.h"
#include "SampleFiles.h"
#include "WindowTest.h"

namespace quorvane {
namespace {

namespace key = settings_key;
using Paths = std::vector<std::string>;
using testing::AlignedText;

const QString kExtensionPromptShown = QStringLiteral(
    "Enter file extension to load:\n\n(* for all files, txt for all txt files, doc for all doc files, etc.)");
const QString kSamplesQuestion = QStringLiteral(
    "Would you like this software to open the folder where these sample files are stored (so that you can view "
    "them before working with them)?");

class FileCommandsTest : public testing::WindowTest {
protected:
    // Test files made with file() live under the same temporary folder, so paths built here
    // compare equal to the listed rows.
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    // Runs `command` and waits until the rows of the scan it started are listed.
    template <class Command>
    void andWaitForScan(Command command)
    {
        // The spy exists before the command runs, so a finish signalled during the command is
        // still counted. The count check comes first because wait() would otherwise sit out the
        // full 20 seconds on a signal that has already gone.
        QSignalSpy finished(form.get(), &MainWindow::scanFinished);
        command();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    }

    void importFolder(const QString& extension, const std::string& folder)
    {
        // Answers are taken in order: the extension prompt gets the first and the folder browser
        // the second, given in shown form. PushButton5 starts the import.
        prompts.textAnswers = {extension, ShownPath(folder)};
        button("PushButton5").click();
    }

    bool send(QWidget* target, QEvent& event)
    {
        // sendEvent delivers at once, so isAccepted already holds the handler's decision when it
        // returns.
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    // A drag of `data` entering the file list and dropped there; whether each was taken.
    std::pair<bool, bool> dragAndDrop(QMimeData& data)
    {
        QWidget* viewport = child<FileListView>("ListView1").viewport();
        // Both events share the point and the mime data. The drop is sent even when the enter was
        // refused, so each half reports its own acceptance.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        const bool entered = send(viewport, enter);
        return {entered, send(viewport, drop)};
    }

    Paths rows() { return form->fileList().paths(); }
};

TEST_F(FileCommandsTest, FolderImportAsksTheExtensionAndTheFolderAndListsTheTreeInScanOrder)
{
    // The extension is matched without regard to case, so a.TXT is taken. Names starting with ~ or
    // a dot, and other extensions, are left out. The rest come in name order, each folder's files
    // listed where the folder falls.
    file("tree/b.txt", "b");
    file("tree/a.TXT", "a");
    file("tree/~draft.txt", "skipped");
    file("tree/.hidden.txt", "skipped");
    file("tree/page.htm", "other extension");
    file("tree/sub/c.txt", "c");
    file("tree/sub/deeper/d.txt", "d");
    file("tree/other/e.txt", "e");
    const Paths expected{path("tree/a.TXT"), path("tree/b.txt"), path("tree/other/e.txt"),
                               path("tree/sub/c.txt"), path("tree/sub/deeper/d.txt")};
    open();

    // Cancelled or empty: nothing saved, no folder asked for.
    prompts.textAnswers = {std::nullopt, QString()};
    button("PushButton5").click();
    button("PushButton5").click();
    EXPECT_FALSE(settings.contains(key::kExtension));
    EXPECT_TRUE(prompts.of("folder").empty());
    ASSERT_EQ(prompts.of("input").size(), 2u);
    EXPECT_EQ(prompts.of("input")[0].text, kExtensionPromptShown);
    EXPECT_EQ(prompts.of("input")[0].title, QStringLiteral("txt"));  // the initial text

    // A cancelled folder keeps the typed extension and adds nothing.
    prompts.textAnswers = {QStringLiteral("TXT"), std::nullopt};
    button("PushButton5").click();
    EXPECT_EQ(settings.readText(key::kExtension, {}), QStringLiteral("TXT"));
    EXPECT_FALSE(settings.contains(key::kLastFolder));
    ASSERT_EQ(prompts.of("folder").size(), 1u);
    EXPECT_EQ(prompts.of("folder")[0].title, QStringLiteral("Please select folder:"));
    EXPECT_EQ(prompts.of("folder")[0].text, QString());
    EXPECT_FALSE(form->isBusy());

    // The scan runs apart from the window: the click returns with the hourglass up.
    andWaitForScan([&] {
        importFolder(QStringLiteral("txt"), path("tree"));
        EXPECT_TRUE(form->isBusy());
        EXPECT_TRUE(rows().empty());
    });
    EXPECT_FALSE(form->isBusy());
    EXPECT_EQ(rows(), expected);
    // Input prompts so far: 0 was cancelled, 1 was empty, 2 typed TXT, 3 is this import. Its
    // initial text is the stored "TXT".
    EXPECT_EQ(prompts.of("input")[3].title, QStringLiteral("TXT"));
    EXPECT_EQ(settings.readText(key::kLastFolder, {}), ShownPath(path("tree")));

    // Imported twice, listed twice; the browser starts at the last folder.
    andWaitForScan([&] { importFolder(QStringLiteral("*"), path("tree/sub")); });
    EXPECT_EQ(prompts.of("folder").back().text, ShownPath(path("tree")));
    Paths twice = expected;
    twice.insert(twice.end(), {path("tree/sub/c.txt"), path("tree/sub/deeper/d.txt")});
    EXPECT_EQ(rows(), twice);
    EXPECT_TRUE(prompts.of("report").empty());
}

TEST_F(FileCommandsTest, DroppedFilesComeAsDeliveredThenEachFolderInScanOrder)
{
    // The stored extension is txt, yet the dropped folder gives notes, b.md and c.htm: drops take
    // every file except the ~ one. Dropped files keep their delivered order (z.doc before a.txt),
    // and the folder's contents follow them.
    const std::string first = file("z.doc", "z");
    const std::string second = file("a.txt", "a");
    file("dropped/notes", "no extension");
    file("dropped/b.md", "b");
    file("dropped/~lock.txt", "skipped");
    file("dropped/inner/c.htm", "c");
    open();
    settings.writeText(key::kExtension, QStringLiteral("txt"));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(ShownPath(first)), QUrl::fromLocalFile(ShownPath(second)),
                  QUrl::fromLocalFile(ShownPath(path("dropped")))});
    andWaitForScan([&] { EXPECT_EQ(dragAndDrop(data), std::pair(true, true)); });
    EXPECT_EQ(rows(), (Paths{first, second, path("dropped/b.md"), path("dropped/notes"),
                                   path("dropped/inner/c.htm")}));
    // A drop never records the last folder.
    EXPECT_FALSE(settings.contains(key::kLastFolder));
    EXPECT_FALSE(form->isBusy());
}

TEST_F(FileCommandsTest, DropsWithoutLocalFilesAreRefused)
{
    open();
    QMimeData text;
    // Plain text carries no URL list and the https URL is not a local file, so both are refused at
    // enter and at drop.
    text.setText(QStringLiteral("/tmp/some.txt"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    for (QMimeData* data : {&text, &web})
        EXPECT_EQ(dragAndDrop(*data), std::pair(false, false));
    // Lets any queued work run before checking that nothing was listed.
    QApplication::processEvents();
    EXPECT_TRUE(rows().empty());
}

// A file whose name is not UTF-8 ("café" in Windows-1252), by each way into the list.
class NameBytesTest;
// One route into the list: name becomes the test-name suffix, and add puts the given file into the
// list by that route.
struct WayInCase {
    const char* name;
    void (*add)(NameBytesTest& test, const std::string& file);
};

// Lets gtest print the case by its name instead of its raw fields.
void PrintTo(const WayInCase& c, std::ostream* out) { *out << c.name; }

class NameBytesTest : public FileCommandsTest, public ::testing::WithParamInterface<WayInCase> {
public:
    // A drop's address as a file manager writes it: every byte that is not plain ASCII as %XX.
    void drop(const std::string& path)
    {
        QMimeData data;
        // Bytes outside plain ASCII are percent-encoded, so the 0xE9 byte becomes %E9, while "/"
        // is left as is. The uri-list line ends in CRLF.
        data.setData(QStringLiteral("text/uri-list"),
                     "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
        andWaitForScan([&] { EXPECT_EQ(dragAndDrop(data), std::pair(true, true)); });
    }
    void chooseInDialog(const std::string& path)
    {
        prompts.openAnswers = {{path}};
        button("PushButton1").click();
    }
    void importFolderOf(const std::string& path)
    {
        // Imports the file's parent, found by cutting at the last slash, with the extension txt.
        andWaitForScan([&] { importFolder(QStringLiteral("txt"), path.substr(0, path.rfind('/'))); });
    }
};

TEST_P(NameBytesTest, TheRowOpensTheFileByItsBytesAndShowsItsWindows1252Reading)
{
    const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\n";
    // The 0xE9 byte on its own is not valid UTF-8, so the path must be carried as bytes all the
    // way to the reader.
    const std::string named = file("in/caf\xE9.txt", text);
    open();
    child<QRadioButton>("Option4").click();  // the text method: nothing outside the test's folder
    GetParam().add(*this, named);
    // The row keeps the exact bytes of the path, while the display below shows them read as
    // Windows-1252.
    ASSERT_EQ(rows(), Paths{named});
    EXPECT_EQ(form->fileList().index(0).data().toString(), ShownPath(path("in/")) + QStringLiteral("café.txt"));

    countAndWait();
    // The text holds fifteen words, one to fifteen.
    EXPECT_EQ(caption(0), QStringLiteral("Results (Total Word Count: 15)"));
    std::ostringstream out, err;
    // The command-line count of the same path gives the reference table; AlignedText renders the
    // window's results in the same layout for comparison.
    ASSERT_EQ(RunCountCommand({"--method", "text", named}, out, err, false), 0) << err.str();
    EXPECT_EQ(AlignedText(form->results().table()), out.str());
    EXPECT_TRUE(prompts.of("report").empty());
}

INSTANTIATE_TEST_SUITE_P(
    WaysIn, NameBytesTest,
    ::testing::Values(WayInCase{"DroppedFile", [](NameBytesTest& t, const std::string& f) { t.drop(f); }},
                      WayInCase{"DroppedFolder",
                                [](NameBytesTest& t, const std::string& f) { t.drop(f.substr(0, f.rfind('/'))); }},
                      WayInCase{"FolderImport", [](NameBytesTest& t, const std::string& f) { t.importFolderOf(f); }},
                      WayInCase{"AddFilesDialog", [](NameBytesTest& t, const std::string& f) { t.chooseInDialog(f); }}),
    [](const ::testing::TestParamInfo<WayInCase>& info) { return std::string(info.param.name); });

// rows is the starting list, pressed the row pressed, movesOver the rows passed over in order with
// the button held, and expected the list after release.
struct ReorderCase {
    const char* name;
    Paths rows;
    int pressed;
    std::vector<int> movesOver;
    Paths expected;
};

void PrintTo(const ReorderCase& c, std::ostream* out) { *out << c.name; }

class ReorderTest : public FileCommandsTest, public ::testing::WithParamInterface<ReorderCase> {
protected:
    void mouse(QEvent::Type type, int row, Qt::MouseButtons buttons)
    {
        auto& list = child<FileListView>("ListView1");
        // Aims at the centre of the row. The event's button is always the left one; buttons
        // carries the held state, which is NoButton on release.
        const QPoint at = list.visualRect(form->fileList().index(row)).center();
        QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
};

TEST_P(ReorderTest, DraggingARowExchangesTexts)
{
    const ReorderCase& c = GetParam();
    open();
    form->addFiles(c.rows);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    mouse(QEvent::MouseButtonPress, c.pressed, Qt::LeftButton);
    EXPECT_EQ(child<FileListView>("ListView1").viewport()->cursor().shape(), Qt::BitmapCursor);  // drag.ico
    for (int row : c.movesOver)
        mouse(QEvent::MouseMove, row, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, c.movesOver.back(), Qt::NoButton);
    EXPECT_EQ(rows(), c.expected);
    // After release the list no longer holds its own cursor.
    EXPECT_FALSE(child<FileListView>("ListView1").viewport()->testAttribute(Qt::WA_SetCursor));
    // Once released, moving over the list changes nothing.
    mouse(QEvent::MouseMove, 0, Qt::NoButton);
    EXPECT_EQ(rows(), c.expected);
}

// Each move exchanges the carried text with the row entered. For a,b,c pressed at 0: over 1 gives
// b,a,c, over 2 gives b,c,a. Jumping to 2 gives c,b,a. From row 2: over 1 gives a,c,b, over 0
// gives c,a,b. Equal texts change nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReorderTest,
    ::testing::Values(ReorderCase{"SlowMoveCarriesTheText", {"a", "b", "c"}, 0, {1, 2}, {"b", "c", "a"}},
                      ReorderCase{"JumpSwapsTwoRows", {"a", "b", "c"}, 0, {2}, {"c", "b", "a"}},
                      ReorderCase{"UpwardsToo", {"a", "b", "c"}, 2, {1, 0}, {"c", "a", "b"}},
                      ReorderCase{"EqualTextsStay", {"a", "a", "b"}, 0, {1}, {"a", "a", "b"}}),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, WithoutThePointerFileTheDesktopDragPointerShows)
{
    open();
    form->addFiles({"a"});
    auto& list = child<FileListView>("ListView1");
    // Points the drag pointer at a file that does not exist, so the press falls back to the
    // desktop's drag-move cursor.
    list.setDragPointerFile((dir.path() / "missing.ico").string());
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.visualRect(form->fileList().index(0)).center());
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::DragMoveCursor);
}

TEST_F(FileCommandsTest, RowRemovalByDoubleClickAndDeleteKeyWaitsWhileBusy)
{
    const std::string counted = file("words.txt", "one two two three three three\n");
    file("tree/x.txt", "x");
    open();
    // The results hold three words from words.txt; "/b" and "/c" are not real files.
    form->addFiles({counted, "/b", "/c"});
    countAndWait();
    ASSERT_EQ(form->results().rowCount(), 3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto& files = child<FileListView>("ListView1");
    auto& results = child<QTreeView>("ListView2");
    // As a desktop delivers it: press and release, then the double-click and its release.
    auto doubleClick = [](QTreeView& list, int row) {
        const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    };
    auto deleteKey = [](QTreeView& list, int row) {
        list.setCurrentIndex(list.model()->index(row, 0));
        QTest::keyClick(&list, Qt::Key_Delete);
    };

    // While an import runs, nothing goes.
    QSignalSpy scanned(form.get(), &MainWindow::scanFinished);
    importFolder(QStringLiteral("txt"), path("tree"));
    ASSERT_TRUE(form->isBusy());
    doubleClick(files, 1);
    doubleClick(results, 0);
    deleteKey(results, 1);
    EXPECT_EQ(form->fileList().rowCount(), 3);
    EXPECT_EQ(form->results().rowCount(), 3);
    ASSERT_TRUE(scanned.count() > 0 || scanned.wait(20000));
    EXPECT_EQ(form->fileList().rowCount(), 4);

    // Once idle, a double-click on row 1 removes "/b", and the imported x.txt stays at the end.
    doubleClick(files, 1);
    EXPECT_EQ(rows(), (Paths{counted, "/c", path("tree/x.txt")}));
    deleteKey(files, 0);  // the file list takes no Delete key
    EXPECT_EQ(form->fileList().rowCount(), 3);
    // Double-click and Delete each remove one result row, 3 to 2 to 1, and "two" is left.
    doubleClick(results, 0);
    EXPECT_EQ(form->results().rowCount(), 2);
    deleteKey(results, 1);
    ASSERT_EQ(form->results().rowCount(), 1);
    EXPECT_EQ(form->results().data(form->results().index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("two"));
}

TEST_F(FileCommandsTest, SamplesAreRecordedAtFirstStartAndListedOnceHoweverOftenLoaded)
{
    // Expected rows in listed order, and the same paths joined with "|" as the record stored at
    // first start, encoded with kSampleRecordKey.
    const std::string samples = (std::filesystem::path(QUORVANE_BUILD_DIR) / "Samples").string();
    Paths expected;
    std::string recorded;
    for (const char* name :
         {"lighthouse-keeper.txt", "river-cafe-utf8-bom.txt", "tide-tables.htm", "winter-garden-utf16.txt"}) {
        expected.push_back(samples + "/" + name);
        recorded += (recorded.empty() ? "" : "|") + samples + "/" + name;
    }
    open();
    ASSERT_TRUE(settings.readBytes(key::kSampleRecord).has_value());
    EXPECT_EQ(DecodeWithKey(*settings.readBytes(key::kSampleRecord), kSampleRecordKey), recorded);

    // Three loads ask the question three times; only the third "yes" opens the folder, and the
    // four rows are listed once overall.
    prompts.answers = {false, false, true};
    for (int i = 0; i < 3; ++i)
        button("PushButton8").click();
    EXPECT_EQ(rows(), expected);
    ASSERT_EQ(prompts.of("question").size(), 3u);
    for (const auto& asked : prompts.of("question"))
        EXPECT_EQ(asked.text, kSamplesQuestion);
    ASSERT_EQ(prompts.of("url").size(), 1u);
    EXPECT_EQ(prompts.of("url")[0].text, QString::fromStdString(samples));

    countAndWait();
    EXPECT_GT(form->results().rowCount(), 10);
    EXPECT_TRUE(prompts.of("report").empty());

    // A record that is there already is kept at the next start.
    const std::string kept = EncodeWithKey(samples + "/tide-tables.htm", kSampleRecordKey);
    settings.writeBytes(key::kSampleRecord, kept);
    open();
    EXPECT_EQ(settings.readBytes(key::kSampleRecord), kept);
}

TEST_F(FileCommandsTest, SamplesLoadFromAProgramFolderWithBarsAlsoAfterAnEarlierRecord)
{
    // Both the program folder and one sample name contain "|", the record's separator. Loading
    // still lists exactly the two files, whole.
    programFolder = dir.path() / "tools|quorvane";
    const std::string samples = (programFolder / "Samples").string();
    file("tools|quorvane/Samples/a.txt", "a");
    file("tools|quorvane/Samples/b|c.txt", "b");
    // What earlier versions stored there: single bars throughout.
    settings.writeBytes(key::kSampleRecord, EncodeWithKey(samples + "/a.txt|" + samples + "/b|c.txt", kSampleRecordKey));
    open();
    prompts.shown.clear();  // the start-up misses the program's other files there
    button("PushButton8").click();
    EXPECT_EQ(rows(), (Paths{samples + "/a.txt", samples + "/b|c.txt"}));
    EXPECT_TRUE(prompts.of("report").empty());
}

}  // namespace
}  // namespace quorvane
