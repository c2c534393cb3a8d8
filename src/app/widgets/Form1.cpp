/*
 * Implements the main window: it builds the controls, restores the options from the settings at
 * start-up, saves each option the user changes, and runs the commands behind the buttons. A count
 * is handed to controller_, whose progress drives the bar. Its finished signal installs the result
 * table and ends the run through finishCount. setBusy brackets a run: it disables the controls and
 * afterwards gives focus back. Most handlers wrap their work in a ProcedureTrap of numbered steps.
 * The restoring_ flag marks option changes made from code, so that they are not written back to
 * the settings.
 */
#include "Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "ApplicationTitle.h"
#include "CaptionProgressBar.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "Messages.h"
#include "PathSlashes.h"
#include "PointerFile.h"
#include "PointerCursor.h"
#include "ProcedureTrap.h"
#include "ProductConfig.h"
#include "ResultsModel.h"
#include "WorkbookFolder.h"

namespace quorvane {
namespace {

namespace key = settings_key;

constexpr const char* kSkinFile = "x/o.cjs";
constexpr const char* kHandPointerFile = "HAND-M.CUR";
constexpr int kHomePageDraw = 7;
constexpr int kFileListColumnTwips = 6000;

// The provider question goes through the window's boxes and the desktop's URL handler.
class ProviderPromptAdapter final : public ProviderPrompt {
public:
    // Holds only a reference to the prompts, so each adapter is built just for the one provider
    // check that uses it.
    explicit ProviderPromptAdapter(Prompts& prompts) : prompts_(prompts) {}
    bool askYesNo(const std::string& question) override { return prompts_.question(BoxText(question)); }
    void openUrl(const std::string& url) override { prompts_.openUrl(QString::fromStdString(url)); }

private:
    Prompts& prompts_;
};

}  // namespace

// Both the count controller and the folder scans send their error reports to reporter_. That works
// because reporter_ is built before them from services_ and the title, which relies on the header
// declaring these members in this order.
Form1::Form1(FormServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)),
      applicationTitle_(QString::fromStdString(ApplicationTitle(config::kProductName))),
      reporter_(services_.prompts, applicationTitle_),
      controller_([this](const ErrorReport& report) { reporter_.report(report); }),
      folderScans_([this](const ErrorReport& report) { reporter_.report(report); }),
      fileModel_(new FileListModel(this)), resultsModel_(new ResultsModel(this))
{
    setObjectName(QStringLiteral("Form1"));
    // Before start-up applies the settings, as the window was designed.
    buildLayout();
    // These defaults are set before connectCommands, so no handler runs and nothing is written to
    // the settings; Form_Load later replaces them with the stored values.
    Option2->setChecked(true);
    Option3->setChecked(true);
    Option6->setChecked(true);
    Check3->setChecked(true);
    // At this point no hand pointer is loaded yet; loadHandPointer applies the pointers again once
    // it has one.
    applyPointers();
    connectCommands();
    PushButton12->setFocus();
}

Form1::~Form1()
{
    // Applications' ends are not heard once the window is gone; the workbooks they may
    // still need stay, for a later start to remove.
    desktopSpreadsheet_.reset();
    // Each workbook folder still held is told to leave before the map destroys it.
    for (auto& [handed, folder] : handedWorkbooks_)
        folder->leave();
}

void Form1::connectCommands()
{
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton12, &QPushButton::clicked, this, &Form1::PushButton12_Click);
    connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
    connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
    connect(PushButton11, &QPushButton::clicked, this, &Form1::PushButton11_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    // Work that has not named what it is doing keeps the bar's caption.
    const auto showProgress = [this](int percent, const QString& text) {
        // The test is isNull, not isEmpty: a null text keeps the current caption, while an empty
        // but non-null text replaces it with nothing.
        setProgress(percent, text.isNull() ? ProgressBar1->caption() : text);
    };
    connect(&outputProgress_, &ProgressRelay::progressChanged, this, showProgress);
    connect(&controller_, &CountController::progressChanged, this, showProgress);
    connectFileCommands();

    // Only a change the user makes is saved; restoring at start-up writes nothing.
    auto whenSelected = [this](QAbstractButton* control, auto handler) {
        // The handler runs only for the button turned on, so switching a pair of radio buttons
        // saves once, not twice. The case box below has no such test, because both of its states
        // are choices.
        connect(control, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on && !restoring_)
                handler();
        });
    };
    whenSelected(Option1, [this] { onGroupingClicked(); });
    whenSelected(Option2, [this] { onGroupingClicked(); });
    whenSelected(Option5, [this] { onPlacementClicked(); });
    whenSelected(Option6, [this] { onPlacementClicked(); });
    whenSelected(Option3, [this] { onMethodClicked(true); });
    whenSelected(Option4, [this] { onMethodClicked(false); });
    connect(Check3, &QCheckBox::toggled, this, [this] {
        if (!restoring_)
            onCaseClicked();
    });

    connect(&controller_, &CountController::finished, this, &Form1::showCountResult);
}

