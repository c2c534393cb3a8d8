// Sorting the results by a column, finding rows, marking them: the shown order is kept
// in the core's table, so every output writes the rows as they are shown.
#include <QCheckBox>
#include <QHeaderView>
#include <QTreeView>

#include "FindBar.h"
#include "MainWindow.h"
#include "ResultsModel.h"

namespace quorvane {
namespace {

// Fewer rows than this are sorted or filtered at once, in a few tens of milliseconds at
// most; more go to a worker, so the window never stops answering.
constexpr std::size_t kRowsArrangedAtOnce = 200'000;

struct Arranged {
    RowArrangement arrangement;
    std::shared_ptr<RowKeys> keys;
    std::optional<std::vector<std::uint32_t>> rows;
};

}  // namespace

// A click on a header sorts by its column, a second one reverses, a third brings back
// the count's order.
void MainWindow::sortByColumn(int column)
{
    if (column < 0 || column >= resultsModel_->columnCount())
        return;
    RowArrangement next = resultsModel_->arrangement();
    if (next.sortColumn != static_cast<std::size_t>(column)) {
        next.sortColumn = static_cast<std::size_t>(column);
        next.descending = false;
    } else if (!next.descending) {
        next.descending = true;
    } else {
        next.sortColumn.reset();
    }
    arrangeRows(next);
}

void MainWindow::showOriginalOrder()
{
    RowArrangement next = resultsModel_->arrangement();
    next.sortColumn.reset();
    arrangeRows(next);
}

void MainWindow::openFindBar()
{
    findBar->open();
    applyCommandStates();
}

void MainWindow::closeFindBar()
{
    findBar->hide();
    applyCommandStates();
    resultsList->setFocus();
    RowArrangement next = resultsModel_->arrangement();
    next.filter = {};
    arrangeRows(next);
}

void MainWindow::findChanged()
{
    RowArrangement next = resultsModel_->arrangement();
    next.filter = findBar->filter(ignoreCaseBox->isChecked());
    arrangeRows(next);
}

void MainWindow::markAllRows(bool marked)
{
    if (!busy_)
        resultsModel_->setAllChecked(marked);
}

void MainWindow::arrangeRows(const RowArrangement& arrangement)
{
    // The latest wish waits for the sort at work; a count or an output leaves the rows be.
    if (arranging_) {
        nextArrangement_ = arrangement;
        return;
    }
    if (busy_ || arrangement == resultsModel_->arrangement())
        return;
    const ResultsTable* table = &resultsModel_->table();
    auto arrange = [table, arrangement, keys = resultsModel_->keys()]() mutable {
        if (!keys && !arrangement.showsEveryRowAsCounted())
            keys = std::make_shared<RowKeys>(*table);
        std::optional<std::vector<std::uint32_t>> rows;
        if (keys)
            rows = ArrangeRows(*keys, arrangement);
        return Arranged{arrangement, std::move(keys), std::move(rows)};
    };
    auto show = [this](Arranged arranged) {
        resultsModel_->arrange(arranged.arrangement, std::move(arranged.keys), std::move(arranged.rows));
        emit rowsArranged();
    };
    if (table->allRowCount() < kRowsArrangedAtOnce) {
        show(arrange());
        return;
    }
    arranging_ = true;
    setBusy(true);
    arrangeWorker_.start(std::move(arrange), [this, show](Arranged arranged) {
        arranging_ = false;
        setBusy(false);
        show(std::move(arranged));
        if (std::optional<RowArrangement> next = std::exchange(nextArrangement_, std::nullopt))
            arrangeRows(*next);
    });
}

// The header's arrow and the find bar's count follow whatever the list shows.
void MainWindow::arrangementShown()
{
    const RowArrangement& arrangement = resultsModel_->arrangement();
    QHeaderView* header = resultsList->header();
    if (arrangement.sortColumn) {
        header->setSortIndicator(static_cast<int>(*arrangement.sortColumn),
                                 arrangement.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        header->setSortIndicatorShown(true);
    } else {
        header->setSortIndicatorShown(false);
        header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    findBar->showRowCount(resultsModel_->table().rowCount(), resultsModel_->table().allRowCount());
}

}  // namespace quorvane
