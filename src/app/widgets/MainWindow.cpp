#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

#include "ApplicationTitle.h"
#include "CaptionProgressBar.h"
#include "ColumnFit.h"
#include "DataFolders.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "FindBar.h"
#include "LocalPath.h"
#include "Messages.h"
#include "Paths.h"
#include "PointerCursor.h"
#include "PointerFile.h"
#include "ProcedureTrap.h"
#include "ProductConfig.h"
#include "ResultsModel.h"
#include "WorkbookFolder.h"

namespace quorvane {
namespace {

namespace key = settings_key;

// Files the program ships, by the names installations and style-sheet authors know them.
constexpr const char* kSkinFile = "x/o.cjs";
constexpr const char* kHandPointerFile = "HAND-M.CUR";
constexpr const char* kDragPointerFile = "drag.ico";
constexpr int kHomePageDraw = 7;
constexpr int kFileListColumnTwips = 6000;

// Runs an action when the Delete key is pressed in the watched widget.
class DeleteKeyFilter final : public QObject {
public:
    DeleteKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return QObject::eventFilter(watched, event);
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// The missing engine's question goes through the window's boxes and the desktop's URL handler.
class EnginePromptAdapter final : public EngineMissingPrompt {
public:
    explicit EnginePromptAdapter(Prompts& prompts) : prompts_(prompts) {}
    bool askYesNo(const std::string& question) override { return prompts_.question(BoxText(question)); }
    void openUrl(const std::string& url) override { prompts_.openUrl(QString::fromStdString(url)); }

private:
    Prompts& prompts_;
};

}  // namespace

MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)),
      applicationTitle_(QString::fromStdString(ApplicationTitle(config::kProductName))),
      reporter_(services_.prompts, applicationTitle_),
      controller_([this](const ErrorReport& report) { reporter_.report(report); }),
      fileModel_(new FileListModel(this)), resultsModel_(new ResultsModel(this)),
      fileCommands_(services_.prompts, services_.settings, services_.programFiles, reporter_, *fileModel_,
                    [this] { return busy_; })
{
    // A stable identifier, as every control's object name: style sheets and tests find
    // the window and its controls by the names they were designed with.
    setObjectName(QStringLiteral("Form1"));
    // Before start-up applies the settings, as the window was designed.
    buildLayout();
    buildMenus();
    oneCountOption->setChecked(true);
    databaseMethodOption->setChecked(true);
    countAfterOption->setChecked(true);
    ignoreCaseBox->setChecked(true);
    applyPointers();
    connectCommands();
    startButton->setFocus();
}

MainWindow::~MainWindow()
{
    // Applications' ends are not heard once the window is gone; the workbooks they may
    // still need stay, for a later start to remove.
    desktopSpreadsheet_.reset();
    for (auto& [handed, folder] : handedWorkbooks_)
        folder->leave();
}

void MainWindow::connectCommands()
{
    connect(wordDocumentsButton, &QPushButton::clicked, this, &MainWindow::offerWordDocumentsProduct);
    // Work that has not named what it is doing keeps the bar's caption.
    const auto showProgress = [this](int percent, const QString& text) {
        setProgress(percent, text.isNull() ? progressBar->caption() : text);
    };
    connect(&outputProgress_, &ProgressRelay::progressChanged, this, showProgress);
    connect(&controller_, &CountController::progressChanged, this, showProgress);
    connectFileCommands();

    // Only a change the user makes is saved; restoring at start-up writes nothing.
    auto whenSelected = [this](QAbstractButton* control, auto handler) {
        connect(control, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on && !restoring_)
                handler();
        });
    };
    whenSelected(separateCountsOption, [this] { groupingChosen(); });
    whenSelected(oneCountOption, [this] { groupingChosen(); });
    whenSelected(countBeforeOption, [this] { placementChosen(); });
    whenSelected(countAfterOption, [this] { placementChosen(); });
    whenSelected(databaseMethodOption, [this] { methodChosen(true); });
    whenSelected(inMemoryMethodOption, [this] { methodChosen(false); });
    connect(ignoreCaseBox, &QCheckBox::toggled, this, [this] {
        if (!restoring_)
            caseChosen();
    });

    connect(&controller_, &CountController::finished, this, &MainWindow::showCountResult);
    connect(&controller_, &CountController::stopWordsUnreadable, this, &MainWindow::reportUnreadableStopWords);

    connect(resultsList->header(), &QHeaderView::sectionClicked, this, &MainWindow::sortByColumn);
    connect(resultsModel_, &QAbstractItemModel::modelReset, this, &MainWindow::arrangementShown);
    connect(resultsModel_, &QAbstractItemModel::rowsRemoved, this, &MainWindow::arrangementShown);
    connect(findBar, &FindBar::filterChanged, this, &MainWindow::findChanged);
    connect(findBar, &FindBar::closeRequested, this, &MainWindow::closeFindBar);
}

