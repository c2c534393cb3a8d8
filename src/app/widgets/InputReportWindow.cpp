/*
 * Shows the input report in a top-level window of its own. The window holds a summary line, Copy
 * and Save buttons, and a multi-selection tree view over an InputReportModel. showFor reuses the
 * owner's existing window or makes one, then loads the report. setReport refreshes the model, the
 * summary, the button states and the column widths in one pass. Copy and Save both produce their
 * output from the model's copy of the report.
 */
#include "InputReportWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "InputReportFile.h"
#include "InputReportMessages.h"
#include "InputReportModel.h"
#include "InputReportTable.h"
#include "Prompts.h"
#include "PromptedSave.h"

namespace quorvane {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// Wide columns (a path, how an encoding was found) get at most this many characters
// before they are cut short in the middle; the tip and a wider column show the rest.
constexpr int kWidestColumn = 48;

}  // namespace

InputReportWindow* InputReportWindow::showFor(const InputReport& report, Prompts& prompts, QWidget* owner)
{
    // Looks only at the owner's direct children, so each owner has at most one window and repeated
    // calls replace its report.
    auto* window = owner->findChild<InputReportWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new InputReportWindow(prompts, owner);
    window->setReport(report);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

InputReportWindow::InputReportWindow(Prompts& prompts, QWidget* owner)
    : QWidget(owner, Qt::Window), prompts_(prompts), model_(new InputReportModel(this))
{
    setObjectName(QStringLiteral("InputReportWindow"));
    setWindowTitle(Text(messages::kInputReportTitle));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("InputReportSummary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    table_ = new QTreeView(this);
    table_->setObjectName(QStringLiteral("InputReportTable"));
    table_->setModel(model_);
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setAllColumnsShowFocus(true);
    table_->setAlternatingRowColors(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A long path keeps its file's name in sight.
    table_->setTextElideMode(Qt::ElideMiddle);

    copyButton_ = new QPushButton(Text(messages::kInputReportCopy), this);
    copyButton_->setObjectName(QStringLiteral("InputReportCopy"));
    saveButton_ = new QPushButton(Text(messages::kInputReportSave), this);
    saveButton_->setObjectName(QStringLiteral("InputReportSave"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(summary_, 1);
    controls->addWidget(copyButton_);
    controls->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(table_, 1);

    connect(copyButton_, &QPushButton::clicked, this, &InputReportWindow::copy);
    connect(saveButton_, &QPushButton::clicked, this, &InputReportWindow::save);

    const int line = fontMetrics().height();
    // 80 by 24 text lines; for example, a 16 px line gives 1280 × 384. The size is then bounded to
    // the available screen area.
    QSize size(80 * line, 24 * line);
    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    // Starts empty, so the summary shows the empty text and both buttons are disabled.
    setReport({});
}

void InputReportWindow::setReport(InputReport report)
{
    model_->setReport(std::move(report));
    const InputReport& shown = model_->report();
    std::uint64_t words = 0;
    std::size_t withoutWords = 0;
    // Totals the words over all rows and counts the rows that have a note.
    for (int row = 0; row < model_->rowCount(); ++row) {
        words += shown[static_cast<std::size_t>(row)].words;
        withoutWords += model_->hasNote(row) ? 1 : 0;
    }
    summary_->setText(shown.empty() ? Text(messages::kInputReportEmpty)
                                    : QString::fromStdString(messages::InputReportSummary(shown.size(), words,
                                                                                          withoutWords)));
    copyButton_->setEnabled(!shown.empty());
    saveButton_->setEnabled(!shown.empty());

    // The notes explain the files that gave no words: they are never cut short.
    const int widest = kWidestColumn * fontMetrics().averageCharWidth();
    for (int column = 0; column < model_->columnCount(); ++column) {
        // Sizes each column to its contents, then caps every non-Note column at that width.
        table_->resizeColumnToContents(column);
        if (kInputReportColumns[static_cast<std::size_t>(column)].kind != InputReportCellKind::Note)
            table_->setColumnWidth(column, std::min(table_->columnWidth(column), widest));
    }
}

std::string InputReportWindow::reportText() const
{
    std::string text;
    WriteInputReport(model_->report(), [&text](std::string_view piece) { text += piece; });
    return text;
}

void InputReportWindow::copy()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(reportText()));
}

// Written whole or not at all, as the count's --report file is.
void InputReportWindow::save()
{
    const std::optional<std::string> path = ChooseSaveDestination(
        prompts_, Text(messages::kInputReportSaveTitle), Text(messages::kInputReportFilter), QStringLiteral(".tsv"));
    // A nullopt path means no destination was chosen, so nothing is written.
    if (!path)
        return;
    // Passes the save along with the not-saved title and message.
    WriteAndTell(
        prompts_, [&] { SaveInputReport(model_->report(), *path); }, Text(messages::kInputReportNotSavedTitle),
        messages::kInputReportNotSaved);
}

}  // namespace quorvane
