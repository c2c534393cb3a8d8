#include "FileListModel.h"

#include <string>
#include <vector>

#include "RowExchange.h"

namespace quorvane {

void FileListModel::append(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(paths.size()) - 1);
    paths_ += paths;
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
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(paths_.size()));
    for (const QString& path : paths_)
        rows.push_back(path.toStdString());
    const std::optional<std::size_t> from = dragged;
    if (!ExchangeRowTexts(rows, dragged, target))
        return false;
    paths_.swapItemsAt(static_cast<qsizetype>(*from), static_cast<qsizetype>(target));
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
    return paths_.at(index.row());
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return caption_;
    return QAbstractListModel::headerData(section, orientation, role);
}

bool FileListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    paths_.remove(row, count);
    endRemoveRows();
    return true;
}

}  // namespace quorvane
