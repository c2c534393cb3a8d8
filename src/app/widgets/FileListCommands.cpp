/*
 * Carries out the file-list commands: each asks through prompts_, keeps its answers in settings_,
 * and changes the list only through files_. The dialog-driven commands run their steps in a
 * ProcedureTrap under reporter_, each step tagged with a number. Folder imports and drops run
 * through folderScans_: the scan returns rows and its completion callback appends them.
 * importsRunning_ counts scans in flight, so busy(), which also asks windowBusy_, holds off Clear
 * List and row removal until the rows are in.
 */
#include "FileListCommands.h"

#include <QAbstractItemView>

#include "FileListModel.h"
#include "FolderImport.h"
#include "LocalPath.h"
#include "Messages.h"
#include "PathSlashes.h"
#include "ProcedureTrap.h"
#include "PromptReporter.h"
#include "SampleFiles.h"

namespace quorvane {
namespace {

namespace key = settings_key;

constexpr const char* kDefaultExtension = "txt";

}  // namespace

FileListCommands::FileListCommands(Prompts& prompts, Settings& settings, const ProgramFiles& programFiles,
                                   ErrorReporter& reporter, FileListModel& files, std::function<bool()> windowBusy,
                                   QObject* parent)
    : QObject(parent), prompts_(prompts), settings_(settings), programFiles_(programFiles), reporter_(reporter),
      files_(files), windowBusy_(std::move(windowBusy)),
      folderScans_([this](const ErrorReport& report) { reporter_.report(report); })
{
}

void FileListCommands::addFiles(const std::vector<std::string>& paths)
{
    files_.append(paths);
}

void FileListCommands::setImporting(bool importing)
{
    // A count, not a flag: when a folder import and a drop overlap, importing() stays true until
    // both have ended.
    importsRunning_ += importing ? 1 : -1;
    emit importingChanged();
}

// ---- Add File(s) -------------------------------------------------------------------

void FileListCommands::addChosenFiles()
{
    ProcedureTrap trap(reporter_, Procedure::AddFiles);
    std::vector<std::string> chosen;
    trap.step(100, [&] {
        chosen = prompts_.openFiles(QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"),
                                    {QStringLiteral("Text Files (*.txt)"), QStringLiteral("HTML Files (*.htm *.html)"),
                                     QStringLiteral("All Files (*)")});
    });
    // An empty choice ends the command before anything is added.
    if (chosen.empty())
        return;
    trap.step(102, [&] {
        // One file is listed as the dialog named it; several pass through the normaliser.
        if (chosen.size() > 1) {
            for (std::string& path : chosen)
                path = NormalizePathSlashes(path);
        }
        addFiles(chosen);
    });
}

// ---- Clear List --------------------------------------------------------------------

void FileListCommands::clearList()
{
    if (busy())
        return;
    ProcedureTrap trap(reporter_, Procedure::ClearList);
    trap.step(100, [&] { files_.clear(); });
}

// ---- Add All File(s) In Folder ---------------------------------------------------

void FileListCommands::addFolder()
{
    ProcedureTrap trap(reporter_, Procedure::AddFolder);
    QString extension;
    trap.step(100, [&] {
        extension = prompts_
                        .inputText(BoxText(messages::kExtensionPrompt),
                                   settings_.readText(key::kExtension, QString::fromLatin1(kDefaultExtension)))
                        .value_or(QString());
    });
    // No answer and an empty answer both come back empty, and both end the command before anything
    // is stored.
    if (extension.isEmpty())
        return;
    // Stored before the folder is asked for, so the extension is kept even when no folder is then
    // chosen.
    trap.step(102, [&] { settings_.writeText(key::kExtension, extension); });
    std::string folder;
    trap.step(104, [&] {
        folder = prompts_
                     .chooseFolder(QString::fromLatin1(messages::kChooseFolderPrompt),
                                   settings_.readText(key::kLastFolder, {}))
                     .value_or(std::string());
    });
    if (folder.empty())
        return;
    // Only where the next browse starts: a name that is not UTF-8 loses its odd bytes here.
    trap.step(106, [&] { settings_.writeText(key::kLastFolder, ShownPath(folder)); });
    // Importing is set before the scan starts, so busy() is already true while it runs.
    trap.step(108, [&] { setImporting(true); });
    // The scan traps its own listing at 110; the rows and the pointer come back at 112.
    folderScans_.run(
        [folder = std::move(folder), extension = LocalPath(extension)](ErrorReporter& reporter,
                                                                        const std::atomic<bool>* stop) {
            return ScanFolderFiles(folder, extension, reporter, stop);
        },
        [this](std::vector<std::string> rows) {
            // The completion side opens its own trap for the same procedure, carrying on from 112.
            ProcedureTrap done(reporter_, Procedure::AddFolder);
            done.step(112, [&] { addFiles(rows); });
            // Pairs with step 108, so importsRunning_ returns to where it was.
            done.step(114, [&] { setImporting(false); });
            emit scanFinished();
        });
}

// ---- Drag and drop ---------------------------------------------------------------

void FileListCommands::addDroppedPaths(std::vector<std::string> paths)
{
    // Busy as a folder import is, so the list is not cleared under the scan.
    setImporting(true);
    folderScans_.run(
        [dropped = std::move(paths)](ErrorReporter& reporter, const std::atomic<bool>* stop) {
            return DroppedPathsToRows(dropped, reporter, stop);
        },
        [this](std::vector<std::string> rows) {
            addFiles(rows);
            setImporting(false);
            emit scanFinished();
        });
}

void FileListCommands::removeSelectedRow(QAbstractItemView& list)
{
    QAbstractItemModel* model = list.model();
    // Works on whatever model the view shows. An empty list or a busy window does nothing.
    if (busy() || !model || model->rowCount() == 0)
        return;
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    if (!selected.isEmpty())
        model->removeRows(selected.first().row(), 1);
}

// ---- Sample files ----------------------------------------------------------------

std::string FileListCommands::samplesProgramFolder() const
{
    return programFiles_.folderOf(kSamplesFolderName).string();
}

void FileListCommands::recordSamplesIfMissing()
{
    const std::string stored = settings_.readBytes(key::kSampleRecord).value_or(std::string());
    // A new record is made when nothing is stored or the stored record is an earlier form;
    // otherwise the first record stands.
    if (stored.empty() || IsEarlierSampleRecord(stored, samplesProgramFolder()))
        settings_.writeBytes(key::kSampleRecord, RecordSampleFiles(samplesProgramFolder()));
}

void FileListCommands::loadSamples()
{
    ProcedureTrap trap(reporter_, Procedure::LoadSamples);
    // The stored record, possibly absent, goes in with the list's present paths, and the returned
    // paths are appended.
    trap.step(100, [&] { addFiles(LoadSampleFiles(settings_.readBytes(key::kSampleRecord), files_.paths())); });
    bool open = false;
    trap.step(102, [&] { open = prompts_.question(QString::fromLatin1(messages::kOpenSamplesFolder)); });
    if (!open)
        return;
    // What the file browser makes of it is its own affair.
    trap.step(104, [&] { prompts_.openUrl(ShownPath(SamplesFolder(samplesProgramFolder()))); });
}

}  // namespace quorvane