void MainWindow::connectFileCommands()
{
    FileListCommands* commands = &fileCommands_;
    connect(fileListView, &FileListView::pathsDropped, this, &MainWindow::addDroppedPaths);
    fileListView->setDragPointerFile(services_.programFiles.locate(kDragPointerFile).string());
    connect(fileListView, &QAbstractItemView::doubleClicked, this,
            [this] { fileCommands_.removeSelectedRow(*fileListView); });
    connect(resultsList, &QAbstractItemView::doubleClicked, this,
            [this] { fileCommands_.removeSelectedRow(*resultsList); });
    // Only the results list takes the Delete key.
    resultsList->installEventFilter(
        new DeleteKeyFilter(resultsList, [this] { fileCommands_.removeSelectedRow(*resultsList); }));
    connect(commands, &FileListCommands::importingChanged, this, [this] {
        applyPointers();
        applyCommandStates();
    });
    connect(commands, &FileListCommands::scanFinished, this, &MainWindow::scanFinished);
}

void MainWindow::addFiles(const std::vector<std::string>& paths)
{
    fileModel_->append(paths);
}

void MainWindow::addDroppedPaths(std::vector<std::string> paths)
{
    fileCommands_.addDroppedPaths(std::move(paths));
}

CountOptions MainWindow::countOptions() const
{
    CountOptions options;
    options.grouping = separateCountsOption->isChecked() ? Grouping::SeparateCounts : Grouping::OneCount;
    options.placement = countBeforeOption->isChecked() ? Placement::CountBefore : Placement::CountAfter;
    options.ignoreCase = ignoreCaseBox->isChecked();
    // Without a usable engine the in-memory method runs instead, silently.
    const bool database = databaseMethodOption->isChecked() && databaseUsable_;
    options.method = database ? CountMethod::Database : CountMethod::InMemory;
    if (useStopWordsAction->isChecked())
        options.stopWordsFile = stopWordsFile_;
    for (std::size_t unit = 0; unit < sequenceActions.size(); ++unit) {
        if (sequenceActions[unit]->isChecked())
            options.sequenceLength = static_cast<unsigned>(unit + 1);
    }
    options.shown.share = shareAction->isChecked();
    options.shown.range = rangeAction->isChecked();
    // Found while reading, at no cost worth measuring, so View › Input Report always has it.
    options.reportInputs = true;
    return options;
}

WordDatabaseLocation MainWindow::databaseLocation() const
{
    return UserWordDatabase(services_.programFiles, services_.dataHome);
}

void MainWindow::setBusy(bool busy)
{
    busy_ = busy;
    applyPointers();
    resultsModel_->setLocked(busy);
    if (busy)
        focusBeforeBusy_ = QApplication::focusWidget();
    applyCommandStates();
    // Disabling moved the focus on; the user finds it where they left it.
    if (!busy && focusBeforeBusy_ && focusBeforeBusy_->isEnabled())
        focusBeforeBusy_->setFocus();
}

// The one place where the busy rules meet the commands: the buttons follow their actions.
void MainWindow::applyCommandStates()
{
    // What cannot act while a count, an output or a sort runs is shown so, and a run
    // keeps the options of its start. The "?" texts and the Word note only inform, and
    // files can always be added: they stay.
    for (QAction* action : {startAction, saveTextAction, spreadsheetAction, exportAction, copyAction,
                            clearResultsAction, markAllAction, unmarkAllAction, originalOrderAction,
                            useStopWordsAction, chooseStopWordsAction, shareAction, rangeAction})
        action->setEnabled(!busy_);
    for (QAction* action : sequenceActions)
        action->setEnabled(!busy_);
    for (QAction* action : optionActions)
        action->setEnabled(!busy_);
    for (QAction* action : sortActions)
        action->setEnabled(!busy_);
    for (QWidget* option : std::initializer_list<QWidget*>{separateCountsOption, oneCountOption, databaseMethodOption,
                                                           inMemoryMethodOption, countBeforeOption, countAfterOption,
                                                           ignoreCaseBox})
        option->setEnabled(!busy_);
    resultsList->header()->setSectionsClickable(!busy_);
    // Clear List also waits for a folder import to add its rows.
    clearListAction->setEnabled(!isBusy());
    stopAction->setEnabled(counting_ && !stopping_);
    closeFindAction->setEnabled(!counting_ && !findBar->isHidden());
    // The find bar stays in the user's hands while it filters.
    const bool findable = !busy_ || arranging_;
    findAction->setEnabled(findable);
    findBar->setEnabled(findable);
}

// ---- Start-up ---------------------------------------------------------------------