Grouping Form1::grouping() const
{
    return Option1->isChecked() ? Grouping::SeparateCounts : Grouping::OneCount;
}

Placement Form1::placement() const
{
    return Option5->isChecked() ? Placement::CountBefore : Placement::CountAfter;
}

WordStoreLocation Form1::storeLocation() const
{
    // The common data folder and the program folder holding the template database together locate
    // the word store. Start-up uses it to prepare the database, and a count uses it to find the
    // working database.
    return {services_.commonDataFolder, services_.programFiles.folderOf(kTemplateDatabaseName)};
}

void Form1::setBusy(bool busy)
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

void Form1::applyCommandStates()
{
    // What cannot act while a count or an output runs is shown so, and a run keeps the
    // options of its start. The "?" buttons and the Word note only inform: they stay.
    for (QWidget* control : std::initializer_list<QWidget*>{PushButton12, PushButton6, PushButton7, PushButton3,
                                                             PushButton9, Option1, Option2, Option3, Option4,
                                                             Option5, Option6, Check3})
        control->setEnabled(!busy_);
    // Clear List also waits for a folder import to add its rows.
    PushButton4->setEnabled(!isBusy());
}

// ---- Start-up ---------------------------------------------------------------------

void Form1::Form_Load()
{
    // restoring_ stays true across every step, so the options set below trigger no saves. Because
    // a failing step is only reported and skipped, the flag is still cleared at the end.
    ProcedureTrap trap(reporter_, Procedure::FormLoad);
    restoring_ = true;
    trap.step(100, [&] { loadSkin(); });
    trap.step(102, [&] { loadHandPointer(); });
    trap.step(104, [&] { visitHomePage(); });
    trap.step(106, [&] { recordSamplesIfMissing(); });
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
        ListView1->header()->setStretchLastSection(false);
        ListView1->setColumnWidth(0, twips(kFileListColumnTwips));
    });
    // When a key is missing, the designed default applies: Option2, Option6 and Check3 on.
    trap.step(116, [&] { Option2->setChecked(services_.settings.readBool(key::kOption2, true)); });
    trap.step(118, [&] { Option1->setChecked(services_.settings.readBool(key::kOption1, false)); });
    trap.step(120, [&] { Option6->setChecked(services_.settings.readBool(key::kOption6, true)); });
    trap.step(122, [&] { Option5->setChecked(services_.settings.readBool(key::kOption5, false)); });
    // This runs after grouping and placement are restored, so the results table is built for the
    // stored choices.
    trap.step(124, [&] { ListColumns(); });
    // The value is stored as an integer; any nonzero value counts as checked.
    trap.step(126, [&] { Check3->setChecked(services_.settings.readInt(key::kCheck3, 1) != 0); });
    trap.step(128, [&] { PrepareWordDatabase(storeLocation()); });
    trap.step(130, [&] {
        ProviderPromptAdapter prompt(services_.prompts);
        // providerOk_ must be set here, before the next two steps, because they use it as their
        // defaults: with a working engine Option3 defaults on, otherwise Option4 does.
        providerOk_ = services_.provider ? CheckProvider(true, prompt, *services_.provider)
                                         : CheckProvider(true, prompt);
    });
    trap.step(132, [&] { Option3->setChecked(services_.settings.readBool(key::kOption3, providerOk_)); });
    trap.step(134, [&] { Option4->setChecked(services_.settings.readBool(key::kOption4, !providerOk_)); });
    restoring_ = false;
}

