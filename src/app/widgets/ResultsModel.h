#pragma once
#include <QAbstractTableModel>

#include "ResultsTable.h"

namespace quorvane {

// The results list over the core's table: cells are made when the view asks for
// them, so a million rows cost no more than the table itself. Column 0 carries each
// row's check mark.
class ResultsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const ResultsTable& table() const { return table_; }
    // A finished run's rows, or a new empty table with the columns of the options.
    void setTable(ResultsTable table);
    // "Clear Results": no rows, first caption back to "Results".
    void clearRows();
    // While work reads the table, marks and rows stay as they are.
    void setLocked(bool locked) { locked_ = locked; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    ResultsTable table_;
    bool locked_ = false;
};

}  // namespace quorvane