void MainWindow::startUp()
{
    ProcedureTrap trap(reporter_, Procedure::StartUp);
    restoring_ = true;
    trap.step(100, [&] { loadSkin(); });
    trap.step(102, [&] { loadHandPointer(); });
    trap.step(104, [&] { visitHomePage(); });
    trap.step(106, [&] { fileCommands_.recordSamplesIfMissing(); });
    trap.step(108, [&] { setWindowTitle(QString::fromUtf8(config::kProductName)); });
    trap.step(110, [&] {
        QIcon icon;
        for (const char* size : {"48", "128", "256"})
            icon.addFile(QStringLiteral(":/icons/quorvane-%1.png").arg(QLatin1String(size)));
        setWindowIcon(icon);
    });
    trap.step(112, [&] { applicationTitle_ = QString::fromStdString(ApplicationTitle(config::kProductName)); });
    trap.step(114, [&] {
        fileModel_->setCaption(QStringLiteral("File(s)"));
        fileListColumns->setWidths({twips(kFileListColumnTwips)});
    });
    trap.step(116, [&] { oneCountOption->setChecked(services_.settings.readBool(key::kOneCount, true)); });
    trap.step(118, [&] { separateCountsOption->setChecked(services_.settings.readBool(key::kSeparateCounts, false)); });
    trap.step(120, [&] { countAfterOption->setChecked(services_.settings.readBool(key::kCountAfter, true)); });
    trap.step(122, [&] { countBeforeOption->setChecked(services_.settings.readBool(key::kCountBefore, false)); });
    trap.step(124, [&] {
        restoreCountChoices();
        resetResults();
    });
    trap.step(126, [&] { ignoreCaseBox->setChecked(services_.settings.readInt(key::kIgnoreCase, 1) != 0); });
    trap.step(128, [&] { PrepareWordDatabase(databaseLocation()); });
    trap.step(130, [&] {
        EnginePromptAdapter prompt(services_.prompts);
        databaseUsable_ = services_.databaseEngine ? DatabaseEngineUsable(true, prompt, *services_.databaseEngine)
                                                   : DatabaseEngineUsable(true, prompt);
    });
    trap.step(132, [&] {
        databaseMethodOption->setChecked(services_.settings.readBool(key::kDatabaseMethod, databaseUsable_));
    });
    trap.step(134, [&] {
        inMemoryMethodOption->setChecked(services_.settings.readBool(key::kInMemoryMethod, !databaseUsable_));
    });
    restoring_ = false;
    restorePlacement();
}

void MainWindow::loadSkin()
{
    const std::string skinFile = services_.programFiles.locate(kSkinFile).string();
    if (!PathExists(skinFile))
        return;
    // The skin draws on the button-face colour, whatever the widgets had before.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    QFile skin(ShownPath(skinFile));
    if (!skin.open(QIODevice::ReadOnly))
        throw Failure(skin.errorString().toStdString());
    setStyleSheet(QString::fromUtf8(skin.readAll()));
}

void MainWindow::loadHandPointer()
{
    // Without the file the custom look is the arrow.
    handPointer_ = LoadPointerFile(services_.programFiles.locate(kHandPointerFile).string());
    applyPointers();
}

void MainWindow::visitHomePage()
{
    const int drawn = services_.drawVisitNumber ? services_.drawVisitNumber() : 0;
    const QString address = QString::fromUtf8(config::kMakerHomePage);
    // No address configured, no visit.
    if (drawn == kHomePageDraw && !address.isEmpty())
        services_.prompts.openUrl(address);
}

void MainWindow::resetResults()
{
    ProcedureTrap trap(reporter_, Procedure::ResetResults);
    trap.step(100, [&] {
        const CountOptions options = countOptions();
        resultsModel_->setTable(ResultsTable(options.grouping, options.placement, options.shown));
    });
    trap.step(102, [&] { applyColumnWidths(); });
}

// ---- Options ----------------------------------------------------------------------

// The grouping and the placement decide the results list's columns, so choosing either
// makes the list anew, empty: rows laid out for the old columns would read wrongly
// under the new ones. The method and the letter case leave the columns, and the rows.
void MainWindow::groupingChosen()
{
    services_.settings.writeBool(key::kOneCount, oneCountOption->isChecked());
    services_.settings.writeBool(key::kSeparateCounts, separateCountsOption->isChecked());
    resetResults();
}

void MainWindow::placementChosen()
{
    services_.settings.writeBool(key::kCountBefore, countBeforeOption->isChecked());
    services_.settings.writeBool(key::kCountAfter, countAfterOption->isChecked());
    resetResults();
}

