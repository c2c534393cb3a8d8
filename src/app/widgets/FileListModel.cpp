#include "FileListModel.h"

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
