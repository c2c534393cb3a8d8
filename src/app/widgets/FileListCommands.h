#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "ErrorReport.h"
#include "FolderScanRunner.h"
#include "ProgramFiles.h"
#include "Prompts.h"
#include "Settings.h"

class QAbstractItemView;

namespace quorvane {

class FileListModel;

// The commands that fill and edit the file list: Add File(s), Add All File(s) In
// Folder, drops, Clear List, Load Sample/Example Files, and the removal of single rows
// from either list. Folders are scanned beside the window; while a scan runs the list
// is importing, and the window shows itself busy.
class FileListCommands final : public QObject {
    Q_OBJECT
public:
    // `windowBusy` tells whether a count or an output runs, which rows must wait for too.
    FileListCommands(Prompts& prompts, Settings& settings, const ProgramFiles& programFiles, ErrorReporter& reporter,
                     FileListModel& files, std::function<bool()> windowBusy, QObject* parent = nullptr);

    bool importing() const { return importsRunning_ > 0; }

    void addChosenFiles();
    void addFolder();
    void addDroppedPaths(std::vector<std::string> paths);
    void clearList();
    void loadSamples();
    // Start-up: the sample files' record, made when there is none or an earlier form.
    void recordSamplesIfMissing();
    void removeSelectedRow(QAbstractItemView& list);
    // The window closes: running and waiting scans end, their rows never come.
    void stopScans() { folderScans_.stop(); }

signals:
    // A folder import or a drop began or ended.
    void importingChanged();
    // A folder import or a drop has added its rows.
    void scanFinished();

private:
    void addFiles(const std::vector<std::string>& paths);
    void setImporting(bool importing);
    bool busy() const { return windowBusy_() || importing(); }
    std::string samplesProgramFolder() const;

    Prompts& prompts_;
    Settings& settings_;
    const ProgramFiles& programFiles_;
    ErrorReporter& reporter_;
    FileListModel& files_;
    std::function<bool()> windowBusy_;
    int importsRunning_ = 0;
    FolderScanRunner folderScans_;  // last, so its scans stop before the rest goes
};

}  // namespace quorvane
