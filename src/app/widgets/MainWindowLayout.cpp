// The window's controls and their arrangement. Sizes are the original design's, in
// twips, turned into pixels for this screen; layouts let both lists take up what
// the window gains when it grows.
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "CaptionProgressBar.h"
#include "ColumnFit.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "FindBar.h"
#include "MainWindow.h"
#include "Messages.h"
#include "ResultsModel.h"

namespace quorvane {
namespace {

namespace key = settings_key;

// Every size constant here is in twips and goes through twips() before reaching a widget, so the
// design scales with the screen's logical DPI.
constexpr int kMargin = 120;       // around the window and between its two columns
constexpr int kColumnWidth = 7800; // each of the two columns
// Also the progress bar's minimum height, so the bar lines up with the button rows beside it.
constexpr int kButtonHeight = 405;
// Used both as the vertical gap inside the two-by-two button grids and as the spacing between
// items in each column.
constexpr int kRowGap = 105;

constexpr const char* kFileListTip =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of window "
    "to reveal full names.";
constexpr const char* kResultsTip =
    "Double-click item to remove it. Move | line to right and out of window to reveal full names.";

// The default of QTreeView serves the results list, while the file list passes FileListView; View
// must be a QTreeView or derive from it, since header(), setRootIsDecorated() and the other calls
// below are QTreeView members.
template <class View = QTreeView>
View* MakeReportList(const char* name, const char* tip, QWidget* parent)
{
    auto* list = new View(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(QString::fromUtf8(tip));
    // No root decoration and no expanding turn the tree view into a flat, multi-column list of
    // rows.
    list->setRootIsDecorated(false);
    // With uniform row heights the view can skip measuring each row, which matters for long result
    // tables.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setItemsExpandable(false);
    list->setAlternatingRowColors(true);
    // One selected row at a time, no editing: the double-click and Delete handlers remove exactly
    // the one selected row.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns keep their order, so the widths that ColumnFit sets and the settings store always
    // belong to the same positions.
    list->header()->setSectionsMovable(false);
    // Long paths keep their file's name in sight; the tip shows them whole.
    list->setTextElideMode(Qt::ElideMiddle);
    return list;
}

}  // namespace

// There are 1440 twips to an inch; at 96 dpi, 6000 twips gives 6000 * 96 / 1440 = 400 px, and the
// + 0.5 rounds non-negative values to the nearest pixel. Without a screen yet, 96 dpi is assumed.
int MainWindow::twips(int value) const
{
    const QScreen* screen = this->screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(value * dpi / 1440.0 + 0.5);
}

// Called from the constructor before any other member touches a control; every control and layout
// pointer used elsewhere in the window is set here, and any used earlier would still be null.
void MainWindow::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Background"));
    setCentralWidget(central);

