// What can be done with the results: save them as aligned text, copy them to the
// clipboard, open them in a spreadsheet application. Long work runs off the GUI thread.
#include <QClipboard>
#include <QGuiApplication>

#include "CaptionProgressBar.h"
#include "ClipboardText.h"
#include "DisplayText.h"
#include "ExportFileTypes.h"
#include "ExportResults.h"
#include "ExportWorkbook.h"
#include "LocalPath.h"
#include "MainWindow.h"
#include "Messages.h"
#include "OutputMessages.h"
#include "Paths.h"
#include "ProcedureTrap.h"
#include "ResultsModel.h"
#include "ResultsTextFile.h"
#include "WorkbookFolder.h"

namespace quorvane {

// Every output command runs through here. The work runs on outputWorker_ with outputProgress_ as
// its sink, and any exception is turned into a failure text. The second lambda receives the string
// the first returned, so an empty string means success to every done callback.
void MainWindow::runOutputWork(std::function<void(ProgressSink&)> work, std::function<void(const std::string&)> done)
{
    outputProgress_.start();
    outputWorker_.start(
        [this, work = std::move(work)] {
            std::string failure;
            try {
                work(outputProgress_);
            } catch (const std::exception& e) {
                failure = e.what();
                // An exception whose what() is empty still counts as a failure, because an empty
                // string would read as success.
                if (failure.empty())
                    failure = "Unknown error";
            }
            return failure;
        },
        [this, done = std::move(done)](const std::string& failure) {
            outputProgress_.finish();
            done(failure);
        });
}

// Each done callback below ends with this, so busy clears only after the outcome has been shown.
void MainWindow::finishOutputWork()
{
    setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
    setBusy(false);
    emit outputFinished();
}

// A launcher given in services_ is used first. Otherwise one desktop launcher is made on first use
// from PATH, with an empty string when PATH is unset, and it is reused afterwards.
SpreadsheetLauncher& MainWindow::spreadsheet()
{
    if (services_.spreadsheet)
        return *services_.spreadsheet;
    if (!desktopSpreadsheet_) {
        const char* path = std::getenv("PATH");
        desktopSpreadsheet_ = std::make_unique<DesktopSpreadsheetLauncher>(path ? path : "");
    }
    return *desktopSpreadsheet_;
}

// ---- Save Results As Text File ------------------------------------------------------------

void MainWindow::saveResultsAsText()
{
    // Nothing starts while earlier output work is still running; each command sets busy before its
    // work and clears it through finishOutputWork.
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::SaveResults);
    std::optional<QString> chosen;
    trap.step(100, [&] {
        chosen = services_.prompts.saveFile(QStringLiteral("Save List"),
                                            {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")});
    });
    if (!chosen)
        return;
    const std::string path = LocalPath(*chosen);
    bool write = true;
    trap.step(102, [&] {
        if (PathExists(path))
            write = services_.prompts.question(BoxText(messages::OverwriteQuestion(DisplayText(path))));
    });
    if (!write)
        return;
    trap.step(104, [&] { setBusy(true); });
    runOutputWork([this, path](ProgressSink& progress) {
        SaveResultsTextFile(resultsModel_->table(), path, &progress);
    },
                  [this](const std::string& failure) {
                      // This needs a new trap because the one above belonged to a call that has
                      // already returned when the work ends.
                      ProcedureTrap trap(reporter_, Procedure::SaveResults);
                      setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
                      // A file that could not be written is reported, never called done.
                      if (!failure.empty())
                          reporter_.report({failure, Procedure::WriteTextFile, 108});
                      else
                          trap.step(106, [&] { services_.prompts.message(QString::fromLatin1(messages::kDone)); });
                      // This is its own step, so a failing message box still leaves the window not
                      // busy.
                      trap.step(110, [&] { finishOutputWork(); });
                  });
}

// ---- Export Results ---------------------------------------------------------------------

// The shown, marked rows in any format of `quorvane count --format`, as Save writes them.
void MainWindow::exportResults()
{
    if (busy_)
        return;
    QString filter;
    // `filter` receives the filter the user picked, which takes part in choosing the format.
    const std::optional<QString> chosen =
        services_.prompts.saveFile(QString::fromLatin1(messages::kExportTitle), ExportFilters(), &filter);
    if (!chosen)
        return;
    const ExportFormat format = ExportFormatOfFile(LocalPath(*chosen), filter);
    // The overwrite check below uses this final path, after the extension has been added, so it
    // asks about the file that will really be written.
    const std::string path = WithExportExtension(LocalPath(*chosen), format);
    if (PathExists(path) && !services_.prompts.question(BoxText(messages::OverwriteQuestion(DisplayText(path)))))
        return;
    // The question is asked only for formats that take a byte order mark; for the others the &&
    // stops before it.
    const bool byteOrderMark = InfoOf(format).takesByteOrderMark
                               && services_.prompts.question(BoxText(messages::kByteOrderMarkQuestion));
    setBusy(true);
    // The work writes this outcome and the done callback reads it; sharing it keeps it alive
    // between the two.
    auto outcome = std::make_shared<ExportOutcome>();
    runOutputWork(
        [this, path, format, byteOrderMark, outcome](ProgressSink& progress) {
            *outcome = ExportResults(resultsModel_->table(), path,
                                     ExportOptions{format, byteOrderMark, &progress, outputWorker_.stopFlag()});
        },
        [this, outcome](const std::string& failure) {
            setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
            // Only one box shows: a failure comes first, then the left-out report, then "done". A
            // stopped export with neither shows nothing.
            if (!failure.empty())
                services_.prompts.message(BoxText(messages::ExportFailed(failure)));
            else if (!outcome->leftOutReport.empty())
                services_.prompts.message(BoxText(outcome->leftOutReport));
            else if (!outcome->stopped)
                services_.prompts.message(QString::fromLatin1(messages::kDone));
            finishOutputWork();
        });
}

// ---- Copy Results To Clipboard ------------------------------------------------------------

void MainWindow::copyResults()
{
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::CopyResults);
    bool copying = false;
    // With no rows to copy, nothing runs and `copying` stays false, so only the message below
    // appears.
    trap.step(100, [&] {
        if (!HasRowsToCopy(resultsModel_->table()))
            return;
        setBusy(true);
        copying = true;
        // Built beside the window, in the form the clipboard keeps, so the window stays
        // alive and the text is held once.
        auto text = std::make_shared<QString>();
        runOutputWork(
            [this, text](ProgressSink& progress) {
                // WriteClipboardText asks for a buffer of `units` UTF-16 units. The lambda sizes
                // the shared QString to that length uninitialised and hands back its storage, so
                // the text is written straight into the string the clipboard takes.
                WriteClipboardText(
                    resultsModel_->table(),
                    [&text](std::size_t units) {
                        *text = QString(static_cast<qsizetype>(units), Qt::Uninitialized);
                        return reinterpret_cast<char16_t*>(text->data());
                    },
                    &progress, outputWorker_.stopFlag());
            },
            [this, text](const std::string& failure) {
                ProcedureTrap trap(reporter_, Procedure::CopyResults);
                if (!failure.empty())
                    reporter_.report({failure, Procedure::CopyResults, 100});
                else
                    trap.step(100, [&] { QGuiApplication::clipboard()->setText(std::move(*text)); });
                trap.step(102, [&] { services_.prompts.message(BoxText(messages::kCopiedToClipboard)); });
                trap.step(104, [&] { finishOutputWork(); });
            });
    });
    // This covers both an empty table and a step 100 that threw before the work started, and it
    // uses the same step number as the message after a copy.
    if (!copying)
        trap.step(102, [&] { services_.prompts.message(BoxText(messages::kCopiedToClipboard)); });
}

// ---- Save Results As Excel File -------------------------------------------------------------

bool MainWindow::spreadsheetInstalled()
{
    bool installed = false;
    try {
        // Any exception while looking for the application counts as not installed.
        installed = spreadsheet().available();
    } catch (...) {
    }
    if (!installed)
        services_.prompts.message(BoxText(messages::kSpreadsheetMissingForProgram));
    return installed;
}

void MainWindow::openResultsInSpreadsheet()
{
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::OpenInSpreadsheet);
    // When nothing is installed the user sees two boxes: the one from spreadsheetInstalled, then
    // this one.
    if (!spreadsheetInstalled()) {
        trap.step(100, [&] { services_.prompts.message(BoxText(messages::kSpreadsheetMissingForFeature)); });
        return;
    }
    // Empty results end the command quietly, but only after the install check has run.
    if (resultsModel_->rowCount() == 0)
        return;
    trap.step(102, [&] { setBusy(true); });
    struct Export {
        std::unique_ptr<WorkbookFolder> folder;
        WorkbookOutcome outcome;
    };
    // A workbook that is not handed over goes with this, also when the export stops.
    auto exported = std::make_shared<Export>();
    runOutputWork(
        [this, exported](ProgressSink& progress) {
            // The folder is made on the worker, inside the work, so a failure to make it comes
            // back as the failure text.
            exported->folder = std::make_unique<WorkbookFolder>();
            exported->outcome = ExportWorkbook(resultsModel_->table(), exported->folder->workbookPath(), &progress,
                                               outputWorker_.stopFlag());
        },
        [this, exported](const std::string& failure) {
            ProcedureTrap trap(reporter_, Procedure::OpenInSpreadsheet);
            // A failure and a left-out report can both be reported, each at step 104.
            if (!failure.empty())
                reporter_.report({failure, Procedure::OpenInSpreadsheet, 104});
            if (!exported->outcome.leftOutReport.empty())
                reporter_.report({exported->outcome.leftOutReport, Procedure::OpenInSpreadsheet, 104});
            // A left-out report alone does not prevent the handover; only a failure or a stop
            // does.
            if (failure.empty() && !exported->outcome.stopped)
                trap.step(106, [&] { handToSpreadsheet(std::move(exported->folder)); });
            // handToSpreadsheet takes the folder by value, so after that call this pointer is
            // already empty, even if the call threw. The reset therefore only drops a workbook
            // that was never handed over.
            exported->folder.reset();
            trap.step(108, [&] { finishOutputWork(); });
        });
}

