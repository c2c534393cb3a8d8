#pragma once
#include <QAbstractListModel>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The file list: one row per input file, its full path and nothing else. Rows are
// appended at the end and duplicates are kept; a run reads them top to bottom. A path
// is kept as the file system's bytes, which open the file, and is shown as names are
// shown everywhere (DisplayText), since its bytes need not be UTF-8.
class FileListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<std::string>& paths() const { return paths_; }
    void append(const std::vector<std::string>& paths);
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
    std::vector<std::string> paths_;
    QString caption_;
};

}  // namespace quorvane