    // Each control gets the object name it was designed with ("PushButton12"), a stable
    // identifier that style sheets and tests find it by; the code calls it by its use.
    auto button = [&](QPushButton*& slot, const char* name, const char* caption, QWidget* parent) {
        // The slot is taken by reference so the named member itself receives the new widget;
        // autoDefault is off so focusing a button does not make it the default one.
        slot = new QPushButton(QString::fromUtf8(caption), parent);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setMinimumHeight(twips(kButtonHeight));
        slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        slot->setAutoDefault(false);
        return slot;
    };
    auto option = [&](QRadioButton*& slot, const char* name, const char* caption, QWidget* parent) {
        slot = new QRadioButton(QString::fromUtf8(caption), parent);
        slot->setObjectName(QString::fromLatin1(name));
        return slot;
    };
    // Frames have a fixed vertical policy, so any height the window gains goes to the two lists,
    // which carry stretch 1.
    auto frame = [&](QGroupBox*& slot, const char* name, const char* caption, int height) {
        slot = new QGroupBox(QString::fromUtf8(caption), central);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setMinimumHeight(twips(height));
        slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return slot;
    };
    // The first two widgets form the top row and the last two the bottom row; equal column stretch
    // keeps both buttons of a row the same width.
    auto buttonGrid = [&](QWidget* a, QWidget* b, QWidget* c, QWidget* d) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(twips(kMargin));
        grid->setVerticalSpacing(twips(kRowGap));
        grid->addWidget(a, 0, 0);
        grid->addWidget(b, 0, 1);
        grid->addWidget(c, 1, 0);
        grid->addWidget(d, 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    // Two option buttons, with the "?" button at the right of the frame when there is one.
    auto framed = [&](QGroupBox* box, QWidget* first, QWidget* second, QPushButton* help) {
        // Constructing the grid with the box installs it as the box's layout.
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(twips(240), twips(60), twips(240), twips(60));
        grid->setVerticalSpacing(twips(60));
        grid->addWidget(first, 0, 0);
        // The case frame passes no second control, so that row stays empty.
        if (second)
            grid->addWidget(second, 1, 0);
        grid->setColumnStretch(0, 1);
        if (help) {
            // The width is at least the button's height hint, so the "?" button stays roughly
            // square; 360 twips is 24 px at 96 dpi.
            help->setFixedWidth(std::max(twips(360), help->sizeHint().height()));
            help->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            grid->addWidget(help, 0, 1, Qt::AlignTop | Qt::AlignRight);
        }
    };

    // Left column: the file list, its commands and the options.
    fileListView = MakeReportList<FileListView>("ListView1", kFileListTip, central);
    fileListView->setModel(fileModel_);
    fileListView->setMinimumHeight(twips(1575));
    // ColumnFit is given the designed column width to fit the list's columns into.
    fileListColumns = new ColumnFit(*fileListView, twips(kColumnWidth));
    button(addFilesButton, "PushButton1", "Add File(s)", central);
    button(addFolderButton, "PushButton5", "Add All File(s) In Folder", central);
    button(clearListButton, "PushButton4", "Clear List", central);
    button(loadSamplesButton, "PushButton8", "Load Sample/Example Files", central);

    frame(groupingFrame, "Frame1", "Options", 1110);
    // The order passed to framed() sets the rows, not the object names: "Option2" sits above
    // "Option1".
    option(oneCountOption, "Option2", "Give one count for all files", groupingFrame);
    option(separateCountsOption, "Option1", "Give separate counts for each file", groupingFrame);
    framed(groupingFrame, oneCountOption, separateCountsOption, nullptr);

    frame(methodFrame, "Frame3", "Processing Speed Option", 1020);
    option(databaseMethodOption, "Option3", "MS Access Method (faster)", methodFrame);
    option(inMemoryMethodOption, "Option4", "Regular Text Method (slower)", methodFrame);
    button(explainMethodsButton, "PushButton10", "?", methodFrame);
    framed(methodFrame, databaseMethodOption, inMemoryMethodOption, explainMethodsButton);

    frame(caseFrame, "Frame4", "Case Option", 705);
    ignoreCaseBox = new QCheckBox(QStringLiteral("Ignore letter case when considering duplicates"), caseFrame);
    ignoreCaseBox->setObjectName(QStringLiteral("Check3"));
    framed(caseFrame, ignoreCaseBox, nullptr, nullptr);

    frame(placementFrame, "Frame5", "Count Placement Option", 1020);
    option(countAfterOption, "Option6", "Show count after words", placementFrame);
    option(countBeforeOption, "Option5", "Show count before words", placementFrame);
    button(explainPlacementButton, "PushButton11", "?", placementFrame);
    framed(placementFrame, countAfterOption, countBeforeOption, explainPlacementButton);

    // Only the file list stretches within the left column; the button grid and frames keep their
    // heights.
    auto* left = new QVBoxLayout;
    left->setSpacing(twips(kRowGap));
    left->addWidget(fileListView, 1);
    left->addLayout(buttonGrid(addFilesButton, addFolderButton, clearListButton, loadSamplesButton));
    left->addWidget(groupingFrame);
    left->addWidget(methodFrame);
    left->addWidget(caseFrame);
    left->addWidget(placementFrame);

    // Right column: the count, the results and what can be done with them.
    button(startButton, "PushButton12", "Start Counting Frequency", central);
    resultsList = MakeReportList("ListView2", kResultsTip, central);
    resultsList->setModel(resultsModel_);
    resultsList->setMinimumHeight(twips(3735));
    resultsColumns = new ColumnFit(*resultsList, twips(kColumnWidth));
    findBar = new FindBar(central);
    // Hidden until it is opened; applyCommandStates reads isHidden() to decide whether Close Find
    // is enabled.
    findBar->hide();
    button(saveTextButton, "PushButton6", "Save Results As Text File", central);
    button(spreadsheetButton, "PushButton7", "Save Results As Excel File", central);
    button(copyButton, "PushButton3", "Copy Results To Clipboard", central);
    button(clearResultsButton, "PushButton9", "Clear Results", central);
    frame(additionalSoftwareFrame, "Frame2", "Additional Software", 880);
    button(wordDocumentsButton, "PushButton2", "Count Word Frequency In MS Word Docs", additionalSoftwareFrame);
    {
        auto* inner = new QVBoxLayout(additionalSoftwareFrame);
        inner->setContentsMargins(twips(240), twips(60), twips(240), twips(60));
        inner->addWidget(wordDocumentsButton);
    }
    progressBar = new CaptionProgressBar(central);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(true);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setMinimumHeight(twips(kButtonHeight));
    progressBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // setProgress uses progressBar, so this call must follow the bar's creation; the range set
    // just above matches the 0 to 100 clamp there.
    setProgress(0, QString::fromLatin1(messages::kProgressBarResting));

    auto* right = new QVBoxLayout;
    right->setSpacing(twips(kRowGap));
    right->addWidget(startButton);
    right->addWidget(resultsList, 1);
    right->addWidget(findBar);
    right->addLayout(buttonGrid(saveTextButton, spreadsheetButton, copyButton, clearResultsButton));
    right->addWidget(additionalSoftwareFrame);
    right->addWidget(progressBar);

    // Passing central installs this as its layout; equal stretch lets both columns share any width
    // the window gains.
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(twips(kMargin), twips(kMargin), twips(kMargin), twips(kMargin));
    columns->setSpacing(twips(kMargin));
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Keyboard order follows the two columns, top to bottom.
    QWidget* order[] = {fileListView,         addFilesButton,       addFolderButton,      clearListButton,
                        loadSamplesButton,    oneCountOption,       separateCountsOption, databaseMethodOption,
                        inMemoryMethodOption, explainMethodsButton, ignoreCaseBox,        countAfterOption,
                        countBeforeOption,    explainPlacementButton, startButton,        resultsList,
                        findBar,              saveTextButton,       spreadsheetButton,    copyButton,           clearResultsButton,
                        wordDocumentsButton};
    // setTabOrder chains neighbouring pairs, so the loop starts at 1 and links each widget to the
    // one before it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // 2 * 7800 + 3 * 120 = 15960 twips wide by 6990 high, which is 1064 by 466 px at 96 dpi.
    const QSize designed(twips(2 * kColumnWidth + 3 * kMargin), twips(6990));
    // The layout's size hint becomes the floor, and the designed size is only ever enlarged to
    // meet it.
    setMinimumSize(minimumSizeHint());
    resize(designed.expandedTo(minimumSizeHint()));
}

// The results list's columns as the user left them for these options, else as designed.
void MainWindow::applyColumnWidths()
{
    // Before the key moves to the new options, the widths now shown are stored under the old key,
    // so each grouping and placement pair keeps what the user gave it; with no key yet nothing is
    // stored.
    if (resultsWidthsKey_)
        resultsWidths_[resultsWidthsKey_] = resultsColumns->widths();
    const CountOptions options = countOptions();
    const bool before = options.placement == Placement::CountBefore;
    if (options.grouping == Grouping::SeparateCounts)
        resultsWidthsKey_ = before ? key::kSeparateBeforeWidths : key::kSeparateAfterWidths;
    else
        resultsWidthsKey_ = before ? key::kOneCountBeforeWidths : key::kOneCountAfterWidths;
    const auto& columns = resultsModel_->table().columns();
    // operator[] makes an empty entry for a key not seen yet; any size that does not match the
    // table's columns, empty included, falls back to the designed widths. The table must already
    // hold the new columns, as resetResults ensures by setting it first.
    std::vector<int> widths = resultsWidths_[resultsWidthsKey_];
    if (widths.size() != columns.size()) {
        widths.clear();
        for (const ResultColumn& column : columns)
            widths.push_back(twips(column.widthTwips));
    }
    resultsColumns->setWidths(std::move(widths));
}

void MainWindow::restorePlacement()
{
    const Settings& settings = services_.settings;
    // Only a single saved width is taken, since the file list has one column; otherwise the width
    // set at start-up stays.
    if (const std::vector<int> widths = settings.readNumbers(key::kFileListWidths); widths.size() == 1)
        fileListColumns->setWidths(widths);
    for (const char* widthsKey : {key::kOneCountAfterWidths, key::kOneCountBeforeWidths, key::kSeparateAfterWidths,
                                  key::kSeparateBeforeWidths}) {
        // An empty read leaves the key absent, so those options get designed widths.
        if (const std::vector<int> widths = settings.readNumbers(widthsKey); !widths.empty())
            resultsWidths_[widthsKey] = widths;
    }
    // Clearing the key stops applyColumnWidths from writing the widths now shown over the ones
    // just restored.
    resultsWidthsKey_ = nullptr;
    applyColumnWidths();
    const std::vector<int> geometry = settings.readNumbers(key::kWindowGeometry);
    // Geometry is x, y, width, height; any other count is ignored.
    if (geometry.size() == 4) {
        // A saved size smaller than the layout's minimum is enlarged to it.
        resize(QSize(geometry[2], geometry[3]).expandedTo(minimumSize()));
        // Only onto a screen that is there now.
        const QPoint topLeft(geometry[0], geometry[1]);
        if (QGuiApplication::screenAt(topLeft))
            move(topLeft);
    }
    // A missing or unreadable value counts as not maximized.
    if (ParseBoolSetting(settings.readText(key::kWindowMaximized, {})).value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::savePlacement()
{
    Settings& settings = services_.settings;
    const bool maximized = isMaximized();
    settings.writeBool(key::kWindowMaximized, maximized);
    // A maximized window leaves the last normal geometry in place, so restoring it does not take
    // the maximized size as the normal one.
    if (!maximized)
        settings.writeNumbers(key::kWindowGeometry, {x(), y(), width(), height()});
    settings.writeNumbers(key::kFileListWidths, fileListColumns->widths());
    // Stores the current options' widths the same way applyColumnWidths does, then writes every
    // key restored or visited during this run.
    if (resultsWidthsKey_)
        resultsWidths_[resultsWidthsKey_] = resultsColumns->widths();
    for (const auto& [widthsKey, widths] : resultsWidths_)
        settings.writeNumbers(widthsKey.c_str(), widths);
}

// Runs from the constructor before the hand pointer is loaded, giving the arrow, and again after
// loading and whenever busy or importing changes.
void MainWindow::applyPointers()
{
    // While a run shows the wait pointer, the hover rules leave it alone.
    const QCursor hand = handPointer_.value_or(QCursor(Qt::ArrowCursor));
    for (QPushButton* b : {addFilesButton, wordDocumentsButton, copyButton, clearListButton, addFolderButton,
                           saveTextButton, spreadsheetButton, loadSamplesButton, clearResultsButton,
                           explainMethodsButton, explainPlacementButton, startButton}) {
        // isBusy() also counts a folder import, not only busy_.
        if (isBusy())
            b->unsetCursor();
        else
            b->setCursor(hand);
    }
    // Children without a cursor of their own take the central widget's, which is why the buttons
    // unset theirs while busy.
    centralWidget()->setCursor(isBusy() ? Qt::WaitCursor : Qt::ArrowCursor);
}

void MainWindow::setProgress(int percent, const QString& caption)
{
    // A bar without a range shows itself busy.
    if (percent == kProgressUnknown) {
        // kProgressUnknown gives a range of 0 to 0, which Qt draws as an indeterminate bar.
        progressBar->setRange(0, 0);
    } else {
        progressBar->setRange(0, 100);
        // Out-of-range values are pinned: 130 shows as 100 and -5 as 0.
        progressBar->setValue(std::clamp(percent, 0, 100));
    }
    progressBar->setCaption(caption);
}

}  // namespace quorvane
