// The count's further choices in the Count and View menus: a stop-word list, word
// sequences, the share and range columns; and the windows that show more of a count.
// Each choice is kept in the settings; with none made, a count is as it always was.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <filesystem>

#include "CaptionProgressBar.h"
#include "ChartWindow.h"
#include "DisplayText.h"
#include "InputReportWindow.h"
#include "MainWindow.h"
#include "Messages.h"
#include "ProductConfig.h"
#include "ResultsModel.h"

namespace quorvane {
namespace {

namespace key = settings_key;

QAction* AddCheckable(QMenu* menu, const char* name, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    return action;
}

}  // namespace

void MainWindow::buildCountChoiceMenus(QMenu* count, QMenu* view)
{
    count->addSeparator();
    useStopWordsAction = AddCheckable(count, "useStopWordsAction", "Use Stop &Words");
    chooseStopWordsAction = addCommand(count, "chooseStopWordsAction", "Choose Stop-Word &List…", {});
    QMenu* units = count->addMenu(QStringLiteral("C&ount"));
    units->setObjectName(QStringLiteral("sequenceMenu"));
    auto* unitGroup = new QActionGroup(this);
    const char* unitNames[] = {"singleWordsAction", "wordPairsAction", "wordTriplesAction"};
    const char* unitTexts[] = {"Single &Words", "&Pairs of Words", "&Triples of Words"};
    for (unsigned length = 1; length <= 3; ++length) {
        QAction* unit = AddCheckable(units, unitNames[length - 1], unitTexts[length - 1]);
        unitGroup->addAction(unit);
        connect(unit, &QAction::triggered, this, [this, length] { sequenceChosen(length); });
        sequenceActions.push_back(unit);
    }
    sequenceActions.front()->setChecked(true);

    view->addSeparator();
    shareAction = AddCheckable(view, "shareAction", "&Share Columns");
    rangeAction = AddCheckable(view, "rangeAction", "&Range Column");
    view->addSeparator();
    chartAction = addCommand(view, "chartAction", "&Chart", {});
    inputReportAction = addCommand(view, "inputReportAction", "&Input Report", {});

    // `triggered` comes from the user only, so restoring the choices writes nothing.
    connect(useStopWordsAction, &QAction::triggered, this, &MainWindow::useStopWordsChosen);
    connect(chooseStopWordsAction, &QAction::triggered, this, &MainWindow::chooseStopWordsList);
    connect(shareAction, &QAction::triggered, this, &MainWindow::shownColumnsChosen);
    connect(rangeAction, &QAction::triggered, this, &MainWindow::shownColumnsChosen);
    connect(chartAction, &QAction::triggered, this, &MainWindow::showChart);
    connect(inputReportAction, &QAction::triggered, this, &MainWindow::showInputReport);
}

void MainWindow::restoreCountChoices()
{
    Settings& settings = services_.settings;
    stopWordsFile_ = settings.readBytes(key::kStopWordsFile).value_or(std::string());
    useStopWordsAction->setChecked(settings.readBool(key::kUseStopWords, false) && !stopWordsFile_.empty());
    const int length = settings.readInt(key::kSequenceLength, 1);
    sequenceActions[static_cast<std::size_t>(length >= 1 && length <= 3 ? length - 1 : 0)]->setChecked(true);
    shareAction->setChecked(settings.readBool(key::kShowShare, false));
    rangeAction->setChecked(settings.readBool(key::kShowRange, false));
    showStopWordsInTitle();
}

// Turning the list on before one was chosen asks for one; without one it stays off.
void MainWindow::useStopWordsChosen(bool on)
{
    if (on && stopWordsFile_.empty()) {
        chooseStopWordsList();
        return;
    }
    services_.settings.writeBool(key::kUseStopWords, on);
    showStopWordsInTitle();
}

void MainWindow::chooseStopWordsList()
{
    if (busy_)
        return;
    const std::vector<std::string> chosen = services_.prompts.openFiles(
        QString::fromLatin1(messages::kChooseStopWordsTitle),
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")});
    if (chosen.empty()) {
        useStopWordsAction->setChecked(!stopWordsFile_.empty() && useStopWordsAction->isChecked());
        return;
    }
    stopWordsFile_ = chosen.front();
    services_.settings.writeBytes(key::kStopWordsFile, stopWordsFile_);
    // A list is chosen to be used.
    useStopWordsAction->setChecked(true);
    services_.settings.writeBool(key::kUseStopWords, true);
    showStopWordsInTitle();
}

void MainWindow::showStopWordsInTitle()
{
    const std::string title = config::kProductName;
    if (!useStopWordsAction->isChecked()) {
        setWindowTitle(QString::fromUtf8(title));
        return;
    }
    const std::string name = DisplayText(std::filesystem::path(stopWordsFile_).filename().string());
    setWindowTitle(QString::fromStdString(messages::TitleWithStopWords(title, name)));
}

// One box says why, in place of "Done."; the list stays empty and the bar at rest.
void MainWindow::reportUnreadableStopWords(const QString& reason)
{
    counting_ = false;
    setBusy(false);
    setProgress(0, QString::fromLatin1(messages::kProgressBarResting));
    services_.prompts.message(BoxText(messages::StopWordsUnreadable(reason.toStdString())));
}

void MainWindow::sequenceChosen(unsigned length)
{
    services_.settings.writeInt(key::kSequenceLength, static_cast<int>(length));
}

// The columns come from the count: a list that holds rows keeps them until the next
// one, and says so; an empty list shows the new columns at once.
void MainWindow::shownColumnsChosen()
{
    services_.settings.writeBool(key::kShowShare, shareAction->isChecked());
    services_.settings.writeBool(key::kShowRange, rangeAction->isChecked());
    if (resultsModel_->table().allRowCount() == 0)
        resetResults();
    else
        setProgress(0, QString::fromLatin1(messages::kColumnsAtNextCount));
}

void MainWindow::showChart()
{
    ChartWindow::showFor(*resultsModel_, services_.prompts, this);
}

void MainWindow::showInputReport()
{
    InputReportWindow::showFor(lastInputs_, services_.prompts, this);
}

}  // namespace quorvane
