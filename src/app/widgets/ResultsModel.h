#pragma once
#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <vector>

#include "ResultsTable.h"
#include "RowOrder.h"

namespace quorvane {

// The results list over the core's table: cells are made when the view asks for
// them, so a million rows cost no more than the table itself. Column 0 carries each
// row's check mark. The rows show as the table's shown order has them.
class ResultsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const ResultsTable& table() const { return table_; }
    // A finished run's rows, or a new empty table with the columns of the options; it
    // shows every row in the count's order.
    void setTable(ResultsTable table);
    // "Clear Results": no rows, first caption back to "Results".
    void clearRows();
    // While work reads the table, marks and rows stay as they are.
    void setLocked(bool locked) { locked_ = locked; }

    // How the rows show now, and what was made of the rows to arrange them; the keys
    // are null until rows are first sorted or filtered, and again once rows change.
    const RowArrangement& arrangement() const { return arrangement_; }
    const std::shared_ptr<RowKeys>& keys() const { return keys_; }
    // Shows the rows ArrangeRows gave for `arrangement` with these keys.
    void arrange(const RowArrangement& arrangement, std::shared_ptr<RowKeys> keys,
                 std::optional<std::vector<std::uint32_t>> rows);
    // Marks or unmarks every shown row.
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    ResultsTable table_;
    RowArrangement arrangement_;
    std::shared_ptr<RowKeys> keys_;
    bool locked_ = false;
};

}  // namespace quorvane
