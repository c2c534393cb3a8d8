// What can be done with the results: save them as aligned text, copy them to the
// clipboard, open them in a spreadsheet application. Long work runs off the GUI thread.
#include <QClipboard>
#include <QGuiApplication>

#include "CaptionProgressBar.h"
#include "ClipboardText.h"
#include "ExportWorkbook.h"
#include "Form1.h"
#include "Messages.h"
#include "OutputMessages.h"
#include "LocalPath.h"
#include "ProcedureTrap.h"
#include "ResultsModel.h"
#include "SaveListview.h"
#include "TextDecoder.h"

namespace quorvane {

// Starts the progress sink, then runs the work on outputWorker_. Any std::exception is turned into
// a failure string, where an empty string means success. The completion callback then finishes the
// progress sink and passes that string to done.
void Form1::runOutputWork(std::function<void(ProgressSink&)> work, std::function<void(const std::string&)> done)
{
    outputProgress_.start();
    outputWorker_.start(
        [this, work = std::move(work)] {
            std::string failure;
            try {
                work(outputProgress_);
            } catch (const std::exception& e) {
                failure = e.what();
                // An exception with an empty message still counts as a failure, not as success.
                if (failure.empty())
                    failure = "Unknown error";
            }
            return failure;
        },
        [this, done = std::move(done)](const std::string& failure) {
            // Finishes the progress sink before done runs, so done's reset of the bar comes last.
            outputProgress_.finish();
            done(failure);
        });
}

// The final step of both output completions: it resets the bar, clears busy and signals
// outputFinished.
void Form1::finishOutputWork()
{
    setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
    setBusy(false);
    emit outputFinished();
}

SpreadsheetLauncher& Form1::spreadsheet()
{
    // A launcher supplied through services_ takes precedence.
    if (services_.spreadsheet)
        return *services_.spreadsheet;
    // Otherwise, on first use, creates a desktop launcher from PATH, using an empty string when
    // PATH is unset, and reuses it after that.
    if (!desktopSpreadsheet_) {
        const char* path = std::getenv("PATH");
        desktopSpreadsheet_ = std::make_unique<DesktopSpreadsheetLauncher>(path ? path : "");
    }
    return *desktopSpreadsheet_;
}

// ---- Save Results As Text File ------------------------------------------------------------

void Form1::PushButton6_Click()
{
    // Ignores the click while another output is running.
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::SaveResultsClick);
    std::optional<QString> chosen;
    trap.step(100, [&] {
        chosen = services_.prompts.saveFile(QStringLiteral("Save List"),
                                            {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")});
    });
    // Returns when the save dialog is cancelled.
    if (!chosen)
        return;
    const std::string path = LocalPath(*chosen);
    bool write = true;
    trap.step(102, [&] {
        // Asks only if the file exists; a "no" answer sets write to false, and the click stops
        // there.
        if (PathExists(path))
            write = services_.prompts.question(QStringLiteral("Are you sure you wish to overwrite %1 ?").arg(QString::fromStdString(DisplayText(path))));
    });
    if (!write)
        return;
    // Busy is set before the worker starts; finishOutputWork clears it in the completion.
    trap.step(104, [&] { setBusy(true); });
    // Captures the path by value, because the work runs after this function has returned.
    runOutputWork([this, path](ProgressSink& progress) {
        SaveListviewProperlySpaced(resultsModel_->table(), path, &progress);
    },
                  [this](const std::string& failure) {
                      // Uses a fresh trap, since the click's own trap is gone by the time the
                      // completion runs.
                      ProcedureTrap trap(reporter_, Procedure::SaveResultsClick);
                      setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
                      // A file that could not be written is reported, never called done.
                      if (!failure.empty())
                          reporter_.report({failure, Procedure::SaveListviewProperlySpaced, 108});
                      else
                          trap.step(106, [&] { services_.prompts.message(QString::fromLatin1(messages::kDone)); });
                      trap.step(110, [&] { finishOutputWork(); });
                  });
}

// ---- Copy Results To Clipboard ------------------------------------------------------------

void Form1::PushButton3_Click()
{
    // Has no busy guard; the message appears even when there were no rows to copy.
    ProcedureTrap trap(reporter_, Procedure::CopyResultsClick);
    trap.step(100, [&] {
        const ResultsTable& table = resultsModel_->table();
        if (HasRowsToCopy(table))
            QGuiApplication::clipboard()->setText(QString::fromStdString(ClipboardText(table)));
    });
    trap.step(102, [&] { services_.prompts.message(BoxText(messages::kCopiedToClipboard)); });
}

// ---- Save Results As Excel File -------------------------------------------------------------

bool Form1::SaveResultsAsExcelFileIsExcelInstalled()
{
    bool installed = false;
    try {
        // Any exception from the availability check counts as the application not being installed.
        installed = spreadsheet().available();
    } catch (...) {
    }
    if (!installed)
        services_.prompts.message(BoxText(messages::kSpreadsheetMissingForProgram));
    return installed;
}

void Form1::PushButton7_Click()
{
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::ExcelClick);
    // When the application is missing, two messages appear: the check's own and this feature's.
    if (!SaveResultsAsExcelFileIsExcelInstalled()) {
        trap.step(100, [&] { services_.prompts.message(BoxText(messages::kSpreadsheetMissingForFeature)); });
        return;
    }
    // Results with no rows stop here, before busy is set.
    if (resultsModel_->rowCount() == 0)
        return;
    trap.step(102, [&] { setBusy(true); });
    // Shared by both callbacks: the worker fills in the path and the outcome, and the completion
    // reads them.
    auto exported = std::make_shared<std::pair<std::string, WorkbookOutcome>>();
    runOutputWork(
        [this, exported](ProgressSink& progress) {
            exported->first = TemporaryWorkbookPath();
            exported->second = ExportWorkbook(
                resultsModel_->table(), exported->first, [&progress](int percent) { progress.setProgress(percent); },
                outputWorker_.stopFlag());
        },
        [this, exported](const std::string& failure) {
            ProcedureTrap trap(reporter_, Procedure::ExcelClick);
            if (!failure.empty())
                reporter_.report({failure, Procedure::ExcelClick, 104});
            // Reports rows left out even when the export succeeded.
            if (!exported->second.leftOutReport.empty())
                reporter_.report({exported->second.leftOutReport, Procedure::ExcelClick, 104});
            // Opens the workbook only when the export neither failed nor was stopped. A failure to
            // open is thrown inside the trap's step.
            if (failure.empty() && !exported->second.stopped) {
                trap.step(106, [&] {
                    if (!spreadsheet().open(exported->first))
                        throw Failure("The spreadsheet application could not be started for " + exported->first);
                });
            }
            trap.step(108, [&] { finishOutputWork(); });
        });
}

}  // namespace quorvane
