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
#include "DatabaseEngine.h"
#include "FileListCommands.h"
#include "InputReport.h"
#include "ProgramFiles.h"
#include "ProgressRelay.h"
#include "PromptReporter.h"
#include "RowOrder.h"
#include "Prompts.h"
#include "Settings.h"
#include "SpreadsheetLauncher.h"
#include "WordDatabase.h"
#include "WorkerThread.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QKeySequence;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace quorvane {

class CaptionProgressBar;
class ColumnFit;
class FindBar;
class WorkbookFolder;
class FileListView;
class FileListModel;
class ResultsModel;

// What the window needs from outside, so tests can stand in for each part.
struct WindowServices {
    Prompts& prompts;
    Settings& settings;
    ProgramFiles programFiles;
    std::filesystem::path dataHome;  // the user's data folder, which holds the word database
    // A whole number from 1 to 100, drawn once at start-up for the home-page visit.
    std::function<int()> drawVisitNumber;
    const DatabaseEngine* databaseEngine = nullptr;  // the linked engine when null
    SpreadsheetLauncher* spreadsheet = nullptr;      // the desktop's when null
};

// The main window: the file list, the options, the results list and every command.
// Each command is one action, run alike by its menu item, its shortcut and its button;
// the slots are named after what they do; the controls keep their designed object
// names (style sheets and tests find them by those).
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: look, pointers, title, options from the settings, the word database.
    // Runs once, before the window is shown; a failing step is reported and skipped.
    void startUp();
    // Appends rows holding exactly these paths.
    void addFiles(const std::vector<std::string>& paths);
    // Files as given and each folder as its files, found beside the window: a drop, and
    // the paths the program was started with.
    void addDroppedPaths(std::vector<std::string> paths);

    // A count, an output, a sort or a folder import is running: the hourglass shows and rows stay.
    bool isBusy() const { return busy_ || fileCommands_.importing(); }
    // What start-up found of the database engine; only the tests ask, the window shows
    // it through the method option's default.
    bool databaseUsable() const { return databaseUsable_; }
    const QString& applicationTitle() const { return applicationTitle_; }
    FileListModel& fileList() { return *fileModel_; }
    ResultsModel& results() { return *resultsModel_; }

    // The window closed while a count was held in a system call that does not return:
    // nothing the count uses may be destroyed, so the program ends without waiting.
    bool countLeftRunning() const { return countLeftRunning_; }

