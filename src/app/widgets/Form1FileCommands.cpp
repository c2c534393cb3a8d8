// The commands that fill and edit the file list, and the removal of single rows from
// both lists.
#include <QKeyEvent>
#include <QPushButton>

#include "FileListModel.h"
#include "FileListView.h"
#include "FolderImport.h"
#include "Form1.h"
#include "LocalPath.h"
#include "Messages.h"
#include "ProcedureTrap.h"
#include "ResultsModel.h"
#include "SampleFiles.h"

namespace quorvane {
namespace {

namespace key = settings_key;

// The drag pointer file is located among the program files for the file list. The extension is
// offered at the prompt until another has been saved.
constexpr const char* kDragPointerFile = "drag.ico";
constexpr const char* kDefaultExtension = "txt";

// Runs an action when the Delete key is pressed in the watched widget.
class DeleteKeyFilter final : public QObject {
public:
    // The filter is parented to the list it watches, so it is destroyed together with that list.
    DeleteKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every other event, and every other key, goes on to the base filter. A Delete press runs
        // the action and is consumed, so the list never sees it.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return QObject::eventFilter(watched, event);
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void Form1::connectFileCommands()
{
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    // Drops go through addDroppedPaths, which turns each folder into its files before any rows are
    // added.
    connect(ListView1, &FileListView::pathsDropped, this, &Form1::addDroppedPaths);
    ListView1->setDragPointerFile(services_.programFiles.locate(kDragPointerFile).string());
    // A double-click removes the selected row, which removeSelectedRow reads from the selection,
    // not from the position clicked.
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] { removeSelectedRow(*ListView1); });
    connect(ListView2, &QAbstractItemView::doubleClicked, this, [this] { removeSelectedRow(*ListView2); });
    // Only the results list takes the Delete key.
    ListView2->installEventFilter(new DeleteKeyFilter(ListView2, [this] { removeSelectedRow(*ListView2); }));
}

void Form1::setImporting(bool importing)
{
    // This is a counter, not a flag, so overlapping imports keep the window busy until the last
    // one ends; each call with true needs one call with false.
    importsRunning_ += importing ? 1 : -1;
    applyPointers();
    applyCommandStates();
}

// ---- Add All File(s) In Folder ---------------------------------------------------

void Form1::PushButton5_Click()
{
    ProcedureTrap trap(reporter_, Procedure::AddFolder);
    QString extension;
    trap.step(100, [&] {
        extension = services_.prompts
                        .inputText(BoxText(messages::kExtensionPrompt),
                                   services_.settings.readText(key::kExtension, QString::fromLatin1(kDefaultExtension)))
                        .value_or(QString());
    });
    // Cancelling the prompt gives no value and so an empty text, just as an empty answer does;
    // both end the command before anything is saved.
    if (extension.isEmpty())
        return;
    // The extension is saved before the folder is asked for, so it is kept even when the folder
    // prompt is then cancelled.
    trap.step(102, [&] { services_.settings.writeText(key::kExtension, extension); });
    std::string folder;
    trap.step(104, [&] {
        folder = services_.prompts
                     .chooseFolder(QString::fromLatin1(messages::kChooseFolderPrompt),
                                   services_.settings.readText(key::kLastFolder, {}))
                     .value_or(std::string());
    });
    if (folder.empty())
        return;
    // Only where the next browse starts: a name that is not UTF-8 loses its odd bytes here.
    trap.step(106, [&] { services_.settings.writeText(key::kLastFolder, ShownPath(folder)); });
    trap.step(108, [&] { setImporting(true); });
    // The scan traps its own listing at 110; the rows and the pointer come back at 112.
    folderScans_.run(
        [folder = std::move(folder), extension = LocalPath(extension)](ErrorReporter& reporter,
                                                                        const std::atomic<bool>* stop) {
            // The scan gets its own reporter and a stop flag, which folderScans_.stop sets when
            // the window closes. The second function receives the rows the scan found.
            return ScanFolderFiles(folder, extension, reporter, stop);
        },
        [this](std::vector<std::string> rows) {
            ProcedureTrap done(reporter_, Procedure::AddFolder);
            done.step(112, [&] { addFiles(rows); });
            done.step(114, [&] { setImporting(false); });
            emit scanFinished();
        });
}

// ---- Drag and drop ---------------------------------------------------------------

void Form1::addDroppedPaths(std::vector<std::string> paths)
{
    folderScans_.run(
        [dropped = std::move(paths)](ErrorReporter& reporter, const std::atomic<bool>* stop) {
            // A drop never calls setImporting, so it does not make the window busy or disable
            // Clear List, and its rows are added outside any trap.
            return DroppedPathsToRows(dropped, reporter, stop);
        },
        [this](std::vector<std::string> rows) {
            addFiles(rows);
            emit scanFinished();
        });
}

void Form1::removeSelectedRow(QAbstractItemView& list)
{
    QAbstractItemModel* model = list.model();
    // Nothing is removed while the window is busy, or from an empty list.
    if (isBusy() || !model || model->rowCount() == 0)
        return;
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    // Only the first selected row is removed, even when several are selected; with none selected,
    // nothing happens.
    if (!selected.isEmpty())
        model->removeRows(selected.first().row(), 1);
}

// ---- Sample files ----------------------------------------------------------------

std::string Form1::samplesProgramFolder() const
{
    return services_.programFiles.folderOf(kSamplesFolderName).string();
}

void Form1::recordSamplesIfMissing()
{
    const std::string stored = services_.settings.readBytes(key::kSnapshot).value_or(std::string());
    // A new record of the sample files is written when none is stored, or when the stored one is
    // judged earlier than the program's samples folder.
    if (stored.empty() || IsEarlierSampleRecord(stored, samplesProgramFolder()))
        services_.settings.writeBytes(key::kSnapshot, RecordSampleFiles(samplesProgramFolder()));
}

void Form1::PushButton8_Click()
{
    ProcedureTrap trap(reporter_, Procedure::LoadSamples);
    trap.step(100, [&] {
        // LoadSampleFiles gets the stored record, which may be absent, and the paths already
        // listed.
        addFiles(LoadSampleFiles(services_.settings.readBytes(key::kSnapshot), fileModel_->paths()));
    });
    bool open = false;
    trap.step(102, [&] { open = services_.prompts.question(QString::fromLatin1(messages::kOpenSamplesFolder)); });
    if (!open)
        return;
    // What the file browser makes of it is its own affair.
    trap.step(104, [&] { services_.prompts.openUrl(ShownPath(SamplesFolder(samplesProgramFolder()))); });
}

}  // namespace quorvane