void Form1::loadSkin()
{
    QFile skin(QString::fromStdString(services_.programFiles.locate(kSkinFile).string()));
    // A missing skin file is not a failure; the window keeps its default look. A file that exists
    // but cannot be opened throws, and by then the palette has already been changed.
    if (!skin.exists())
        return;
    // The skin draws on the button-face colour, whatever the widgets had before.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    if (!skin.open(QIODevice::ReadOnly))
        throw Failure(skin.errorString().toStdString());
    setStyleSheet(QString::fromUtf8(skin.readAll()));
}

void Form1::loadHandPointer()
{
    // Without the file the custom look is the arrow.
    handPointer_ = LoadPointerFile(services_.programFiles.locate(kHandPointerFile).string());
    applyPointers();
}

void Form1::visitHomePage()
{
    // Without a draw function the number is 0, which never equals kHomePageDraw, so no visit is
    // made.
    const int drawn = services_.drawVisitNumber ? services_.drawVisitNumber() : 0;
    const QString address = QString::fromUtf8(config::kMakerHomePage);
    // No address configured, no visit.
    if (drawn == kHomePageDraw && !address.isEmpty())
        services_.prompts.openUrl(address);
}

void Form1::ListColumns()
{
    ProcedureTrap trap(reporter_, Procedure::ListColumns);
    // The columns depend on both grouping and placement, so each of their option handlers calls
    // this after saving.
    trap.step(100, [&] { resultsModel_->setTable(ResultsTable(grouping(), placement())); });
    trap.step(102, [&] { applyColumnWidths(); });
}

// ---- Options ----------------------------------------------------------------------

void Form1::onGroupingClicked()
{
    services_.settings.writeBool(key::kOption2, Option2->isChecked());
    services_.settings.writeBool(key::kOption1, Option1->isChecked());
    ListColumns();
}

void Form1::onPlacementClicked()
{
    services_.settings.writeBool(key::kOption5, Option5->isChecked());
    services_.settings.writeBool(key::kOption6, Option6->isChecked());
    ListColumns();
}

void Form1::onMethodClicked(bool accessMethod)
{
    // Choosing the access method without a working engine repeats the provider check, whose result
    // is not kept, and moves the choice back to Option4. restoring_ stops that move from saving
    // through its own handler; the lines below then save the pair as it ends.
    if (accessMethod && !providerOk_) {
        ProviderPromptAdapter prompt(services_.prompts);
        if (services_.provider)
            CheckProvider(false, prompt, *services_.provider);
        else
            CheckProvider(false, prompt);
        restoring_ = true;
        Option4->setChecked(true);
        restoring_ = false;
    }
    services_.settings.writeBool(key::kOption3, Option3->isChecked());
    services_.settings.writeBool(key::kOption4, Option4->isChecked());
}

void Form1::onCaseClicked()
{
    services_.settings.writeInt(key::kCheck3, Check3->isChecked() ? 1 : 0);
}

// ---- File list ----------------------------------------------------------------------

void Form1::addFiles(const std::vector<std::string>& paths)
{
    fileModel_->append(paths);
}

