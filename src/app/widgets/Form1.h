#pragma once
#include <QCursor>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CountController.h"
#include "ProgressRelay.h"
#include "FolderScanRunner.h"
#include "ProgramFiles.h"
#include "PromptReporter.h"
#include "Prompts.h"
#include "Settings.h"
#include "SpreadsheetLauncher.h"
#include "WordDatabase.h"
#include "WordDatabaseProvider.h"
#include "WorkerThread.h"

class QAbstractItemView;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace quorvane {

class CaptionProgressBar;
class WorkbookFolder;
class FileListView;
class FileListModel;
class ResultsModel;

// What the window needs from outside, so tests can stand in for each part.
struct FormServices {
    Prompts& prompts;
    Settings& settings;
    ProgramFiles programFiles;
    std::filesystem::path commonDataFolder;
    // A whole number from 1 to 100, drawn once at start-up for the home-page visit.
    std::function<int()> drawVisitNumber;
    const DatabaseProvider* provider = nullptr;  // the linked engine when null
    SpreadsheetLauncher* spreadsheet = nullptr;  // the desktop's when null
};

// The main window: the file list, the options, the results list and every command.
class Form1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(FormServices services, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: look, pointers, title, options from the settings, the word database.
    // Runs once, before the window is shown; a failing step is reported and skipped.
    void Form_Load();
    // Appends rows holding exactly these paths.
    void addFiles(const std::vector<std::string>& paths);
    // Files as given and each folder as its files, found beside the window: a drop, and
    // the paths the program was started with.
    void addDroppedPaths(std::vector<std::string> paths);

    // A count or a folder import is running: the hourglass shows and rows stay.
    bool isBusy() const { return busy_ || importsRunning_ > 0; }
    bool providerOk() const { return providerOk_; }
    const QString& applicationTitle() const { return applicationTitle_; }
    FileListModel& fileList() { return *fileModel_; }
    ResultsModel& results() { return *resultsModel_; }

    // Public so the start-up, the option clicks and the run controller share it.
    void ListColumns();

    // The window closed while a count was held in a system call that does not return:
    // nothing the count uses may be destroyed, so the program ends without waiting.
    bool countLeftRunning() const { return countLeftRunning_; }

signals:
    // A count has ended and "Done." was shown.
    void countFinished();
    // A save or an export has ended, whatever its outcome.
    void outputFinished();
    // A folder import or a drop has added its rows.
    void scanFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectCommands();
    void connectFileCommands();
    int twips(int value) const;
    void applyColumnWidths();

    Grouping grouping() const;
    Placement placement() const;
    WordStoreLocation storeLocation() const;

    void setBusy(bool busy);
    void setImporting(bool importing);
    void applyCommandStates();
    void applyPointers();
    void setProgress(int percent, const QString& caption);

    void loadSkin();
    void loadHandPointer();
    void visitHomePage();
    void restoreOptions();
    void restoreMethod();
    void recordSamplesIfMissing();

    void PushButton1_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton8_Click();
    void removeSelectedRow(QAbstractItemView& list);
    std::string samplesProgramFolder() const;
    void PushButton12_Click();
    void showCountResult();
    void finishCount();
    void PushButton9_Click();
    void PushButton10_Click();
    void PushButton11_Click();
    void PushButton2_Click();
    void onGroupingClicked();
    void onPlacementClicked();
    void onMethodClicked(bool accessMethod);
    void onCaseClicked();

    void PushButton6_Click();
    void PushButton3_Click();
    void PushButton7_Click();
    bool SaveResultsAsExcelFileIsExcelInstalled();
    SpreadsheetLauncher& spreadsheet();
    void handToSpreadsheet(std::unique_ptr<WorkbookFolder> folder);
    void spreadsheetEnded(unsigned handed, const LaunchEnd& end);
    // Runs `work` on a worker with the bar following it; `done` gets the failure text,
    // empty when the work succeeded, back on the GUI thread.
    void runOutputWork(std::function<void(ProgressSink&)> work, std::function<void(const std::string&)> done);
    void finishOutputWork();

    FormServices services_;
    QString applicationTitle_;
    PromptReporter reporter_;
    CountController controller_;
    FolderScanRunner folderScans_;
    int importsRunning_ = 0;
    bool providerOk_ = false;
    bool busy_ = false;
    bool restoring_ = false;
    bool countLeftRunning_ = false;
    std::optional<QCursor> handPointer_;
    QPointer<QWidget> focusBeforeBusy_;
    std::unique_ptr<SpreadsheetLauncher> desktopSpreadsheet_;
    // Workbooks given to a spreadsheet application, kept until it no longer needs them.
    std::map<unsigned, std::unique_ptr<WorkbookFolder>> handedWorkbooks_;
    unsigned handedCount_ = 0;
    ProgressRelay outputProgress_;
    WorkerThread outputWorker_{*this};

    FileListModel* fileModel_;
    ResultsModel* resultsModel_;

    FileListView* ListView1 = nullptr;
    QTreeView* ListView2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    QPushButton* PushButton7 = nullptr;
    QPushButton* PushButton8 = nullptr;
    QPushButton* PushButton9 = nullptr;
    QPushButton* PushButton10 = nullptr;
    QPushButton* PushButton11 = nullptr;
    QPushButton* PushButton12 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QCheckBox* Check3 = nullptr;
    CaptionProgressBar* ProgressBar1 = nullptr;
};

}  // namespace quorvane
