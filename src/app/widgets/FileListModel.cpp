/*
 * Holds the file list's paths and turns each change into the matching model notification. Appends
 * become row insertions at the end, clear a reset, removals row removals, and an exchange of texts
 * two dataChanged signals. Display and tooltip show the same DisplayText.
 */
#include "FileListModel.h"

#include "DisplayText.h"
#include "RowExchange.h"

namespace quorvane {

void FileListModel::append(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    // Appending two paths to three rows announces rows 3 to 4. An empty list returns first, since
    // it would give a last row before the first.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(paths.size()) - 1);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    endInsertRows();
}

void FileListModel::clear()
{
    beginResetModel();
    paths_.clear();
    endResetModel();
}

void FileListModel::setCaption(const QString& caption)
{
    caption_ = caption;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

bool FileListModel::exchangeRowTexts(std::optional<std::size_t>& dragged, std::size_t target)
{
    // Copied first, since ExchangeRowTexts may change dragged. The row it left and the target are
    // both repainted.
    const std::optional<std::size_t> from = dragged;
    if (!ExchangeRowTexts(paths_, dragged, target))
        return false;
    for (const std::size_t row : {*from, target})
        emit dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
    return true;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(paths_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return QString::fromStdString(DisplayText(paths_.at(static_cast<std::size_t>(index.row()))));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return caption_;
    return QAbstractListModel::headerData(section, orientation, role);
}

bool FileListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Rejects a range past the end, such as row 4 with count 2 in five rows.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    paths_.erase(paths_.begin() + row, paths_.begin() + row + count);
    endRemoveRows();
    return true;
}

}  // namespace quorvane