// The path is read before handOver. The folder is then kept in handedWorkbooks_ under a new number
// until spreadsheetEnded frees it. If the launch fails, the entry is erased and a Failure is
// thrown, which the caller's step 106 reports.
void MainWindow::handToSpreadsheet(std::unique_ptr<WorkbookFolder> folder)
{
    const std::string workbook = folder->workbookPath();
    folder->handOver();
    // The first workbook handed over is kept under 1, the next under 2.
    const unsigned handed = ++handedCount_;
    handedWorkbooks_[handed] = std::move(folder);
    const bool started = spreadsheet().open(workbook, [this, handed](const LaunchEnd& end) {
        // The end callback is queued to this window, so spreadsheetEnded runs in the window's
        // thread whatever thread the launcher calls from.
        QMetaObject::invokeMethod(this, [this, handed, end] { spreadsheetEnded(handed, end); }, Qt::QueuedConnection);
    });
    if (!started) {
        handedWorkbooks_.erase(handed);
        throw Failure("The spreadsheet application could not be started for " + DisplayText(workbook));
    }
}

// An application that failed is as good as missing: one report says why.
void MainWindow::spreadsheetEnded(unsigned handed, const LaunchEnd& end)
{
    if (!end.failure.empty())
        reporter_.report({end.failure, Procedure::OpenInSpreadsheet, 106});
    // A workbook the application still holds stays in handedWorkbooks_.
    if (end.workbookFree)
        handedWorkbooks_.erase(handed);
}

}  // namespace quorvane