void MainWindow::methodChosen(bool databaseMethod)
{
    if (databaseMethod && !databaseUsable_) {
        EnginePromptAdapter prompt(services_.prompts);
        if (services_.databaseEngine)
            DatabaseEngineUsable(false, prompt, *services_.databaseEngine);
        else
            DatabaseEngineUsable(false, prompt);
        restoring_ = true;
        inMemoryMethodOption->setChecked(true);
        restoring_ = false;
    }
    services_.settings.writeBool(key::kDatabaseMethod, databaseMethodOption->isChecked());
    services_.settings.writeBool(key::kInMemoryMethod, inMemoryMethodOption->isChecked());
}

void MainWindow::caseChosen()
{
    services_.settings.writeInt(key::kIgnoreCase, ignoreCaseBox->isChecked() ? 1 : 0);
}

// ---- Counting run -----------------------------------------------------------------

void MainWindow::startCounting()
{
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::StartCounting);
    bool empty = false;
    trap.step(100, [&] { empty = fileModel_->rowCount() <= 0; });
    if (empty) {
        services_.prompts.message(QString::fromLatin1(messages::kNoFilesAdded));
        return;
    }
    counting_ = true;
    lastInputs_.clear();
    trap.step(102, [&] { setBusy(true); });
    trap.step(104, [&] { resetResults(); });
    CountRequest request;
    // One of the two method buttons is always selected: they exclude each other.
    trap.step(106, [&] { request.options = countOptions(); });
    request.files = fileModel_->paths();
    request.database = databaseLocation();
    controller_.start(std::move(request));
}

void MainWindow::showCountResult()
{
    CountResult result = controller_.takeResult();
    resultsModel_->setTable(std::move(result.table));
    lastInputs_ = std::move(result.inputs);
    applyColumnWidths();
    finishCount();
    // The find bar left open keeps finding in the new rows.
    if (!findBar->isHidden())
        findChanged();
}

void MainWindow::finishCount()
{
    ProcedureTrap trap(reporter_, Procedure::StartCounting);
    counting_ = false;
    trap.step(108, [&] { setBusy(false); });
    trap.step(110, [&] { setProgress(0, progressBar->caption()); });
    trap.step(112, [&] { progressBar->setCaption(QString::fromLatin1(messages::kProgressBarResting)); });
    trap.step(114, [&] { services_.prompts.message(QString::fromLatin1(messages::kDone)); });
    trap.step(116, [&] { resultsList->setEnabled(true); });
    emit countFinished();
}

// Asks the run to end; it does at its next look at the stop flag, well within a second
// whatever it reads, unless it waits in a system call that never returns (a FIFO
// without a writer): the window then stays busy until it does.
void MainWindow::stopCounting()
{
    if (!counting_ || stopping_)
        return;
    stopping_ = true;
    applyCommandStates();
    finishStop();
}

void MainWindow::finishStop()
{
    constexpr std::chrono::milliseconds kLookAgain{50};
    if (!controller_.stop(std::chrono::milliseconds(0))) {
        QTimer::singleShot(kLookAgain, this, &MainWindow::finishStop);
        return;
    }
    counting_ = false;
    stopping_ = false;
    resetResults();
    setBusy(false);
    setProgress(0, QString::fromLatin1(messages::kStopped));
    emit countStopped();
}

void MainWindow::clearResults()
{
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::ClearResults);
    trap.step(100, [&] { resultsModel_->clearRows(); });
}

// ---- Explanations -----------------------------------------------------------------

void MainWindow::explainMethods()
{
    ProcedureTrap trap(reporter_, Procedure::ExplainMethods);
    trap.step(100, [&] { services_.prompts.message(BoxText(messages::ExplainMethods())); });
}

void MainWindow::explainPlacement()
{
    ProcedureTrap trap(reporter_, Procedure::ExplainPlacement);
    trap.step(100, [&] { services_.prompts.message(BoxText(messages::ExplainPlacement())); });
}

void MainWindow::showAbout()
{
    services_.prompts.about(QString::fromStdString(messages::AboutTitle()),
                            QString::fromStdString(messages::AboutText(qVersion())));
}

void MainWindow::offerWordDocumentsProduct()
{
    ProcedureTrap trap(reporter_, Procedure::WordDocuments);
    const std::string address = config::kWordDocumentsProductPage;
    bool open = false;
    trap.step(100, [&] { open = services_.prompts.question(BoxText(messages::WordDocumentsNote(address))); });
    if (!open)
        return;
    trap.step(102, [&] {
        if (!services_.prompts.openUrl(QString::fromStdString(address)))
            throw Failure("The system could not open " + address);
    });
}

// ---- Closing ------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The run stops at its next check, a fraction of a second away whatever it reads,
    // and the database keeps its last whole state; an export stops between rows, a
    // save finishes its file.
    constexpr std::chrono::milliseconds kCountStopPatience{500};
    savePlacement();
    countLeftRunning_ = !controller_.stop(kCountStopPatience);
    outputWorker_.stop();
    arrangeWorker_.stop();
    fileCommands_.stopScans();
    event->accept();
}

}  // namespace quorvane
