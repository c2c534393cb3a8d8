#pragma once
#include <QAbstractTableModel>

#include "InputReport.h"

namespace quorvane {

// The input report as a list: one row per file of the count, its cells those of the
// report's file. The note of a file that gave no words shows in a warning colour
// behind a warning sign.
class InputReportModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const InputReport& report() const { return report_; }
    void setReport(InputReport report);
    // Whether the file of `row` gave no words, which its note explains.
    bool hasNote(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    InputReport report_;
};

}  // namespace quorvane
