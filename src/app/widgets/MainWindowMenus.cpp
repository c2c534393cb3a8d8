// The menu bar: one action per command, the same one its button and its shortcut run,
// so a command behaves alike however it is given, and the busy rules reach it in one
// place (applyCommandStates).
#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "FileListCommands.h"
#include "MainWindow.h"

namespace quorvane {

// Adds one menu item with the given label, object name and shortcut. When a button is passed,
// clicking it triggers the action, and the action's enabled state is copied to the button. Enable
// or disable the action, not the button, or the two fall out of step.
QAction* MainWindow::addCommand(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut,
                                QPushButton* button)
{
    // The label is read as UTF-8 so characters such as "…" show as written; the object name is
    // read as Latin-1.
    auto* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    if (button) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    }
    return action;
}

// An option as a checkable item: checking it chooses `option`, clearing it chooses
// `other` (for the case box, which has no other, it clears the box). Either way the
// option's control is clicked, so the same handler saves the choice.
QAction* MainWindow::addOptionCommand(QMenu* menu, const char* name, QAbstractButton* option,
                                      QAbstractButton* other)
{
    // The control's own text becomes the menu label, so its mnemonic carries over. The empty
    // sequence leaves the item without a shortcut.
    QAction* action = addCommand(menu, name, option->text().toUtf8().constData(), {});
    action->setCheckable(true);
    action->setChecked(option->isChecked());
    // Example: ticking "ignoreCaseAction" gives checked true, and the box is clicked only if not
    // already ticked. Clearing it gives checked false with no other, so the box is clicked to
    // clear. Clearing "separateCountsAction" clicks oneCountOption unless that is already chosen.
    connect(action, &QAction::triggered, this, [option, other](bool checked) {
        if (checked || !other) {
            if (option->isChecked() != checked)
                option->click();
        } else if (!other->isChecked()) {
            other->click();
        }
    });
    // Every change to the control, from the window or from the handler above, sets the tick, so
    // the item always shows the control's state.
    connect(option, &QAbstractButton::toggled, action, &QAction::setChecked);
    optionActions.push_back(action);
    return action;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    addFilesAction = addCommand(file, "addFilesAction", "&Add File(s)…", QKeySequence(Qt::CTRL | Qt::Key_O),
                                addFilesButton);
    addFolderAction = addCommand(file, "addFolderAction", "Add All File(s) In &Folder…", {}, addFolderButton);
    loadSamplesAction = addCommand(file, "loadSamplesAction", "&Load Sample/Example Files", {}, loadSamplesButton);
    file->addSeparator();
    saveTextAction = addCommand(file, "saveTextAction", "&Save Results As Text File…",
                                QKeySequence(Qt::CTRL | Qt::Key_S), saveTextButton);
    spreadsheetAction = addCommand(file, "spreadsheetAction", "Save Results As &Excel File", {}, spreadsheetButton);
    exportAction = addCommand(file, "exportAction", "E&xport Results…", {});
    file->addSeparator();
    quitAction = addCommand(file, "quitAction", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    copyAction = addCommand(edit, "copyAction", "&Copy Results To Clipboard", {}, copyButton);
    findAction = addCommand(edit, "findAction", "&Find…", QKeySequence(Qt::CTRL | Qt::Key_F));
    edit->addSeparator();
    markAllAction = addCommand(edit, "markAllAction", "&Mark All", {});
    unmarkAllAction = addCommand(edit, "unmarkAllAction", "&Unmark All", {});
    edit->addSeparator();
    clearListAction = addCommand(edit, "clearListAction", "Clear &List", {}, clearListButton);
    clearResultsAction = addCommand(edit, "clearResultsAction", "Clear &Results", {}, clearResultsButton);

    QMenu* count = bar->addMenu(QStringLiteral("&Count"));
    startAction = addCommand(count, "startAction", "&Start Counting Frequency", QKeySequence(Qt::Key_F5), startButton);
    // Stop shares Esc with closeFindAction below. Qt treats two enabled actions on one key as
    // ambiguous and runs neither, so only one of them may be enabled at a time.
    stopAction = addCommand(count, "stopAction", "S&top", QKeySequence(Qt::Key_Escape));
    // Esc also closes the find bar, wherever the focus is; never while Stop can be given.
    closeFindAction = new QAction(this);
    closeFindAction->setObjectName(QStringLiteral("closeFindAction"));
    closeFindAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // The action is added to the window rather than to a menu, so it has no menu entry but its
    // shortcut works wherever the focus is in the window.
    addAction(closeFindAction);
    count->addSeparator();
    addOptionCommand(count, "separateCountsAction", separateCountsOption, oneCountOption);
    addOptionCommand(count, "databaseMethodAction", databaseMethodOption, inMemoryMethodOption);
    addOptionCommand(count, "ignoreCaseAction", ignoreCaseBox, nullptr);
    addOptionCommand(count, "countBeforeAction", countBeforeOption, countAfterOption);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    originalOrderAction = addCommand(view, "originalOrderAction", "&Original Order", {});
    // A header click from the keyboard.
    for (int column = 0; column < 3; ++column) {
        // For column 0 this gives the label "Sort By Column &1", the name "sortByColumn1Action"
        // and Ctrl+1, because Qt::Key_1 to Key_3 are consecutive codes.
        const std::string text = "Sort By Column &" + std::to_string(column + 1);
        const std::string name = "sortByColumn" + std::to_string(column + 1) + "Action";
        // The strings only need to outlive this call, since addCommand copies the text and name
        // into QStrings.
        QAction* sort = addCommand(view, name.c_str(), text.c_str(), QKeySequence(Qt::CTRL | (Qt::Key_1 + column)));
        // column is captured by value, so each item sorts its own column. Pressing the same item
        // again steps through ascending, descending and the count's order.
        connect(sort, &QAction::triggered, this, [this, column] { sortByColumn(column); });
        sortActions.push_back(sort);
    }
    buildCountChoiceMenus(count, view);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    explainMethodsAction = addCommand(help, "explainMethodsAction", "About The &Processing Speed Option", {},
                                      explainMethodsButton);
    explainPlacementAction = addCommand(help, "explainPlacementAction", "About The Count &Placement Option", {},
                                        explainPlacementButton);
    help->addSeparator();
    aboutAction = addCommand(help, "aboutAction", "&About Quorvane", {});

    // The file-list commands are connected to fileCommands_ directly rather than to a MainWindow
    // slot.
    FileListCommands* files = &fileCommands_;
    connect(addFilesAction, &QAction::triggered, files, &FileListCommands::addChosenFiles);
    connect(addFolderAction, &QAction::triggered, files, &FileListCommands::addFolder);
    connect(loadSamplesAction, &QAction::triggered, files, &FileListCommands::loadSamples);
    connect(saveTextAction, &QAction::triggered, this, &MainWindow::saveResultsAsText);
    connect(spreadsheetAction, &QAction::triggered, this, &MainWindow::openResultsInSpreadsheet);
    connect(exportAction, &QAction::triggered, this, &MainWindow::exportResults);
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(copyAction, &QAction::triggered, this, &MainWindow::copyResults);
    connect(findAction, &QAction::triggered, this, &MainWindow::openFindBar);
    // markAllRows does nothing while the window is busy, so these items have no effect during a
    // count.
    connect(markAllAction, &QAction::triggered, this, [this] { markAllRows(true); });
    connect(unmarkAllAction, &QAction::triggered, this, [this] { markAllRows(false); });
    connect(clearListAction, &QAction::triggered, files, &FileListCommands::clearList);
    connect(clearResultsAction, &QAction::triggered, this, &MainWindow::clearResults);
    connect(startAction, &QAction::triggered, this, &MainWindow::startCounting);
    connect(stopAction, &QAction::triggered, this, &MainWindow::stopCounting);
    connect(closeFindAction, &QAction::triggered, this, &MainWindow::closeFindBar);
    connect(originalOrderAction, &QAction::triggered, this, &MainWindow::showOriginalOrder);
    connect(explainMethodsAction, &QAction::triggered, this, &MainWindow::explainMethods);
    connect(explainPlacementAction, &QAction::triggered, this, &MainWindow::explainPlacement);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    // No count is running and the find bar is closed at start, so both Esc actions begin disabled
    // and Esc is not ambiguous.
    stopAction->setEnabled(false);
    closeFindAction->setEnabled(false);
}

}  // namespace quorvane
