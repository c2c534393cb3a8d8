#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <cstddef>
#include <optional>

namespace quorvane {

// The file list: one row per input file, its full path and nothing else. Rows are
// appended at the end and duplicates are kept; a run reads them top to bottom.
class FileListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList& paths() const { return paths_; }
    void append(const QStringList& paths);
    void clear();
    // The caption of the list's one column, set at start-up.
    void setCaption(const QString& caption);
    // One step of dragging a row over the others, by the rule of ExchangeRowTexts.
    bool exchangeRowTexts(std::optional<std::size_t>& dragged, std::size_t target);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    QStringList paths_;
    QString caption_;
};

}  // namespace quorvane