void Form1::PushButton1_Click()
{
    ProcedureTrap trap(reporter_, Procedure::AddFiles);
    std::vector<std::string> chosen;
    trap.step(100, [&] {
        chosen = services_.prompts.openFiles(
            QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"),
            {QStringLiteral("Text Files (*.txt)"), QStringLiteral("HTML Files (*.htm *.html)"),
             QStringLiteral("All Files (*)")});
    });
    // Cancelling the dialog yields no paths, and nothing is added.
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

void Form1::PushButton4_Click()
{
    // isBusy also covers a running folder import, matching the state that applyCommandStates gives
    // this button.
    if (isBusy())
        return;
    ProcedureTrap trap(reporter_, Procedure::ClearList);
    trap.step(100, [&] { fileModel_->clear(); });
}

// ---- Counting run -----------------------------------------------------------------

void Form1::PushButton12_Click()
{
    // A click while a count runs is ignored.
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::StartCounting);
    bool empty = false;
    // For an empty list the window only shows a message; the controls never became busy, so there
    // is nothing to undo.
    trap.step(100, [&] { empty = fileModel_->rowCount() <= 0; });
    if (empty) {
        services_.prompts.message(QString::fromLatin1(messages::kNoFilesAdded));
        return;
    }
    trap.step(102, [&] { setBusy(true); });
    // The columns are rebuilt before the run, so the table matches the options the run starts
    // with.
    trap.step(104, [&] { ListColumns(); });
    bool count = true;
    std::optional<std::filesystem::path> database;
    // There are three outcomes. Option3 with a working engine passes the working database. Option3
    // without the engine, or Option4, passes none. With neither button checked, nothing is
    // counted.
    trap.step(106, [&] {
        if (Option3->isChecked()) {
            // Without the engine the text method runs instead, silently.
            if (providerOk_)
                database = storeLocation().workingDatabase();
        } else if (!Option4->isChecked()) {
            count = false;
        }
    });
    if (!count) {
        // Skipping the count still ends through finishCount, so busy is cleared and Done is shown,
        // as after a real count.
        finishCount();
        return;
    }
    CountRequest request;
    request.files = fileModel_->paths();
    request.options = {grouping(), placement(), Check3->isChecked()};
    // The result comes back through the controller's finished signal, which showCountResult
    // handles.
    controller_.start(std::move(request), std::move(database));
}

void Form1::showCountResult()
{
    resultsModel_->setTable(controller_.takeResult());
    // The new table brings its own columns, so the widths are applied again.
    applyColumnWidths();
    finishCount();
}

void Form1::finishCount()
{
    // This uses the StartCounting procedure, with step numbers that continue from
    // PushButton12_Click's, so a failure here is reported as part of the same run.
    ProcedureTrap trap(reporter_, Procedure::StartCounting);
    trap.step(108, [&] { setBusy(false); });
    trap.step(110, [&] { ProgressBar1->setValue(0); });
    trap.step(112, [&] { ProgressBar1->setCaption(QString::fromLatin1(messages::kProgressBarResting)); });
    trap.step(114, [&] { services_.prompts.message(QString::fromLatin1(messages::kDone)); });
    trap.step(116, [&] { ListView2->setEnabled(true); });
    // The signal is emitted only after the Done message has been shown, once the window is idle
    // again.
    emit countFinished();
}

void Form1::PushButton9_Click()
{
    // Only a count blocks this; a folder import adds rows to the file list, not to the results.
    if (busy_)
        return;
    ProcedureTrap trap(reporter_, Procedure::ClearResults);
    trap.step(100, [&] { resultsModel_->clearRows(); });
}

// ---- Explanations -----------------------------------------------------------------

void Form1::PushButton10_Click()
{
    ProcedureTrap trap(reporter_, Procedure::ExplainMethods);
    trap.step(100, [&] { services_.prompts.message(BoxText(messages::ExplainMethods())); });
}

void Form1::PushButton11_Click()
{
    ProcedureTrap trap(reporter_, Procedure::ExplainPlacement);
    trap.step(100, [&] { services_.prompts.message(BoxText(messages::ExplainPlacement())); });
}

void Form1::PushButton2_Click()
{
    ProcedureTrap trap(reporter_, Procedure::WordDocuments);
    const std::string address = config::kWordDocumentsProductPage;
    bool open = false;
    trap.step(100, [&] { open = services_.prompts.question(BoxText(messages::WordDocumentsNote(address))); });
    // If the user declines the question, nothing is opened.
    if (!open)
        return;
    trap.step(102, [&] {
        // A false return from openUrl becomes a Failure, so the trap reports which address could
        // not be opened.
        if (!services_.prompts.openUrl(QString::fromStdString(address)))
            throw Failure("The system could not open " + address);
    });
}

// ---- Closing ------------------------------------------------------------------------

void Form1::closeEvent(QCloseEvent* event)
{
    // The run stops at its next check, a fraction of a second away whatever it reads,
    // and the database keeps its last whole state; an export stops between rows, a
    // save finishes its file.
    constexpr std::chrono::milliseconds kCountStopPatience{500};
    // stop gives the count up to 500 ms; a false result is recorded for countLeftRunning().
    countLeftRunning_ = !controller_.stop(kCountStopPatience);
    outputWorker_.stop();
    folderScans_.stop();
    // The close is always accepted; running work cannot refuse it.
    event->accept();
}

}  // namespace quorvane