signals:
    // A count has ended and "Done." was shown.
    void countFinished();
    // A count was stopped, and the bar says so.
    void countStopped();
    // The results list shows its rows sorted or filtered anew.
    void rowsArranged();
    // A save or an export has ended, whatever its outcome.
    void outputFinished();
    // A folder import or a drop has added its rows.
    void scanFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    QAction* addCommand(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut,
                        QPushButton* button = nullptr);
    QAction* addOptionCommand(QMenu* menu, const char* name, QAbstractButton* option, QAbstractButton* other);
    void connectCommands();
    void connectFileCommands();
    int twips(int value) const;
    void applyColumnWidths();
    // The window's size and place and its lists' column widths, kept between runs.
    void restorePlacement();
    void savePlacement();

    CountOptions countOptions() const;
    WordDatabaseLocation databaseLocation() const;
    // An empty results list with the columns of the chosen grouping and placement.
    void resetResults();

    void setBusy(bool busy);
    void applyCommandStates();
    void applyPointers();
    void setProgress(int percent, const QString& caption);

    void loadSkin();
    void loadHandPointer();
    void visitHomePage();

    void startCounting();
    void showCountResult();
    void finishCount();
    void stopCounting();
    void finishStop();
    void clearResults();
    void explainMethods();
    void explainPlacement();
    void offerWordDocumentsProduct();
    void groupingChosen();
    void placementChosen();
    void methodChosen(bool databaseMethod);
    void caseChosen();
    void showAbout();

    // The Count and View menus' further choices (CountChoices.cpp), kept in the settings.
    void buildCountChoiceMenus(QMenu* count, QMenu* view);
    void restoreCountChoices();
    void useStopWordsChosen(bool on);
    void chooseStopWordsList();
    void showStopWordsInTitle();
    // The count ended before counting anything: its stop-word list could not be read.
    void reportUnreadableStopWords(const QString& reason);
    void sequenceChosen(unsigned length);
    void shownColumnsChosen();
    void showChart();
    void showInputReport();

    // Sorting and finding (ResultsArrangement.cpp).
    void sortByColumn(int column);
    void showOriginalOrder();
    void openFindBar();
    void closeFindBar();
    void findChanged();
    void markAllRows(bool marked);
    // Shows the rows as `arrangement` has them, beside the window when that is long work.
    void arrangeRows(const RowArrangement& arrangement);
    void arrangementShown();

    void saveResultsAsText();
    void exportResults();
    void copyResults();
    void openResultsInSpreadsheet();
    bool spreadsheetInstalled();
    SpreadsheetLauncher& spreadsheet();
    void handToSpreadsheet(std::unique_ptr<WorkbookFolder> folder);
    void spreadsheetEnded(unsigned handed, const LaunchEnd& end);
    // Runs `work` on a worker with the bar following it; `done` gets the failure text,
    // empty when the work succeeded, back on the GUI thread.
    void runOutputWork(std::function<void(ProgressSink&)> work, std::function<void(const std::string&)> done);
    void finishOutputWork();

    WindowServices services_;
    QString applicationTitle_;
    PromptReporter reporter_;
    CountController controller_;
    FileListModel* fileModel_;
    ResultsModel* resultsModel_;
    FileListCommands fileCommands_;
    bool databaseUsable_ = false;
    bool busy_ = false;
    bool counting_ = false;
    bool stopping_ = false;
    bool arranging_ = false;
    std::optional<RowArrangement> nextArrangement_;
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
    WorkerThread arrangeWorker_{*this};
    // The results list's column widths per grouping and placement, by settings key.
    std::map<std::string, std::vector<int>> resultsWidths_;
    const char* resultsWidthsKey_ = nullptr;
    // The chosen stop-word list, as the file system's bytes; used while "Use Stop Words" is on.
    std::string stopWordsFile_;
    // What the last count found in each of its files.
    InputReport lastInputs_;

    // The controls, by what they are for; their object names are the designed ones
    // ("ListView1", "PushButton12", "Option3", ...), set where they are made.
    FileListView* fileListView = nullptr;
    QTreeView* resultsList = nullptr;
    QPushButton* addFilesButton = nullptr;
    QPushButton* wordDocumentsButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* clearListButton = nullptr;
    QPushButton* addFolderButton = nullptr;
    QPushButton* saveTextButton = nullptr;
    QPushButton* spreadsheetButton = nullptr;
    QPushButton* loadSamplesButton = nullptr;
    QPushButton* clearResultsButton = nullptr;
    QPushButton* explainMethodsButton = nullptr;
    QPushButton* explainPlacementButton = nullptr;
    QPushButton* startButton = nullptr;
    QGroupBox* groupingFrame = nullptr;
    QGroupBox* additionalSoftwareFrame = nullptr;
    QGroupBox* methodFrame = nullptr;
    QGroupBox* caseFrame = nullptr;
    QGroupBox* placementFrame = nullptr;
    QRadioButton* separateCountsOption = nullptr;
    QRadioButton* oneCountOption = nullptr;
    QRadioButton* databaseMethodOption = nullptr;
    QRadioButton* inMemoryMethodOption = nullptr;
    QRadioButton* countBeforeOption = nullptr;
    QRadioButton* countAfterOption = nullptr;
    QCheckBox* ignoreCaseBox = nullptr;
    CaptionProgressBar* progressBar = nullptr;
    FindBar* findBar = nullptr;
    ColumnFit* fileListColumns = nullptr;
    ColumnFit* resultsColumns = nullptr;

    // One action per command.
    QAction* addFilesAction = nullptr;
    QAction* addFolderAction = nullptr;
    QAction* loadSamplesAction = nullptr;
    QAction* saveTextAction = nullptr;
    QAction* spreadsheetAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* findAction = nullptr;
    QAction* markAllAction = nullptr;
    QAction* unmarkAllAction = nullptr;
    QAction* clearListAction = nullptr;
    QAction* clearResultsAction = nullptr;
    QAction* startAction = nullptr;
    QAction* stopAction = nullptr;
    QAction* closeFindAction = nullptr;
    std::vector<QAction*> optionActions;
    QAction* originalOrderAction = nullptr;
    std::vector<QAction*> sortActions;
    QAction* explainMethodsAction = nullptr;
    QAction* explainPlacementAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* useStopWordsAction = nullptr;
    QAction* chooseStopWordsAction = nullptr;
    std::vector<QAction*> sequenceActions;  // single words, pairs, triples
    QAction* shareAction = nullptr;
    QAction* rangeAction = nullptr;
    QAction* chartAction = nullptr;
    QAction* inputReportAction = nullptr;
};

}  // namespace quorvane
