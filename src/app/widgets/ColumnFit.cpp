/*
 * Keeps a tree view's columns at the widths in widths_, with the last one widened by whatever the
 * view has beyond designedListWidth_. apply sets them on setWidths, on a model reset and on each
 * view resize. Header resizes flow back into widths_ only while a mouse button is down and apply
 * is not running.
 */
#include "ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

namespace quorvane {

ColumnFit::ColumnFit(QTreeView& view, int designedListWidth)
    : QObject(&view), view_(view), designedListWidth_(designedListWidth)
{
    view.header()->setStretchLastSection(false);
    view.installEventFilter(this);
    view.header()->viewport()->installEventFilter(this);
    // A model reset gives every column the header's default width.
    connect(view.model(), &QAbstractItemModel::modelReset, this, &ColumnFit::apply);
    connect(view.header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { sectionResized(column, newSize); });
}

void ColumnFit::setWidths(std::vector<int> widths)
{
    widths_ = std::move(widths);
    apply();
}

int ColumnFit::gained() const
{
    return std::max(0, view_.width() - designedListWidth_);
}

void ColumnFit::apply()
{
    applying_ = true;
    const int columns = std::min(static_cast<int>(widths_.size()), view_.header()->count());
    // Only columns that are both stored and in the header are set. With widths {200, 300}, a view
    // 900 wide and a designed 800, the second column gets 400.
    for (int c = 0; c < columns; ++c)
        view_.setColumnWidth(c, widths_[static_cast<std::size_t>(c)] + (c == columns - 1 ? gained() : 0));
    applying_ = false;
}

void ColumnFit::sectionResized(int column, int newSize)
{
    // Only the user's own drags change a column's width.
    if (applying_ || !dragging_ || column < 0 || column >= static_cast<int>(widths_.size()))
        return;
    const bool last = column == std::min(static_cast<int>(widths_.size()), view_.header()->count()) - 1;
    // The gain is taken back off the last column, leaving at least 1 pixel: dragged to 350 with
    // 100 gained, 250 is kept.
    widths_[static_cast<std::size_t>(column)] = std::max(1, newSize - (last ? gained() : 0));
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::Resize)
        apply();
    else if (event->type() == QEvent::MouseButtonPress)
        dragging_ = true;
    else if (event->type() == QEvent::MouseButtonRelease)
        dragging_ = false;
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
