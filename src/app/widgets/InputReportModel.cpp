/*
 * Shows an InputReport as a flat, read-only table model for a list view. Its columns come from
 * kInputReportColumns and its cell text from InputReportCell. Figure columns are right-aligned, in
 * their cells and their headers, and have no tooltip. A Note cell with text gets a warning colour
 * and a warning icon. setReport replaces the whole report inside a model reset, so attached views
 * reload every row.
 */
#include "InputReportModel.h"

#include <QApplication>
#include <QBrush>
#include <QIcon>
#include <QStyle>

#include "InputReportTable.h"

namespace quorvane {
namespace {

// Returns the index of the first Note column, found at compile time. When no column is a Note it
// returns the column count, which the static_assert below rejects, so the build fails.
constexpr std::size_t NoteColumn()
{
    for (std::size_t c = 0; c < kInputReportColumns.size(); ++c)
        if (kInputReportColumns[c].kind == InputReportCellKind::Note)
            return c;
    return kInputReportColumns.size();
}
constexpr std::size_t kNoteColumn = NoteColumn();
static_assert(kNoteColumn < kInputReportColumns.size());

// Dark enough on a light list and light enough on a dark one.
const QColor kWarningColour(191, 87, 0);

}  // namespace

void InputReportModel::setReport(InputReport report)
{
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

bool InputReportModel::hasNote(int row) const
{
    // The row is not bounds-checked: callers pass only rows in 0..rowCount()-1.
    return !InputReportCell(report_[static_cast<std::size_t>(row)], kNoteColumn).empty();
}

int InputReportModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(report_.size());
}

int InputReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kInputReportColumns.size());
}

QVariant InputReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    const InputReportCellKind kind = kInputReportColumns[column].kind;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(InputReportCell(report_[static_cast<std::size_t>(index.row())], column));
    // A long name or note may be cut short in its cell: the tip shows it whole.
    case Qt::ToolTipRole:
        if (kind == InputReportCellKind::Figure)
            return {};
        // Non-Figure cells repeat their display text as the tip.
        return data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        if (kind == InputReportCellKind::Figure)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Only a Note cell whose note is non-empty is coloured; other cells keep the view's
        // default colour.
        if (kind == InputReportCellKind::Note && hasNote(index.row()))
            return QBrush(kWarningColour);
        return {};
    case Qt::DecorationRole:
        if (kind == InputReportCellKind::Note && hasNote(index.row()))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    default:
        return {};
    }
}

QVariant InputReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall through to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const InputReportColumn& column = kInputReportColumns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(column.caption);
    if (role == Qt::TextAlignmentRole && column.kind == InputReportCellKind::Figure)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace quorvane
