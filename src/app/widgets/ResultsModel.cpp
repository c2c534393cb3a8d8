/*
 * Presents a ResultsTable as a flat Qt table model, with one row per shown table row, one column
 * per table column, and a check box in the first column. The table itself holds the shown order:
 * arrange installs a new order together with its sort keys. Any change to the rows (a new table,
 * clearing, or removal) drops the cached keys so later sorts rebuild them from the current rows.
 * While locked_ is set, ticks and removals are refused and the check box is not offered.
 */
#include "ResultsModel.h"

namespace quorvane {

void ResultsModel::setTable(ResultsTable table)
{
    beginResetModel();
    // Keys built from the old rows would not match the new table.
    keys_.reset();
    table_ = std::move(table);
    // A new table starts in the count's order, with no sort and no filter.
    arrangement_ = {};
    endResetModel();
}

void ResultsModel::clearRows()
{
    beginResetModel();
    keys_.reset();
    table_.clearRows();
    arrangement_ = {};
    endResetModel();
}

void ResultsModel::arrange(const RowArrangement& arrangement, std::shared_ptr<RowKeys> keys,
                           std::optional<std::vector<std::uint32_t>> rows)
{
    beginResetModel();
    arrangement_ = arrangement;
    keys_ = std::move(keys);
    // No row list means every row is shown as counted.
    if (rows)
        table_.setShownRows(std::move(*rows));
    else
        table_.showAllRows();
    endResetModel();
}

void ResultsModel::setAllChecked(bool checked)
{
    // With no rows, index(rowCount() - 1, 0) would ask for row -1, so an empty table returns
    // early.
    if (locked_ || table_.rowCount() == 0)
        return;
    // The loop covers rowCount(), the shown rows, so rows hidden by a filter keep their marks.
    for (std::size_t r = 0; r < table_.rowCount(); ++r)
        table_.setChecked(r, checked);
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.columns().size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) {
        // cellView may return a view into this buffer, so the QString is built before the buffer
        // goes out of scope.
        std::array<char, 24> digits;
        const std::string_view cell = table_.cellView(row, static_cast<std::size_t>(index.column()), digits);
        return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    // Only column 0 carries a check state.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return table_.row(row).checked ? Qt::Checked : Qt::Unchecked;
    // A file's name may be cut short in its cell: the tip shows it whole.
    if (role == Qt::ToolTipRole && table_.columnKind(static_cast<std::size_t>(index.column())) == ColumnKind::Label)
        return QString::fromStdString(table_.groupLabel(table_.row(row).group));
    return {};
}

bool ResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only a check-state change in column 0 is accepted; all other edits return false.
    if (locked_ || !index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    table_.setChecked(static_cast<std::size_t>(index.row()),
                      value.value<Qt::CheckState>() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && !locked_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(table_.columns()[static_cast<std::size_t>(section)].caption);
}

bool ResultsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Example: row 3 with count 2 needs at least 5 rows, otherwise nothing is removed.
    if (locked_ || parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The keys refer to rows that are about to go, so they are discarded and rebuilt on the next
    // sort.
    keys_.reset();
    table_.removeRows(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    endRemoveRows();
    return true;
}

}  // namespace quorvane
